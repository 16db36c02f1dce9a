#include "core/di/build_up_stack.h"

#include "core/di/container_exception.h"
#include "core/di/injectable.h"
#include "engine/log.h"
#include "engine/type_name.h"

namespace core::di {
namespace {

struct PendingInitialize {
  IInitializable* Object;
  std::shared_ptr<const void> KeepAlive;
};

struct State {
  std::vector<BuildUpStack::Entry> Stack;
  std::vector<PendingInitialize> Initializables;
  // Once the depth limit is hit, the rest of that pass is refused too: otherwise every remaining property
  // on the way back down would start the runaway chain again.
  bool Overflowed = false;
};

State& Current() {
  static State state;
  return state;
}

const std::string& RuntimeName(const Injectable& object) { return engine::TypeName(std::type_index(typeid(object))); }

}  // namespace

void BuildUpStack::PushObject(Injectable& object, std::shared_ptr<const void> keepAlive) {
  auto& state = Current();
  if (state.Overflowed || state.Stack.size() >= MaxDepth) {
    state.Overflowed = true;
    throw ContainerException("Build-up depth limit of " + std::to_string(MaxDepth) + " exceeded building up " +
                             RuntimeName(object));
  }
  state.Stack.push_back(Entry{&object, {}});
  CheckCircularDependency(object);
  if (auto* initializable = dynamic_cast<IInitializable*>(&object))
    AddInitializable(*initializable, std::move(keepAlive));
}

void BuildUpStack::SetPropertyName(std::string_view propertyName) {
  auto& state = Current();
  if (state.Stack.empty()) throw ContainerException("Unexpected state: stack is empty");
  state.Stack.back().PropertyName.assign(propertyName);
}

void BuildUpStack::Pop() {
  auto& state = Current();
  if (state.Stack.empty()) throw ContainerException("Unexpected state: stack is empty");
  state.Stack.pop_back();
  if (state.Stack.empty()) {
    state.Overflowed = false;
    CallInitialize();
  }
}

const BuildUpStack::Entry& BuildUpStack::Peek() {
  auto& state = Current();
  if (state.Stack.empty()) throw ContainerException("Unexpected state: stack is empty");
  return state.Stack.back();
}

std::size_t BuildUpStack::Depth() { return Current().Stack.size(); }

std::size_t BuildUpStack::PendingInitializeCount() { return Current().Initializables.size(); }

void BuildUpStack::AddInitializable(IInitializable& object, std::shared_ptr<const void> keepAlive) {
  Current().Initializables.push_back(PendingInitialize{&object, std::move(keepAlive)});
}

void BuildUpStack::CheckCircularDependency(const Injectable& object) {
  const auto& stack = Current().Stack;
  for (std::size_t i = stack.size() - 1; i-- > 0;)
    if (stack[i].Object == &object) DumpCircularDependency(i);
}

void BuildUpStack::DumpCircularDependency(std::size_t from) {
  const auto& stack = Current().Stack;
  std::string chain;
  for (std::size_t i = from; i < stack.size(); ++i) {
    if (i != from) chain += " -> \n";
    chain += "Type: " + RuntimeName(*stack[i].Object) + ". Property: " + stack[i].PropertyName;
  }
  engine::Log::Warning("Circular dependency found: ");
  engine::Log::Warning(chain);
}

void BuildUpStack::CallInitialize() {
  // Swapped out first: an Initialize that builds something up runs a pass of its own with a fresh queue,
  // and a batch cut short by an exception is not retried later.
  std::vector<PendingInitialize> batch;
  batch.swap(Current().Initializables);
  for (auto& pending : batch) pending.Object->Initialize();
}

}  // namespace core::di
