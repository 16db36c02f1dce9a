/*
 * Keeps started routines in one set and advances that set on each Update. The static entry points
 * reach the executor through Instance, and the sequence forms take the first step through
 * Routine::Run before the routine joins the set.
 */
#include "core/routines/routine_executor.h"

#include "core/routines/routine_execute.h"
#include "engine/engine.h"
#include "engine/world.h"

namespace core {
namespace {

engine::Ref<RoutineExecutor>& Remembered() {
  static engine::Ref<RoutineExecutor> instance;
  return instance;
}

}  // namespace

RoutineExecutor& RoutineExecutor::Instance() {
  auto& remembered = Remembered();
  // The world is searched again when the remembered reference gives no executor.
  if (RoutineExecutor* executor = remembered.Get()) return *executor;
  RoutineExecutor* found = nullptr;
  if (engine::Engine* current = engine::Engine::TryCurrent())
    found = current->GetWorld().FindComponentOfType<RoutineExecutor>();
  if (!found) throw MissingComponentError("Routine Executor is missing in scene!");
  remembered = engine::Ref<RoutineExecutor>::FromThis(found);
  return *found;
}

std::shared_ptr<IRoutine> RoutineExecutor::StartNewRoutine(std::shared_ptr<IEnumerator> sequence) {
  // Instance() is evaluated before the argument, so a missing executor throws before the sequence
  // takes a step.
  return Instance().StartRoutine(std::shared_ptr<IRoutine>(Routine::Run(std::move(sequence))));
}

std::shared_ptr<IRoutine> RoutineExecutor::StartNewRoutine(Enumerator sequence) {
  return StartNewRoutine(std::shared_ptr<IEnumerator>(std::make_shared<Enumerator>(std::move(sequence))));
}

std::shared_ptr<IRoutine> RoutineExecutor::StartRoutine(std::shared_ptr<IEnumerator> sequence) {
  return StartRoutine(std::shared_ptr<IRoutine>(Routine::Run(std::move(sequence))));
}

std::shared_ptr<IRoutine> RoutineExecutor::StartRoutine(std::shared_ptr<IRoutine> routine) {
  return _routines->Add(std::move(routine));
}

void RoutineExecutor::StopRoutine(const std::shared_ptr<IRoutine>& routine) { _routines->Remove(routine); }

void RoutineExecutor::OnCreate() { GetWorld().KeepAcrossSceneLoads(GetNode()); }

// Pass the pointer itself, not its address: the other form would reset _routines once the set
// reports its end, and the next StartRoutine would dereference null.
void RoutineExecutor::Update() { RoutineExecute::Execute(_routines); }

}  // namespace core
