/*
 * Runs nested sequences on an explicit stack: MoveNext hands over to StepLoop, which steps the top
 * sequence and acts on what it yields, until one yields nothing or the stack is empty. Started
 * children live in a set of their own and can outlast the stack, so the routine's end waits for
 * them unless Break drops them. The constructors do not step a sequence, while Run takes its first
 * step before returning.
 */
#include "core/routines/routine.h"

#include "core/routines/routines_set.h"
#include "core/routines/wait.h"
#include "engine/type_name.h"

namespace core {

Parallel Parallel::Start(std::shared_ptr<IEnumerator> sequence) {
  return Parallel(std::make_shared<core::Routine>(std::move(sequence)), true);
}

Parallel Parallel::Start(Enumerator sequence) {
  return Parallel(std::make_shared<core::Routine>(std::move(sequence)), true);
}

Parallel Parallel::Start(std::shared_ptr<IRoutine> routine) { return Parallel(std::move(routine), true); }

Parallel Parallel::Stop(std::shared_ptr<IRoutine> routine) { return Parallel(std::move(routine), false); }

const std::any& NoExitValue() {
  static const std::any none;
  return none;
}

Routine::Routine() = default;

Routine::Routine(std::shared_ptr<IEnumerator> sequence) {
  // A null sequence leaves the stack empty, so the first step already reports the end.
  if (sequence) _stack.push_back(std::move(sequence));
}

Routine::Routine(Enumerator sequence) : Routine(std::shared_ptr<IEnumerator>(std::make_shared<Enumerator>(std::move(sequence)))) {}

Routine::~Routine() = default;

std::shared_ptr<Routine> Routine::Run(std::shared_ptr<IEnumerator> sequence) {
  auto routine = std::make_shared<Routine>(std::move(sequence));
  routine->MoveNext();
  return routine;
}

std::shared_ptr<Routine> Routine::Run(Enumerator sequence) {
  return Run(std::shared_ptr<IEnumerator>(std::make_shared<Enumerator>(std::move(sequence))));
}

// Yields nothing, so a routine nested in another one suspends the outer one until the next step
// too.
const YieldValue& Routine::Current() const { return NoYieldValue(); }

std::string Routine::ToString() const {
  std::string text = engine::TypeName(typeid(*this));
  if (!_stack.empty()) text += _stack.back()->ToString();
  return text;
}

void Routine::Break() {
  _finished = true;
  _children.reset();
}

bool Routine::MoveNext() {
  _started = true;
  if (!_finished) {
    if (_stack.empty() && _children) {
      // The routine's own steps ended earlier; its children go on.
      _children->MoveNext();
    } else {
      StepLoop();
    }
    _finished = _stack.empty();
  }
  // With an empty stack and a running child the routine stays unfinished, so the next call takes
  // the children branch above.
  if (_children && !_children->IsFinished()) _finished = false;
  return !_finished;
}

void Routine::StepLoop() {
  while (!_stack.empty()) {
    if (_children) _children->MoveNext();
    std::shared_ptr<IEnumerator> top = _stack.back();
    if (!top->MoveNext()) {
      // The parent goes on in the same call. If an outer sequence yields an inner one that yields
      // nothing once, call 1 suspends in the inner; call 2 pops it and steps the outer again.
      _stack.pop_back();
      continue;
    }
    // A copy: pushing may let the top sequence's storage change under a reference.
    YieldValue current = top->Current();
    if (std::holds_alternative<std::monostate>(current)) return;
    if (auto* operation = std::get_if<std::shared_ptr<IAsyncOperation>>(&current)) {
      // The wait is nested like any other sequence, and the captured copy keeps the operation
      // alive meanwhile.
      _stack.push_back(Wait::Until([operation = *operation] { return operation->IsDone(); }));
    } else if (auto* sequence = std::get_if<std::shared_ptr<IEnumerator>>(&current)) {
      _stack.push_back(*sequence);
    } else if (auto* breaking = std::get_if<core::Break>(&current)) {
      // Only the yielding sequence is left; its parent goes on, and a later Break overwrites this
      // value.
      _exitValue = breaking->Value();
      _stack.pop_back();
    } else if (auto* parallel = std::get_if<Parallel>(&current)) {
      if (parallel->IsStart()) {
        if (!_children) _children = std::make_unique<RoutinesSet>();
        _children->Add(parallel->Routine());
      } else if (_children) {
        _children->Remove(parallel->Routine());
      }
    }
    // Any other value is ignored: the same sequence is stepped again at once.
  }
}

}  // namespace core
