// Parsed templates are kept between loads, yet an edited file is always read anew, and worlds
// that share the cache share its parses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneFileCache.h"

#include "harness/Probe.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::Probe;
namespace fs = std::filesystem;

namespace {

// std::to_string writes six decimals, so a delay of 2 becomes 2.000000 in the text.
std::string boxTemplate(float delay) {
  return R"({"objects":[{"name":"Box","components":[{"type":"Probe","rearmDelay":)" +
         std::to_string(delay) + "}]}]}";
}

class SceneFileCacheTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The process id keeps test processes running side by side out of each other's files;
    // remove_all then clears what an earlier process with the same id may have left.
    content_ = fs::path(::testing::TempDir()) / ("ws-scene-cache-" + std::to_string(::getpid()));
    fs::remove_all(content_);
    fs::create_directories(content_ / "templates");
    fs::create_directories(content_ / "scenes");
  }
  void TearDown() override {
    fs::remove_all(content_);
    WorldFixture::TearDown();
  }
  void writeTemplate(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the next load reads it.
    std::ofstream(content_ / "templates" / "box.json", std::ios::trunc) << text;
  }
  World& worldSharing(std::shared_ptr<SceneFileCache> files) {
    WorldOptions o = defaultOptions();
    o.contentDir = content_.string();
    o.sceneFiles = std::move(files);
    return makeWorld(o);
  }
  float delayOfNewBox(World& w) {
    GameObject* box = w.instantiate("box", Vec3(0), Quat(1, 0, 0, 0));
    // -100 is a delay no test expects, so a failed load shows as a mismatch instead of a null
    // dereference.
    return box ? box->getComponent<Probe>()->rearmDelay : -100.0f;
  }

  fs::path content_;
};

}  // namespace

TEST_F(SceneFileCacheTest, AnEditedTemplateIsReadAnewAndABrokenEditFailsTheLoad) {
  World& w = worldSharing(nullptr);
  writeTemplate(boxTemplate(2));
  EXPECT_FLOAT_EQ(delayOfNewBox(w), 2);
  EXPECT_FLOAT_EQ(delayOfNewBox(w), 2);
  // 2.000000 and 5.000000 are equally long, so the edit leaves the file size unchanged and size
  // alone could not reveal it.
  writeTemplate(boxTemplate(5));
  EXPECT_FLOAT_EQ(delayOfNewBox(w), 5);
  // The text stops inside the list and cannot be parsed. The load must then fail rather than fall
  // back on the good parse kept from before.
  writeTemplate("{\"objects\": [");
  EXPECT_EQ(w.instantiate("box", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(log.contains("templates/box.json")) << "the broken file is named";
}

TEST_F(SceneFileCacheTest, WorldsSharingTheCacheParseATemplateOnce) {
  auto files = std::make_shared<SceneFileCache>();
  writeTemplate(boxTemplate(3));
  EXPECT_FLOAT_EQ(delayOfNewBox(worldSharing(files)), 3);
  // Rebuilds exactly what is on disk, because parse is given the text along with the path and the
  // world's entry should match both.
  const std::string text = boxTemplate(3);
  auto first = files->parse("templates/box.json", text);
  EXPECT_FLOAT_EQ(delayOfNewBox(worldSharing(files)), 3);
  EXPECT_EQ(files->parse("templates/box.json", text), first) << "the kept parse is handed out";
  EXPECT_EQ(files->size(), 1u);
}

TEST(SceneFileCacheKeep, ScenesAreKeptOnlyWhenAskedFor) {
  const std::string scene = R"({"objects":[]})";
  SceneFileCache templatesOnly;
  // The same text gives equal content, so differing results mean two separate parses. By default
  // only templates are kept, hence the size of 0.
  EXPECT_NE(templatesOnly.parse("scenes/A.json", scene), templatesOnly.parse("scenes/A.json", scene));
  EXPECT_EQ(templatesOnly.size(), 0u);
  SceneFileCache everything(SceneFileCache::Keep::Everything);
  EXPECT_EQ(everything.parse("scenes/A.json", scene), everything.parse("scenes/A.json", scene));
}
