/*
 * Advances queued routines in order, dropping one that ends and stepping the next in the same
 * call.
 */
#include "core/routines/routines_queue.h"

namespace core {

RoutinesQueue& RoutinesQueue::Enqueue(Enumerator sequence) {
  _queue.push_back(std::make_shared<Routine>(std::move(sequence)));
  return *this;
}

bool RoutinesQueue::MoveNext() {
  _started = true;
  while (!_queue.empty()) {
    // Clears the flag of an earlier end when the queue has been refilled.
    _finished = false;
    if (_queue.front()->MoveNext()) break;
    _queue.pop_front();
  }
  _finished = _queue.empty();
  return !_finished;
}

const YieldValue& RoutinesQueue::Current() const { return NoYieldValue(); }

const std::any& RoutinesQueue::ExitValue() const { return NoExitValue(); }

}  // namespace core
