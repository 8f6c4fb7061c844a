#pragma once
// A controller: the parameters (bools and triggers), the states (each playing a clip at a speed),
// the transitions between them and the table of parts its clips animate. Immutable once loaded
// and shared by every object that uses the same controller file; the per-object play state
// lives in the Animator.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimClip.h"

namespace eng {

class Transform;

enum class ParamKind { Bool, Trigger };

struct AnimParam {
  std::string name;
  ParamKind kind = ParamKind::Bool;
  bool initial = false;
};

enum class ConditionKind { IsTrue, IsFalse, Triggered };

struct AnimCondition {
  int param = 0;
  ConditionKind kind = ConditionKind::IsTrue;
};

constexpr int kAnyState = -1;

struct AnimTransition {
  int from = kAnyState;  // a state index, or kAnyState
  int to = 0;
  std::vector<AnimCondition> conditions;  // all must hold
  float fade = 0;                         // cross-fade seconds
  float exitTime = -1;                    // in clip lengths of the source state; < 0: none
};

struct AnimState {
  std::string name;
  std::shared_ptr<const AnimClip> clip;
  float speed = 1;
  std::vector<int> partTrack;  // per controller part: the clip's track index, or -1
};

enum AnimChannel : std::uint8_t { kChannelPosition = 1, kChannelRotation = 2, kChannelScale = 4 };

struct AnimPart {
  std::string path;           // relative to the animated object
  std::uint8_t channels = 0;  // AnimChannel bits animated by any state
  std::string usedBy;         // the first state and clip naming it, for messages
};

class AnimController {
 public:
  // Builds the part table from the states' clips. Names, indices and conditions are already
  // checked by the loader.
  AnimController(std::string label, std::vector<AnimParam> params, std::vector<AnimState> states,
                 std::vector<AnimTransition> transitions, int defaultState);

  const std::string& label() const { return label_; }
  const std::vector<AnimParam>& params() const { return params_; }
  const std::vector<AnimState>& states() const { return states_; }
  const std::vector<AnimTransition>& transitions() const { return transitions_; }
  const std::vector<AnimPart>& parts() const { return parts_; }
  int defaultState() const { return defaultState_; }
  // Indices into transitions(), in file order.
  const std::vector<int>& transitionsFrom(int state) const;
  const std::vector<int>& anyStateTransitions() const { return fromAny_; }

  int findState(const std::string& name) const;  // -1 when absent
  int findParam(const std::string& name) const;  // -1 when absent
  // The part below `root` named by a part path; nullptr when missing.
  static Transform* resolvePart(Transform& root, const std::string& path);
  // Throws LoadError naming the controller, the clip and the first part missing below `root`.
  void checkParts(Transform& root) const;

 private:
  void buildPartTable();
  int addPart(const PartTrack& track, const std::string& usedBy);

  std::string label_;
  std::vector<AnimParam> params_;
  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  int defaultState_;
  std::vector<AnimPart> parts_;
  std::vector<std::vector<int>> fromState_;
  std::vector<int> fromAny_;
  std::map<std::string, int> stateIndex_;
  std::map<std::string, int> paramIndex_;
};

}  // namespace eng
