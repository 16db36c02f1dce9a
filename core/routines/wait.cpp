/*
 * Builds each kind of wait from a predicate and a flag, with the running state held in the
 * predicate's captures. Seconds, Counts and All reduce to While, and the one-argument time forms
 * only choose a clock.
 */
#include "core/routines/wait.h"

#include "core/routines/routine_time.h"

namespace core {

std::shared_ptr<Wait> Wait::Until(Predicate predicate) { return std::make_shared<Wait>(std::move(predicate), true); }

std::shared_ptr<Wait> Wait::While(Predicate predicate) { return std::make_shared<Wait>(std::move(predicate), false); }

std::shared_ptr<Wait> Wait::Seconds(float t, std::function<float()> timer) {
  // The deadline is fixed at creation, not at the first step.
  float end = timer() + t;
  return While([timer = std::move(timer), end] { return timer() < end; });
}

std::shared_ptr<Wait> Wait::Seconds(float t) {
  auto source = RoutineTime::Source();
  return Seconds(t, [source] { return source->UnscaledTime(); });
}

std::shared_ptr<Wait> Wait::ScaledSeconds(float t) {
  auto source = RoutineTime::Source();
  return Seconds(t, [source] { return source->ScaledTime(); });
}

// Counts(2) lowers the counter to 1, 0 and -1, answering true, true, false.
std::shared_ptr<Wait> Wait::Counts(int n) {
  // Counting in 64 bits keeps the decrement defined however often the wait is checked.
  return While([counter = static_cast<long long>(n)]() mutable { return --counter >= 0; });
}

std::shared_ptr<Wait> Wait::All(std::vector<std::shared_ptr<IEnumerator>> sequences) {
  return While([sequences = std::move(sequences)] {
    bool any = false;
    // MoveNext stands left of || so that an earlier true cannot skip it.
    for (const auto& sequence : sequences) any = sequence->MoveNext() || any;
    return any;
  });
}

const std::shared_ptr<Wait>& Wait::Null() {
  static const std::shared_ptr<Wait> null = std::make_shared<Wait>([] { return true; }, true);
  return null;
}

const YieldValue& Wait::Current() const { return NoYieldValue(); }

}  // namespace core
