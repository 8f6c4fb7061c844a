#pragma once
// The main menu page. This file holds its class-wide part that every scene relies on: the
// store's key names, the chosen level, the return-to-level-selection flag, the first-run
// initialisation and the coin account.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Menupage : public eng::Component {
  WS_COMPONENT(Menupage)
 public:
  // Key names of the saved progress.
  static const std::string Totalupgradeunlocked;
  static const std::string Totallevelsunlocked;
  static const std::string Totalcashavailable;
  static const std::string Upgradesextended;

  static constexpr int kSuitCount = 15;

  // In memory only; they live as long as the program and survive scene loads.
  static int Levelselected;       // 1-based
  static bool Islevelcomplete;    // open the level selection when the menu starts
  static eng::Ref<Menupage> Obj;

  // First run: the starting values, each only if its key is absent. Safe to call repeatedly.
  static void Initializedatanow();
  // Adds `amount` coins to the stored total.
  static void Addcash(int amount);

  void onCreate() override;
};

}  // namespace game
