#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/routines/enumerator.h"

namespace core {

using Predicate = std::function<bool()>;

// A step sequence that keeps waiting while a condition holds: each step answers predicate() xor value
// (true: still waiting).
class Wait final : public IEnumerator {
 public:
  Wait(Predicate predicate, bool value) : _predicate(std::move(predicate)), _value(value) {}

  // Waits while the predicate answers false.
  static std::shared_ptr<Wait> Until(Predicate predicate);
  // Waits while the predicate answers true.
  static std::shared_ptr<Wait> While(Predicate predicate);
  // Waits until timer() reaches its value at creation plus `t`.
  static std::shared_ptr<Wait> Seconds(float t, std::function<float()> timer);
  // On real time (unaffected by the time scale) and on scaled game time, from RoutineTime's source.
  static std::shared_ptr<Wait> Seconds(float t);
  static std::shared_ptr<Wait> ScaledSeconds(float t);
  // Waits for n steps (n <= 0: ends at its first check).
  static std::shared_ptr<Wait> Counts(int n);
  // Advances every sequence once per check, all of them every time, and waits while any has more steps.
  static std::shared_ptr<Wait> All(std::vector<std::shared_ptr<IEnumerator>> sequences);
  // A shared wait that ends at its first check.
  static const std::shared_ptr<Wait>& Null();

  bool MoveNext() override { return _predicate() != _value; }
  const YieldValue& Current() const override;
  void Reset() override { throw NotSupportedError(); }

 private:
  Predicate _predicate;
  bool _value;
};

}  // namespace core
