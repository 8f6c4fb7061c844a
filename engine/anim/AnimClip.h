#pragma once
// One animation: curves of local position, rotation and scale for named parts below the animated
// object ("Hips/Spine"), a length in seconds, looping or played once, and events that call a named
// operation at given times. Clips are immutable once loaded and shared by every controller and
// object that plays them.
#include <string>
#include <vector>

#include "engine/anim/AnimCurve.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"

namespace eng {

struct ClipEvent {
  float time = 0;  // seconds into the clip
  std::string op;  // operation called on the components of the animated object
  OpArg arg;
};

// The curves of one part; an empty curve leaves that channel at the part's rest value.
struct PartTrack {
  std::string path;  // relative to the animated object; "" is the object itself
  AnimCurve position;
  AnimCurve rotation;
  AnimCurve scale;
  bool eulerRotation = true;  // rotation keys are Euler degrees, else quaternions
};

struct PartPose {
  Vec3 position{0};
  Quat rotation{kIdentity};
  Vec3 scale{1};
};

class AnimClip {
 public:
  // Events are kept sorted by time (equal times keep their file order).
  AnimClip(std::string label, float length, bool loop, std::vector<PartTrack> tracks,
           std::vector<ClipEvent> events);

  const std::string& label() const { return label_; }  // the file, or where an inline clip sits
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<PartTrack>& tracks() const { return tracks_; }
  const std::vector<ClipEvent>& events() const { return events_; }

  // The clip time shown at `playTime` seconds of playing: wrapped for a loop, held at the end
  // of a once-clip.
  float localTime(double playTime) const;
  // Overwrites the channels the track animates, leaves the others as they are.
  void sample(std::size_t track, float localTime, PartPose& pose) const;
  // The events passed while playing from `from` to `to` (play times, from <= to): those in
  // (from, to], or [from, to] when `includeStart` (the first span of a fresh play), in order,
  // through every loop crossed.
  void collectEvents(double from, double to, bool includeStart,
                     std::vector<const ClipEvent*>& out) const;

 private:
  void collectOnce(double from, double to, bool includeStart,
                   std::vector<const ClipEvent*>& out) const;
  void collectLooped(double from, double to, bool includeStart,
                     std::vector<const ClipEvent*>& out) const;

  std::string label_;
  float length_;
  bool loop_;
  std::vector<PartTrack> tracks_;
  std::vector<ClipEvent> events_;
};

}  // namespace eng
