// A level's terrain is read once, from its height map, and drawn from the collider's grid: the
// ground the player sees is the ground the flyer hits.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/TerrainCollider.h"
#include "engine/render/TerrainRenderer.h"
#include "harness/TestPng.h"
#include "harness/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

class TerrainshapeTest : public testing_support::WorldFixture {};

TEST_F(TerrainshapeTest, TheDrawnGroundFollowsTheHeightMapTheColliderRead) {
  const fs::path dir = fs::path(WS_BINARY_DIR) / "terrainshape-test";
  fs::create_directories(dir / "terrain");
  testing_support::TestPng{3, 2, 16, 0, {0, 65535, 30000, 5, 20000, 65535}}.save((dir / "terrain/ridge.png").string());
  eng::WorldOptions o = defaultOptions();
  o.contentDir = dir.string();
  makeWorld(o);
  spawn(R"({"objects": [{"name": "Terrain", "position": [100, -40, 50], "components": [
    {"type": "TerrainRenderer", "size": [40, 800, 20], "cells": 2},
    {"type": "TerrainCollider", "countX": 3, "countZ": 2, "cell": [20, 20],
     "heightMap": "terrain/ridge.png", "heightRange": [0, 800]},
    {"type": "Terrainshape"}]}]})");
  auto* look = object("Terrain").getComponent<eng::TerrainRenderer>();
  auto* ground = object("Terrain").getComponent<eng::TerrainCollider>();
  for (int z = 0; z < 2; ++z)
    for (int x = 0; x < 3; ++x) {
      SCOPED_TRACE(testing::Message() << "sample " << x << ", " << z);
      const float h = ground->heights()[static_cast<size_t>(z * 3 + x)];
      EXPECT_NEAR(look->heightAt(100 + 20.0f * x, 50 + 20.0f * z), h - 40, 1e-3f);
    }
  EXPECT_NEAR(look->heightAt(120, 70), 800 - 40, 1e-3f);  // the far row's peak
  EXPECT_NEAR(look->heightAt(100, 50), 5 * 800.0f / 65535 - 40, 1e-3f);
}

}  // namespace
