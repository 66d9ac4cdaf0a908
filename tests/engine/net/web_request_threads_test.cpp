// Ending a world with transfers still running stops the network worker cleanly.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/testing/world.h"
#include "platform/net.h"
#include "tests/engine/net/loopback_https.h"

// The loopback test server is the system's cpp-httplib, a shared library built without
// ThreadSanitizer: its own hand-over between listener and worker threads is invisible to the
// sanitizer. Reports from inside it are not about our code.
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }

namespace engine {
namespace {

using testing::LoopbackHttps;
using testing::RunUntilReal;

TEST(WebRequestThreadsTest, EndingTheWorldStopsRunningTransfers) {
  auto world = std::make_unique<testing::World>();
  LoopbackHttps server(world->MakeTemporaryFolder());
  WebRequestSettings settings;
  settings.extraTrustedCertificatesPem = server.certificatePem();
  WebRequest::SetSettings(settings);
  auto request = WebRequest::Get(server.Url("/slow"));
  request->SendWebRequest();
  ASSERT_TRUE(RunUntilReal(*world, [&] { return server.hits() > 0; }));
  world.reset();  // joins the worker; the transfer is dropped, never delivered
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(WebRequest::inFlightCount(), 0u);
}

}  // namespace
}  // namespace engine
