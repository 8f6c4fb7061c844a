#include "game/frontend/Menupage.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace game {

const std::string Menupage::Totalupgradeunlocked = "Totalupgradeunlocked";
const std::string Menupage::Totallevelsunlocked = "Totallevelsunlocked";
const std::string Menupage::Totalcashavailable = "Totalcashavailable";
const std::string Menupage::Upgradesextended = "Upgradesextended00";

int Menupage::Levelselected = 1;
bool Menupage::Islevelcomplete = false;
eng::Ref<Menupage> Menupage::Obj;

void Menupage::Initializedatanow() {
  auto& store = eng::Store::current();
  if (!store.hasKey(Totallevelsunlocked)) store.setInt(Totallevelsunlocked, 1);
  if (!store.hasKey(Totalcashavailable)) store.setInt(Totalcashavailable, 1000);
  if (!store.hasKey(Totalupgradeunlocked)) store.setString(Totalupgradeunlocked, "10000");
  if (!store.hasKey(Upgradesextended)) {
    // The suit string grew from 5 to 15 suits; an old store keeps its first five characters.
    // Both values go in one transaction so a kill between them cannot extend the string twice.
    std::string suits = store.getString(Totalupgradeunlocked) + "0000000000";
    store.setMany({{Upgradesextended, std::string("true")}, {Totalupgradeunlocked, suits}});
  }
}

void Menupage::Addcash(int amount) {
  auto& store = eng::Store::current();
  store.setInt(Totalcashavailable, store.getInt(Totalcashavailable) + amount);
}

void Menupage::onCreate() { Obj = this; }

WS_REGISTER(Menupage) {}

}  // namespace game
