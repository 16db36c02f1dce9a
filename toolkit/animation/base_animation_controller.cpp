/*
 * Connects animation events to the animator. Init restores the events and hands their Enter, Play,
 * Stop and Leave to a new AnimatorStateHandler as callbacks; after that, Update feeds the random
 * parameter and lets the handler decide which of them run. TryInit guards this, so that both
 * OnCreate and Update can ask for it, and clearing _inited makes the next Update build everything
 * again.
 */
#include "toolkit/animation/base_animation_controller.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "toolkit/animation/animation_xml_serializer.h"
#include "toolkit/animation/sound_animation_event.h"

namespace toolkit {

BaseAnimationController::BaseAnimationController() : _animatorHashRandom(engine::StringToHash("Random")) {}

void BaseAnimationController::DeclareFields(engine::FieldSink& f) {
  f("_randomize", _randomize);
  core::di::SceneObject::DeclareFields(f);
}

void BaseAnimationController::OnCreate() {
  core::di::SceneObject::OnCreate();
  TryInit();
}

void BaseAnimationController::TryInit() {
  if (_inited) return;
  Init();
  // Set only after Init returns, so an Init that throws is tried again at the next Update.
  _inited = true;
}

engine::Animator* BaseAnimationController::FindAnimator() {
  if (!_animator) _animator = engine::Ref<engine::Animator>::FromThis(GetNode().GetComponentInChildren<engine::Animator>());
  return _animator.Get();
}

engine::Animator* BaseAnimationController::Animator() {
  engine::Animator* animator = FindAnimator();
  if (!animator) engine::Log::Error("Component \"Animator\" not found!");
  return animator;
}

void BaseAnimationController::Init() {
  RestoreFromBackup();
  Handler = std::make_unique<AnimatorStateHandler>(engine::Ref<engine::Animator>::FromThis(Animator()));
  // Bound by shared ownership: a handler may outlive a replaced event list until the next Init.
  for (const auto& event : _animationEvents) {
    const std::string& state = event->AnimationName();
    Handler->AddEnterHandler(state, [event] { event->Enter(); });
    Handler->AddHandler(state, [event] { event->Play(); }, event->TimeToPlay());
    // The check matters because AnimatorState takes a negative time to mean every update: a
    // TimeToStop of -1 bound here would call Stop each frame. A TimeToStop of 0 is a real point
    // and is bound.
    if (event->TimeToStop() >= 0.f) Handler->AddHandler(state, [event] { event->Stop(); }, event->TimeToStop());
    Handler->AddLeaveHandler(state, [event] { event->Leave(); });
  }
}

void BaseAnimationController::Update() {
  // Must come first: Handler is null until Init has made it.
  TryInit();
  // Quietly: a missing animator was reported by Init, not again every frame.
  if (_randomize)
    if (engine::Animator* animator = FindAnimator()) animator->SetFloat(_animatorHashRandom, GetEngine().GetRandom().Value());
  Handler->Update();
}

void BaseAnimationController::Enable() { SetEnabled(true); }

void BaseAnimationController::Disable() {
  SetEnabled(false);
  // Copied: a Leave may change the list.
  const auto events = _animationEvents;
  // Leave runs for each event, whether or not its state is playing.
  for (const auto& event : events) event->Leave();
}

void BaseAnimationController::OnDestroy() { Disable(); }

void BaseAnimationController::RestoreFromBackup() {
  AnimationXMLSerializer::RestoreSettings(*this, std::nullopt);
  for (const auto& event : _animationEvents)
    if (auto* cue = dynamic_cast<SoundAnimationEvent*>(event.get()); cue && !cue->TargetNode)
      cue->TargetNode = engine::Ref<engine::Node>::FromThis(&GetNode());
}

}  // namespace toolkit
