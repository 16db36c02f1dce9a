#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "core/routines/routine.h"

namespace core {

class RoutineExecute {
 public:
  RoutineExecute() = delete;

  // One step of the routine; false for a null routine.
  static bool Execute(const std::shared_ptr<IRoutine>& routine) { return routine && routine->MoveNext(); }
  // The same, and the caller's variable is cleared once the routine reports its end:
  // Execute(&routine).
  template <class T>
    requires std::is_base_of_v<IRoutine, T>
  static bool Execute(std::shared_ptr<T>* routine) {
    if (!*routine) return false;
    bool more = (*routine)->MoveNext();
    if (!more) routine->reset();
    return more;
  }

  // The exit value of a finished routine as T (an empty value gives T{}); std::logic_error "Routine is not
  // finished" before its end, std::bad_any_cast for a value of another type.
  template <class T>
  static T GetExitValue(const Routine& routine) {
    if (!routine.IsFinished()) throw std::logic_error("Routine is not finished");
    if (!routine.ExitValue().has_value()) return T{};
    return std::any_cast<T>(routine.ExitValue());
  }

  static bool IsNullOrFinished(const std::shared_ptr<IRoutine>& routine) { return !routine || routine->IsFinished(); }
};

}  // namespace core
