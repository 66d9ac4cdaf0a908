// Web requests against a loopback https server: success, HTTP and network failures, limits,
// trust, reachability and delivery on the main thread.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "engine/testing/world.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/net.h"
#include "tests/engine/net/loopback_https.h"

namespace engine {
namespace {

using testing::LoopbackHttps;
using testing::RunUntilReal;

// A port on which nothing listens: bound once, then closed.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
  // then tells which it chose. The socket never listens, and a later connection to the port is
  // refused.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class WebRequestTest : public ::testing::Test {
 protected:
  // The server has to exist before Trust, which reads its certificate.
  void SetUp() override {
    server_ = std::make_unique<LoopbackHttps>(world_.MakeTemporaryFolder());
    Trust(true);
  }
  // Replaces the web settings as a whole. The default cap of 1000 bytes is what makes /big?n=5000
  // too large. Without trust the extra certificate list is empty, so the self-signed server is
  // refused.
  void Trust(bool trusted, std::size_t maxBody = 1000) {
    WebRequestSettings settings;
    settings.extraTrustedCertificatesPem = trusted ? server_->certificatePem() : "";
    settings.maxBodyBytes = maxBody;
    WebRequest::SetSettings(settings);
  }
  // Runs the world until the request is done and returns it for inspection. If the wait runs out,
  // the check names the address, but the request is still returned and the caller's own checks run
  // too.
  std::shared_ptr<WebRequest> Send(const std::string& url, double timeout = 0.0) {
    auto request = WebRequest::Get(url);
    request->SetTimeout(timeout);
    request->SendWebRequest();
    EXPECT_TRUE(RunUntilReal(world_, [&] { return request->isDone(); })) << url;
    return request;
  }

  // Declared before server_ and so destroyed after it: the server was given a folder that this
  // world made.
  testing::World world_;
  std::unique_ptr<LoopbackHttps> server_;
};

TEST_F(WebRequestTest, GetDeliversBodyAndHeadersOnTheMainThreadInALaterFrame) {
  auto request = WebRequest::Get(server_->Url("/echo"));
  request->SetRequestHeader("X-Test", "lamp on");
  const auto mainThread = std::this_thread::get_id();
  int completions = 0;
  bool onMainThread = false;
  request->SendWebRequest().OnCompleted([&](AsyncOperation& operation) {
    ++completions;
    onMainThread = std::this_thread::get_id() == mainThread;
    EXPECT_TRUE(operation.isDone());
  });
  EXPECT_FALSE(request->isDone());  // never completes inside the call

  // The weak pointer watches the request without keeping it alive, and the id is copied while the
  // request can still be reached. Once the callback has run, an expired pointer shows that the
  // engine has let go as well.
  std::weak_ptr<WebRequest> alive = request;
  const int id = request->id();
  request.reset();  // the engine keeps a sent request until it is done
  ASSERT_TRUE(RunUntilReal(world_, [&] { return completions > 0; }));
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(completions, 1);
  EXPECT_GT(id, 0);
  EXPECT_EQ(WebRequest::inFlightCount(), 0u);
  EXPECT_TRUE(alive.expired());

  auto hello = Send(server_->Url("/hello"));
  EXPECT_EQ(hello->result(), WebRequest::Result::Success);
  EXPECT_EQ(hello->error(), "");
  EXPECT_EQ(hello->responseCode(), 200);
  EXPECT_EQ(hello->text(), "Hello, night");
  // "Hello, night" is 12 bytes long.
  EXPECT_EQ(hello->data().size(), 12u);
  EXPECT_FLOAT_EQ(hello->progress(), 1.0f);
}

TEST_F(WebRequestTest, FailuresAreReportedWithTheirKindAndText) {
  struct Case {
    const char* name;
    std::string url;
    bool trusted;
    double timeout;
    WebRequest::Result result;
    std::string errorPart;
    long code;
  };
  const std::string refused = "https://127.0.0.1:" + std::to_string(ClosedPort()) + "/hello";
  // The code is 0 where no HTTP answer came in. The body over the cap keeps its 200, since the
  // status had arrived before the body grew too large.
  const Case cases[] = {
      {"not found", server_->Url("/missing"), true, 0, WebRequest::Result::ProtocolError,
       "HTTP 404", 404},
      {"refused", refused, true, 0, WebRequest::Result::ConnectionError, "connect", 0},
      {"timeout", server_->Url("/slow"), true, 0.3, WebRequest::Result::ConnectionError, "Timeout",
       0},
      {"body over cap", server_->Url("/big?n=5000"), true, 0,
       WebRequest::Result::DataProcessingError, "Body larger than the limit of 1000 bytes", 200},
      {"untrusted certificate", server_->Url("/hello"), false, 0,
       WebRequest::Result::ConnectionError, "certificate", 0},
      {"not a web address", "file:///etc/passwd", true, 0, WebRequest::Result::ConnectionError,
       "protocol", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set on every pass, so the untrusted row does not spoil the next one. The last row is
    // trusted, which the requests after the loop depend on.
    Trust(c.trusted);
    auto request = Send(c.url, c.timeout);
    EXPECT_EQ(request->result(), c.result);
    EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
    EXPECT_EQ(request->responseCode(), c.code);
  }
  auto missing = Send(server_->Url("/missing"));
  EXPECT_TRUE(missing->isHttpError());
  EXPECT_EQ(missing->text(), "gone");  // an error response still carries its body
  // A body over the cap is dropped as a whole, not cut to its first 1000 bytes.
  EXPECT_TRUE(Send(server_->Url("/big?n=5000"))->data().empty());
}

TEST_F(WebRequestTest, ASecureRequestNeverFollowsARedirectToPlainHttpWhateverTheSchemesCase) {
  // Followed, the redirect would reach a closed port: "connect" instead of "protocol".
  const std::string path = "/to-http?port=" + std::to_string(ClosedPort());
  // Cuts off the scheme, so that each spelling below can be put in front of the same host, port
  // and path.
  const std::string address = server_->Url(path).substr(std::string("https://").size());
  for (const char* scheme : {"https://", "Https://", "HTTPS://", "hTtPs://"}) {
    SCOPED_TRACE(scheme);
    auto request = Send(scheme + address);
    EXPECT_EQ(request->result(), WebRequest::Result::ConnectionError);
    // Without its first letter the word matches both "Protocol" and "protocol".
    EXPECT_NE(request->error().find("rotocol"), std::string::npos) << request->error();
  }
}

TEST_F(WebRequestTest, BodyUpToTheCapIsKept) {
  // The cap is inclusive: 5000 bytes pass a limit of 5000, while the 1000 from SetUp would refuse
  // them.
  Trust(true, 5000);
  EXPECT_EQ(Send(server_->Url("/big?n=5000"))->data().size(), 5000u);
}

TEST_F(WebRequestTest, ReachabilityIsReadWhenARequestIsSent) {
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  auto offline = Send(server_->Url("/hello"));
  EXPECT_EQ(offline->error(), "No internet connection");
  EXPECT_TRUE(offline->isNetworkError());
  // No hit means that the request failed before it reached the server.
  EXPECT_EQ(server_->hits(), 0);

  Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Send(server_->Url("/hello"))->text(), "Hello, night");
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Send(server_->Url("/hello"))->text(), "Hello, night");
  // The two online requests are counted and the offline one is not, so it was not sent later
  // either.
  EXPECT_EQ(server_->hits(), 2);
}

TEST_F(WebRequestTest, LosingTheConnectionFailsARunningTransfer) {
  auto request = WebRequest::Get(server_->Url("/slow"));
  request->SendWebRequest();
  // Waits until the server has seen the request. Otherwise the loss could strike before the
  // transfer runs, which is the case tested above.
  ASSERT_TRUE(RunUntilReal(world_, [&] { return server_->hits() > 0; }));
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  ASSERT_TRUE(RunUntilReal(
      world_, [&] { return request->isDone(); }, 5.0));
  EXPECT_EQ(request->error(), "No internet connection");
}

TEST_F(WebRequestTest, AbortEndsARunningTransfer) {
  auto request = WebRequest::Get(server_->Url("/slow"));
  request->SendWebRequest();
  // The abort has to meet a transfer that has already reached the server, not one still waiting to
  // start.
  ASSERT_TRUE(RunUntilReal(world_, [&] { return server_->hits() > 0; }));
  request->Abort();
  ASSERT_TRUE(RunUntilReal(
      world_, [&] { return request->isDone(); }, 5.0));
  EXPECT_EQ(request->error(), "Request aborted");
}

TEST(WebRequestHeadersTest, LineBreaksCannotSmuggleHeaders) {
  // Nothing is sent: the checks are made by SetRequestHeader itself, so this test needs neither a
  // world nor a server.
  auto request = WebRequest::Get("https://127.0.0.1/");
  EXPECT_THROW(request->SetRequestHeader("X-A", "1\r\nX-B: 2"), ArgumentException);
  EXPECT_THROW(request->SetRequestHeader("X-A\n", "1"), ArgumentException);
  EXPECT_THROW(request->SetRequestHeader("", "1"), ArgumentException);
  // Spaces, brackets and semicolons in a value are ordinary text and must pass.
  EXPECT_NO_THROW(
      request->SetRequestHeader("User-Agent", "Mozilla/5.0 (Windows; U; WindowsNT 5.1)"));
}

TEST(WebRequestRedactionTest, LogTextKeepsNoQueryNoFragmentNoCredentials) {
  // Credentials go but the port stays, as in host:8443. An @ after the first slash of the path
  // belongs to the path and is kept. Text that is no address still loses what follows its question
  // mark.
  const std::pair<const char*, const char*> cases[] = {
      {"https://host/path?key=secret", "https://host/path"},
      {"https://user:pw@host:8443/a/b#frag", "https://host:8443/a/b"},
      {"https://host/a@b", "https://host/a@b"},
      {"not a url?x", "not a url"},
  };
  for (const auto& [url, expected] : cases)
    EXPECT_EQ(WebRequest::RedactedUrl(url), expected) << url;
}

}  // namespace
}  // namespace engine
