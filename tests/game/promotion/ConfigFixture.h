#pragma once
// The promotion root with its configuration reader, fetching from a stand-in server on loopback
// that serves the configuration folder at /ads2018/. The world's clock stands still while a
// test waits on the network (frames of 0 s); a test moves it only on purpose (the 8 s menu
// fallback, a timeout).
#include <functional>
#include <string>

#include "engine/net/WebSystem.h"
#include "game/promotion/PromotionFixture.h"
#include "game/promotion/XMLReader.h"
#include "harness/LoopbackHttpServer.h"

namespace testing_support {

// A small picture, as a PNG file holds it.
std::string pngBytes(int width, int height, unsigned char red = 200);

// A common file with every element; `replace` swaps one attribute's text (a missing one is
// added), `drop` leaves out elements or attributes ("Desc" or "Desc/RateDesc").
struct CommonFile {
  std::string text() const;
  CommonFile& set(const std::string& element, const std::string& attribute, const std::string& value);
  CommonFile& drop(const std::string& element, const std::string& attribute = "");

  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> elements = {
      {"PopUpLvls", {{"RateInLvls", "3_7_12"}, {"ShareInLvls", "5_9"}}},
      {"Coins", {{"RateCoins", "250"}, {"ShareCoins", "300"}}},
      {"AdType", {{"RotationType", "0_2_0_1"}, {"RotationRewardType", "3_1"}}},
      {"Desc", {{"RateDesc", "Rate us & win"}, {"ShareDesc", "Tell a friend"}}},
      {"Addelay", {{"lcaddelay", "2.5"}, {"lfaddelay", "3"}, {"prelfdelay", "0.5"}, {"upldelay", "4.25"}, {"Addelay", "45"}}},
      {"shareLink", {{"urlFB", "https://share.example.com/wingsuit?ref=1"}}},
      {"AdIn", {{"pages", "1_2_3_4_5_6"}}},
  };
};

class ConfigFixture : public PromotionFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  eng::WebSystem& web();
  void webSettings(const std::function<void(eng::WebSettings&)>& change);
  // Serves a configuration file (or picture) at /ads2018/NAME.
  void serve(const std::string& name, HttpRoute route);
  void serve(const std::string& name, const std::string& body);
  int hits(const std::string& name) const { return server.hits("/ads2018/" + name); }

  // The promotion root with AdManager and XMLReader, started: both files are requested.
  game::AdManager& startReader(const nlohmann::json& fields = nlohmann::json::object());
  // A fresh world for the next case of a table (the server stays).
  void freshWorld();

  // Waits on the network with frames of 0 s until `done` holds; false when it never did.
  bool settle(const std::function<bool()>& done);
  // Until no request is left (every routine has gone as far as the network lets it).
  bool settleNetwork();

  LoopbackHttpServer server;
};

}  // namespace testing_support
