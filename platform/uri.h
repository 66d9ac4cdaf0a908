// Absolute web addresses, parsed by libcurl's URL parser (which also resolves "." and ".."
// segments).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Uri {
 public:
  // The address when `text` is absolute (has a scheme) and well-formed: no spaces or control
  // characters, a host for web schemes, a valid port. Nothing otherwise; never throws.
  static std::optional<Uri> TryCreate(std::string_view text);
  // An absolute, well-formed address whose scheme is https.
  static bool IsWellFormedHttps(std::string_view text);

  const std::string& scheme() const { return scheme_; }  // lower case: "https"
  const std::string& host() const { return host_; }
  int port() const { return port_; }                         // the scheme's default when not given
  const std::string& absolutePath() const { return path_; }  // "/LanguageText/Textenglish"
  const std::string& query() const { return query_; }        // without the "?"
  // The path's segments without slashes: "/a/b/" gives {"a", "b"}.
  std::vector<std::string> segments() const;
  // The last of them ("Textenglish"), or empty for the root path. Never contains '/'.
  std::string lastSegment() const;
  // The normalised address.
  const std::string& ToString() const { return text_; }

 private:
  std::string text_;
  std::string scheme_;
  std::string host_;
  int port_ = 0;
  std::string path_;
  std::string query_;
};

}  // namespace engine
