#pragma once

#include <cstdint>
#include <string>

namespace toolkit {

enum class AnimationType : std::int32_t { Base = 0, BlendTree = 1 };

// A state's name, kind and frame count, with conversions between frames and normalized time. No code of
// the game uses it.
class AnimationStateInfo {
 public:
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  toolkit::AnimationType AnimationType() const { return _animationType; }
  void SetAnimationType(toolkit::AnimationType type) { _animationType = type; }
  std::int32_t FrameCount() const { return _frameCount; }
  void SetFrameCount(std::int32_t count) { _frameCount = count; }

  // FrameCount x time, truncated toward zero.
  std::int32_t NTimeToFrame(float time) const;
  // frame / FrameCount as a float division.
  float FrameToNTime(std::int32_t frame) const;

 private:
  std::string _name;
  toolkit::AnimationType _animationType = toolkit::AnimationType::Base;
  std::int32_t _frameCount = 0;
};

}  // namespace toolkit
