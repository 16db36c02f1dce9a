#pragma once

#include <deque>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/routines/routine.h"

namespace core {

// Routines run one after another: each step advances the front routine; when it ends, the next one starts
// in the same call.
class RoutinesQueue final : public IRoutine {
 public:
  RoutinesQueue() = default;
  explicit RoutinesQueue(const std::vector<std::shared_ptr<IEnumerator>>& sequences) { Enqueue(sequences); }
  explicit RoutinesQueue(const std::vector<std::shared_ptr<IRoutine>>& routines) { Enqueue(routines); }

  // Adds a routine, or a sequence wrapped in a new routine that is not stepped.
  template <class T>
  RoutinesQueue& Enqueue(std::shared_ptr<T> item) {
    if constexpr (std::is_base_of_v<IRoutine, T>) {
      _queue.push_back(std::move(item));
    } else {
      _queue.push_back(std::make_shared<Routine>(std::shared_ptr<IEnumerator>(std::move(item))));
    }
    return *this;
  }
  RoutinesQueue& Enqueue(Enumerator sequence);
  template <class T>
  RoutinesQueue& Enqueue(const std::vector<std::shared_ptr<T>>& items) {
    for (const auto& item : items) Enqueue(item);
    return *this;
  }
  void Clear() { _queue.clear(); }

  bool MoveNext() override;
  const YieldValue& Current() const override;
  void Reset() override { throw NotSupportedError(); }

  bool IsStarted() const override { return _started; }
  bool IsFinished() const override { return _finished; }
  void Break() override { Clear(); }
  const std::any& ExitValue() const override;

 private:
  std::deque<std::shared_ptr<IRoutine>> _queue;
  bool _finished = false;
  bool _started = false;
};

}  // namespace core
