#pragma once
// Plays a controller on its object: keeps the parameters, the current state (and the one being
// faded into), writes the blended pose of the parts each frame and calls the clips' events on
// the components of this object. Updated by the AnimSystem after tweens, on the scaled clock.
//
// Disabled, nothing moves and no event fires; enabled again, it restarts in the default state
// with its parameters as they were.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimController.h"
#include "engine/anim/ControllerAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class AnimSystem;

class Animator : public Component {
  WS_COMPONENT(Animator)
 public:
  Animator();
  ~Animator() override;

  ControllerAsset controller{*this};  // scene field "controller"

  // Loads (or takes from the cache) and plays a controller file; false, with the fault logged
  // and the old controller kept, when the data is bad or names a part this object lacks.
  bool setController(const AssetPath& path);
  bool setController(std::shared_ptr<const AnimController> data);
  const AnimController* controllerData() const { return data_.get(); }

  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  // A trigger stays set until a transition that needs it fires, or it is reset.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool getTrigger(const std::string& name) const;

  // Jumps to a state at its start, ending any cross-fade. False for an unknown state.
  bool play(const std::string& state);
  // During a cross-fade, the state faded out of; "" with no controller.
  std::string currentState() const;
  std::string nextState() const;  // the state faded into; "" when not fading
  bool isInTransition() const { return fading_; }
  double stateTime() const { return current_.time; }  // clip seconds played in the current state

  // One step of `dt` scaled seconds (by the AnimSystem).
  void update(float dt);

  void onEnable() override;
  void onDisable() override;

 private:
  struct Play {
    int state = -1;
    double time = 0;    // clip seconds played, unwrapped
    bool fresh = true;  // nothing played yet: events at the very start are still ahead
  };
  struct Binding {
    Ref<GameObject> part;
    PartPose rest;  // the pose found when bound: channels a state leaves alone go back to it
  };

  void adopt(std::shared_ptr<const AnimController> data);
  void bindParts();
  void restart();
  void startState(int state);
  void takeTransition();
  bool ready(const AnimTransition& t) const;
  void beginTransition(const AnimTransition& t);
  void advance(Play& play, float dt);
  void applyPose() const;
  PartPose poseOf(const AnimState& s, float localTime, std::size_t part,
                  const PartPose& rest) const;
  void fireEvents(const std::vector<const ClipEvent*>& events, std::uint64_t generation);
  void fireEvent(const ClipEvent& e, std::uint64_t generation);
  int paramIndex(const std::string& name, ParamKind kind, const char* use) const;
  bool stillPlaying(std::uint64_t generation) const;
  void playByName(const std::string& state);  // the "Play" operation

  std::shared_ptr<const AnimController> data_;
  std::vector<Binding> bindings_;
  std::vector<std::uint8_t> params_;
  Play current_;
  Play next_;
  bool fading_ = false;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  std::uint64_t generation_ = 0;  // bumped by anything that ends the events of this update
  std::vector<const ClipEvent*> pending_;
  std::vector<std::string> unheardOps_;  // reported once each
  AnimSystem* system_ = nullptr;

  friend class AnimSystem;
  int systemSlot_ = -1;
};

}  // namespace eng
