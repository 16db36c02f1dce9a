/*
 * Runs one effect from start to finish over cached references to its pieces. Play fills the lists,
 * starts the pieces, remembers the pool weakly and sets _isPlaying; from then on Update runs
 * TestFinished each frame, and Stop runs it directly. TestFinished clears the flag, gives a
 * registered node back to the pool and then raises FinishedPlaying. The lists outlive a play, so a
 * filled list misses pieces added later until it is cleared.
 */
#include "toolkit/pool/prefab_fx.h"

#include <algorithm>

#include "core/action_extensions.h"
#include "engine/field_binder.h"
#include "engine/node.h"

namespace toolkit {
namespace {

// Source may be an interface such as IControlableFX, so each find is cast to its Component first;
// the reference is built on that and then cast to T.
template <class T, class Source>
void Gather(std::vector<engine::Ref<T>>& list, const std::vector<Source*>& found) {
  for (Source* s : found) {
    auto owner = engine::Ref<engine::Component>::FromThis(dynamic_cast<engine::Component*>(s));
    list.push_back(engine::RefCast<T>(owner));
  }
}

}  // namespace

void PrefabFX::ClearLists() {
  _cachedParticleSystems.clear();
  _cachedAnimations.clear();
  _cachedFXs.clear();
  _cachedAnimators.clear();
}

void PrefabFX::FillLists() {
  engine::Node& node = GetNode();
  // An empty list is searched again on each play, so an effect without particle systems repeats
  // this search.
  if (_cachedParticleSystems.empty())
    Gather(_cachedParticleSystems, node.GetComponentsInChildren<engine::ParticleSystem>(true));
  if (_cachedAnimations.empty()) Gather(_cachedAnimations, node.GetComponentsInChildren<engine::ClipPlayer>(true));
  if (_cachedFXs.empty()) Gather(_cachedFXs, node.GetComponentsInChildren<IControlableFX>(true));
  if (_cachedAnimators.empty()) Gather(_cachedAnimators, node.GetComponentsInChildren<engine::Animator>(true));
}

std::int32_t PrefabFX::StateToPlay(const engine::Animator& animator) const {
  return _animatorStateId != 0 ? _animatorStateId : animator.GetCurrentAnimatorStateInfo(0).fullPathHash;
}

void PrefabFX::Play(bool rescan, std::shared_ptr<IPoolManager> poolManager) {
  GetNode().SetActive(true);
  if (rescan) ClearLists();
  FillLists();
  // Hashed anew on each play, so a changed _animatorState takes effect at the next start.
  _animatorStateId = _animatorState.empty() ? 0 : engine::StringToHash(_animatorState);
  for (const auto& ref : _cachedParticleSystems)
    if (auto* system = ref.Get()) system->Play(true);
  for (const auto& ref : _cachedAnimations)
    if (auto* clips = ref.Get()) clips->Play();
  for (const auto& ref : _cachedFXs)
    if (auto* fx = ref.Get()) fx->Play();
  for (const auto& ref : _cachedAnimators)
    if (auto* animator = ref.Get()) {
      // Stop disables animators and TestFinished takes a disabled one as finished, so it is
      // enabled before it plays.
      animator->SetEnabled(true);
      animator->Play(StateToPlay(*animator), 0, 0.f);
    }
  // Replaces the pool of the play before; with a null pool the node stays where it is at the end.
  _poolManager = poolManager;
  _isPlaying = true;
}

// Particle systems are not started here, yet one that is still running holds up the finish.
void PrefabFX::Play(float speedFactor, std::shared_ptr<IPoolManager> poolManager) {
  FillLists();
  _animatorStateId = _animatorState.empty() ? 0 : engine::StringToHash(_animatorState);
  for (const auto& ref : _cachedAnimations)
    if (auto* clips = ref.Get()) {
      // The product is stored back: a clip state at speed 1 played twice with factor 2 runs at 2,
      // then at 4.
      for (int i = 0; i < clips->GetStateCount(); ++i) clips->GetStateAt(i).speed *= speedFactor;
      clips->Play();
    }
  for (const auto& ref : _cachedAnimators)
    if (auto* animator = ref.Get()) {
      animator->SetEnabled(true);
      animator->SetSpeed(animator->GetSpeed() * speedFactor);
      animator->Play(StateToPlay(*animator), 0, 0.f);
    }
  _poolManager = poolManager;
  _isPlaying = true;
}

void PrefabFX::Stop(bool clear) {
  if (!_isPlaying) return;
  const auto behavior =
      clear ? engine::ParticleSystemStopBehavior::StopEmittingAndClear : engine::ParticleSystemStopBehavior::StopEmitting;
  for (const auto& ref : _cachedParticleSystems)
    if (auto* system = ref.Get()) system->Stop(true, behavior);
  for (const auto& ref : _cachedAnimators)
    if (auto* animator = ref.Get()) animator->SetEnabled(false);
  for (const auto& ref : _cachedFXs)
    if (auto* fx = ref.Get()) fx->Stop(clear);
  TestFinished();
}

void PrefabFX::DeclareFields(engine::FieldSink& f) {
  f("_animatorState", _animatorState);
  f("_autostart", _autostart);
  engine::Behaviour::DeclareFields(f);
}

void PrefabFX::OnStart() {
  if (_autostart) Play(false, nullptr);
}

void PrefabFX::Update() { TestFinished(); }

void PrefabFX::TestFinished() {
  if (!_isPlaying) return;
  // none_of is true for an empty list, so an effect without any pieces ends at its first test.
  const bool clipsDone = std::none_of(_cachedAnimations.begin(), _cachedAnimations.end(),
                                      [](const auto& ref) { return ref && ref->IsPlaying(); });
  const bool particlesDone = std::none_of(_cachedParticleSystems.begin(), _cachedParticleSystems.end(),
                                          [](const auto& ref) { return ref && ref->IsPlaying(); });
  // A destroyed animator counts as finished, like the other pieces.
  const bool animatorsDone = std::none_of(_cachedAnimators.begin(), _cachedAnimators.end(), [](const auto& ref) {
    return ref && ref->IsEnabled() && ref->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.f;
  });
  if (!clipsDone || !particlesDone || !animatorsDone) return;
  // Cleared before the pool and the listeners are called, so a nested Stop or TestFinished returns
  // at once and a listener may start a new play.
  _isPlaying = false;
  if (auto pool = _poolManager.lock()) {
    // A node not registered with this pool is not pushed; the event is raised either way.
    if (pool->IsObjectRegistered(GetNode())) {
      pool->Push(GetNode(), true, false);
      _poolManager.reset();
    }
  }
  core::ActionExtensions::Dispatch(FinishedPlaying, *this);
}

core::Seq<engine::Component*> PrefabFX::PlayingObjects() const {
  return core::Seq<engine::Component*>([this] { return RunningPieces(); });
}

core::Generator<engine::Component*> PrefabFX::RunningPieces() const {
  for (const auto& ref : _cachedAnimations)
    if (engine::ClipPlayer* clips = ref.Get(); clips && clips->IsPlaying()) co_yield clips;
  for (const auto& ref : _cachedParticleSystems)
    if (engine::ParticleSystem* system = ref.Get(); system && system->IsPlaying()) co_yield system;
  for (const auto& ref : _cachedAnimators)
    if (engine::Animator* animator = ref.Get(); animator && animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.f)
      co_yield animator;
}

}  // namespace toolkit
