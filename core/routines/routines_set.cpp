/*
 * Steps a list of shared routines as one: an outermost pass borrows the reusable _pass list,
 * guarded by _passing, and both outer and nested steps end by pruning _routines.
 */
#include "core/routines/routines_set.h"

#include <algorithm>

namespace core {

std::shared_ptr<IRoutine> RoutinesSet::Add(Enumerator sequence) {
  auto routine = std::make_shared<Routine>(std::move(sequence));
  _routines.push_back(routine);
  return routine;
}

void RoutinesSet::Remove(const std::shared_ptr<IRoutine>& routine) {
  auto it = std::find(_routines.begin(), _routines.end(), routine);
  if (it != _routines.end()) _routines.erase(it);
}

bool RoutinesSet::MoveNext() {
  _isStarted = true;
  if (_passing) {
    // A step of this set from inside its own pass gets a copy of its own.
    auto pass = _routines;
    for (const auto& routine : pass) routine->MoveNext();
  } else {
    _passing = true;
    _pass.assign(_routines.begin(), _routines.end());
    try {
      for (const auto& routine : _pass) routine->MoveNext();
    } catch (...) {
      // Without this reset a routine that throws would leave _passing set, and later steps would
      // all take the nested, copying path.
      _pass.clear();
      _passing = false;
      throw;
    }
    _pass.clear();
    _passing = false;
  }
  std::erase_if(_routines, [](const std::shared_ptr<IRoutine>& routine) { return routine->IsFinished(); });
  // An empty set finishes on its first step; adding an unfinished routine and stepping again
  // clears the flag.
  _isFinished = _routines.empty();
  return !_isFinished;
}

const YieldValue& RoutinesSet::Current() const { return NoYieldValue(); }

const std::any& RoutinesSet::ExitValue() const { return NoExitValue(); }

}  // namespace core
