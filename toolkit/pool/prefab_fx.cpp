#include "toolkit/pool/prefab_fx.h"

#include <algorithm>

#include "core/action_extensions.h"
#include "engine/field_binder.h"
#include "engine/node.h"

namespace toolkit {
namespace {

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
  _cachedFXs.clear();
}

void PrefabFX::FillLists() {
  engine::Node& node = GetNode();
  if (_cachedParticleSystems.empty())
    Gather(_cachedParticleSystems, node.GetComponentsInChildren<engine::ParticleSystem>(true));
  if (_cachedFXs.empty()) Gather(_cachedFXs, node.GetComponentsInChildren<IControlableFX>(true));
}

void PrefabFX::Play(bool rescan, std::shared_ptr<IPoolManager> poolManager) {
  GetNode().SetActive(true);
  if (rescan) ClearLists();
  FillLists();
  for (const auto& ref : _cachedParticleSystems)
    if (auto* system = ref.Get()) system->Play(true);
  for (const auto& ref : _cachedFXs)
    if (auto* fx = ref.Get()) fx->Play();
  _poolManager = poolManager;
  _isPlaying = true;
}

void PrefabFX::Stop(bool clear) {
  if (!_isPlaying) return;
  const auto behavior =
      clear ? engine::ParticleSystemStopBehavior::StopEmittingAndClear : engine::ParticleSystemStopBehavior::StopEmitting;
  for (const auto& ref : _cachedParticleSystems)
    if (auto* system = ref.Get()) system->Stop(true, behavior);
  for (const auto& ref : _cachedFXs)
    if (auto* fx = ref.Get()) fx->Stop(clear);
  TestFinished();
}

void PrefabFX::DeclareFields(engine::FieldSink& f) {
  f("_autostart", _autostart);
  engine::Behaviour::DeclareFields(f);
}

void PrefabFX::OnStart() {
  if (_autostart) Play(false, nullptr);
}

void PrefabFX::Update() { TestFinished(); }

void PrefabFX::TestFinished() {
  if (!_isPlaying) return;
  const bool particlesDone = std::none_of(_cachedParticleSystems.begin(), _cachedParticleSystems.end(),
                                          [](const auto& ref) { return ref && ref->IsPlaying(); });
  if (!particlesDone) return;
  _isPlaying = false;
  if (auto pool = _poolManager.lock()) {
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
  for (const auto& ref : _cachedParticleSystems)
    if (engine::ParticleSystem* system = ref.Get(); system && system->IsPlaying()) co_yield system;
}

}  // namespace toolkit
