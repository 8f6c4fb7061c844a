// Bad scene data fails the load with the file, the object path and the name.
#include <gtest/gtest.h>

#include "engine/core/JsonReader.h"

#include "harness/Probe.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

// One bad input and the pieces its error must contain. The json has to be well-formed, since the
// test parses it before the world sees it: a case fails on its content, not its syntax.
struct BadCase {
  const char* what;
  const char* json;
  std::vector<std::string> mustMention;
};

// "inline" is the source name the test passes in place of a file. List entries count from 0, so
// the "x" in [1,"x"] is entry 1. 1e39 fits a double but exceeds the largest float, about 3.4e38,
// so it parses and fails only on narrowing. Layer 4294967304 is 2^32 + 8: cut to 32 bits it would
// become 8, a layer that loads, so the range must be checked before the conversion. An unnamed
// child can only be located through its parent, hence 'R'.
const BadCase kBad[] = {
    {"unknown type", R"({"objects":[{"name":"Root","children":[{"name":"Kid","components":[{"type":"Nope"}]}]}]})",
     {"inline", "Root/Kid", "Nope"}},
    {"unknown field", R"({"objects":[{"name":"R","components":[{"type":"Probe","colour":1}]}]})",
     {"'R'", "Probe", "colour"}},
    {"wrong value type", R"({"objects":[{"name":"R","components":[{"type":"Probe","rearmDelay":"soon"}]}]})",
     {"'R'", "Probe.rearmDelay", "a number"}},
    {"wrong list entry", R"({"objects":[{"name":"R","components":[{"type":"Probe","numbers":[1,"x"]}]}]})",
     {"Probe.numbers", "entry 1"}},
    {"dangling reference", R"({"objects":[{"name":"R","components":[{"type":"Probe","other":{"ref":"Ghost"}}]}]})",
     {"'R'", "Probe.other", "Ghost"}},
    {"unknown object key", R"({"objects":[{"name":"R","colour":"red"}]})", {"'R'", "colour"}},
    {"layer out of range", R"({"objects":[{"name":"R","layer":40}]})", {"'R'", "layer"}},
    {"missing template", R"({"objects":[{"template":"absent"}]})", {"templates/absent.json"}},
    {"bad top level", R"({"things":[]})", {"inline", "objects"}},
    {"unnamed child", R"({"objects":[{"name":"R","children":[{"tag":"x"}]}]})", {"'R'", "name"}},
    {"override of a missing child", R"({"objects":[{"template":"crate","set":{"Nope":{"Probe":{}}}}]})",
     {"Nope"}},
    {"number beyond the float range", R"({"objects":[{"name":"R","components":[{"type":"Probe","rearmDelay":1e39}]}]})",
     {"'R'", "Probe.rearmDelay", "float range", "1e+39"}},
    {"list entry beyond the float range", R"({"objects":[{"name":"R","components":[{"type":"Probe","numbers":[1,-1e39]}]}]})",
     {"'R'", "Probe.numbers", "entry 1", "float range"}},
    {"position beyond the float range", R"({"objects":[{"name":"R","position":[0,1e39,0]}]})",
     {"'R'", "position", "float range"}},
    {"whole number beyond its type", R"({"objects":[{"name":"R","layer":4294967304}]})",
     {"'R'", "layer", "whole number from"}},
};

// A value of `depth` nested lists around a 1.
std::string nested(int depth) {
  // nested(2) gives [[1]].
  return std::string(static_cast<size_t>(depth), '[') + "1" + std::string(static_cast<size_t>(depth), ']');
}

class SceneFileErrorTest : public WorldFixture {};

}  // namespace

TEST_F(SceneFileErrorTest, EachKindOfBadInputNamesWhereAndWhat) {
  for (const auto& c : kBad) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, so objects left over by one case are not blamed on the next.
    size_t before = world().objectCount();
    EXPECT_EQ(world().instantiateJson(nlohmann::json::parse(c.json), "inline"), nullptr);
    const std::string& err = world().lastLoadError();
    for (const auto& part : c.mustMention) EXPECT_NE(err.find(part), std::string::npos) << err;
    EXPECT_EQ(world().objectCount(), before);  // nothing half-built is left behind
  }
}

TEST_F(SceneFileErrorTest, ABrokenSceneFileReportsTheFile) {
  // Gives the failing load an active scene to leave untouched.
  ASSERT_TRUE(world().loadSceneNow("First"));
  EXPECT_FALSE(world().loadSceneNow("Broken"));
  EXPECT_NE(world().lastLoadError().find("scenes/Broken.json"), std::string::npos);
  EXPECT_NE(world().lastLoadError().find("NoSuchType"), std::string::npos);
  EXPECT_EQ(world().activeSceneName(), "First");
}

TEST_F(SceneFileErrorTest, GoodValuesOfEveryKindLoad) {
  GameObject& g = spawn(R"({"objects":[
    {"name":"Target"},
    {"name":"R","tag":"Player","layer":8,"active":true,"position":[1,2,3],"rotation":[0,90,0],"scale":[2,2,2],
     "components":[{"type":"Probe","enabled":false,"label":"x","rearmDelay":1,"numbers":[1,2.5],"other":{"ref":"Target"}}]}]})");
  (void)g;
  GameObject& r = object("R");
  auto* p = r.getComponent<testing_support::Probe>();
  EXPECT_EQ(r.tag(), "Player");
  EXPECT_EQ(r.layer(), 8);
  EXPECT_FALSE(p->enabled());
  EXPECT_EQ(p->numbers, (std::vector<float>{1, 2.5f}));
  // The reference names another root object of the same text and must resolve to that object
  // itself.
  EXPECT_EQ(p->other.get(), &object("Target"));
  // A yaw of 90 degrees turns forward from +z to +x, and the scale of 2 must not lengthen it.
  EXPECT_NEAR(r.transform().forward().x, 1, 1e-5);
}

TEST_F(SceneFileErrorTest, AValueNestedTooDeeplyFailsTheLoadWithAShortMessage) {
  // The first depth passes the limit even without counting the scene around the value. The second
  // would exhaust the stack of a reader that went down level by level without checking.
  const int kDeep[] = {JsonReader::kMaxDepth + 1, 100000};
  for (int depth : kDeep) {
    SCOPED_TRACE(depth);
    const std::string scene = R"({"objects":[{"name":"R","components":[{"type":"Probe","label":)" +
                              nested(depth) + "}]}]}";
    EXPECT_EQ(world().instantiateJson(nlohmann::json::parse(scene), "inline"), nullptr);
    const std::string& err = world().lastLoadError();
    EXPECT_NE(err.find("inline"), std::string::npos) << err;
    EXPECT_NE(err.find("nest deeper"), std::string::npos) << err;
  }
  // Within the limit, a value of the wrong kind is quoted cut short.
  const std::string scene = R"({"objects":[{"name":"R","components":[{"type":"Probe","label":)" +
                            nested(JsonReader::kMaxDepth - 8) + "}]}]}";
  // Five levels enclose the value: the scene object, the objects list, R, the components list and
  // the component. With kMaxDepth - 8 lists inside them three levels are spare, so the load fails
  // on the type and not on the depth.
  EXPECT_EQ(world().instantiateJson(nlohmann::json::parse(scene), "inline"), nullptr);
  const std::string& err = world().lastLoadError();
  EXPECT_NE(err.find("Probe.label: expected a string, got [[[["), std::string::npos) << err;
  // Keeps the message short however deep the value is; quoting it whole would add two brackets per
  // level.
  EXPECT_LT(err.size(), 200u) << err;
}

TEST_F(SceneFileErrorTest, ALongTextOfWideCharactersIsQuotedWholeCharactersOnly) {
  // Two-, three- and four-byte characters after 0 to 3 plain ones: some cut falls inside one.
  const char* const kWide[] = {"\u00e9", "\ubbbb", "\U0001f600"};
  for (const char* wide : kWide) {
    // Each plain character moves the wide ones by one byte. For a cut at a fixed byte, four leads
    // place it at all four offsets of a four-byte character, three of them inside it.
    for (int lead = 0; lead < 4; ++lead) {
      // Grown by whole characters to at least three times the quote length, the text is valid
      // UTF-8 and long enough that it has to be cut.
      std::string text(static_cast<size_t>(lead), 'a');
      while (text.size() < 3 * JsonReader::kQuoteLength) text += wide;
      SCOPED_TRACE(text.substr(0, 12));
      // The JSON library reads a brace list of pairs that start with a string as an object, and
      // other lists as arrays. The extra braces therefore make objects and components one-entry
      // lists. The text stands where a number belongs, so the error quotes it.
      const nlohmann::json scene = {
          {"objects", {{{"name", "R"}, {"components", {{{"type", "Probe"}, {"rearmDelay", text}}}}}}}};
      EXPECT_EQ(world().instantiateJson(scene, "inline"), nullptr);
      const std::string& err = world().lastLoadError();
      EXPECT_NE(err.find("Probe.rearmDelay"), std::string::npos) << err;
      // The quote must open with the lead and at least one complete wide character, so cutting
      // back to a character boundary may not empty it.
      EXPECT_NE(err.find(std::string("\"") + std::string(static_cast<size_t>(lead), 'a') + wide),
                std::string::npos) << err;
      // Only whole characters: the message is itself text that dumps as JSON.
      EXPECT_NO_THROW((void)nlohmann::json(err).dump()) << err;
      EXPECT_LT(err.size(), 200u) << err;
    }
  }
}
