// Easing curves against Penner's formulas, their exact endpoints, and lookup by name.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

// Reference values worked out from the published formulas (spring: the tween-library curve
// (sin(t*pi*(0.2+2.5t^3))*(1-t)^2.2+t)*(1+1.2(1-t))).
struct CurveCase {
  Ease ease;
  // Expected outputs for the inputs 0.25, 0.5 and 0.75.
  float at25, at50, at75;
};

// For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The back curves leave the range 0 to 1
// on purpose, as in InBack's -0.0641366. Each row carries its own enum value, so the order of rows
// does not matter.
const CurveCase kCurves[] = {
    {Ease::Linear, 0.2500000f, 0.5000000f, 0.7500000f},
    {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::InOutSine, 0.1464466f, 0.5000000f, 0.8535534f},
    {Ease::InQuad, 0.0625000f, 0.2500000f, 0.5625000f},
    {Ease::OutQuad, 0.4375000f, 0.7500000f, 0.9375000f},
    {Ease::InOutQuad, 0.1250000f, 0.5000000f, 0.8750000f},
    {Ease::InCubic, 0.0156250f, 0.1250000f, 0.4218750f},
    {Ease::OutCubic, 0.5781250f, 0.8750000f, 0.9843750f},
    {Ease::InOutCubic, 0.0625000f, 0.5000000f, 0.9375000f},
    {Ease::InExpo, 0.0055243f, 0.0312500f, 0.1767767f},
    {Ease::OutExpo, 0.8232233f, 0.9687500f, 0.9944757f},
    {Ease::InOutExpo, 0.0156250f, 0.5000000f, 0.9843750f},
    {Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::InOutBack, -0.0996818f, 0.5000000f, 1.0996818f},
    {Ease::Spring, 0.6633367f, 1.0510158f, 0.9863451f},
};

}  // namespace

TEST(EasingTest, EveryCurveMatchesItsFormulaAndHitsBothEndsExactly) {
  // Adding a curve to the engine stops this test from compiling until the table grows with it.
  static_assert(std::size(kCurves) == Easing::kCount, "a curve without a row");
  for (const CurveCase& c : kCurves) {
    SCOPED_TRACE(Easing::name(c.ease));
    // Compared exactly, because the plain formula need not reach the ends: InExpo is 2^(10t - 10),
    // which at 0 gives about 0.00098 and not 0.
    EXPECT_EQ(Easing::evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Easing::evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Easing::evaluate(c.ease, 0.25f), c.at25, 1e-5);
    EXPECT_NEAR(Easing::evaluate(c.ease, 0.5f), c.at50, 1e-5);
    EXPECT_NEAR(Easing::evaluate(c.ease, 0.75f), c.at75, 1e-5);
    // Outside [0, 1] the curve holds its ends (a tween never reads past them).
    EXPECT_EQ(Easing::evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Easing::evaluate(c.ease, 1.5f), 1.0f);
  }
}

TEST(EasingTest, CurvesAreContinuousNextToTheirPinnedEnds) {
  // Pinning f(0) and f(1) must not hide a jump: the values just inside are close to them.
  for (int i = 0; i < Easing::kCount; ++i) {
    auto e = static_cast<Ease>(i);
    SCOPED_TRACE(Easing::name(e));
    // The tolerance has to leave room for the exponential curves, which are still about 0.001 away
    // from their pinned value this close to the end.
    EXPECT_NEAR(Easing::evaluate(e, 1e-4f), 0.0f, 2e-3);
    EXPECT_NEAR(Easing::evaluate(e, 1.0f - 1e-4f), 1.0f, 2e-3);
  }
}

TEST(EasingTest, NamesInCamelAndKebabCaseFindTheCurve) {
  struct NameCase {
    const char* name;
    Ease ease;
  };
  // Letter case, dashes, underscores and the leading "ease" make no difference to the lookup;
  // "outBack" shows the form without the prefix.
  const NameCase names[] = {
      {"linear", Ease::Linear},           {"Linear", Ease::Linear},
      {"easeOutBack", Ease::OutBack},     {"ease-out-back", Ease::OutBack},
      {"EaseOutBack", Ease::OutBack},     {"ease_out_back", Ease::OutBack},
      {"easeInBack", Ease::InBack},       {"easeInOutBack", Ease::InOutBack},
      {"easeOutSine", Ease::OutSine},     {"ease-in-out-sine", Ease::InOutSine},
      {"easeOutExpo", Ease::OutExpo},     {"ease-in-expo", Ease::InExpo},
      {"easeInOutQuad", Ease::InOutQuad}, {"easeOutCubic", Ease::OutCubic},
      {"spring", Ease::Spring},           {"outBack", Ease::OutBack},
  };
  for (const NameCase& c : names) {
    SCOPED_TRACE(c.name);
    std::optional<Ease> e = Easing::fromName(c.name);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(*e, c.ease);
  }
  // The round trip also means that no two curves can share a name, since one of them would come
  // back as the other.
  for (int i = 0; i < Easing::kCount; ++i)  // every curve's own name leads back to it
    EXPECT_EQ(Easing::fromName(Easing::name(static_cast<Ease>(i))), static_cast<Ease>(i));
}

TEST(EasingTest, UnknownNamesFindNothing) {
  // Covers empty text, the bare prefix, directions without a curve, and curves that are not
  // offered.
  for (const char* bad : {"", "ease", "easeOutBounce", "ease-out", "wobble", "inout"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Easing::fromName(bad).has_value());
  }
}

namespace {

class EasedThing : public Component {
  WS_COMPONENT(EasedThing)
 public:
  Ease curve = Ease::Linear;
};
// The string is the key that the scene JSON uses for this field, and it reappears in load errors
// as "EasedThing.ease".
WS_REGISTER(EasedThing) { t.field("ease", &EasedThing::curve); }

class EasingFieldTest : public WorldFixture {};

}  // namespace

TEST_F(EasingFieldTest, ASceneFieldNamesAnEasingAndAnUnknownNameFailsTheLoad) {
  // Takes the whole route from JSON text through the registered field to the enum value on the
  // component.
  GameObject& ok = spawn(R"({"objects":[{"name":"A","components":[
      {"type":"EasedThing","ease":"ease-out-back"}]}]})");
  EXPECT_EQ(ok.getComponent<EasedThing>()->curve, Ease::OutBack);

  // A bad name makes the whole load return null instead of falling back to a default curve. The
  // error has to lead a scene author to the spot, so it names the object, the field and the
  // rejected text.
  EXPECT_EQ(world().instantiateJson(nlohmann::json::parse(R"({"objects":[{"name":"B",
      "components":[{"type":"EasedThing","ease":"easeOutWobble"}]}]})"), "inline"), nullptr);
  const std::string& err = world().lastLoadError();
  EXPECT_NE(err.find("'B'"), std::string::npos) << err;
  EXPECT_NE(err.find("EasedThing.ease"), std::string::npos) << err;
  EXPECT_NE(err.find("unknown easing 'easeOutWobble'"), std::string::npos) << err;

  // A number is refused even though the enum has numeric values underneath; the message says that
  // a name was expected.
  EXPECT_EQ(world().instantiateJson(nlohmann::json::parse(R"({"objects":[{"name":"C",
      "components":[{"type":"EasedThing","ease":3}]}]})"), "inline"), nullptr);
  EXPECT_NE(world().lastLoadError().find("an easing name"), std::string::npos);
}
