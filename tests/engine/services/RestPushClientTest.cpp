/*
 * Runs the REST push client against a local test server and checks both what it sends and how it
 * judges the answers. Each test sets a route, posts a reminder and runs frames until one of the
 * two callbacks reports back. The route stands for the push service, so changing it changes the
 * answer to the next post. The player id and the authorisation value come from environment
 * variables, which the fixture sets or clears before each test and clears afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/net/NetFixture.h"
#include "engine/services/PushServiceAnswer.h"
#include "engine/services/PushTestSupport.h"
#include "engine/services/RestPushClient.h"

namespace {

using testing_support::HttpGate;
using testing_support::HttpRoute;

constexpr const char* kPlayer = "0a1b2c3d-0000-4000-8000-000000000001";
constexpr const char* kSecret = "Basic s3cr3t-rest-key";

class RestPushClientTest : public testing_support::NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    setenv(eng::RestPushClient::kPlayerIdVariable, kPlayer, 1);
    // An authorisation value in the environment of whoever runs the tests would otherwise add a
    // header that one test expects to be absent.
    unsetenv(eng::RestPushClient::kAuthVariable);
    auto client = std::make_unique<eng::RestPushClient>(world(), server.url("/notifications"));
    // A plain pointer is kept for the tests, because ownership moves to the push services in the
    // next step.
    rest = client.get();
    world().system<eng::PushServices>()->install(std::move(client));
    pushtest::Heard heard;
    pushtest::start(*rest, heard, "app-1234");
  }
  void TearDown() override {
    unsetenv(eng::RestPushClient::kPlayerIdVariable);
    unsetenv(eng::RestPushClient::kAuthVariable);
    NetFixture::TearDown();
  }
  // Replaces the route's answer for the requests that follow, so one test can go through several
  // answers.
  void answerWith(int status, const std::string& body) {
    HttpRoute r;
    r.status = status;
    r.body = body;
    r.contentType = "application/json";
    server.route("/notifications", r);
  }
  // Posts a coin reminder due at 24 December 2026 16:00 UTC; true once it succeeded.
  bool post() {
    // Cleared for each call, so the result of an earlier post cannot end the wait at once. `last`
    // keeps its old value until a callback runs.
    done = succeeded = false;
    rest->postNotification(
        pushtest::reminderFor(kPlayer, pushtest::christmasEve().plusSeconds(7200), "Come back", "150"),
        [this](const eng::PushResponse& r) { done = succeeded = true, last = r; },
        [this](const eng::PushResponse& r) { done = true, last = r; });
    EXPECT_FALSE(done) << "never inside the call";
    EXPECT_TRUE(settle([this] { return done; }));
    return succeeded;
  }

  eng::RestPushClient* rest = nullptr;
  bool done = false, succeeded = false;
  eng::PushResponse last;
};

TEST_F(RestPushClientTest, PostsTheRequestMembersInOrderWithTheAppIdAsJson) {
  answerWith(200, R"({"id":"b98881cc-1e94-4366-bbd9-db8f3429292b","recipients":1})");
  ASSERT_TRUE(post());
  EXPECT_EQ(last.body["recipients"], 1);
  ASSERT_EQ(server.requests().size(), 1u);
  const auto req = server.requests()[0];
  EXPECT_EQ(req.method, "POST");
  EXPECT_NE(req.head.find("Content-Type: application/json; charset=utf-8\r\n"), std::string::npos) << req.head;
  // Compares the whole body as text, so the order of members counts: they stay as the request was
  // built, and app_id is added at the end.
  EXPECT_EQ(req.body,
            R"({"data":{"coins":"150"},"contents":{"en":"Come back"},"include_player_ids":[")" + std::string(kPlayer) +
                R"("],"send_after":"Thursday, 24 December 2026 16:00:00","app_id":"app-1234"})");
  EXPECT_EQ(req.head.find("Authorization"), std::string::npos) << "no header without a key";
}

TEST_F(RestPushClientTest, TheAuthorisationHeaderGoesOutButNeverIntoTheLog) {
  // Set after the client was built, yet expected in the header, so the client must read the
  // variable when it posts.
  setenv(eng::RestPushClient::kAuthVariable, kSecret, 1);
  // A refusal is used because it makes the client log something, which gives the search through
  // the log lines real output to look at.
  answerWith(400, R"({"errors":["Invalid app_id"]})");
  EXPECT_FALSE(post());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(server.requests()[0].head.find(std::string("Authorization: ") + kSecret + "\r\n"), std::string::npos);
  // Searches for a fragment of the key rather than the whole header, so a partly printed value is
  // caught too.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
  EXPECT_TRUE(log.contains("Invalid app_id")) << "the service's own words are logged";
}

TEST_F(RestPushClientTest, OnlyA2xxAnswerWithAnIdAndNoErrorsIsASuccess) {
  struct Case {
    int status;
    const char* body;
    bool taken;
    const char* error;  // part of the failure's errors
  };
  // The status alone does not decide. An empty errors array is no error, while a filled one turns
  // a 200 with an id into a failure, and so does an id that is missing or is a number.
  const Case cases[] = {
      {200, R"({"id":"abc","recipients":1})", true, ""},
      {201, R"({"id":"abc","errors":[]})", true, ""},
      {200, R"({"id":"","recipients":0,"errors":["All included players are not subscribed"]})", false,
       "not subscribed"},
      {200, R"({"id":"abc","errors":{"invalid_player_ids":["x"]}})", false, "invalid_player_ids"},
      {200, R"({"recipients":1})", false, "no notification id"},
      {200, R"({"id":7})", false, "no notification id"},
      {200, "all good", false, "not a JSON object"},
      {400, R"({"errors":["Invalid app_id"]})", false, "Invalid app_id"},
      {500, "oops", false, "HTTP 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    answerWith(c.status, c.body);
    EXPECT_EQ(post(), c.taken);
    // The errors text is checked for failures alone, as a taken answer need not have any.
    if (!c.taken) {
      EXPECT_NE(last.body["errors"].dump().find(c.error), std::string::npos) << last.body.dump();
    }
    // The parser alone says the same.
    EXPECT_EQ(eng::readPushServiceAnswer(c.status, c.body).taken, c.taken);
  }
}

TEST_F(RestPushClientTest, ARedirectAHangAndAClosedConnectionAreFailures) {
  // Status 307 asks for the same method and body to be sent again to the new address, so the hit
  // count shows that the client did not follow it.
  server.route("/notifications", HttpRoute::redirectTo(server.url("/elsewhere"), 307));
  EXPECT_FALSE(post());
  EXPECT_EQ(server.hits("/elsewhere"), 0) << "a posted body is never sent on";

  HttpRoute closed;
  closed.closeWithoutAnswer = true;
  server.route("/notifications", closed);
  EXPECT_FALSE(post());

  settings([](eng::WebSettings& s) { s.totalTimeout = 2; });
  // The gate is never opened, so the server holds its answer back and the client's own time limit
  // has to end the request.
  auto never = std::make_shared<HttpGate>();
  HttpRoute hang;
  hang.beforeAnswer = never;
  server.route("/notifications", hang);
  // post() is not used here because it would run frames until the answer came, and this test has
  // to look just before and just after the limit.
  done = false;
  rest->postNotification(pushtest::reminderFor(kPlayer, pushtest::christmasEve(), "Come back"), nullptr,
                         [this](const eng::PushResponse& r) { done = true, last = r; });
  // The third hit on this route, after the redirect and the closed connection, so the request has
  // reached the server before the timed frames begin.
  ASSERT_TRUE(settle([&] { return server.hits("/notifications") == 3; }));
  // 19 frames of 0.1 seconds make 1.9, still under the limit of 2; the two after them bring it to
  // 2.1.
  frames(19, 0.1);
  EXPECT_FALSE(done);
  frames(2, 0.1);
  ASSERT_TRUE(done);
  EXPECT_NE(last.body["errors"].dump().find("timed out"), std::string::npos) << last.body.dump();
}

TEST_F(RestPushClientTest, WithoutAPlayerIdTheDeviceHasNoPushToken) {
  // Cleared after the client was built, so this also shows that the id is read when asked for. The
  // callback must still be called, with no token, rather than be left waiting.
  unsetenv(eng::RestPushClient::kPlayerIdVariable);
  bool answered = false;
  rest->idsAvailable([&](const eng::PushIds& ids) {
    answered = true;
    EXPECT_FALSE(ids.pushToken);
  });
  frames(1);
  EXPECT_TRUE(answered);
}

}  // namespace
