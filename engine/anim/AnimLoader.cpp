/*
 * Turns controller and clip JSON into the shared, immutable objects that the animators play. Each
 * public parse call checks the nesting depth and hands over to a body reader, which goes down
 * through small readers, one for each level of the data. A controller is read in a fixed order:
 * parameters and states first, since the default state and the transitions refer to them by name
 * and are stored as indices. Readers throw at the first fault, and each enclosing level adds its
 * place to the message. Clips named by file come from AnimLibrary, while inline ones are parsed on
 * the spot.
 */
#include "engine/anim/AnimLoader.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>

#include "engine/anim/AnimLibrary.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Registry.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr const char* kAny = "any";  // a transition's "from" for any state
constexpr const char* kInlineClip = "inline clip";

[[noreturn]] void fail(const std::string& what) { throw LoadError(what); }

// Stream formatting keeps messages short: 0.5 prints as 0.5, where std::to_string would give
// 0.500000.
std::string num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Runs fn; a LoadError raised inside gets `where` put in front, so nested calls build the path
// "file: state 'Run': anim/clips/run.json: part 'Hips': position: key 2: ...".
template <typename Fn>
auto within(const std::string& where, Fn fn) -> decltype(fn()) {
  try {
    return fn();
  } catch (const LoadError& e) {
    // The innermost place is added first and the outermost last, so the finished text reads from
    // the file inwards. Exceptions of other types pass through without a place.
    throw LoadError(where + ": " + e.what());
  }
}

void requireObject(const json& j, const char* what) {
  if (!j.is_object()) detail::codecFail(what, j);
}

// Turns a misspelled optional key into an error; otherwise "lop" for "loop" would quietly leave
// the default in force. Callers check that j is an object first.
void checkKeys(const json& j, std::initializer_list<const char*> allowed) {
  for (auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) fail("unknown key '" + key + "'");
  }
}

// Missing, non-string and empty values all fail, so a returned name has at least one character.
// The contains test must come first, because operator[] on a const json object requires the key to
// exist.
std::string stringAt(const json& j, const char* key) {
  if (!j.contains(key)) fail(std::string("missing \"") + key + "\"");
  return within(key, [&] {
    if (!j[key].is_string() || j[key].get<std::string>().empty())
      detail::codecFail("a name", j[key]);
    return j[key].get<std::string>();
  });
}

// The minimum is inclusive and applies only to a value that is present; the fallback is returned
// unchecked. A caller that needs a value strictly above the minimum tests that itself, as clipBody
// does for the length.
float numberAt(const json& j, const char* key, float fallback, float min) {
  if (!j.contains(key)) return fallback;
  return within(key, [&] {
    float v = detail::number(j[key]);
    if (v < min) fail("must be at least " + num(min) + ", got " + j[key].dump());
    return v;
  });
}

// Only JSON true and false count: 0, 1 and "true" are refused.
bool boolAt(const json& j, const char* key, bool fallback) {
  if (!j.contains(key)) return fallback;
  return within(key, [&] {
    if (!j[key].is_boolean()) detail::codecFail("true or false", j[key]);
    return j[key].get<bool>();
  });
}

// A value that is not a string, such as 3, compares unequal to both names and so ends in the same
// error as an unknown name.
Interpolation interpolationOf(const json& j, Interpolation fallback) {
  if (!j.contains("interpolation")) return fallback;
  const json& v = j["interpolation"];
  if (v == "linear") return Interpolation::Linear;
  if (v == "smooth") return Interpolation::Smooth;
  return within("interpolation",
                [&]() -> Interpolation { detail::codecFail("\"linear\" or \"smooth\"", v); });
}

// ------------------------------------------------------------------ clips

enum class ValueKind { Vector, Rotation };

// The keys of one curve while it is being read. times and values grow together, one entry each per
// key. quaternion is settled by the first key and binds the rest.
struct KeyList {
  std::vector<float> times;
  std::vector<Vec4> values;
  bool quaternion = false;
};

// Four numbers are accepted only for rotations, so a four-number position fails the size test. The
// first key fixes the form of the list: after [0, 90, 0] a later [0, 0, 0, 1] is refused, since
// one curve cannot blend angles with quaternions.
Vec4 keyValue(const json& v, ValueKind kind, bool& quaternion, bool first) {
  const bool four = v.is_array() && v.size() == 4 && kind == ValueKind::Rotation;
  if (!v.is_array() || (v.size() != 3 && !four))
    detail::codecFail(kind == ValueKind::Rotation
                          ? "[x, y, z] Euler degrees or a quaternion [x, y, z, w]"
                          : "[x, y, z]",
                      v);
  if (first) quaternion = four;
  if (four != quaternion) fail("mixes Euler [x, y, z] and quaternion [x, y, z, w] keys");
  Vec4 out(detail::number(v[0]), detail::number(v[1]), detail::number(v[2]),
           four ? detail::number(v[3]) : 0.0f);
  // Must precede normalize, which would divide by a length of almost zero. Other lengths are
  // accepted and scaled to 1: [0, 0, 0, 2] becomes [0, 0, 0, 1].
  if (four && glm::length(out) < 1e-6f) fail("a quaternion of length 0");
  return four ? glm::normalize(out) : out;
}

// Appends one key to the list, or throws and leaves times and values as they were. Times must rise
// strictly, so neighbouring keys always have a span above zero between them: 0, 0.5, 0.5 fails at
// the third key. Both ends of the clip, 0 and length, are valid times.
void readKey(const json& k, ValueKind kind, float length, KeyList& keys) {
  if (!k.is_array() || k.size() != 2) detail::codecFail("a key [time, value]", k);
  float t = detail::number(k[0]);
  if (t < 0 || t > length)
    fail("time " + k[0].dump() + " lies outside the clip (0.." + num(length) + ")");
  if (!keys.times.empty() && t <= keys.times.back())
    fail("time " + k[0].dump() + " does not come after the previous key");
  // An empty times list marks the first key, so the time may be pushed only after this call.
  Vec4 v = keyValue(k[1], kind, keys.quaternion, keys.times.empty());
  // Neighbouring quaternion keys on one hemisphere, so blending between them takes the short arc.
  if (keys.quaternion && !keys.values.empty() && glm::dot(keys.values.back(), v) < 0) v = -v;
  keys.times.push_back(t);
  keys.values.push_back(v);
}

// Accepts a bare list of keys, which takes the clip's interpolation, or an object with "keys",
// which may set its own. The quaternion pointer may be null; position and scale pass null because
// they have a single form.
AnimCurve readCurve(const json& c, ValueKind kind, float length, Interpolation fallback,
                    bool* quaternion) {
  const json* keyList = &c;
  Interpolation mode = fallback;
  if (c.is_object()) {
    checkKeys(c, {"interpolation", "keys"});
    mode = interpolationOf(c, fallback);
    if (!c.contains("keys")) fail("missing \"keys\"");
    keyList = &c["keys"];
  }
  if (!keyList->is_array())
    detail::codecFail("a list of keys [time, value] or {\"keys\": [...]}", *keyList);
  // A curve that is present therefore has at least one key.
  if (keyList->empty()) fail("no keys");
  KeyList keys;
  for (size_t i = 0; i < keyList->size(); ++i)
    within("key " + std::to_string(i), [&] { readKey((*keyList)[i], kind, length, keys); });
  if (quaternion) *quaternion = keys.quaternion;
  return AnimCurve(std::move(keys.times), std::move(keys.values), mode);
}

// Checks only the form: "Hips/Spine" passes, while "/Hips", "Hips/" and "Hips//Spine" fail.
// Whether such a child exists depends on the object, so it is checked when an Animator takes the
// controller.
void checkPartPath(const std::string& path) {
  if (path.empty()) return;  // the animated object itself
  if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
    fail("a part path is child names joined by '/', like \"Hips/Spine\"");
}

// Each channel is optional, and one that is left out keeps the curve that PartTrack starts with.
// The clip's interpolation is passed down as the fallback for all three.
PartTrack readPart(const std::string& path, const json& p, float length, Interpolation fallback) {
  checkPartPath(path);
  requireObject(p, "{\"position\": ..., \"rotation\": ..., \"scale\": ...}");
  checkKeys(p, {"position", "rotation", "scale"});
  PartTrack t;
  t.path = path;
  bool quaternion = false;
  if (p.contains("position"))
    t.position = within("position", [&] {
      return readCurve(p["position"], ValueKind::Vector, length, fallback, nullptr);
    });
  if (p.contains("rotation"))
    t.rotation = within("rotation", [&] {
      return readCurve(p["rotation"], ValueKind::Rotation, length, fallback, &quaternion);
    });
  if (p.contains("scale"))
    t.scale = within("scale", [&] {
      return readCurve(p["scale"], ValueKind::Vector, length, fallback, nullptr);
    });
  // Also true for a part without a rotation curve, since the flag is then never touched.
  t.eulerRotation = !quaternion;
  return t;
}

// Catches a misspelled operation at load time by asking whether any registered type could handle
// it. It cannot tell whether the animated object has such a component; Animator::fireEvent reports
// that when the event fires. Component types must be registered before clips with events are
// parsed.
bool someTypeHasOp(const std::string& op) {
  const Registry& reg = Registry::instance();
  for (const std::string& name : reg.names())
    if (const TypeInfo* info = reg.find(name); info && info->findOp(op)) return true;
  return false;
}

// The way the number is written picks the type: 3 becomes an int and 3.0 a float. Integers are
// read against the limits of int because the result is cast to it. Booleans, null, lists and
// objects end in the error.
OpArg eventArg(const json& a) {
  if (a.is_number_integer())
    return static_cast<int>(detail::wholeNumber(a, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
  if (a.is_number_float()) return detail::number(a);
  if (a.is_string()) return a.get<std::string>();
  detail::codecFail("an int, a float or a string", a);
}

ClipEvent readEvent(const json& e, float length) {
  requireObject(e, "{\"time\": seconds, \"op\": \"Name\"}");
  checkKeys(e, {"time", "op", "arg"});
  ClipEvent ev;
  // numberAt would turn a missing time into its fallback of 0, so absence has to be caught here.
  if (!e.contains("time")) fail("missing \"time\"");
  ev.time = numberAt(e, "time", 0, 0);
  // An event exactly at the end of the clip is allowed.
  if (ev.time > length)
    fail("time " + e["time"].dump() + " lies after the end of the clip (" + num(length) + ")");
  ev.op = stringAt(e, "op");
  if (!someTypeHasOp(ev.op)) fail("no component type has an operation '" + ev.op + "'");
  if (e.contains("arg")) ev.arg = within("arg", [&] { return eventArg(e["arg"]); });
  return ev;
}

// The length and the interpolation are read before the parts and events, because every key and
// event time is checked against the length and each curve may fall back on the clip's mode. Both
// "parts" and "events" may be missing.
std::shared_ptr<const AnimClip> clipBody(const json& j, const std::string& label) {
  requireObject(j, "a clip {\"length\": seconds, \"parts\": {...}}");
  checkKeys(j, {"length", "loop", "interpolation", "parts", "events"});
  if (!j.contains("length")) fail("missing \"length\"");
  const float length = numberAt(j, "length", 0, 0);
  // numberAt lets 0 through, as its minimum is inclusive. A zero length must not get further:
  // Animator::ready divides by it.
  if (length <= 0) fail("\"length\" must be above 0");
  const bool loop = boolAt(j, "loop", false);
  const Interpolation mode = interpolationOf(j, Interpolation::Linear);
  std::vector<PartTrack> tracks;
  if (j.contains("parts")) {
    requireObject(j["parts"], "{\"Part/Path\": {...}}");
    for (auto& item : j["parts"].items()) {
      // Plain references: clang 14 cannot capture structured bindings in a lambda.
      const std::string& path = item.key();
      const json& p = item.value();
      tracks.push_back(
          within("part '" + path + "'", [&] { return readPart(path, p, length, mode); }));
    }
  }
  std::vector<ClipEvent> events;
  if (j.contains("events")) {
    if (!j["events"].is_array()) detail::codecFail("a list of events", j["events"]);
    for (size_t i = 0; i < j["events"].size(); ++i)
      events.push_back(
          within("event " + std::to_string(i), [&] { return readEvent(j["events"][i], length); }));
  }
  return std::make_shared<AnimClip>(label, length, loop, std::move(tracks), std::move(events));
}

// ------------------------------------------------------------------ controllers

std::string nameOrIndex(const json& j, const char* kind, size_t i) {
  if (j.is_object() && j.contains("name") && j["name"].is_string())
    return std::string(kind) + " '" + j["name"].get<std::string>() + "'";
  return std::string(kind) + " " + std::to_string(i);
}

AnimParam readParam(const json& p) {
  requireObject(p, "{\"name\": \"Name\", \"type\": \"bool\" or \"trigger\"}");
  checkKeys(p, {"name", "type", "default"});
  AnimParam out;
  out.name = stringAt(p, "name");
  // A missing type becomes an empty string, which matches neither kind and so reaches the error
  // below. A type that is not a string already fails in stringAt.
  const std::string type = p.contains("type") ? stringAt(p, "type") : "";
  if (type == "trigger")
    out.kind = ParamKind::Trigger;
  else if (type == "bool")
    out.kind = ParamKind::Bool;
  else
    within("type", [&] { detail::codecFail("\"bool\" or \"trigger\"", p.value("type", json())); });
  if (out.kind == ParamKind::Trigger && p.contains("default")) fail("a trigger has no default");
  out.initial = boolAt(p, "default", false);
  return out;
}

// The order of the list matters: conditions refer to a parameter by its index here, and each
// Animator keeps its values in the same order. A controller without parameters gives an empty
// list.
std::vector<AnimParam> readParams(const json& j) {
  std::vector<AnimParam> out;
  if (!j.contains("parameters")) return out;
  const json& list = j["parameters"];
  if (!list.is_array())
    within("parameters", [&] { detail::codecFail("a list of parameters", list); });
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i)
    within(nameOrIndex(list[i], "parameter", i), [&] {
      out.push_back(readParam(list[i]));
      // Names::param stops at the first match, so a second parameter of the same name could never
      // be reached by a condition.
      if (!seen.insert(out.back().name).second) fail("declared twice");
    });
  return out;
}

// An inline clip is parsed anew for its state and not cached. A file goes through AnimLibrary, so
// states and controllers that name the same file can share one clip.
std::shared_ptr<const AnimClip> stateClip(const json& c, const std::string& contentDir) {
  if (c.is_object()) return AnimLoader::parseClip(c, kInlineClip);
  if (!c.is_string())
    within("clip", [&] { detail::codecFail("a clip file path or an inline clip {...}", c); });
  const std::string path = c.get<std::string>();
  return within("clip", [&] {
    AnimLoader::checkContentPath(path);
    std::error_code ec;
    // The error_code form does not throw on a file system error, which would be a type that within
    // does not catch. Such trouble is reported as a missing file.
    if (!std::filesystem::is_regular_file(contentDir + "/" + path, ec))
      fail("file '" + path + "' does not exist");
    return AnimLibrary::clip(contentDir, path);
  });
}

AnimState readState(const json& s, const std::string& contentDir) {
  requireObject(s, "{\"name\": \"Name\", \"clip\": ...}");
  checkKeys(s, {"name", "clip", "speed"});
  AnimState out;
  out.name = stringAt(s, "name");
  // stateRef turns "any" into kAnyState before it looks at the states, so a state of that name
  // could not be used as a "from".
  if (out.name == kAny) fail("'any' is kept for transitions from any state");
  // Speed 0 is allowed and holds the clip at its start; a negative speed is refused, so clips do
  // not run backwards.
  out.speed = numberAt(s, "speed", 1, 0);
  if (!s.contains("clip")) fail("missing \"clip\"");
  out.clip = stateClip(s["clip"], contentDir);
  return out;
}

std::vector<AnimState> readStates(const json& j, const std::string& contentDir) {
  if (!j.contains("states")) fail("missing \"states\"");
  const json& list = j["states"];
  // At least one state is needed because the default must name one.
  if (!list.is_array() || list.empty())
    within("states", [&] { detail::codecFail("a list of one state or more", list); });
  std::vector<AnimState> out;
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i)
    within(nameOrIndex(list[i], "state", i), [&] {
      out.push_back(readState(list[i], contentDir));
      if (!seen.insert(out.back().name).second) fail("declared twice");
    });
  return out;
}

// Looks names up while the transitions are read, giving an index or -1. It refers to the vectors
// in controllerBody without owning them, so they must stay alive and unmoved as long as it is in
// use.
struct Names {
  const std::vector<AnimState>& states;
  const std::vector<AnimParam>& params;
  int state(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == n) return static_cast<int>(i);
    return -1;
  }
  int param(const std::string& n) const {
    for (size_t i = 0; i < params.size(); ++i)
      if (params[i].name == n) return static_cast<int>(i);
    return -1;
  }
};

// The presence of "trigger" decides the form, and the key check then refuses a mixture:
// {"trigger": "Jump", "is": true} fails on the key "is". The parameter must also have been
// declared with the matching kind.
AnimCondition readCondition(const json& c, const Names& names) {
  requireObject(c, "{\"bool\": \"Name\", \"is\": true} or {\"trigger\": \"Name\"}");
  const bool isTrigger = c.contains("trigger");
  if (isTrigger)
    checkKeys(c, {"trigger"});
  else
    checkKeys(c, {"bool", "is"});
  const std::string name = stringAt(c, isTrigger ? "trigger" : "bool");
  AnimCondition out;
  out.param = names.param(name);
  if (out.param < 0) fail("unknown parameter '" + name + "'");
  const ParamKind kind = names.params[static_cast<size_t>(out.param)].kind;
  if (isTrigger && kind != ParamKind::Trigger) fail("'" + name + "' is a bool, not a trigger");
  if (!isTrigger && kind != ParamKind::Bool) fail("'" + name + "' is a trigger, not a bool");
  if (!isTrigger && !c.contains("is")) fail("missing \"is\" (true or false)");
  // "is" is known to be present for a bool by now, so the fallback of true does not come into
  // play.
  out.kind = isTrigger               ? ConditionKind::Triggered
             : boolAt(c, "is", true) ? ConditionKind::IsTrue
                                     : ConditionKind::IsFalse;
  return out;
}

// Only a transition's "from" allows "any". For "to" and "default" the word goes on to the lookup
// and fails there, as no state can bear that name.
int stateRef(const json& t, const char* key, const Names& names, bool allowAny) {
  const std::string n = stringAt(t, key);
  if (allowAny && n == kAny) return kAnyState;
  const int s = names.state(n);
  if (s < 0) fail(std::string("unknown state '") + n + "' in \"" + key + "\"");
  return s;
}

AnimTransition readTransition(const json& t, const Names& names) {
  requireObject(t, "{\"from\": \"State\", \"to\": \"State\", \"when\": [...]}");
  checkKeys(t, {"from", "to", "when", "fade", "exitTime"});
  AnimTransition out;
  out.from = stateRef(t, "from", names, true);
  out.to = stateRef(t, "to", names, false);
  out.fade = numberAt(t, "fade", 0, 0);
  // -1 stands for no exit time. It cannot clash with data, since numberAt refuses negative values,
  // and 0 remains a real exit time.
  out.exitTime = t.contains("exitTime") ? numberAt(t, "exitTime", 0, 0) : -1;
  if (t.contains("when")) {
    const json& when = t["when"];
    if (!when.is_array()) within("when", [&] { detail::codecFail("a list of conditions", when); });
    for (size_t i = 0; i < when.size(); ++i)
      out.conditions.push_back(
          within("condition " + std::to_string(i), [&] { return readCondition(when[i], names); }));
  }
  if (out.conditions.empty() && out.exitTime < 0)
    fail("has neither a condition nor an exit time, so it would fire every frame");
  return out;
}

// Like nameOrIndex, this runs on unchecked data. An end that is missing or not a string shows as a
// question mark: "transition 2 (Idle -> ?)".
std::string transitionLabel(const json& t, size_t i) {
  auto end = [&](const char* key) {
    return t.is_object() && t.contains(key) && t[key].is_string() ? t[key].get<std::string>() : "?";
  };
  return "transition " + std::to_string(i) + " (" + end("from") + " -> " + end("to") + ")";
}

std::vector<AnimTransition> readTransitions(const json& j, const Names& names) {
  std::vector<AnimTransition> out;
  if (!j.contains("transitions")) return out;
  const json& list = j["transitions"];
  if (!list.is_array())
    within("transitions", [&] { detail::codecFail("a list of transitions", list); });
  for (size_t i = 0; i < list.size(); ++i)
    out.push_back(
        within(transitionLabel(list[i], i), [&] { return readTransition(list[i], names); }));
  return out;
}

std::shared_ptr<const AnimController> controllerBody(const json& j, const std::string& label,
                                                     const std::string& contentDir) {
  requireObject(j, "a controller {\"states\": [...], \"default\": \"State\", ...}");
  checkKeys(j, {"parameters", "default", "states", "transitions"});
  std::vector<AnimParam> params = readParams(j);
  std::vector<AnimState> states = readStates(j, contentDir);
  const Names names{states, params};
  const int defaultState = stateRef(j, "default", names, false);
  std::vector<AnimTransition> transitions = readTransitions(j, names);
  // The vectors are moved only now, after the last lookup through names, which refers to them.
  return std::make_shared<AnimController>(label, std::move(params), std::move(states),
                                          std::move(transitions), defaultState);
}

}  // namespace

std::shared_ptr<const AnimController> AnimLoader::parseController(const json& j,
                                                                  const std::string& label,
                                                                  const std::string& contentDir) {
  return within(label, [&] {
    // Runs before the readers go down into the data, and inside within so that its error carries
    // the label too.
    JsonReader::checkDepth(j);
    return controllerBody(j, label, contentDir);
  });
}

std::shared_ptr<const AnimClip> AnimLoader::parseClip(const json& j, const std::string& label) {
  return within(label, [&] {
    JsonReader::checkDepth(j);
    return clipBody(j, label);
  });
}

// A test on the text alone, without touching the disk. Two dots anywhere are refused, even within
// a file name such as "a..b.json". The message has no place in it; callers add one through within.
void AnimLoader::checkContentPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos)
    fail("path '" + path + "' leaves the content folder");
}

// The path is checked before the file is opened, and errors from the check, the opening and the
// parsing all start with the path.
json AnimLoader::readFile(const std::string& contentDir, const std::string& path) {
  return within(path, [&] {
    checkContentPath(path);
    std::ifstream in(contentDir + "/" + path);
    if (!in) fail("file cannot be read");
    return JsonReader::parse(in);
  });
}

}  // namespace eng
