// A libcurl easy handle set up the one way this engine allows: http(s) only, TLS verified,
// bounded in time and size.
#pragma once

#include <curl/curl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/net/transfer.h"

namespace engine::detail {

class CurlTransfer {
 public:
  explicit CurlTransfer(TransferRequest request);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Null when libcurl could not make a handle (out of memory).
  CURL* handle() const { return easy_; }
  const TransferRequest& request() const { return request_; }
  // What the transfer came to, given libcurl's final code.
  WebRequest::Outcome Finish(CURLcode code);

 private:
  void Configure();
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  std::string DescribeFailure(CURLcode code) const;

  TransferRequest request_;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::vector<std::uint8_t> body_;
  bool bodyTooLarge_ = false;
  bool offline_ = false;
  std::array<char, CURL_ERROR_SIZE> errorText_{};
};

// Runs one transfer to its end on the calling thread (for SDK workers that may block).
WebRequest::Outcome PerformBlocking(TransferRequest request);

// Makes libcurl ready for use from several threads; safe to call often.
void EnsureCurlInitialised();

}  // namespace engine::detail
