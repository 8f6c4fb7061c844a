// A recorded run replayed in a fresh world gives the same event stream, the same recording
// file and the same outcome; malformed recordings are refused with the line that is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "harness/WorldFixture.h"

using namespace eng;
using testing_support::WorldFixture;

namespace {

// Flies a point by the axes in the physics step and spends random numbers on presses.
class Steerer : public Component {
  WS_COMPONENT(Steerer)
 public:
  float score = 0;
  int taps = 0;
  void onPhysicsStep() override {
    InputSystem* in = world().system<InputSystem>();
    Vec3 p = transform().localPosition();
    p.x += in->getAxis("Horizontal") * time().deltaTime;
    p.y += in->getAxis("Vertical") * time().deltaTime;
    transform().setPosition(p);
    if (in->getKeyDown(Key::Space)) {
      score += world().random().range(0.0f, 10.0f);
      ++taps;
    }
  }
  void onFrame() override {
    for (const PointerEvent& e : world().system<InputSystem>()->pointerEvents())
      if (e.phase == PointerPhase::Down) score += e.position.x * 0.001f;
  }
};
WS_REGISTER(Steerer) {}

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RecordReplayTest : public WorldFixture {
 protected:
  std::string file(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "ws_input_replay";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
  }
  InputSystem& input() { return *world().system<InputSystem>(); }
  Steerer& steerer() { return world().createObject("Flyer").addComponent<Steerer>(); }

  // 150 frames at 60 fps with keys, pads, raw axes and pointers at chosen frames.
  void scriptedRun() {
    for (int f = 0; f < 150; ++f) {
      inject(f);
      frames(1);
    }
  }
  void inject(int f) {
    InputSystem& in = input();
    switch (f) {
      case 3: in.injectKey(Key::Right, true); break;
      case 20:  // a tap within one frame
        in.injectKey(Key::Space, true);
        in.injectKey(Key::Space, false);
        break;
      case 31:
        in.injectKey(Key::Right, false);
        in.injectKey(Key::Up, true);
        break;
      case 50: in.injectPadAxis("Horizontal", -0.6f); break;
      case 61: in.injectPointer({PointerPhase::Down, 0, {123.25f, 456.5f}}); break;
      case 62: in.injectPointer({PointerPhase::Move, 0, {130.0f, 450.125f}}); break;
      case 64: in.injectPointer({PointerPhase::Up, 0, {131.0f, 449.0f}}); break;
      case 70: in.injectKey(Key::Space, true); break;
      case 71: in.injectKey(Key::Space, false); break;
      case 90: in.injectAxisRaw("Vertical", -0.3333333f); break;
      case 120:
        in.injectKey(Key::Up, false);
        in.injectPadAxis("Horizontal", 0);
        break;
      default: break;
    }
  }
};

TEST_F(RecordReplayTest, ReplayEqualsRecording) {
  const std::string first = file("first.txt"), second = file("second.txt");
  Steerer* s = &steerer();
  input().keepHistory(true);
  ASSERT_TRUE(input().startRecording(first));
  scriptedRun();
  input().stopRecording();
  const auto recorded = input().history();
  const Vec3 endPos = s->transform().position();
  const float endScore = s->score;
  ASSERT_EQ(s->taps, 2);
  ASSERT_GE(recorded.size(), 14u);

  makeWorld(defaultOptions());
  s = &steerer();
  input().keepHistory(true);
  ASSERT_TRUE(input().startReplay(first));
  ASSERT_TRUE(input().startRecording(second));
  input().injectKey(Key::Space, true);  // live input is ignored while replaying
  frames(150);
  input().stopRecording();

  EXPECT_EQ(input().history(), recorded);
  EXPECT_EQ(readAll(second), readAll(first));
  EXPECT_EQ(s->transform().position(), endPos);
  EXPECT_EQ(s->score, endScore);
  EXPECT_FALSE(input().replaying());
}

TEST_F(RecordReplayTest, EventLinesReadBackExactly) {
  InputEvent pointer;
  pointer.kind = InputKind::Pointer;
  pointer.frame = 12;
  pointer.pointer = {PointerPhase::Move, 3, {0.1f, 1919.999f}};
  InputEvent key;
  key.kind = InputKind::Key;
  key.key = Key::LeftCtrl;
  key.down = true;
  InputEvent axis;
  axis.kind = InputKind::PadAxis;
  axis.axis = "Vertical";
  axis.value = -1.0f / 3.0f;
  InputEvent focus;
  focus.kind = InputKind::Focus;
  focus.down = true;
  InputEvent quit;
  quit.kind = InputKind::Quit;
  quit.frame = 99;
  for (const InputEvent& e : {pointer, key, axis, focus, quit}) {
    std::string error;
    auto back = InputEvent::fromLine(e.toLine(), error);
    ASSERT_TRUE(back) << e.toLine() << ": " << error;
    EXPECT_EQ(*back, e) << e.toLine();
  }
}

TEST_F(RecordReplayTest, MalformedRecordingsAreRefusedWithTheLine) {
  struct Row {
    const char* text;
    const char* where;
  };
  const std::vector<Row> rows = {
      {"0 key down Space\n1 key sideways Space\n", ":2:"},
      {"0 key down NoSuchKey\n", ":1:"},
      {"# header\n0 pointer down 0 1\n", ":2:"},
      {"5 quit\n4 quit\n", "backwards"},
      {"x quit\n", ":1:"},
      {"0 teleport 1 2\n", "unknown event kind"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const std::string path = file("bad.txt");
    std::ofstream(path) << r.text;
    log.clear();
    EXPECT_FALSE(input().startReplay(path));
    EXPECT_FALSE(input().replaying());
    EXPECT_TRUE(log.contains(r.where));
  }
  EXPECT_FALSE(input().startReplay(file("missing.txt")));
}

}  // namespace
