#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "core/routines/routine.h"
#include "core/routines/routines_set.h"
#include "engine/behaviour.h"

namespace core {

// No component of the wanted type is in the loaded scenes.
class MissingComponentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts routines that are then advanced once per frame.
class IRoutineExecutor {
 public:
  virtual ~IRoutineExecutor() = default;
  // Takes the sequence's first step at once, then keeps advancing it.
  virtual std::shared_ptr<IRoutine> StartRoutine(std::shared_ptr<IEnumerator> sequence) = 0;
  // Keeps advancing the routine from the next frame on; returns it.
  virtual std::shared_ptr<IRoutine> StartRoutine(std::shared_ptr<IRoutine> routine) = 0;
  virtual void StopRoutine(const std::shared_ptr<IRoutine>& routine) = 0;

  std::shared_ptr<IRoutine> StartRoutine(Enumerator sequence) {
    return StartRoutine(std::shared_ptr<IEnumerator>(std::make_shared<Enumerator>(std::move(sequence))));
  }
  // A routine goes to the routine form, any other sequence to the sequence form.
  template <class T>
    requires(!std::is_same_v<T, IRoutine> && !std::is_same_v<T, IEnumerator> && std::is_base_of_v<IEnumerator, T>)
  std::shared_ptr<IRoutine> StartRoutine(std::shared_ptr<T> item) {
    if constexpr (std::is_base_of_v<IRoutine, T>) {
      return StartRoutine(std::shared_ptr<IRoutine>(std::move(item)));
    } else {
      return StartRoutine(std::shared_ptr<IEnumerator>(std::move(item)));
    }
  }
};

// The scene component that advances every started routine once per frame (in its Update) and drops the
// finished ones. Its node is kept across scene loads.
class RoutineExecutor : public engine::Behaviour, public IRoutineExecutor {
 public:
  // The remembered executor, or the first one in the loaded scenes (then remembered); MissingComponentError
  // "Routine Executor is missing in scene!" when there is none.
  static RoutineExecutor& Instance();
  // Instance().StartRoutine(Routine::Run(sequence)).
  static std::shared_ptr<IRoutine> StartNewRoutine(std::shared_ptr<IEnumerator> sequence);
  static std::shared_ptr<IRoutine> StartNewRoutine(Enumerator sequence);

  using IRoutineExecutor::StartRoutine;
  std::shared_ptr<IRoutine> StartRoutine(std::shared_ptr<IEnumerator> sequence) override;
  std::shared_ptr<IRoutine> StartRoutine(std::shared_ptr<IRoutine> routine) override;
  void StopRoutine(const std::shared_ptr<IRoutine>& routine) override;

  const RoutinesSet& Routines() const { return *_routines; }

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  std::shared_ptr<RoutinesSet> _routines = std::make_shared<RoutinesSet>();
};

}  // namespace core
