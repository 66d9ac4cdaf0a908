// The network worker runs many transfers at once while the main thread runs frames. (Kept out
// of the ThreadSanitizer run: under it, on two cores, the uninstrumented test server sometimes
// stops taking connections; the worker's threading is covered there by the other net threads
// tests.)
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/testing/world.h"
#include "platform/net.h"
#include "tests/engine/net/loopback_https.h"

namespace engine {
namespace {

using testing::LoopbackHttps;
using testing::RunUntilReal;

TEST(WebRequestConcurrencyTest, ConcurrentRequestsEachCompleteOnceOnTheMainThread) {
  testing::World world;
  LoopbackHttps server(world.MakeTemporaryFolder());
  WebRequestSettings settings;
  settings.extraTrustedCertificatesPem = server.certificatePem();
  // On a loaded machine under the sanitizers two dozen handshakes at once can take longer than
  // a phone's connect timeout; this test is about the worker, not the timeout.
  settings.connectTimeoutSeconds = 60.0;
  settings.timeoutSeconds = 120.0;
  WebRequest::SetSettings(settings);

  const auto mainThread = std::this_thread::get_id();
  constexpr int kRequests = 24;
  static_assert(kRequests <= static_cast<int>(LoopbackHttps::kThreads));
  std::vector<std::shared_ptr<WebRequest>> requests;
  int completions = 0;
  int offMain = 0;
  for (int i = 0; i < kRequests; ++i) {
    // Few slow ones: each holds one of the test server's (eight) threads until it is aborted.
    const char* path = i % 6 == 2 ? "/slow" : (i % 2 == 0 ? "/missing" : "/hello");
    requests.push_back(WebRequest::Get(server.Url(path)));
    requests.back()->SendWebRequest().OnCompleted([&](AsyncOperation&) {
      ++completions;
      offMain += std::this_thread::get_id() == mainThread ? 0 : 1;
    });
  }
  ASSERT_TRUE(RunUntilReal(
      world, [&] { return server.hits() >= kRequests; }, 150.0));
  for (int i = 2; i < kRequests; i += 6) requests[static_cast<size_t>(i)]->Abort();
  ASSERT_TRUE(RunUntilReal(
      world, [&] { return completions == kRequests; }, 150.0));

  EXPECT_EQ(offMain, 0);
  for (int i = 0; i < kRequests; ++i) {
    const auto& r = *requests[static_cast<size_t>(i)];
    const char* expected = i % 6 == 2 ? "Request aborted" : (i % 2 == 0 ? "HTTP 404" : "");
    EXPECT_EQ(r.error(), expected) << i;
  }
}

}  // namespace
}  // namespace engine
