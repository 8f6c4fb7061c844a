// Materials: shared between renderers, own copies on request, loaded by name from
// content/materials, with errors that say what is wrong; the sky's rotation property.
#include <gtest/gtest.h>

#include "engine/render/InstancedRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Skybox.h"
#include "harness/WorldFixture.h"

namespace {

using eng::Color;

// Checks materials from both ends: what the library loads by name, and what renderers and the sky
// hand out once a scene is spawned from JSON. Most tests compare pointers, since sharing means two
// slots hold the same object, and then change one material to see who else is affected. The
// parser's refusals run as a separate parameterised suite that needs no world.
class MaterialTest : public testing_support::WorldFixture {
 protected:
  eng::MaterialLibrary& library() { return eng::RenderScene::of(world()).materials(); }
};

TEST_F(MaterialTest, NamedMaterialIsSharedByEveryRendererNamingIt) {
  spawn(R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "materials": ["TestSuit"]}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "materials": ["TestSuit", "TestSuit"]}]}
  ]})");
  auto* a = object("A").getComponent<eng::MeshRenderer>();
  auto* b = object("B").getComponent<eng::MeshRenderer>();
  // The message guards against an empty log because front() on an empty list is undefined.
  ASSERT_NE(a->sharedMaterial(0), nullptr) << (log.errors().empty() ? "" : log.errors().front());
  EXPECT_EQ(a->sharedMaterial(0), b->sharedMaterial(0));
  EXPECT_EQ(b->sharedMaterials().size(), 2u);
  // The game swaps a suit texture on the shared material: both renderers see it.
  library().get("TestSuit")->setMainTexture("builtin:checker");
  // Read through B's second slot after a change made through the library, so this passes only if
  // the library, and not just the renderers, holds that same object.
  EXPECT_EQ(b->sharedMaterial(1)->texture(), "builtin:checker");
}

TEST_F(MaterialTest, FileValuesAreRead) {
  eng::MaterialPtr m = library().get("TestSuit");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader(), eng::ShaderKind::Lit);
  // These expected values mirror the TestSuit material in the content, so editing that material
  // means editing this test.
  EXPECT_EQ(m->color(), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(m->texture(), "builtin:grid");
  EXPECT_EQ(m->textureScale(), eng::Vec2(2, 3));
  EXPECT_EQ(m->textureOffset("_DetailTex"), eng::Vec2(0.5f, 0));
  EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.25f);
}

TEST_F(MaterialTest, OwnCopyLeavesTheSharedOneAlone) {
  spawn(R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "materials": ["TestSuit"]}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "materials": ["TestSuit"]}]}
  ]})");
  auto* a = object("A").getComponent<eng::MeshRenderer>();
  // Taken before material(0) is called, so the later comparisons do not depend on what A's slot
  // holds once the copy exists.
  eng::MaterialPtr shared = a->sharedMaterial(0);
  eng::MaterialPtr own = a->material(0);
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(0), own) << "the copy is made once";
  own->setColor(Color(0, 0, 1));
  EXPECT_EQ(shared->color(), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(object("B").getComponent<eng::MeshRenderer>()->sharedMaterial(0), shared);
}

TEST_F(MaterialTest, RendererWithoutNamedMaterialsHasItsOwnFromItsFields) {
  spawn(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "color": [0, 1, 0, 0.5],
     "texture": "builtin:white", "textureScale": [4, 4], "unlit": true}]}]})");
  eng::MaterialPtr m = object("A").getComponent<eng::MeshRenderer>()->sharedMaterial(0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader(), eng::ShaderKind::Unlit);
  // No key in the JSON asks for transparency; the only sign of it is the colour's alpha of 0.5.
  EXPECT_TRUE(m->transparent());
  EXPECT_EQ(m->textureScale(), eng::Vec2(4, 4));
}

TEST_F(MaterialTest, RenderersWithTheSameLookShareOneMaterial) {
  spawn(R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "color": [0.5, 0.5, 0.5]}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": [0.5, 0.5, 0.5]}]},
    {"name": "C", "components": [{"type": "MeshRenderer", "color": [0.5, 0.5, 0.6]}]}
  ]})");
  auto* a = object("A").getComponent<eng::MeshRenderer>();
  auto* b = object("B").getComponent<eng::MeshRenderer>();
  auto* c = object("C").getComponent<eng::MeshRenderer>();
  // A and B differ in mesh, which therefore must not count as part of the look. C differs from
  // them only by 0.1 in blue, and that is enough to get another material.
  EXPECT_EQ(a->sharedMaterial(0), b->sharedMaterial(0));
  EXPECT_NE(a->sharedMaterial(0), c->sharedMaterial(0));
  // A renderer that wants its own look asks for a copy.
  a->material(0)->setColor(Color(1, 0, 0));
  EXPECT_EQ(b->sharedMaterial(0)->color(), Color(0.5f, 0.5f, 0.5f));
}

TEST_F(MaterialTest, VersionGoesUpOnEveryChange) {
  eng::Material m("M");
  auto v = m.version();
  m.setFloat("_Rotation", 10);
  EXPECT_GT(m.version(), v);
  // Read again so that the second check measures the offset change alone; against the first
  // reading, the rise from setFloat would already satisfy it.
  v = m.version();
  m.setTextureOffset(eng::Material::kMainTex, {0.5f, 0});
  EXPECT_GT(m.version(), v);
}

struct BadMaterial {
  const char* name;
  // Held as a bare pointer, so the text must outlive the test run. Literals do, and so does the
  // namespace-level string behind the deepValue case.
  const char* json;
  // A fragment the error text must contain, not the whole message, so the wording around it may
  // change.
  const char* message;
};

class BadMaterialTest : public ::testing::TestWithParam<BadMaterial> {};

// A float slot holding lists nested 300 deep.
const std::string kDeepMaterial =
    R"({"floats": {"_Glossiness": )" + std::string(300, '[') + std::string(300, ']') + "}}";

TEST_P(BadMaterialTest, ParseNamesTheFault) {
  try {
    // The inner parse must succeed: nlohmann's own exceptions do not derive from
    // std::runtime_error, so malformed text would escape the catch below. Each case is therefore
    // well-formed JSON whose content is wrong.
    eng::MaterialLibrary::parse(nlohmann::json::parse(GetParam().json), "X");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// The value 1e39 fits a double but exceeds the largest float, about 3.4e38, so it survives JSON
// parsing and has to be caught on narrowing. The names become test name suffixes, so they must be
// unique and use only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Faults, BadMaterialTest,
                         ::testing::Values(BadMaterial{"unknownKey", R"({"colour": [1, 0, 0]})", "colour"},
                                           BadMaterial{"badShader", R"({"shader": "toon"})", "toon"},
                                           BadMaterial{"badColor", R"({"color": "red"})", "color"},
                                           BadMaterial{"notObject", R"([1, 2])", "object"},
                                           BadMaterial{"hugeFloat", R"({"floats": {"_Glossiness": 1e39}})", "float range"},
                                           BadMaterial{"deepValue", kDeepMaterial.c_str(), "nest deeper"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialTest, MissingMaterialIsLoggedOnceAndNull) {
  EXPECT_EQ(library().get("NoSuchMaterial"), nullptr);
  EXPECT_EQ(library().get("NoSuchMaterial"), nullptr);
  EXPECT_EQ(library().get("../build"), nullptr) << "names never leave content/materials";
  // Three lookups give two errors: one for NoSuchMaterial, whose second lookup adds nothing, and
  // one for the path that climbs out of the folder.
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST_F(MaterialTest, SkyRotationIsAMaterialFloat) {
  spawn(R"({"objects": [{"name": "Sky", "components": [{"type": "Skybox", "rotation": 15}]}]})");
  eng::MaterialPtr m = object("Sky").getComponent<eng::Skybox>()->material();
  // Read through the constant here and through the literal "_Rotation" below, which ties the two
  // names together.
  EXPECT_FLOAT_EQ(m->getFloat(eng::Skybox::kRotation), 15);
  m->setFloat("_Rotation", 200);
  // The material is fetched from the component again, so a getter that built a fresh one from the
  // fields would return 15 and fail.
  EXPECT_FLOAT_EQ(object("Sky").getComponent<eng::Skybox>()->material()->getFloat("_Rotation"), 200);
}

TEST_F(MaterialTest, InstancedRendererListsRepeatTheirLastValue) {
  spawn(R"({"objects": [{"name": "Trees", "components": [{"type": "InstancedRenderer", "mesh": "cone",
     "positions": [[0, 0, 0], [10, 0, 0], [20, 0, 0]], "scales": [[1, 2, 1]]}]}]})");
  auto* r = object("Trees").getComponent<eng::InstancedRenderer>();
  const auto* m = r->localInstances();
  ASSERT_EQ(m->size(), 3u);
  // glm matrices are indexed by column, so [2][3] is the third instance's translation, and
  // [2][1].y is its scale along y while nothing is rotated.
  EXPECT_FLOAT_EQ((*m)[2][3].x, 20);
  EXPECT_FLOAT_EQ((*m)[2][1].y, 2) << "the one scale applies to every instance";
  r->add({30, 0, 0});
  // The list is asked for again after add, so the check does not rely on the earlier pointer still
  // being current.
  EXPECT_EQ(r->localInstances()->size(), 4u);
}

}  // namespace
