/*
 * Gives each test a fresh world and ways to fill and search it. SetUp builds the world from the
 * default options and TearDown destroys it; spawn and object work on whichever world is current.
 * LogCapture gathers log lines through a sink registered for its own lifetime.
 */
#include "harness/WorldFixture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() {
  eng::Log::setStderr(false);
  // The sink holds this object's address, so the destructor has to remove it.
  sink_ = eng::Log::addSink([this](eng::LogLevel level, std::string_view line) {
    lines_.emplace_back(line);
    if (level == eng::LogLevel::Error) errors_.emplace_back(line);
  });
}

LogCapture::~LogCapture() { eng::Log::removeSink(sink_); }

std::vector<std::string> LogCapture::errors() const { return errors_; }

bool LogCapture::contains(const std::string& part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

std::string testContentDir() { return std::string(WS_TEST_DATA_DIR) + "/content"; }

void WorldFixture::SetUp() { makeWorld(defaultOptions()); }

void WorldFixture::TearDown() { world_.reset(); }

eng::WorldOptions WorldFixture::defaultOptions() const {
  eng::WorldOptions o;
  o.contentDir = testContentDir();
  o.seed = 1;
  o.headless = true;
  return o;
}

eng::World& WorldFixture::makeWorld(eng::WorldOptions options) {
  // Destroys the old world before building the new one; assignment alone would let both exist for
  // a while.
  world_.reset();
  world_ = std::make_unique<eng::World>(std::move(options));
  return *world_;
}

eng::GameObject& WorldFixture::spawn(const nlohmann::json& file) {
  eng::GameObject* g = world_->instantiateJson(file, "inline");
  if (!g) {
    ADD_FAILURE() << "inline objects failed to load: " << world_->lastLoadError();
    // ADD_FAILURE records the failure but lets execution continue, so the throw is what prevents
    // dereferencing null.
    throw std::runtime_error("spawn failed");
  }
  return *g;
}

eng::GameObject& WorldFixture::object(const std::string& path) {
  eng::GameObject* g = world_->findByPath(path, true);
  if (!g) {
    ADD_FAILURE() << "no object at " << path;
    throw std::runtime_error("missing object");
  }
  return *g;
}

}  // namespace testing_support
