/*
 * Answers the promotion root's configuration requests from a loopback server, so tests control
 * each file's content and timing. SetUp points AdManager at the server; a test registers files
 * with serve before startReader, whose single frame issues the requests, then drives the answers
 * in with settle or settleNetwork. Web settings belong to the world's web system, so freshWorld
 * has to allow loopback HTTP again, while the address and the routes carry over.
 */
#include "game/promotion/ConfigFixture.h"

#include <stb/stb_image_write.h>

#include <stdexcept>
#include <vector>

#include "engine/core/World.h"

namespace testing_support {
namespace {

// With no network news, 4000 waits of 0.05 s make settle give up after about 200 s, plus the time
// its frames take.
constexpr int kMaxWaits = 4000;
constexpr double kWaitSeconds = 0.05;  // wall time, cut short by any network news

void append(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string pngBytes(int width, int height, unsigned char red) {
  // Bytes start at 255, which is opaque white in RGBA; the loop replaces just the red one, so red
  // = 200 gives 200, 255, 255, 255.
  std::vector<unsigned char> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = red;
  std::string out;
  stbi_write_png_to_func(append, &out, width, height, 4, px.data(), width * 4);
  return out;
}

std::string CommonFile::text() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameData>\n";
  for (const auto& [name, attributes] : elements) {
    out += "  <" + name;
    for (const auto& [a, v] : attributes) out += " " + a + "=\"" + v + "\"";
    out += " />\n";
  }
  return out + "</GameData>\n";
}

// Changes the first element of that name and keeps its other attributes; an unknown element is
// added at the end.
CommonFile& CommonFile::set(const std::string& element, const std::string& attribute, const std::string& value) {
  for (auto& [name, attributes] : elements) {
    if (name != element) continue;
    for (auto& [a, v] : attributes)
      if (a == attribute) {
        v = value;
        return *this;
      }
    attributes.emplace_back(attribute, value);
    return *this;
  }
  elements.push_back({element, {{attribute, value}}});
  return *this;
}

CommonFile& CommonFile::drop(const std::string& element, const std::string& attribute) {
  for (auto it = elements.begin(); it != elements.end(); ++it) {
    if (it->first != element) continue;
    if (attribute.empty()) {
      // The erase invalidates the iterator, so the loop must not go on.
      elements.erase(it);
      return *this;
    }
    std::erase_if(it->second, [&](const auto& a) { return a.first == attribute; });
    return *this;
  }
  return *this;
}

void ConfigFixture::SetUp() {
  PromotionFixture::SetUp();
  game::AdManager::ConfigBaseAddress = server.url("/ads2018/");
  webSettings([](eng::WebSettings& s) { s.allowLoopbackHttp = true; });
}

void ConfigFixture::TearDown() {
  PromotionFixture::TearDown();
  // The address is static and outlives the fixture, while the server goes with it; left set, it
  // would point a later test at a closed server.
  game::AdManager::ConfigBaseAddress.clear();
}

eng::WebSystem& ConfigFixture::web() {
  auto* w = world().system<eng::WebSystem>();
  if (!w) throw std::runtime_error("the world has no web system");
  return *w;
}

void ConfigFixture::webSettings(const std::function<void(eng::WebSettings&)>& change) {
  eng::WebSettings s = web().settings();
  change(s);
  web().setSettings(s);
}

void ConfigFixture::serve(const std::string& name, HttpRoute route) { server.route("/ads2018/" + name, std::move(route)); }

void ConfigFixture::serve(const std::string& name, const std::string& body) {
  HttpRoute r;
  r.body = body;
  r.contentType = name.ends_with(".png") ? "image/png" : "text/xml";
  serve(name, std::move(r));
}

game::AdManager& ConfigFixture::startReader(const nlohmann::json& fields) {
  nlohmann::json root = promotionRoot(fields);
  root["objects"][0]["components"].push_back({{"type", "XMLReader"}});
  spawn(root);
  frames(1, 0);  // starts: both routines are waiting on their files
  return ads();
}

void ConfigFixture::freshWorld() {
  makeWorld(defaultOptions());
  webSettings([](eng::WebSettings& s) { s.allowLoopbackHttp = true; });
  log.clear();
}

bool ConfigFixture::settle(const std::function<bool()>& done) {
  // The condition is tested before each wait, so one that already holds costs no frame.
  for (int i = 0; i < kMaxWaits && !done(); ++i) {
    web().waitForNetwork(kWaitSeconds);
    world().frame(0);
  }
  return done();
}

bool ConfigFixture::settleNetwork() {
  bool idle = settle([this] { return web().pendingCount() == 0; });
  world().frame(0);  // whatever the last answer resumed has run
  // The extra frame may have started another request, so the count is read once more.
  return idle && web().pendingCount() == 0;
}

}  // namespace testing_support
