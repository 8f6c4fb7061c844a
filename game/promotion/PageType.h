#pragma once
// The page that asks the promotion services for its actions.
namespace game {

enum class PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };

const char* pageTypeName(PageType page);  // "Menu", "LvlSelection", ...

}  // namespace game
