/*
 * Does all its work at creation: it publishes the spawn position in a static, then makes the
 * player at this object's pose.
 */
#include "game/flight/Instaneplayer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace game {

eng::Vec3 Instaneplayer::_Playerpos{0};

void Instaneplayer::onCreate() {
  eng::Transform& t = transform();
  // Stored before the player is made, so code run during its creation can already read this
  // level's point.
  _Playerpos = t.position();
  if (Playerprefab.empty()) eng::Log::errorf("'", gameObject().path(), "': Instaneplayer names no template");
  else world().instantiate(Playerprefab, t.position(), t.rotation());
  if (auto* r = gameObject().getComponent<eng::MeshRenderer>()) r->setEnabled(false);
}

WS_REGISTER(Instaneplayer) { t.field("Playerprefab", &Instaneplayer::Playerprefab); }

}  // namespace game
