#pragma once
// A headless world with its web system allowed to reach the stand-in server on loopback. The
// world's clock stands still while a test waits on the network (frames of 0 s); a test moves it
// only on purpose, to run a timeout.
#include <functional>

#include "engine/net/WebSystem.h"
#include "harness/LoopbackHttpServer.h"
#include "harness/WorldFixture.h"

namespace testing_support {

class NetFixture : public WorldFixture {
 protected:
  void SetUp() override;
  eng::WebSystem& web();
  void settings(const std::function<void(eng::WebSettings&)>& change);

  // Waits on the network, polling with frames of 0 s, until `done` holds (a bounded number of
  // waits, each cut short by any news). False when it never did.
  bool settle(const std::function<bool()>& done);
  // Settles until the request ends and returns its result.
  const eng::WebResult& finish(eng::WebRequest& request);
  eng::WebResult fetch(const std::string& url, eng::WebBody body = eng::WebBody::Text);

  LoopbackHttpServer server;
};

}  // namespace testing_support
