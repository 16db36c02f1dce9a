/*
 * Advances an engine's animators, then its clip players, once per frame from a hook in the
 * animation phase. Components may come and go while a list is being walked: additions go to the
 * end, beyond the count taken for that walk, and removals leave a null in place so that the other
 * indices hold. The nulls are swept out when the pass ends, or at once when no pass is running.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/engine.h"
#include "engine/world.h"

namespace engine {
namespace {

// The systems of the live engines. An entry expires with its engine's frame hooks, which own the system.
std::vector<std::pair<Engine*, std::weak_ptr<AnimationSystem>>>& Registry() {
  static std::vector<std::pair<Engine*, std::weak_ptr<AnimationSystem>>> registry;
  return registry;
}

}  // namespace

template <class T>
void AnimationSystem::List<T>::Add(T& item) {
  // Adding twice has no effect, so a component is not advanced twice in a frame.
  if (std::find(items.begin(), items.end(), &item) == items.end()) items.push_back(&item);
}

template <class T>
void AnimationSystem::List<T>::Remove(T& item) {
  auto it = std::find(items.begin(), items.end(), &item);
  if (it == items.end()) return;
  *it = nullptr;
  // Counts the nulls so Compact can return early when there are none. A second Remove finds
  // nothing and changes nothing.
  ++tombstones;
}

template <class T>
void AnimationSystem::List<T>::Compact() {
  if (tombstones == 0) return;
  std::erase(items, nullptr);
  tombstones = 0;
}

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {}

std::shared_ptr<AnimationSystem> AnimationSystem::Of(Engine& engine) {
  auto& registry = Registry();
  // Drops the entries of engines that are gone, so the list doesn't grow. The stored engine
  // pointer is only compared, never followed.
  std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
  for (const auto& [owner, weak] : registry)
    if (owner == &engine)
      if (auto system = weak.lock()) return system;
  auto system = std::make_shared<AnimationSystem>(engine);
  // The captured shared pointer is what keeps the system alive; the registry holds only a weak
  // one, so it doesn't prolong the system's life.
  engine.AddFrameHook(FramePhase::Animation, "AnimationSystem", [system] { system->Run(); });
  registry.emplace_back(&engine, system);
  return system;
}

void AnimationSystem::Add(Animator& animator) { animators_.Add(animator); }
void AnimationSystem::Remove(Animator& animator) {
  animators_.Remove(animator);
  // Erasing during a pass would shift later items under the loop's index and skip one.
  if (!running_) animators_.Compact();
}
void AnimationSystem::Add(ClipPlayer& player) { players_.Add(player); }
void AnimationSystem::Remove(ClipPlayer& player) {
  players_.Remove(player);
  if (!running_) players_.Compact();
}
std::size_t AnimationSystem::AnimatorCount() const { return animators_.Count(); }
std::size_t AnimationSystem::ClipPlayerCount() const { return players_.Count(); }

void AnimationSystem::Run() {
  const float dt = engine_.GetTime().deltaTime;
  World::DispatchScope scope(engine_.GetWorld());
  struct Running {
    AnimationSystem& system;
    explicit Running(AnimationSystem& s) : system(s) { system.running_ = true; }
    // Runs on an exception too, so running_ can't stay set and stop later removals from
    // compacting.
    ~Running() {
      system.running_ = false;
      system.animators_.Compact();
      system.players_.Compact();
    }
  } running(*this);
  // By index and with the count taken first: a component enabled during the pass waits for the next one.
  const std::size_t animatorCount = animators_.items.size();
  // Each step reads the slot afresh, since an Advance may null it or make the vector reallocate.
  for (std::size_t i = 0; i < animatorCount; ++i)
    if (Animator* a = animators_.items[i]) a->Advance(dt);
  // Counted after the animators have run, so a clip player added by one of them still advances in
  // this frame.
  const std::size_t playerCount = players_.items.size();
  for (std::size_t i = 0; i < playerCount; ++i)
    if (ClipPlayer* p = players_.items[i]) p->Advance(dt);
}

}  // namespace engine
