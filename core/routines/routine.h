#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/routines/enumerator.h"

namespace core {

class RoutinesSet;

// A step sequence with a lifecycle: not started until its first step, finished when its work is done.
class IRoutine : public IEnumerator {
 public:
  virtual bool IsStarted() const = 0;
  virtual bool IsFinished() const = 0;
  virtual void Break() = 0;
  virtual const std::any& ExitValue() const = 0;
};

// The exit value of a routine that has none.
const std::any& NoExitValue();

// Drives a step sequence and gives meaning to what it yields: nothing suspends until the next step; a
// nested sequence runs to its end first (its first step in the same call); a Break leaves the sequence that
// yielded it, storing its value; a Parallel starts or stops a child routine advanced beside this one; an
// asynchronous operation is waited for; any other value is ignored. Each step returns whether more remain.
class Routine final : public IRoutine {
 public:
  Routine();
  explicit Routine(std::shared_ptr<IEnumerator> sequence);
  explicit Routine(Enumerator sequence);
  ~Routine() override;

  // A routine for the sequence, with its first step already taken.
  static std::shared_ptr<Routine> Run(std::shared_ptr<IEnumerator> sequence);
  static std::shared_ptr<Routine> Run(Enumerator sequence);

  bool MoveNext() override;
  const YieldValue& Current() const override;
  void Reset() override { throw NotSupportedError(); }
  std::string ToString() const override;

  bool IsStarted() const override { return _started; }
  bool IsFinished() const override { return _finished; }
  // Finishes the routine and drops its children.
  void Break() override;
  const std::any& ExitValue() const override { return _exitValue; }

 private:
  void StepLoop();

  std::vector<std::shared_ptr<IEnumerator>> _stack;
  bool _finished = false;
  bool _started = false;
  std::any _exitValue;
  std::unique_ptr<RoutinesSet> _children;
};

}  // namespace core
