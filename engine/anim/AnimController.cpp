/*
 * Builds lookup tables from a controller's states, parameters and transitions once, in the
 * constructor, and afterwards only reads them. Names map to indices, transitions are grouped by
 * source state, and the clips' tracks are merged into one part list that every state indexes
 * alike. Checking an object then needs just that list, not the clips.
 */
#include "engine/anim/AnimController.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

AnimController::AnimController(std::string label, std::vector<AnimParam> params,
                               std::vector<AnimState> states,
                               std::vector<AnimTransition> transitions, int defaultState)
    : label_(std::move(label)),
      params_(std::move(params)),
      states_(std::move(states)),
      transitions_(std::move(transitions)),
      defaultState_(defaultState) {
  for (size_t i = 0; i < states_.size(); ++i) stateIndex_[states_[i].name] = static_cast<int>(i);
  for (size_t i = 0; i < params_.size(); ++i) paramIndex_[params_[i].name] = static_cast<int>(i);
  // Sized by state before the grouping, so a state without outgoing transitions still has an empty
  // list to return.
  fromState_.resize(states_.size());
  for (size_t i = 0; i < transitions_.size(); ++i) {
    const int from = transitions_[i].from;
    // kAnyState is -1 and must be split off here, before the cast to an unsigned index.
    auto& list = from == kAnyState ? fromAny_ : fromState_[static_cast<size_t>(from)];
    list.push_back(static_cast<int>(i));
  }
  buildPartTable();
}

void AnimController::buildPartTable() {
  for (AnimState& s : states_) {
    const auto& tracks = s.clip->tracks();
    std::vector<int> trackOfPart(parts_.size(), -1);
    for (size_t t = 0; t < tracks.size(); ++t) {
      const std::string usedBy = "state '" + s.name + "' (" + s.clip->label() + ")";
      // A new path grows the part list during the loop, so the row may need to grow with it. If
      // state A animates "Hips" and state B only "Hips/Spine", A's row starts as {0} and is padded
      // to {0, -1}, while B's becomes {-1, 0}.
      const size_t p = static_cast<size_t>(addPart(tracks[t], usedBy));
      if (p >= trackOfPart.size()) trackOfPart.resize(p + 1, -1);
      trackOfPart[p] = static_cast<int>(t);
    }
    s.partTrack = std::move(trackOfPart);
  }
  // Earlier states learnt of fewer parts; they leave the later ones at rest.
  for (AnimState& s : states_) s.partTrack.resize(parts_.size(), -1);
}

int AnimController::addPart(const PartTrack& track, const std::string& usedBy) {
  std::uint8_t channels = (track.position.empty() ? 0 : kChannelPosition) |
                          (track.rotation.empty() ? 0 : kChannelRotation) |
                          (track.scale.empty() ? 0 : kChannelScale);
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].path == track.path) {
      // Channels add up over all states: position (1) in one and rotation (2) in another give 3.
      // usedBy keeps its first value.
      parts_[i].channels |= channels;
      return static_cast<int>(i);
    }
  parts_.push_back({track.path, channels, usedBy});
  return static_cast<int>(parts_.size() - 1);
}

const std::vector<int>& AnimController::transitionsFrom(int state) const {
  return fromState_[static_cast<size_t>(state)];
}

int AnimController::findState(const std::string& name) const {
  auto it = stateIndex_.find(name);
  return it == stateIndex_.end() ? -1 : it->second;
}

int AnimController::findParam(const std::string& name) const {
  auto it = paramIndex_.find(name);
  return it == paramIndex_.end() ? -1 : it->second;
}

Transform* AnimController::resolvePart(Transform& root, const std::string& path) {
  return path.empty() ? &root : root.find(path);
}

void AnimController::checkParts(Transform& root) const {
  // Goes in part order, so the error names the earliest missing part.
  for (const AnimPart& p : parts_)
    if (!resolvePart(root, p.path))
      throw LoadError(label_ + ": " + p.usedBy + ": unknown part '" + p.path +
                      "' (no such child of '" + root.gameObject().path() + "')");
}

}  // namespace eng
