// Bad controller and clip data fails the load with the file, where in it (state, transition,
// clip, part, key, event) and the offending name, like a bad scene file; in a scene, the scene
// load fails with the scene file, the object and the Animator field in front.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/AnimLoader.h"

using namespace eng;
using testing_support::AnimFixture;

namespace {

// Feeds broken controllers, clips, transitions and scenes to the animation loader and checks that
// the error text tells where the fault is and which name or value caused it. Small helpers wrap a
// faulty clip or transition in a complete controller, and a table pairs each JSON text with the
// pieces its message must hold. One test runs the table through the parser directly and reads the
// thrown LoadError. Another goes through a scene load and reads the world's last load error, and
// the last sets a controller from code and reads the log.
struct BadCase {
  const char* what;
  // Must be well-formed JSON even though its content is bad: a syntax error would throw nlohmann's
  // own exception, which the test does not catch as a LoadError.
  std::string json;
  // Each piece must occur somewhere in the message; their order is not checked. Quotes inside a
  // piece pin the whole name, so 'Go' is not satisfied by 'Goo'.
  std::vector<std::string> mustMention;
};

// A controller around one state "S" playing the given inline clip.
std::string withClip(const std::string& clip) {
  // The clip is pasted in as raw JSON, so it can be an inline object or, for the clip file cases,
  // a path that brings its own double quotes.
  return R"({"default": "S", "states": [{"name": "S", "clip": )" + clip + "}]}";
}

// A controller with a bool "Go" and a trigger "Jump", states A and B, and the given transition.
std::string withTransition(const std::string& transition) {
  // The given transition is the only one in the list, which is why the cases expect it to be
  // called transition 0. Both states have valid clips, so a complaint can only come from the
  // transition.
  return R"({"parameters": [{"name": "Go", "type": "bool"}, {"name": "Jump", "type": "trigger"}],
             "default": "A",
             "states": [{"name": "A", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 1}}],
             "transitions": [)" + transition + "]}";
}

// Leaves two objects open, the clip and its parts. A case appends the value for Arm and then two
// more closing braces. It must stay above the table, which uses it while being initialised in
// order of definition.
const std::string kPart = R"({"length": 1, "parts": {"Arm": )";

// Cases keep the rest of their data valid so that the expected complaint is the one raised: the
// bad fades carry an exit time, or they could be refused for having neither a condition nor an
// exit time. Indices count from 0, so in "key after the end" the key at 1.5 in a clip of length 1
// is key 1. Values are quoted as the JSON library prints them: [1, 2] appears as [1,2] and 1e39 as
// 1e+39. That number fits a double but not a float, whose largest value is about 3.4e38.
const BadCase kBad[] = {
    // States and the controller itself.
    {"unknown default state", R"({"default": "Nope", "states": [{"name": "S", "clip": {"length": 1}}]})",
     {"anim/test.json", "default", "unknown state 'Nope'"}},
    {"no states", R"({"default": "S", "states": []})", {"anim/test.json", "states", "one state or more"}},
    {"state declared twice", R"({"default": "S", "states": [{"name": "S", "clip": {"length": 1}}, {"name": "S", "clip": {"length": 1}}]})",
     {"state 'S'", "declared twice"}},
    {"state named any", R"({"default": "any", "states": [{"name": "any", "clip": {"length": 1}}]})",
     {"state 'any'", "any state"}},
    {"unknown state key", R"({"default": "S", "states": [{"name": "S", "spede": 2, "clip": {"length": 1}}]})",
     {"state 'S'", "unknown key 'spede'"}},
    {"negative speed", R"({"default": "S", "states": [{"name": "S", "speed": -1, "clip": {"length": 1}}]})",
     {"state 'S'", "speed", "at least 0"}},
    {"state without a clip", R"({"default": "S", "states": [{"name": "S"}]})", {"state 'S'", "missing \"clip\""}},
    {"unknown controller key", R"({"default": "S", "stats": [], "states": [{"name": "S", "clip": {"length": 1}}]})",
     {"anim/test.json", "unknown key 'stats'"}},
    // Parameters.
    {"unknown parameter type", R"({"parameters": [{"name": "Speed", "type": "float"}], "default": "S", "states": [{"name": "S", "clip": {"length": 1}}]})",
     {"parameter 'Speed'", "type", "\"bool\" or \"trigger\"", "float"}},
    {"parameter declared twice", R"({"parameters": [{"name": "Go", "type": "bool"}, {"name": "Go", "type": "trigger"}], "default": "S", "states": [{"name": "S", "clip": {"length": 1}}]})",
     {"parameter 'Go'", "declared twice"}},
    {"bool default of the wrong kind", R"({"parameters": [{"name": "Go", "type": "bool", "default": 1}], "default": "S", "states": [{"name": "S", "clip": {"length": 1}}]})",
     {"parameter 'Go'", "default", "true or false"}},
    // Transitions.
    {"unknown state in to", withTransition(R"({"from": "A", "to": "Bee", "when": [{"bool": "Go", "is": true}]})"),
     {"anim/test.json", "transition 0 (A -> Bee)", "unknown state 'Bee'", "\"to\""}},
    {"unknown state in from", withTransition(R"({"from": "Ay", "to": "B", "when": [{"bool": "Go", "is": true}]})"),
     {"transition 0 (Ay -> B)", "unknown state 'Ay'", "\"from\""}},
    {"unknown parameter", withTransition(R"({"from": "A", "to": "B", "when": [{"bool": "Goo", "is": true}]})"),
     {"transition 0 (A -> B)", "condition 0", "unknown parameter 'Goo'"}},
    {"bool condition on a trigger", withTransition(R"({"from": "A", "to": "B", "when": [{"bool": "Jump", "is": true}]})"),
     {"transition 0 (A -> B)", "'Jump' is a trigger, not a bool"}},
    {"trigger condition on a bool", withTransition(R"({"from": "any", "to": "B", "when": [{"trigger": "Go"}]})"),
     {"transition 0 (any -> B)", "'Go' is a bool, not a trigger"}},
    {"bool condition without a value", withTransition(R"({"from": "A", "to": "B", "when": [{"bool": "Go"}]})"),
     {"condition 0", "missing \"is\""}},
    {"bool condition of the wrong kind", withTransition(R"({"from": "A", "to": "B", "when": [{"bool": "Go", "is": "yes"}]})"),
     {"condition 0", "is", "true or false", "\"yes\""}},
    {"transition that always fires", withTransition(R"({"from": "A", "to": "B"})"),
     {"transition 0 (A -> B)", "neither a condition nor an exit time"}},
    {"negative fade", withTransition(R"({"from": "A", "to": "B", "fade": -1, "exitTime": 1})"),
     {"transition 0 (A -> B)", "fade", "at least 0"}},
    {"fade of the wrong kind", withTransition(R"({"from": "A", "to": "B", "fade": "slow", "exitTime": 1})"),
     {"transition 0 (A -> B)", "fade", "a number", "\"slow\""}},
    // Clips.
    {"clip without a length", withClip(R"({"loop": true})"), {"state 'S'", "inline clip", "missing \"length\""}},
    {"clip of length 0", withClip(R"({"length": 0})"), {"inline clip", "\"length\" must be above 0"}},
    {"loop of the wrong kind", withClip(R"({"length": 1, "loop": "yes"})"), {"inline clip", "loop", "true or false"}},
    {"unknown interpolation", withClip(R"({"length": 1, "interpolation": "cubic"})"),
     {"inline clip", "interpolation", "\"linear\" or \"smooth\"", "cubic"}},
    {"bad part path", withClip(R"({"length": 1, "parts": {"Hips//Spine": {"position": [[0, [0, 0, 0]]]}}})"),
     {"part 'Hips//Spine'", "child names joined by '/'"}},
    {"unknown channel", withClip(kPart + R"({"postion": [[0, [0, 0, 0]]]}}})"),
     {"part 'Arm'", "unknown key 'postion'"}},
    {"position of two numbers", withClip(kPart + R"({"position": [[0, [0, 0, 0]], [0.5, [1, 2]]]}}})"),
     {"state 'S'", "inline clip", "part 'Arm'", "position", "key 1", "[x, y, z]", "[1,2]"}},
    {"rotation of five numbers", withClip(kPart + R"({"rotation": [[0, [0, 0, 0, 1, 0]]]}}})"),
     {"part 'Arm'", "rotation", "key 0", "quaternion [x, y, z, w]"}},
    {"Euler and quaternion keys mixed", withClip(kPart + R"({"rotation": [[0, [0, 0, 0]], [1, [0, 0, 0, 1]]]}}})"),
     {"part 'Arm'", "rotation", "key 1", "mixes Euler"}},
    {"key times out of order", withClip(kPart + R"({"scale": [[0.5, [1, 1, 1]], [0.25, [2, 2, 2]]]}}})"),
     {"part 'Arm'", "scale", "key 1", "does not come after"}},
    {"key after the end", withClip(kPart + R"({"position": [[0, [0, 0, 0]], [1.5, [1, 0, 0]]]}}})"),
     {"part 'Arm'", "position", "key 1", "outside the clip"}},
    {"key value not a number", withClip(kPart + R"({"position": [[0, [0, "up", 0]]]}}})"),
     {"part 'Arm'", "key 0", "a number", "\"up\""}},
    {"curve without keys", withClip(kPart + R"({"position": {"interpolation": "smooth"}}}})"),
     {"part 'Arm'", "position", "missing \"keys\""}},
    // Events.
    {"event of an unknown operation", withClip(R"({"length": 1, "events": [{"time": 0.5, "op": "Foootstep"}]})"),
     {"inline clip", "event 0", "no component type has an operation 'Foootstep'"}},
    {"event after the end", withClip(R"({"length": 1, "events": [{"time": 2, "op": "Ping"}]})"),
     {"event 0", "after the end"}},
    {"event argument of the wrong kind", withClip(R"({"length": 1, "events": [{"time": 0.5, "op": "Mark", "arg": [1]}]})"),
     {"event 0", "arg", "an int, a float or a string"}},
    {"event without an operation", withClip(R"({"length": 1, "events": [{"time": 0.5}]})"),
     {"event 0", "missing \"op\""}},
    // Numbers a float cannot hold.
    {"speed beyond the float range", R"({"default": "S", "states": [{"name": "S", "speed": 1e39, "clip": {"length": 1}}]})",
     {"state 'S'", "speed", "float range", "1e+39"}},
    {"length beyond the float range", withClip(R"({"length": 1e39, "loop": true})"),
     {"state 'S'", "inline clip", "length", "float range"}},
    {"key value beyond the float range", withClip(kPart + R"({"position": [[0, [0, 1e39, 0]]]}}})"),
     {"part 'Arm'", "position", "key 0", "float range"}},
    {"fade beyond the float range", withTransition(R"({"from": "A", "to": "B", "fade": 1e39, "exitTime": 1})"),
     {"transition 0 (A -> B)", "fade", "float range"}},
    {"event argument beyond the float range", withClip(R"({"length": 1, "events": [{"time": 0.5, "op": "Amount", "arg": -1e39}]})"),
     {"event 0", "arg", "float range"}},
    {"value nested too deeply", withClip(R"({"length": 1, "loop": )" + std::string(100000, '[') + std::string(100000, ']') + "}"),
     {"nest deeper"}},
    // Clip files.
    {"missing clip file", withClip(R"("anim/clips/none.json")"),
     {"state 'S'", "clip", "'anim/clips/none.json' does not exist"}},
    {"clip file leaving the content folder", withClip(R"("../secrets.json")"),
     {"state 'S'", "leaves the content folder"}},
    {"bad clip file", withClip(R"("anim/clips/broken.json")"),
     {"anim/test.json", "state 'S'", "anim/clips/broken.json", "part 'Arm'", "key 1", "[x, y, z]"}},
};

class AnimDataErrorTest : public AnimFixture {};

}  // namespace

TEST_F(AnimDataErrorTest, EachKindOfBadDataNamesWhereAndWhat) {
  for (const BadCase& c : kBad) {
    // Cases share one test body, so this label is what tells a reader which of them failed.
    SCOPED_TRACE(c.what);
    std::string message;
    try {
      // The JSON is passed already parsed, and the file name is given beside it as the label the
      // message has to start with. The content folder is needed by the cases whose clip is a path.
      AnimLoader::parseController(nlohmann::json::parse(c.json), "anim/test.json", world().contentDir());
      // Reached only when the parser accepts the bad data. The message then stays empty, so the
      // checks below fail for this case too, and the loop goes on to the next one.
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      message = e.what();
    }
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // message begins with the file name, not merely contains it.
    EXPECT_EQ(message.rfind("anim/test.json: ", 0), 0u) << message;
    for (const std::string& part : c.mustMention)
      EXPECT_NE(message.find(part), std::string::npos) << "'" << part << "' not in: " << message;
  }
}

TEST_F(AnimDataErrorTest, ASceneWithABadControllerFailsToLoadNamingSceneObjectAndField) {
  struct SceneCase {
    const char* what;
    // A bare path: the scene text below puts the quotes around it.
    const char* controller;
    // A complete JSON array, brackets included, giving the object's children.
    const char* children;
    std::vector<std::string> mustMention;
  };
  // In the first case the object has an Arm but no Hand below it, so the check gets past 'Arm' and
  // stops at 'Arm/Hand'. The other cases fail on the controller or clip file itself, so they need
  // no children.
  const SceneCase cases[] = {
      {"unknown part", "anim/controllers/waver.json", R"([{"name": "Arm"}])",
       {"inline", "object 'Flyer'", "Animator.controller", "anim/controllers/waver.json",
        "state 'Waving' (anim/clips/wave.json)", "unknown part 'Arm/Hand'"}},
      {"unknown state", "anim/controllers/bad_transition.json", "[]",
       {"inline", "object 'Flyer'", "Animator.controller", "anim/controllers/bad_transition.json",
        "transition 0 (S -> Gone)", "unknown state 'Gone'"}},
      {"bad clip file", "anim/controllers/broken_clip.json", "[]",
       {"object 'Flyer'", "Animator.controller", "anim/controllers/broken_clip.json",
        "anim/clips/broken.json", "part 'Arm'", "key 1"}},
      {"missing clip file", "anim/controllers/missing_clip.json", "[]",
       {"object 'Flyer'", "anim/controllers/missing_clip.json", "anim/clips/none.json", "does not exist"}},
      {"missing controller file", "anim/controllers/nope.json", "[]",
       {"object 'Flyer'", "Animator.controller", "anim/controllers/nope.json", "does not exist"}},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.what);
    // For the first case this gives one object Flyer with an Animator whose controller is
    // anim/controllers/waver.json, and a single child Arm.
    const std::string scene = std::string(R"({"objects": [{"name": "Flyer", "components": [
        {"type": "Animator", "controller": ")") + c.controller + R"("}], "children": )" + c.children + "}]}";
    // Counted anew for each case, so objects left behind by one case are not blamed on the next.
    const size_t before = world().objectCount();
    // A failed scene load is reported by a null result and a stored error, not by an exception as
    // in the parser test above.
    EXPECT_EQ(world().instantiateJson(nlohmann::json::parse(scene), "inline"), nullptr);
    const std::string& err = world().lastLoadError();
    for (const std::string& part : c.mustMention)
      EXPECT_NE(err.find(part), std::string::npos) << "'" << part << "' not in: " << err;
    // The failed load must leave nothing behind: neither Flyer nor its children may remain in the
    // world.
    EXPECT_EQ(world().objectCount(), before);
  }
}

// Setting a controller from code has no scene to name, so the log has to name the object instead.
TEST_F(AnimDataErrorTest, AControllerSetInCodeForAnObjectWithoutItsPartsIsRefused) {
  GameObject& g = world().createObject("Bare");
  Animator& a = g.addComponent<Animator>();
  // This controller file is also used by the "unknown part" scene case. Here the object has no
  // children at all, so the first part found missing is Arm itself.
  EXPECT_FALSE(a.setController(AssetPath{"anim/controllers/waver.json"}));
  EXPECT_TRUE(log.contains("'Bare'"));
  // The closing quote matters: a message about 'Arm/Hand' would not match.
  EXPECT_TRUE(log.contains("unknown part 'Arm'"));
  // The refused controller must not stay half attached: the component had none before and still
  // has none, so its current state is empty as well.
  EXPECT_EQ(a.controllerData(), nullptr);
  EXPECT_EQ(a.currentState(), "");
}
