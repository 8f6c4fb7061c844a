// Layer names from a content folder's layers.json: a sound table is read whole; anything else
// names no layer and says which entry was wrong, and a folder without the file is quiet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/LayerNames.h"
#include "engine/core/World.h"
#include "harness/WorldFixture.h"

using eng::LayerNames;
using testing_support::LogCapture;

namespace {

namespace fs = std::filesystem;

// Gives each test an empty content folder of its own and removes it afterwards, so a table written
// by one test cannot be read by the next.
class LayerNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir_ = fs::path(::testing::TempDir()) / ("ws-layers-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Replaces any earlier table. The temporary stream closes at the end of the statement, so the
  // text is on disk before a load follows.
  void writeTable(const std::string& text) { std::ofstream(dir_ / LayerNames::kFile) << text; }
  std::string dir() const { return dir_.string(); }

  LogCapture log;
  fs::path dir_;
};

}  // namespace

TEST_F(LayerNamesTest, ASoundTableNamesEveryLayerItLists) {
  // 0 and 31 are the two ends of the accepted range; the malformed cases further down try -1 and
  // 32 just outside it.
  writeTable(R"({"layers": {"Flyer": 8, "Course": 9, "Low": 0, "High": 31}})");
  LayerNames names = LayerNames::load(dir());
  EXPECT_EQ(names.find("Flyer"), 8);
  EXPECT_EQ(names.find("Course"), 9);
  EXPECT_EQ(names.find("Low"), 0);
  EXPECT_EQ(names.find("High"), 31);
  EXPECT_EQ(names.find("flyer"), std::nullopt);  // names are exact
  EXPECT_EQ(names.entries().size(), 4u);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(LayerNamesTest, AFolderWithoutATableNamesNoLayerAndSaysNothing) {
  EXPECT_TRUE(LayerNames::load(dir()).entries().empty());
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(LayerNamesTest, AMalformedTableNamesNoLayerAndSaysWhy) {
  // One bad entry discards the whole table: "Flyer" is valid beside "Course": 32, yet no name may
  // survive. The last number does not fit in 32 bits and must still be reported as out of range.
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"{\"layers\": {\"Flyer\": 8", "not valid JSON"},
      {"[8, 9]", "wants {\"layers\""},
      {"{\"Flyer\": 8}", "wants {\"layers\""},
      {"{\"layers\": [8]}", "wants {\"layers\""},
      {"{\"layers\": {\"Flyer\": 8, \"Course\": 32}}", "layer 'Course' must be a whole number 0..31, not 32"},
      {"{\"layers\": {\"Flyer\": -1}}", "layer 'Flyer' must be a whole number 0..31, not -1"},
      {"{\"layers\": {\"Flyer\": 8.5}}", "layer 'Flyer' must be a whole number 0..31, not 8.5"},
      {"{\"layers\": {\"Flyer\": \"8\"}}", "layer 'Flyer' must be a whole number 0..31, not \"8\""},
      {"{\"layers\": {\"Flyer\": 99999999999}}", "layer 'Flyer' must be a whole number 0..31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Errors are counted per case, so those of the case before must go first.
    log.clear();
    writeTable(c.text);
    EXPECT_TRUE(LayerNames::load(dir()).entries().empty());
    ASSERT_EQ(log.errors().size(), 1u);
    // The message has to name the file as well as the reason, so that whoever edits the content
    // can find the entry.
    EXPECT_NE(log.errors()[0].find(dir() + "/layers.json"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find(c.says), std::string::npos) << log.errors()[0];
  }
}

TEST_F(LayerNamesTest, AWorldReadsTheTableOfItsContentFolder) {
  writeTable(R"({"layers": {"Water": 4}})");
  eng::WorldOptions o;
  o.contentDir = dir();
  // Only the layer table matters here, so the world is made without its systems.
  o.createSystems = false;
  // An empty scene list. Like the table, it is written before the world is constructed on this
  // folder.
  std::ofstream(dir_ / "build.json") << R"({"scenes": []})";
  eng::World world(o);
  EXPECT_EQ(world.layerNames().find("Water"), 4);
}
