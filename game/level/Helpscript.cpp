#include "game/level/Helpscript.h"

namespace game {

eng::Ref<Helpscript> Helpscript::obj;

// The tutorial's prompts come with the tutorial itself; until then no level holds a
// Helpscript and the hooks that reach for `obj` skip it.
void Helpscript::Showlevel1help(int) {}
void Helpscript::Showlevel2help(int) {}

void Helpscript::onCreate() { obj = this; }

WS_REGISTER(Helpscript) {
  t.field("Levelnumber", &Helpscript::Levelnumber)
      .op("Showlevel1help", &Helpscript::Showlevel1help)
      .op("Showlevel2help", &Helpscript::Showlevel2help);
}

}  // namespace game
