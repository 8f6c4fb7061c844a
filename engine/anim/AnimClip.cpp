#include "engine/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A clip a few milliseconds long under a long frame would otherwise loop thousands of times.
constexpr int kMaxLoopsPerSpan = 1000;

Quat quatFrom(const Vec4& v) {
  Quat q;
  q.x = v.x;
  q.y = v.y;
  q.z = v.z;
  q.w = v.w;
  return glm::normalize(q);
}

bool inSpan(double t, double from, double to, bool includeStart) {
  return (t > from || (includeStart && t >= from)) && t <= to;
}

}  // namespace

AnimClip::AnimClip(std::string label, float length, bool loop, std::vector<PartTrack> tracks,
                   std::vector<ClipEvent> events)
    : label_(std::move(label)),
      length_(length),
      loop_(loop),
      tracks_(std::move(tracks)),
      events_(std::move(events)) {
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

float AnimClip::localTime(double playTime) const {
  if (!(playTime > 0)) return 0;  // NaN included
  if (!loop_) return static_cast<float>(std::min(playTime, static_cast<double>(length_)));
  if (!std::isfinite(playTime)) return 0;
  return static_cast<float>(std::fmod(playTime, static_cast<double>(length_)));
}

void AnimClip::sample(std::size_t track, float t, PartPose& pose) const {
  const PartTrack& tr = tracks_[track];
  if (!tr.position.empty()) pose.position = Vec3(tr.position.sample(t));
  if (!tr.rotation.empty()) {
    Vec4 r = tr.rotation.sample(t);
    pose.rotation = tr.eulerRotation ? fromEuler(Vec3(r)) : quatFrom(r);
  }
  if (!tr.scale.empty()) pose.scale = Vec3(tr.scale.sample(t));
}

void AnimClip::collectEvents(double from, double to, bool includeStart,
                             std::vector<const ClipEvent*>& out) const {
  if (events_.empty() || to < from) return;
  if (loop_)
    collectLooped(from, to, includeStart, out);
  else
    collectOnce(from, to, includeStart, out);
}

void AnimClip::collectOnce(double from, double to, bool includeStart,
                           std::vector<const ClipEvent*>& out) const {
  // Play time runs on past the end of a once-clip; its events stay at their clip times, so the
  // end event is passed exactly once.
  const double end = length_;
  from = std::min(from, end);
  to = std::min(to, end);
  for (const ClipEvent& e : events_)
    if (inSpan(e.time, from, to, includeStart)) out.push_back(&e);
}

void AnimClip::collectLooped(double from, double to, bool includeStart,
                             std::vector<const ClipEvent*>& out) const {
  const double len = length_;
  const double firstLoop = std::floor(from / len);
  const double loops = std::floor(to / len) - firstLoop;
  if (!std::isfinite(firstLoop) || !(loops >= 0)) return;
  // Counted in whole numbers: past 2^53 loops, firstLoop + 1 is firstLoop again.
  const int count = loops < kMaxLoopsPerSpan ? static_cast<int>(loops) : kMaxLoopsPerSpan;
  for (int n = 0; n <= count; ++n) {
    const double k = firstLoop + n;
    for (const ClipEvent& e : events_)
      if (inSpan(k * len + e.time, from, to, includeStart)) out.push_back(&e);
  }
}

}  // namespace eng
