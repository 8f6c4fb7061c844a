/*
 * Drives web requests to their end inside a test: settle() alternates a wait on the network with a
 * frame of the world until its condition holds, finish() applies that to one request, and fetch()
 * starts a request and finishes it. All of them reach the web system through web(), which throws
 * if the world has none.
 */
#include "NetFixture.h"

namespace testing_support {

namespace {
constexpr int kMaxWaits = 2000;
constexpr double kWaitSeconds = 0.05;  // wall time, cut short by any network news
}  // namespace

void NetFixture::SetUp() {
  WorldFixture::SetUp();
  settings([](eng::WebSettings& s) { s.allowLoopbackHttp = true; });
}

eng::WebSystem& NetFixture::web() {
  auto* w = world().system<eng::WebSystem>();
  if (!w) throw std::runtime_error("the world has no web system");
  return *w;
}

void NetFixture::settings(const std::function<void(eng::WebSettings&)>& change) {
  // The change works on a copy of the current settings, so fields it does not name keep their
  // values.
  eng::WebSettings s = web().settings();
  change(s);
  web().setSettings(s);
}

bool NetFixture::settle(const std::function<bool()>& done) {
  // The condition is tested before each wait, so one that already holds costs nothing. The bound
  // is 2000 waits of 0.05 s, at most about 100 s of waiting.
  for (int i = 0; i < kMaxWaits && !done(); ++i) {
    web().waitForNetwork(kWaitSeconds);
    world().frame(0);
  }
  return done();
}

const eng::WebResult& NetFixture::finish(eng::WebRequest& request) {
  EXPECT_TRUE(settle([&] { return request.done(); })) << "the request never ended";
  return request.result();
}

// Returns a copy: finish() gives a reference obtained from the request, and the handle `r` is gone
// once this returns.
eng::WebResult NetFixture::fetch(const std::string& url, eng::WebBody body) {
  eng::WebRequest r = web().get(url, body);
  return finish(r);
}

}  // namespace testing_support
