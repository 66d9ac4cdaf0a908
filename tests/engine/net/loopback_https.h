// An https server on 127.0.0.1 for the network tests, with a few fixed routes:
//   /hello      200 "Hello, night"        /missing  404 "gone"
//   /slow       answers after Release() (or 10 s)
//   /big?n=N    200 with N bytes          /echo     200 with the X-Test header's value
//   /values     200 with the text set by SetValues (remote values)
//   /to-http?port=N   302 to http://127.0.0.1:N/hello (a downgrade a secure request refuses)
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/testing/run_until_real.h"
#include "tests/engine/net/test_certificate.h"

namespace engine::testing {

class LoopbackHttps {
 public:
  explicit LoopbackHttps(const std::string& folder)
      : certificate_(MakeTestCertificate(folder)),
        server_(certificate_.certificateFile.c_str(), certificate_.keyFile.c_str()) {
    // One request per connection: a kept-alive client connection would hold up stop().
    server_.set_keep_alive_max_count(1);
    // A thread for every connection a test opens at once, whatever the machine's core count:
    // a connection queued behind held ones would wait out the client's connect timeout.
    server_.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    // A slow client on a loaded machine is still a client: no test here is about its pace.
    server_.set_read_timeout(60, 0);
    Routes();
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackHttps() {
    Release();
    server_.stop();
    thread_.join();
  }
  static constexpr size_t kThreads = 32;

  LoopbackHttps(const LoopbackHttps&) = delete;
  LoopbackHttps& operator=(const LoopbackHttps&) = delete;

  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  const std::string& certificatePem() const { return certificate_.certificatePem; }
  int hits() const { return hits_.load(); }
  void Release() { released_.store(true); }
  void SetValues(std::string text) {
    std::lock_guard lock(mutex_);
    values_ = std::move(text);
  }

 private:
  void Routes() {
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++hits_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("Hello, night", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("gone", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!released_.load() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      res.set_content("late", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    });
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Test"), "text/plain");
    });
    server_.Get("/to-http", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect("http://127.0.0.1:" + req.get_param_value("port") + "/hello");
    });
    server_.Get("/values", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      res.set_content(values_, "application/json");
    });
  }

  TestCertificate certificate_;
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<int> hits_{0};
  std::atomic<bool> released_{false};
  std::mutex mutex_;
  std::string values_ = "{}";
};

}  // namespace engine::testing
