/*
 * Stateless helpers for minima and maxima, clamping, range mapping, angles in radians and integer
 * range tests. Clamp and IsWithinRange sort their bounds first. The angle functions cut down huge
 * input, then step by whole turns.
 */
#include "core/math_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;
// One full turn in single precision, added or subtracted per step exactly as the angle loops always did.
constexpr float kTurn = 6.2831855f;
// Beyond this the stepping loops would take too long (and past ~6.7e7 a step no longer changes the value),
// so the angle is first reduced by whole turns.
constexpr float kLoopLimit = 1e6f;

// fmod keeps the sign of `a`, so the result lies less than one turn from zero.
float ReduceHuge(float a) { return std::fabs(a) > kLoopLimit ? std::fmod(a, kTurn) : a; }

}  // namespace

// An equal `x` is not stored. A NaN already in `v` stays, because `x < v` is then false.
bool MathUtils::UpdateMin(float& v, float x) {
  if (!(x < v)) return false;
  v = x;
  return true;
}

bool MathUtils::UpdateMin(int& v, int x) {
  if (!(x < v)) return false;
  v = x;
  return true;
}

bool MathUtils::UpdateMax(float& v, float x) {
  if (!(x > v)) return false;
  v = x;
  return true;
}

bool MathUtils::UpdateMax(int& v, int x) {
  if (!(x > v)) return false;
  v = x;
  return true;
}

int MathUtils::Clamp(int v, int min, int max) {
  int lo = std::min(min, max);
  int hi = std::max(min, max);
  return v < lo ? lo : v > hi ? hi : v;
}

float MathUtils::Clamp(float v, float min, float max) {
  float lo = min < max ? min : max;
  float hi = min < max ? max : min;
  return v < lo ? lo : v > hi ? hi : v;
}

float MathUtils::Rerange(float v, float x1, float x2, float y1, float y2) {
  return (v - x1) * (y2 - y1) / (x2 - x1) + y1;
}

// With x1 == x2 the quotient is infinite, so a `v` below gives y1 and one above gives y2.
float MathUtils::RerangeClamp(float v, float x1, float x2, float y1, float y2) {
  float t = (v - x1) / (x2 - x1);
  t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
  return (y2 - y1) * t + y1;
}

float MathUtils::LinearClamp(float v, float x1, float x2, float y1, float y2) {
  return RerangeClamp(v, x1, x2, y1, y2);
}

float MathUtils::Fpart(float v) { return v - std::trunc(v); }

float MathUtils::AngleNormalize(float a) {
  if (std::isinf(a)) return std::numeric_limits<float>::quiet_NaN();
  a = ReduceHuge(a);
  while (a < -kPi) a += kTurn;
  while (a > kPi) a -= kTurn;
  return a;
}

// A tiny negative angle rounds to kTurn in the first loop; that is just above kTwoPi, so the
// second loop, which must come after, brings it to 0.
float MathUtils::AngleNormalize2PI(float a) {
  if (std::isinf(a)) return std::numeric_limits<float>::quiet_NaN();
  a = ReduceHuge(a);
  while (a < 0) a += kTurn;
  while (a > kTwoPi) a -= kTurn;
  return a;
}

// From 3 to -3 the raw difference is -6, which one added turn makes about 0.283.
float MathUtils::AngleDiff(float a, float b) { return AngleNormalize(b - a); }

// Lower and Upper refer to the sorted bounds: 5 with first 10, second 5 and Lower is inside.
bool MathUtils::IsWithinRange(int value, int first, int second, IncludeBoundaries include) {
  int lo = std::min(first, second);
  int hi = std::max(first, second);
  bool lowerInside = include == IncludeBoundaries::Lower || include == IncludeBoundaries::Both;
  bool upperInside = include == IncludeBoundaries::Upper || include == IncludeBoundaries::Both;
  bool aboveLower = lowerInside ? value >= lo : value > lo;
  bool belowUpper = upperInside ? value <= hi : value < hi;
  return aboveLower && belowUpper;
}

}  // namespace core
