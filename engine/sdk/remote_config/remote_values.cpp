/*
 * Loads the text of a remote values document from a local file or an https address and turns its
 * JSON object into a flat map of texts. Loading and parsing are separate steps, so a caller can
 * keep the original text. Both report failure as nullopt with the reason in the error argument.
 */
#include "engine/sdk/remote_config/remote_values.h"

#include <fstream>
#include <sstream>

#include "engine/net/curl_transfer.h"
#include "engine/sdk/remote_config/sdk_worker.h"
#include "platform/application.h"
#include "platform/net.h"
#include "platform/records.h"
#include "platform/uri.h"

namespace engine::detail {
namespace {

// A string loses its quotes and null becomes empty text; other kinds keep their JSON form. So
// {"a": 1, "b": null} ends up as "a" -> "1" and "b" -> "".
std::string AsText(const JsonData& value) {
  switch (value.kind()) {
    case JsonData::Kind::String:
      return value.stringValue();
    case JsonData::Kind::Null:
      return {};
    default:
      return Json::Serialize(value);
  }
}

std::optional<std::string> Download(const std::string& address, SdkWorker& worker,
                                    std::string& error) {
  const WebRequestSettings limits = WebRequest::settings();
  TransferRequest request;
  request.url = address;
  request.connectTimeoutSeconds = limits.connectTimeoutSeconds;
  request.timeoutSeconds = limits.timeoutSeconds;
  // The stricter limit wins, so a download cannot exceed the size allowed for a local file.
  request.maxBodyBytes = std::min(limits.maxBodyBytes, RecordLimits::kMaxBytes);
  request.extraTrustedCertificatesPem = limits.extraTrustedCertificatesPem;
  // Registered before the blocking call, so that Stop on another thread can abort the transfer; if
  // the worker is already stopping, it is aborted at once.
  worker.SetTransfer(request.control);
  WebRequest::Outcome outcome = PerformBlocking(std::move(request));
  worker.SetTransfer(nullptr);
  if (outcome.result != WebRequest::Result::Success) {
    // The error text ends up in logs and exceptions, so it carries the redacted address.
    error = WebRequest::RedactedUrl(address) + ": " + outcome.error;
    return std::nullopt;
  }
  return std::string(outcome.body.begin(), outcome.body.end());
}

std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
  // Opening at the end makes tellg give the file size, which is checked before memory for the text
  // is allocated.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(in.tellg());
  if (size > RecordLimits::kMaxBytes) {
    error = path + " is larger than " + std::to_string(RecordLimits::kMaxBytes) + " bytes";
    return std::nullopt;
  }
  in.seekg(0);
  std::string text(size, '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  return text;
}

}  // namespace

std::optional<RemoteValues> ParseRemoteValues(std::string_view text, std::string& error) {
  const auto members = Json::DeserializeObject(text, &error);
  if (!members) return std::nullopt;
  RemoteValues values;
  // The parser already kept one value per key (the later one).
  for (const auto& [key, value] : *members) values.emplace(key, AsText(value));
  return values;
}

std::optional<std::string> LoadRemoteText(const std::string& source, SdkWorker& worker,
                                          std::string& error) {
  if (source.empty()) {
    error = "no source of remote values is set";
    return std::nullopt;
  }
  // Checked before the kind of source is known, so a local file is refused offline too.
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    error = kNoInternetError;
    return std::nullopt;
  }
  if (source.find("://") == std::string::npos) return ReadFile(source, error);
  // Remote values steer the game: they are taken only over verified TLS.
  if (!Uri::IsWellFormedHttps(source)) {
    error =
        "remote values are read only from https addresses, not " + WebRequest::RedactedUrl(source);
    return std::nullopt;
  }
  return Download(source, worker, error);
}

}  // namespace engine::detail
