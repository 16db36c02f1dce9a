#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/di/scene_object.h"
#include "engine/animation/animator.h"
#include "engine/field_binder.h"
#include "engine/object.h"
#include "toolkit/animation/animator_state_handler.h"
#include "toolkit/animation/i_animation_event.h"

namespace toolkit {

// Brings a character's animation events to life: reads them from the packaged settings of its template
// ("SavedSettings/CharControllers/<template name>"), binds each to the animator state it names (enter, the
// timed play, the timed stop when TimeToStop >= 0, leave) through an AnimatorStateHandler, drives the handler
// every frame and feeds the animator's float parameter "Random" a new value in [0, 1] each frame.
// Initialised once, when created or at its first frame; Reinitialize schedules another. Disabling or
// destroying it runs every event's Leave.
class BaseAnimationController : public core::di::SceneObject {
 public:
  BaseAnimationController();

  const std::vector<std::shared_ptr<IAnimationEvent>>& AnimationEvents() const { return _animationEvents; }
  void SetAnimationEvents(std::vector<std::shared_ptr<IAnimationEvent>> events) { _animationEvents = std::move(events); }

  void Enable();
  void Disable();
  // Replaces the events from the template's settings, then gives every sound cue without a target this node.
  void RestoreFromBackup();
  // Editing tools only; nothing in the game build.
  void BackupSettings() {}
  // The next frame initialises again (settings read anew, a new handler).
  void Reinitialize() { _inited = false; }

  // Editor data.
  bool _randomize = true;

 protected:
  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

  // Restores the events, makes the handler and binds the events; subclasses may add to it.
  virtual void Init();
  // The first animator on the node or its active descendants, kept once found; reported when there is none.
  engine::Animator* Animator();

  std::unique_ptr<AnimatorStateHandler> Handler;

 private:
  void TryInit();
  engine::Animator* FindAnimator();

  engine::Ref<engine::Animator> _animator;
  bool _inited = false;
  std::int32_t _animatorHashRandom;
  std::vector<std::shared_ptr<IAnimationEvent>> _animationEvents;
};

}  // namespace toolkit
