/*
 * Sorts a service's reply into taken or refused, testing the status first, then the body's shape,
 * its errors and its id. Each refusal goes through refused(), so a failure body is an object with
 * "errors".
 */
#include "engine/services/PushServiceAnswer.h"

namespace eng {
namespace {

PushServiceAnswer refused(nlohmann::json body, const std::string& why) {
  PushServiceAnswer a;
  if (!body.is_object()) body = nlohmann::json::object();
  if (!body.contains("errors")) body["errors"] = nlohmann::json::array({why});
  a.response.body = std::move(body);
  return a;
}

bool noErrors(const nlohmann::json& body) {
  auto it = body.find("errors");
  if (it == body.end() || it->is_null()) return true;
  // [] and {} count as no errors; any text does not, even an empty one.
  return (it->is_array() || it->is_object()) && it->empty();
}

}  // namespace

PushServiceAnswer readPushServiceAnswer(long status, const std::string& text) {
  // Malformed text does not throw: an HTML page with status 502 ends as {"errors":["HTTP 502"]}.
  nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
  if (status < 200 || status > 299) return refused(body, "HTTP " + std::to_string(status));
  if (!body.is_object()) return refused(nlohmann::json::object(), "the answer is not a JSON object");
  // The reason can be empty because "errors" is present here and is kept.
  if (!noErrors(body)) return refused(body, "");
  auto id = body.find("id");
  if (id == body.end() || !id->is_string() || id->get<std::string>().empty())
    return refused(body, "the answer names no notification id");
  PushServiceAnswer a;
  a.taken = true;
  a.response.body = std::move(body);
  return a;
}

}  // namespace eng
