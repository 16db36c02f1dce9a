/*
 * Stores a curve as keys sorted by time and computes values between them by cubic Hermite
 * interpolation. Every way of changing keys keeps that order, because Evaluate and AddKey find
 * their place by binary search. Whole key lists may hold keys of equal time, while adding or
 * moving a single key refuses a time already taken.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/field_binder.h"

namespace engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float SegmentSlope(const Keyframe& a, const Keyframe& b) {
  const float dt = b.time - a.time;
  // Equal times are possible after SetKeys; a slope of 0 avoids an infinite or NaN tangent, which
  // Evaluate would treat as a step.
  return dt == 0.f ? 0.f : (b.value - a.value) / dt;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below, so one key remains and valueEnd is dropped.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.f, slope), Keyframe(timeEnd, valueEnd, slope, 0.f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
  return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

const Keyframe& AnimationCurve::GetKey(int index) const {
  if (index < 0 || index >= GetLength())
    throw std::out_of_range("Curve key index " + std::to_string(index) + " is out of range");
  return keys_[static_cast<std::size_t>(index)];
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
  // The search gives the first key not earlier than the new one, so a key of equal time can only
  // be here.
  if (it != keys_.end() && it->time == key.time) return -1;
  const auto index = it - keys_.begin();
  keys_.insert(it, key);
  return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= GetLength()) return -1;
  // Checked before the erase, so a refused move leaves the curve untouched and the AddKey below
  // can't fail on a duplicate.
  for (int i = 0; i < GetLength(); ++i)
    if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time) return -1;
  keys_.erase(keys_.begin() + index);
  // The index may shift: with keys at 0, 1 and 2, moving the first to 1.5 returns 1.
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= GetLength()) return;
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
  if (index < 0 || index >= GetLength()) return;
  const auto i = static_cast<std::size_t>(index);
  float slope = 0.f;
  const bool hasLeft = i > 0;
  const bool hasRight = i + 1 < keys_.size();
  if (hasLeft && hasRight) {
    // A plain mean, regardless of segment length. Keys (0,0), (1,2), (3,2) have slopes 2 and 0, so
    // the middle key gets 1, or 0.5 with weight 0.5.
    slope = (SegmentSlope(keys_[i - 1], keys_[i]) + SegmentSlope(keys_[i], keys_[i + 1])) * 0.5f;
  } else if (hasLeft) {
    slope = SegmentSlope(keys_[i - 1], keys_[i]);
  } else if (hasRight) {
    slope = SegmentSlope(keys_[i], keys_[i + 1]);
  }
  keys_[i].inTangent = slope * weight;
  keys_[i].outTangent = slope * weight;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  // Written as a negation so that a NaN time also ends here.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the segment starts one before it.
  auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const Keyframe& k) { return t < k.time; });
  // Both neighbours exist and dt is above 0, because the checks above leave only times strictly
  // inside the curve.
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  const float dt = k1.time - k0.time;
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  const float h10 = s3 - 2.f * s2 + s;
  const float h01 = -2.f * s3 + 3.f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the 0..1 range of s. Flat keys
  // (0,0) and (2,10) at time 0.5 give s = 0.25, h01 = 0.15625 and the value 1.5625; with both
  // tangents 5 the result is 2.5, on the straight line.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void Keyframe::DeclareFields(FieldSink& f) {
  f("time", time);
  f("value", value);
  f("inTangent", inTangent);
  f("outTangent", outTangent);
  f("inWeight", inWeight);
  f("outWeight", outWeight);
}

void AnimationCurve::DeclareFields(FieldSink& f) {
  if (!f.IsReading()) {
    f("keys", keys_);
    return;
  }
  // Reading goes through a copy so that SetKeys can sort it. The copy starts from the present
  // keys, which therefore stay if the sink leaves the field alone.
  std::vector<Keyframe> keys = keys_;
  f("keys", keys);
  SetKeys(std::move(keys));
}

}  // namespace engine
