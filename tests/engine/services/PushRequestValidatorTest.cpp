/*
 * Checks the two gates a reminder passes: the validation of a posted request and the reading of a
 * stored row. Both are tested as plain functions, with no world, clock or network. Requests are
 * built by taking a valid one and spoiling a single member, so each refusal can be traced to one
 * rule. Rows that can be read must also give back their stored data text exactly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/services/PushReminder.h"
#include "engine/services/PushRequestValidator.h"

namespace {

using nlohmann::json;

// The device's own player id; a request addressed to any other is refused.
constexpr const char* kOwn = "0a1b2c3d-0000-4000-8000-000000000001";

// Returns a fresh, valid request on each call, so a test can change its copy freely.
json request() {
  return json{{"data", {{"coins", "150"}}},
              {"contents", {{"en", "Come back"}}},
              {"include_player_ids", {kOwn}},
              {"send_after", "Thursday, 24 December 2026 14:00:00"}};
}

TEST(PushRequestValidator, TakesAWellFormedRequestForThisDeviceAsAPendingReminder) {
  eng::PushValidation v = eng::validatePushRequest(request(), kOwn);
  ASSERT_TRUE(v.ok());
  EXPECT_EQ(v.reminder.text, "Come back");
  EXPECT_EQ(v.reminder.data, (json{{"coins", "150"}}));
  // send_after is read as UTC, and its weekday has to agree with the date: 24 December 2026 is a
  // Thursday.
  EXPECT_EQ(v.reminder.due, eng::DateTime::fromCivil(2026, 12, 24, 14, 0, 0));
  EXPECT_EQ(v.reminder.state, eng::PushReminderState::Pending);

  json plain = request();
  // Data is optional, so leaving it out must not count as an error.
  plain.erase("data");
  eng::PushValidation p = eng::validatePushRequest(plain, kOwn);
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(p.reminder.data.is_null()) << "a reminder without data carries none";
}

TEST(PushRequestValidator, RefusesWhatAPushServiceWouldRefuse) {
  // `change` spoils a valid request in one way, and `error` is a piece of the message expected for
  // it.
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* error;
  };
  const Case cases[] = {
      {"another device", [](json& r) { r["include_player_ids"] = {"someone-else"}; }, "not this device's"},
      {"two players", [](json& r) { r["include_player_ids"] = {kOwn, kOwn}; }, "one player id"},
      {"no players", [](json& r) { r.erase("include_player_ids"); }, "one player id"},
      {"a number as the player", [](json& r) { r["include_player_ids"] = {7}; }, "one player id"},
      {"empty text", [](json& r) { r["contents"]["en"] = ""; }, "contents.en"},
      {"no English text", [](json& r) { r["contents"] = {{"de", "Komm"}}; }, "contents.en"},
      {"contents not an object", [](json& r) { r["contents"] = "Come back"; }, "contents.en"},
      {"coins as a number", [](json& r) { r["data"]["coins"] = 150; }, "data.coins must be a text"},
      {"data not an object", [](json& r) { r["data"] = "150"; }, "data must be an object"},
      {"no send time", [](json& r) { r.erase("send_after"); }, "send_after"},
      {"a send time of another form", [](json& r) { r["send_after"] = "2026-12-24T14:00:00Z"; }, "send_after"},
      {"a weekday that is not the date's", [](json& r) { r["send_after"] = "Monday, 24 December 2026 14:00:00"; },
       "send_after"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json r = request();
    c.change(r);
    eng::PushValidation v = eng::validatePushRequest(r, kOwn);
    // Exactly one error shows that a single mistake does not set off further complaints. The
    // ASSERT also guards the access to errors[0] below.
    ASSERT_EQ(v.errors.size(), 1u);
    EXPECT_NE(v.errors[0].find(c.error), std::string::npos) << v.errors[0];
  }
  // A request that is not an object at all must be refused as well.
  EXPECT_FALSE(eng::validatePushRequest(json::array(), kOwn).ok());
}

// Rows come from a file, so nothing about them is taken for granted: a row that does not read
// gives no reminder, with the reason put in `why`.
TEST(StoredReminderReader, ReadsRowsItCouldHaveWrittenAndSkipsOthers) {
  struct Case {
    eng::StoredReminderRow row;
    bool reads;
  };
  // State words must match exactly, so "Pending" is refused. Empty data means none; otherwise it
  // must be a complete JSON object whose coins are text, which rules out an array, a number and a
  // cut-off object.
  const Case cases[] = {
      {{1, "Fly", R"({"coins":"150"})", 100, "pending"}, true},
      {{2, "Fly", "", 100, "delivered"}, true},
      {{3, "Fly", "", 100, "opened"}, true},
      {{4, "Fly", "", 100, "dismissed"}, true},
      {{5, "Fly", "", 100, "Pending"}, false},
      {{6, "Fly", "", 100, ""}, false},
      {{7, "", "", 100, "pending"}, false},
      {{8, "Fly", "[1]", 100, "pending"}, false},
      {{9, "Fly", R"({"coins":150})", 100, "pending"}, false},
      {{10, "Fly", "{\"coins\":", 100, "pending"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.id);
    std::string why;
    std::optional<eng::PushReminder> r = eng::readStoredReminder(c.row, &why);
    EXPECT_EQ(r.has_value(), c.reads) << why;
    if (r) {
      // Writing the data out again must give the same text, with missing data going back to the
      // empty string.
      EXPECT_EQ(eng::storedReminderData(r->data), c.row.data);
    }
  }
}

}  // namespace
