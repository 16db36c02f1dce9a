#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "core/routines/routine.h"

namespace core {

// A group of routines advanced together: each step advances every routine once (over a copy of the list, so
// routines added or removed meanwhile do not disturb the pass), then drops the finished ones.
class RoutinesSet final : public IRoutine {
 public:
  RoutinesSet() = default;
  explicit RoutinesSet(const std::vector<std::shared_ptr<IEnumerator>>& sequences) { Add(sequences); }
  explicit RoutinesSet(const std::vector<std::shared_ptr<IRoutine>>& routines) { Add(routines); }

  // Adds a routine, or a sequence wrapped in a new routine that is not stepped; returns the added routine.
  template <class T>
  std::shared_ptr<IRoutine> Add(std::shared_ptr<T> item) {
    if constexpr (std::is_base_of_v<IRoutine, T>) {
      _routines.push_back(item);
      return item;
    } else {
      auto routine = std::make_shared<Routine>(std::shared_ptr<IEnumerator>(std::move(item)));
      _routines.push_back(routine);
      return routine;
    }
  }
  std::shared_ptr<IRoutine> Add(Enumerator sequence);
  template <class T>
  void Add(const std::vector<std::shared_ptr<T>>& items) {
    for (const auto& item : items) Add(item);
  }
  void Remove(const std::shared_ptr<IRoutine>& routine);
  bool IsEmpty() const { return _routines.empty(); }

  bool MoveNext() override;
  const YieldValue& Current() const override;
  void Reset() override { throw NotSupportedError(); }

  bool IsStarted() const override { return _isStarted; }
  bool IsFinished() const override { return _isFinished; }
  void Break() override { throw NotImplementedError(); }
  const std::any& ExitValue() const override;

  auto begin() const { return _routines.begin(); }
  auto end() const { return _routines.end(); }

 private:
  std::vector<std::shared_ptr<IRoutine>> _routines;
  bool _isStarted = false;
  bool _isFinished = false;
  // The copy each pass runs over, kept so that a steady pass does not allocate.
  std::vector<std::shared_ptr<IRoutine>> _pass;
  bool _passing = false;
};

}  // namespace core
