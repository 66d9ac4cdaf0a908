// The localization tests' https server that serves text tables, and their assets folders.
#pragma once

#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/testing/run_until_real.h"
#include "engine/testing/world.h"
#include "tests/engine/net/test_certificate.h"
#include "tests/localization/localization_assets.h"

namespace Kedo::testing {

// An https server on 127.0.0.1 that answers GET <path> with the body set for it (404 otherwise);
// while held, answers wait until released (or 10 s).
class TextServer {
 public:
  explicit TextServer(const std::string& folder)
      : certificate_(engine::testing::MakeTestCertificate(folder)),
        server_(certificate_.certificateFile.c_str(), certificate_.keyFile.c_str()) {
    server_.set_keep_alive_max_count(1);
    // A thread for every connection a test opens at once, and patience with slow clients,
    // whatever the machine's cores and load.
    server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server_.set_read_timeout(60, 0);
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (held_.load() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      std::lock_guard lock(mutex_);
      const auto found = bodies_.find(req.path);
      if (found == bodies_.end()) {
        res.status = 404;
        res.set_content("gone", "text/plain");
        return;
      }
      res.set_content(found->second, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TextServer() {
    held_.store(false);
    server_.stop();
    thread_.join();
  }
  TextServer(const TextServer&) = delete;
  TextServer& operator=(const TextServer&) = delete;

  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
  }
  void Hold(bool held) { held_.store(held); }
  int hits() const { return hits_.load(); }
  const std::string& certificatePem() const { return certificate_.certificatePem; }

 private:
  engine::testing::TestCertificate certificate_;
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<int> hits_{0};
  std::atomic<bool> held_{false};
  std::mutex mutex_;
  std::map<std::string, std::string> bodies_;
};

using engine::testing::RunUntilReal;

}  // namespace Kedo::testing
