// Every shader the engine builds, in the GLES 3.0 form a phone compiles, through the reference
// GLSL compiler (glslang): the desktop driver accepts things GLSL ES forbids (implicit int to
// float conversions, desktop-only built-ins), so a shader can draw here and fail on a phone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/GlShader.h"
#include "engine/render/ShaderCatalog.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Verdict {
  bool ran = false;
  int status = -1;
  std::string output;
};

// The validator's exit status and everything it printed (it names the file and line at fault).
Verdict runValidator(const std::vector<std::string>& args) {
  Verdict v;
  const fs::path log = fs::path(::testing::TempDir()) / ("ws-glslang-" + std::to_string(::getpid()) + ".log");
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return v;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return v;
  v.ran = true;
  v.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  v.output.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(log);
  return v;
}

class GlesShaders : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) / ("ws-gles-shaders-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Both stages of one shader as files named for glslang's stage detection, compiled and
  // linked together (the link checks that the stages' inputs and outputs match).
  Verdict validate(const std::string& name, const std::string& source) {
    const fs::path vert = folder_ / (name + ".vert");
    const fs::path frag = folder_ / (name + ".frag");
    std::ofstream(vert) << eng::GlShader::stageSource(source, eng::ShaderStage::Vertex, true);
    std::ofstream(frag) << eng::GlShader::stageSource(source, eng::ShaderStage::Fragment, true);
    return runValidator({WS_GLSLANG_VALIDATOR, "-l", vert.string(), frag.string()});
  }

  fs::path folder_;
};

TEST(GlesShaderCatalog, holdsTheScenesAndTheInterfacesShaders) {
  std::vector<std::string> names;
  for (const auto& e : eng::ShaderCatalog::all()) names.push_back(e.name);
  for (const char* expected : {"surface_fog_off", "surface_fog_linear", "surface_fog_exp", "surface_fog_exp2",
                               "surface_plain_fog_off", "surface_plain_fog_linear", "surface_plain_fog_exp",
                               "surface_plain_fog_exp2", "sky_dome", "sky_panorama", "sky_sun", "ui"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST_F(GlesShaders, everyShaderCompilesAndLinksAsGlslEs300) {
  const auto shaders = eng::ShaderCatalog::all();
  ASSERT_FALSE(shaders.empty());
  for (const auto& shader : shaders) {
    Verdict v = validate(shader.name, shader.source());
    ASSERT_TRUE(v.ran) << "cannot run " << WS_GLSLANG_VALIDATOR;
    EXPECT_EQ(v.status, 0) << shader.name << ":\n" << v.output;
  }
}

// The check has teeth: each real shader with one line that desktop GL 3.3 takes but GLSL ES
// rejects (an int where a float is wanted) fails, and the message names the shader's file.
TEST_F(GlesShaders, aShaderThatOnlyDesktopGlAcceptsIsRejected) {
  for (const auto& shader : eng::ShaderCatalog::all()) {
    Verdict v = validate(shader.name, "const float kDesktopOnly = 1;\n" + shader.source());
    ASSERT_TRUE(v.ran);
    EXPECT_NE(v.status, 0) << shader.name;
    EXPECT_NE(v.output.find(shader.name + ".vert"), std::string::npos) << v.output;
  }
}

}  // namespace
