/*
 * Maps each page to its name with a switch; a value outside the enum matches no case and gives
 * "Unknown".
 */
#include "game/promotion/PageType.h"

namespace game {

const char* pageTypeName(PageType page) {
  switch (page) {
    case PageType::Menu: return "Menu";
    case PageType::LvlSelection: return "LvlSelection";
    case PageType::Upgrade: return "Upgrade";
    case PageType::InGame: return "InGame";
    case PageType::LC: return "LC";
    case PageType::LF: return "LF";
    case PageType::PreLF: return "PreLF";
  }
  return "Unknown";
}

}  // namespace game
