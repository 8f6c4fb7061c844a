#include "game/level/Ingamesoundmanger.h"

namespace game {

eng::Ref<Ingamesoundmanger> Ingamesoundmanger::obj;
int Ingamesoundmanger::_Trackclipnumber = 0;

// The level's sounds come with the in-level sound work; until then no level holds an
// Ingamesoundmanger and every caller skips it.
void Ingamesoundmanger::Playersound(int) {}
void Ingamesoundmanger::Playerstuntsound() {}
void Ingamesoundmanger::Playerhitsound() {}
void Ingamesoundmanger::Checkpointsound() {}
void Ingamesoundmanger::Completesound() {}
void Ingamesoundmanger::Stopbgsound() {}
void Ingamesoundmanger::Stopplayersound() {}
void Ingamesoundmanger::Checktracksound() {}

void Ingamesoundmanger::onCreate() { obj = this; }

WS_REGISTER(Ingamesoundmanger) { t.op("Checktracksound", &Ingamesoundmanger::Checktracksound); }

}  // namespace game
