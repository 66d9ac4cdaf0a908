// The remote values document: a JSON object of key -> value, from a file or an https address.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

class SdkWorker;

// Key -> value text (numbers and booleans as their JSON text, objects and lists as JSON).
using RemoteValues = std::map<std::string, std::string>;

// The values of a JSON object text; nothing (with `error` set) for anything else.
std::optional<RemoteValues> ParseRemoteValues(std::string_view text, std::string& error);

// Reads the document text from `source` (blocking; on `worker`'s thread): an https address,
// or a local file path. Fails offline, for other schemes, and for texts over the record limit.
std::optional<std::string> LoadRemoteText(const std::string& source, SdkWorker& worker,
                                          std::string& error);

}  // namespace engine::detail
