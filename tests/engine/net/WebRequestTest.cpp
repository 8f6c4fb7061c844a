// Web requests against the stand-in server on loopback: bodies, statuses, redirects and their
// limits, body caps counted as the bytes arrive, timeouts on the world's clock, cancellation,
// and a routine that awaits a request.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "NetFixture.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

using namespace eng;
using testing_support::HttpGate;
using testing_support::HttpRoute;
using testing_support::NetFixture;

namespace {

class WebRequestTest : public NetFixture {};

HttpRoute page(std::string body, int status = 200) {
  HttpRoute r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// A listening socket whose accept queue is full: the kernel drops every further SYN, so a
// connection to it stays unconnected for as long as the listener lives.
class BacklogFullListener {
 public:
  BacklogFullListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    // The port is left at 0, so the kernel picks a free one when the socket is bound.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 0);
    // Reads back the port the kernel chose and writes it into `addr`. This must come before the
    // filler connects, because the filler uses the same `addr`, which holds port 0 until now.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // One connection fills a queue of length 0; it completes inside connect() on loopback.
    filler_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    connect(filler_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  }
  ~BacklogFullListener() {
    close(filler_);
    close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int filler_ = -1;
  int port_ = 0;
};

// A routine that awaits one request, as game code does.
class WebProbe : public Component {
  WS_COMPONENT(WebProbe)
 public:
  // Read when onStart() runs, not when the component is added, so a test sets it after
  // addComponent() and before the next frame.
  std::string url;
  bool finished = false;
  WebResult result;
  void onStart() override { startRoutine(fetch()); }

 private:
  Routine fetch() {
    // The handle returned by get() is a temporary that lives in the coroutine's frame while it is
    // suspended. Destroying the routine drops that handle, and dropping it cancels the request.
    // `finished` is set after `result`, so whoever sees it true can read the result.
    result = co_await world().system<WebSystem>()->get(url);
    finished = true;
  }
};

WS_REGISTER(WebProbe) {}

}  // namespace

TEST_F(WebRequestTest, ABodyArrivesWholeWithItsStatus) {
  // The body is 10003 bytes, so pieces of 7 arrive as 1429 separate writes. The closing "end"
  // differs from the filler, so the comparison also catches a tail that is lost or out of place.
  HttpRoute trickled = page(std::string(10000, 'x') + "end");
  trickled.pieceBytes = 7;
  // With no length declared, the client cannot know the size in advance and has to gather the
  // pieces until the body ends.
  trickled.declareLength = false;
  server.route("/config.xml", page("<GameData/>"));
  server.route("/trickled", trickled);

  WebResult r = fetch(server.url("/config.xml"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "<GameData/>");
  EXPECT_TRUE(r.error.empty());

  WebResult t = fetch(server.url("/trickled"));
  EXPECT_TRUE(t.ok) << t.error;
  EXPECT_EQ(t.body, trickled.body);

  // Fatal if it fails, because the lines below index into the list.
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].path, "/config.xml");
}

TEST_F(WebRequestTest, AStatusOutside2xxIsAnErrorThatKeepsStatusAndBody) {
  server.route("/server-error", page("broken", 500));
  // `path` is a std::string, so the comparisons with "/missing" below compare text and not
  // pointers. No route is set for "/missing"; the server answers it with its own 404 page.
  for (const std::string path : {"/missing", "/server-error"}) {
    SCOPED_TRACE(path);
    WebResult r = fetch(server.url(path));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, WebFailure::Status);
    EXPECT_EQ(r.status, path == "/missing" ? 404 : 500);
    EXPECT_EQ(r.error, "HTTP " + std::to_string(r.status));
    EXPECT_EQ(r.body, path == "/missing" ? "no such page" : "broken");
  }
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToTheLimit) {
  // /hop/N redirects to /hop/N-1; /hop/0 is the page.
  server.route("/hop/0", page("arrived"));
  // Odd steps answer 302 and even ones 301, so a chain of two or more hops goes through both kinds
  // of redirect.
  for (int n = 1; n <= 6; ++n)
    server.route("/hop/" + std::to_string(n),
                 HttpRoute::redirectTo(server.url("/hop/" + std::to_string(n - 1)), n % 2 ? 302 : 301));
  struct Row {
    int hops;
    bool ok;
  };
  // A start at /hop/N needs N redirects to arrive, so these rows place the default limit at
  // exactly five: the fifth is followed and the sixth ends the request.
  for (Row row : {Row{1, true}, Row{5, true}, Row{6, false}}) {
    SCOPED_TRACE(row.hops);
    WebResult r = fetch(server.url("/hop/" + std::to_string(row.hops)));
    EXPECT_EQ(r.ok, row.ok) << r.error;
    if (row.ok) EXPECT_EQ(r.body, "arrived");
    else EXPECT_EQ(r.failure, WebFailure::TooManyRedirects);
  }
  EXPECT_EQ(server.hits("/hop/0"), 2);  // the sixth redirect was never followed

  // A limit of 0 means that no redirect is followed, not that there is no limit: even the single
  // hop from /hop/1 fails.
  settings([](WebSettings& s) { s.maxRedirects = 0; });
  EXPECT_EQ(fetch(server.url("/hop/1")).failure, WebFailure::TooManyRedirects);
}

TEST_F(WebRequestTest, ARedirectToAnAddressOutsideThePolicyIsRefusedUnfollowed) {
  const std::string content = testing_support::testContentDir();
  const char* targets[] = {
      "file:///etc/passwd",
      "ftp://127.0.0.1/file",
      "http://example.com/ads2018/allcomman.xml",  // plain http, not loopback
      "gopher://127.0.0.1/",
  };
  for (const char* target : targets) {
    SCOPED_TRACE(target);
    // Each round gives the same path a new target, so the newest route has to win.
    server.route("/away", HttpRoute::redirectTo(target));
    WebResult r = fetch(server.url("/away"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, WebFailure::Refused);
    // The status is that of the redirect answer itself, which did arrive. It tells this case apart
    // from an address refused at the start, where nothing was sent.
    EXPECT_EQ(r.status, 302);
    EXPECT_NE(r.error.find("redirect"), std::string::npos) << r.error;
  }
  // Even a file inside the content folder is never a redirect's target.
  server.route("/away", HttpRoute::redirectTo("file://" + content + "/scenes/First.json"));
  EXPECT_EQ(fetch(server.url("/away")).failure, WebFailure::Refused);
}

TEST_F(WebRequestTest, ABodyOverItsCapAbortsAsItArrives) {
  struct Row {
    const char* name;
    std::size_t bytes;
    bool declareLength;
    WebBody kind;
    bool ok;
  };
  // The cap is inclusive: exactly kTextBodyCap bytes pass and one more fails. A declared length
  // could give an oversized body away before it arrives, so the undeclared rows are the ones that
  // prove the bytes are counted. The cap follows the kind of body asked for, hence twice the text
  // cap passes as an image.
  const Row rows[] = {
      {"text at its cap", kTextBodyCap, true, WebBody::Text, true},
      {"text one byte over, declared", kTextBodyCap + 1, true, WebBody::Text, false},
      {"text one byte over, undeclared", kTextBodyCap + 1, false, WebBody::Text, false},
      {"an image may be larger than text", kTextBodyCap * 2, false, WebBody::Image, true},
      {"image over its cap, undeclared", kImageBodyCap + 1, false, WebBody::Image, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HttpRoute big = page(std::string(row.bytes, 'a'));
    big.declareLength = row.declareLength;
    // Pieces of 16 KiB let the count cross the cap in the middle of the transfer.
    big.pieceBytes = 16 * 1024;
    server.route("/big", big);
    WebResult r = fetch(server.url("/big"), row.kind);
    EXPECT_EQ(r.ok, row.ok) << r.error;
    if (row.ok) EXPECT_EQ(r.body.size(), row.bytes);
    else EXPECT_EQ(r.failure, WebFailure::TooLarge) << r.error;
  }
}

TEST_F(WebRequestTest, AnEndlessBodyIsCutOffAtItsCapWithoutWaitingForItsEnd) {
  // The server sends more than the cap, then holds the connection open: only counting the
  // bytes as they come can end this request.
  auto never = std::make_shared<HttpGate>();
  HttpRoute flood = page(std::string(kTextBodyCap + 64 * 1024, 'z'));
  flood.declareLength = false;
  // The server stops 32 KiB past the cap, with another 32 KiB still held back. Enough has arrived
  // to break the limit, but a client that waited for the end would never finish.
  flood.holdAfterBytes = kTextBodyCap + 32 * 1024;
  flood.hold = never;
  server.route("/flood", flood);
  WebResult r = fetch(server.url("/flood"));
  EXPECT_EQ(r.failure, WebFailure::TooLarge);
  // What had arrived before the cut is thrown away, so no caller can mistake it for a whole body.
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(web().pendingCount(), 0u);
}

TEST_F(WebRequestTest, ATimeoutRunsOnTheWorldsClock) {
  settings([](WebSettings& s) { s.totalTimeout = 2; });
  auto answer = std::make_shared<HttpGate>();
  HttpRoute slow = page("late");
  slow.beforeAnswer = answer;
  server.route("/slow", slow);

  WebRequest req = web().get(server.url("/slow"));
  // Waits until the server holds the request before the clock is moved. settle() runs frames of 0
  // s, so none of the 2 s are used up here.
  ASSERT_TRUE(settle([&] { return server.hits("/slow") == 1; }));
  frames(19, 0.1);  // 1.9 s on the world's clock
  EXPECT_FALSE(req.done());
  // Brings the clock to 2.1 s, clearly past the limit, so rounding in the sum of 0.1 s steps
  // cannot decide the outcome.
  frames(2, 0.1);
  ASSERT_TRUE(req.done());
  EXPECT_EQ(req.result().failure, WebFailure::Timeout);
  EXPECT_NE(req.result().error.find("timed out after 2 s"), std::string::npos) << req.result().error;
  EXPECT_EQ(web().pendingCount(), 0u);

  answer->open();  // too late: the transfer is gone and the result stays
  frames(3, 0);
  EXPECT_EQ(req.result().failure, WebFailure::Timeout);
}

TEST_F(WebRequestTest, ATimeoutCountsTheWholeRequestAcrossItsRedirects) {
  settings([](WebSettings& s) { s.totalTimeout = 2; });
  // Two gates hold the two stages apart: the first delays the redirect, the second the page behind
  // it, so the test chooses how much world time passes in each.
  auto redirect = std::make_shared<HttpGate>();
  auto answer = std::make_shared<HttpGate>();
  HttpRoute start = HttpRoute::redirectTo(server.url("/slow"));
  start.beforeAnswer = redirect;
  HttpRoute slow = page("late");
  slow.beforeAnswer = answer;
  server.route("/start", start);
  server.route("/slow", slow);

  WebRequest req = web().get(server.url("/start"));
  ASSERT_TRUE(settle([&] { return server.hits("/start") == 1; }));
  frames(10, 0.1);  // 1 s passes before the redirect comes
  redirect->open();
  // A hit on /slow proves that the redirect was followed. The clock still stands at 1 s, as
  // settling does not move it.
  ASSERT_TRUE(settle([&] { return server.hits("/slow") == 1; }));
  EXPECT_FALSE(req.done());
  // If the redirect restarted the count, 1.1 s would be under the limit of 2 s and the request
  // would still be open.
  frames(11, 0.1);  // 2.1 s since the request, 1.1 s since its redirect
  ASSERT_TRUE(req.done());
  EXPECT_EQ(req.result().failure, WebFailure::Timeout);
}

TEST_F(WebRequestTest, AConnectionThatNeverCompletesTimesOutOnTheWorldsClock) {
  settings([](WebSettings& s) { s.connectTimeout = 2; });
  // Declared before the request, and so destroyed after it: the port keeps ignoring the connection
  // for as long as the request exists.
  BacklogFullListener listener;
  WebRequest req = web().get(listener.url());
  // There is no server hit to settle for, since the connection never gets that far; moving the
  // world's clock is all that can end this request.
  frames(19, 0.1);
  EXPECT_FALSE(req.done());
  frames(2, 0.1);
  ASSERT_TRUE(req.done());
  EXPECT_EQ(req.result().failure, WebFailure::Timeout);
  // The wording separates this from the limit on the whole request, which reports "timed out"
  // without "connection".
  EXPECT_NE(req.result().error.find("connection timed out after 2 s"), std::string::npos)
      << req.result().error;
}

TEST_F(WebRequestTest, AConnectedRequestWaitsPastTheConnectTimeoutForItsAnswer) {
  settings([](WebSettings& s) {
    s.connectTimeout = 1;
    s.totalTimeout = 5;
  });
  auto answer = std::make_shared<HttpGate>();
  HttpRoute slow = page("late");
  slow.beforeAnswer = answer;
  server.route("/slow", slow);
  WebRequest req = web().get(server.url("/slow"));
  // A request seen by the server means that the connection is made, so from here on only the total
  // limit of 5 s applies.
  ASSERT_TRUE(settle([&] { return server.hits("/slow") == 1; }));
  // 30 frames of 0.1 s are 3 s: well past the connect limit of 1 s, and short of the total of 5 s.
  frames(30, 0.1);
  EXPECT_FALSE(req.done()) << req.result().error;
  answer->open();
  // finish() settles with frames of 0 s, so the 2 s left before the total limit cannot run out
  // while the answer travels.
  EXPECT_EQ(finish(req).body, "late");
}

TEST_F(WebRequestTest, ARoutineAwaitsItsRequest) {
  server.route("/hello", page("hi"));
  WebProbe& probe = world().createObject("Fetcher").addComponent<WebProbe>();
  probe.url = server.url("/hello");
  // This frame starts the component and its routine, which runs as far as the await.
  frames(1, 0);
  EXPECT_FALSE(probe.finished);  // never inside the call that started it
  ASSERT_TRUE(settle([&] { return probe.finished; }));
  EXPECT_TRUE(probe.result.ok) << probe.result.error;
  EXPECT_EQ(probe.result.body, "hi");
}

TEST_F(WebRequestTest, DestroyingTheAwaitingObjectCancelsItsTransfer) {
  auto answer = std::make_shared<HttpGate>();
  HttpRoute slow = page("late");
  slow.beforeAnswer = answer;
  server.route("/slow", slow);
  GameObject& fetcher = world().createObject("Fetcher");
  fetcher.addComponent<WebProbe>().url = server.url("/slow");
  // Waits until the transfer is really under way, so that destroying the object interrupts an open
  // request and not one still to be sent.
  ASSERT_TRUE(settle([&] { return server.hits("/slow") == 1; }));
  EXPECT_EQ(web().pendingCount(), 1u);

  world().destroy(fetcher);
  // Gives the world frames in which to carry out the destruction and the web system the chance to
  // drop the transfer.
  frames(2, 0);
  EXPECT_EQ(web().pendingCount(), 0u);
  answer->open();  // an answer now reaches no one
  frames(3, 0);
}

TEST_F(WebRequestTest, LettingGoOfAHandleCancelsItsRequest) {
  auto answer = std::make_shared<HttpGate>();
  HttpRoute slow = page("late");
  slow.beforeAnswer = answer;
  server.route("/slow", slow);
  {
    // This is the only handle, and the closing brace destroys it without a call to cancel().
    WebRequest req = web().get(server.url("/slow"));
    ASSERT_TRUE(settle([&] { return server.hits("/slow") == 1; }));
  }
  frames(1, 0);
  EXPECT_EQ(web().pendingCount(), 0u);

  WebRequest kept = web().get(server.url("/slow"));
  kept.cancel();
  // An explicit cancel() takes effect at once: the handle is done with no frame in between, unlike
  // a request that ends by an answer or a refusal.
  EXPECT_TRUE(kept.done());
  EXPECT_EQ(kept.result().failure, WebFailure::Cancelled);
}

TEST_F(WebRequestTest, PendingRequestsEndCancelledWhenTheWorldShutsDown) {
  auto answer = std::make_shared<HttpGate>();
  HttpRoute slow = page("late");
  slow.beforeAnswer = answer;
  server.route("/slow", slow);
  WebRequest req = web().get(server.url("/slow"));
  // Replacing the world shuts the old one down while the request is open. The handle outlives the
  // web system it came from and must still be readable, with a final result.
  makeWorld(defaultOptions());
  ASSERT_TRUE(req.done());
  EXPECT_EQ(req.result().failure, WebFailure::Cancelled);
}

TEST(WebSystemPlatform, NamesResolveWithoutBlockingTheFrame) {
  // A static query about the platform, so it needs no world. If looking up a host name blocked,
  // every frame would stall until the answer came.
  EXPECT_TRUE(WebSystem::resolvesNamesAsynchronously());
}
