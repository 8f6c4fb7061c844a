#pragma once
// What a component offers so that a tween can fade it. The audio source implements the volume
// one, the UI image the opacity one; a volume or opacity tween drives the first component on
// its object that implements the interface.
namespace eng {

class VolumeTweenable {
 public:
  virtual ~VolumeTweenable() = default;
  virtual float tweenVolume() const = 0;  // 0..1
  virtual void setTweenVolume(float volume) = 0;
};

class OpacityTweenable {
 public:
  virtual ~OpacityTweenable() = default;
  virtual float tweenOpacity() const = 0;  // alpha, 0..1
  virtual void setTweenOpacity(float opacity) = 0;
};

}  // namespace eng
