#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

class FieldSink;

// One key of an animation curve. Tangents are slopes (value per unit of time) on each side of the key.
// The weights are stored for completeness; evaluation is plain cubic Hermite and does not read them.
struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;
  float inWeight = 1.f / 3.f;
  float outWeight = 1.f / 3.f;

  Keyframe() = default;
  Keyframe(float time, float value) : time(time), value(value) {}
  Keyframe(float time, float value, float inTangent, float outTangent)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
  bool operator==(const Keyframe&) const = default;
  // File form: {"time", "value", "inTangent", "outTangent", "inWeight", "outWeight"}.
  void DeclareFields(FieldSink& f);
};

// A function of time given by keys sorted by time. Between two keys the value follows the cubic Hermite
// segment of their values and tangents (an infinite tangent makes the segment a step that holds the
// left value); before the first key and after the last the curve holds the end value; a curve without
// keys is 0 everywhere.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  // Sorted by time; keys of equal time keep their order.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two keys whose tangents are the line's slope.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  int GetLength() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& GetKeys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  // Throws std::out_of_range for a bad index.
  const Keyframe& GetKey(int index) const;

  // Inserts the key in time order and returns its index; -1 (and no change) when a key already has that time.
  int AddKey(const Keyframe& key);
  // A key with flat tangents.
  int AddKey(float time, float value);
  // Replaces the key at `index` and re-sorts; returns the key's new index, -1 for a bad index or when
  // another key already has the new time.
  int MoveKey(int index, const Keyframe& key);
  // Ignores a bad index.
  void RemoveKey(int index);

  // Sets both tangents of the key to `weight` times its smooth slope: the mean of the slopes of the two
  // segments that meet at the key, or the one segment's slope at an end key (0 for a lone key). Weight 1
  // gives the plain smooth tangent, weight 0 flattens the key. Ignores a bad index.
  void SmoothTangents(int index, float weight);

  float Evaluate(float time) const;

  // File form: {"keys": [key, ...]}, sorted when read.
  void DeclareFields(FieldSink& f);
  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
