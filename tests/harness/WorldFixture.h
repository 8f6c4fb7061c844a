#pragma once
// The shared test world: builds a world from a scene file or in code, steps frames and physics
// steps with a chosen dt, changes the time scale, and reads objects back. Deterministic: the
// virtual clock only, a fixed seed, no sleeping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace testing_support {

// Captures log lines for the life of the object and keeps the console quiet.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  std::vector<std::string> errors() const;
  bool contains(const std::string& part) const;
  void clear() { lines_.clear(); errors_.clear(); }

 private:
  int sink_;
  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
};

std::string testContentDir();  // tests/data/content

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override;
  void TearDown() override;

  // Replaces the world (options default to the test content folder, seed 1, headless).
  eng::World& makeWorld(eng::WorldOptions options);
  eng::WorldOptions defaultOptions() const;
  eng::World& world() { return *world_; }
  void dropWorld() { world_.reset(); }  // until the next makeWorld

  // Objects from inline JSON: {"objects": [...]}; fails the test on a load error.
  eng::GameObject& spawn(const nlohmann::json& file);
  eng::GameObject& spawn(const char* jsonText) { return spawn(nlohmann::json::parse(jsonText)); }
  eng::GameObject& object(const std::string& path);  // fails the test when missing

  void frames(int n, double dt = kFrame) { world_->runFrames(n, dt); }
  void seconds(double s, double dt = kFrame) { world_->runFor(s, dt); }
  // Exactly n physics steps: frames of one step each.
  void physicsSteps(int n) { world_->runFrames(n, eng::Time::kPhysicsStep); }
  void timeScale(float s) { world_->setTimeScale(s); }

  LogCapture log;

 private:
  std::unique_ptr<eng::World> world_;
};

}  // namespace testing_support
