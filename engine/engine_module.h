#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "engine/engine.h"

namespace engine {

// The per-engine state of an engine module (particles, sound, the rendering stand-ins): the engine's module of
// that type (Engine::GetModule), with its frame hooks added when it is made. It lives as long as its engine
// and outlasts the world's teardown, whose disable and destroy hooks may still reach it.
//
// State provides:
//   static constexpr const char* kName;                  for the hooks' error lines
//   static constexpr std::array<FramePhase, N> kPhases;  the phases it runs in
//   explicit State(Engine&);
//   void Step(FramePhase phase);
// Main thread only.
template <class State>
State& ModuleOf(Engine& engine) {
  if (State* found = engine.FindModule<State>()) return *found;
  State& state = engine.GetModule<State>();
  for (FramePhase phase : State::kPhases)
    engine.AddFrameHook(phase, State::kName, [&state, phase] { state.Step(phase); });
  return state;
}

// The module of the current engine, made when missing; null when no engine exists.
template <class State>
State* CurrentModule() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &ModuleOf<State>(*engine) : nullptr;
}
// The same for queries: null also while the current engine has not made the module.
template <class State>
State* FindCurrentModule() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindModule<State>() : nullptr;
}

// Members of a module (components of one kind) in registration order. Removal during a walk leaves a hole
// that the next Compact closes, so a member may leave while the module steps the others.
template <class T>
class ModuleMembers {
 public:
  void Add(T& member) {
    for (T* m : members_)
      if (m == &member) return;
    members_.push_back(&member);
  }
  void Remove(T& member) {
    for (T*& m : members_)
      if (m == &member) {
        m = nullptr;
        holes_ = true;
      }
  }
  bool Contains(const T& member) const {
    for (T* m : members_)
      if (m == &member) return true;
    return false;
  }
  // Calls f(member) for each member present when the walk reaches it; members added meanwhile wait.
  template <class F>
  void ForEach(F&& f) {
    {
      struct Walk {
        int& depth;
        explicit Walk(int& d) : depth(d) { ++depth; }
        ~Walk() { --depth; }
      } walk(walking_);
      const std::size_t count = members_.size();
      for (std::size_t i = 0; i < count; ++i)
        if (T* m = members_[i]) f(*m);
    }
    Compact();
  }
  // The first member, or null.
  T* First() const {
    for (T* m : members_)
      if (m) return m;
    return nullptr;
  }
  std::size_t Size() const {
    std::size_t n = 0;
    for (T* m : members_) n += m != nullptr;
    return n;
  }
  // Closes the holes, unless a walk is running.
  void Compact() {
    if (!holes_ || walking_ > 0) return;
    std::erase(members_, nullptr);
    holes_ = false;
  }

 private:
  std::vector<T*> members_;
  bool holes_ = false;
  int walking_ = 0;
};

// A module that advances its members (components of one kind) once per frame in the animation phase.
// T provides: static constexpr const char* kModuleName; static float FrameDelta(const Time&) (which clock it
// follows); void Advance(float dt).
template <class T>
struct AnimatedMembers {
  static constexpr const char* kName = T::kModuleName;
  static constexpr std::array<FramePhase, 1> kPhases{FramePhase::Animation};

  explicit AnimatedMembers(Engine& e) : engine(e) {}
  void Step(FramePhase) {
    const float dt = T::FrameDelta(engine.GetTime());
    members.ForEach([dt](T& member) { member.Advance(dt); });
  }

  Engine& engine;
  ModuleMembers<T> members;
};

}  // namespace engine
