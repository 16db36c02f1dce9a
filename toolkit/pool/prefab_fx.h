#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/generator.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/particles.h"
#include "toolkit/pool/i_controlable_fx.h"
#include "toolkit/pool/i_pool_manager.h"

namespace toolkit {

// The player on the root of an effect template: starts every piece of the effect's tree at once (particle
// systems, legacy clip players, controllable effects and animators), watches them each frame, and when all
// have finished raises FinishedPlaying once and, when the pool named at play time made this node, gives the
// node back to it. An animator has finished when it is disabled or its layer-0 state's normalized time has
// reached 1 (a looping state ends the effect at the end of its first loop).
//
// The pieces are gathered on the first play from the whole tree, inactive nodes included, in hierarchy
// order, and kept until a rescan. A piece destroyed meanwhile counts as finished.
class PrefabFX : public engine::Behaviour {
 public:
  // Editor data: the animator state every animator of the effect starts (empty: the state it is in, from its
  // beginning), and whether to play once, without a pool, before the first frame.
  std::string _animatorState;
  bool _autostart = false;

  engine::Event<PrefabFX&> FinishedPlaying;

  bool IsPlaying() const { return _isPlaying; }

  void Play(std::shared_ptr<IPoolManager> poolManager) { Play(false, std::move(poolManager)); }
  // Activates the node, gathers the pieces (anew with rescan) and starts them.
  void Play(bool rescan, std::shared_ptr<IPoolManager> poolManager);
  // Starts only the clip players and animators, each at its current speed times speedFactor (so the factor
  // compounds over plays); the node is not activated.
  void Play(float speedFactor, std::shared_ptr<IPoolManager> poolManager);
  // Stops the particle systems (clearing their particles with clear), disables the animators and stops the
  // controllable effects, then runs the finish test once, so a stop normally finishes the effect within the
  // call. Legacy clips keep running; a clip still playing holds the end up until it ends.
  void Stop(bool clear);

  void ClearLists();
  // Fills each empty list from the node and all its descendants; a list with elements stays as it is.
  void FillLists();

  // The pieces still running, looked up anew on every enumeration: the clip players that play, the particle
  // systems that play, then the animators whose layer-0 state is below normalized time 1 (enabled or not).
  // Controllable effects are not listed. Enumerate within the frame; the effect must live meanwhile.
  core::Seq<engine::Component*> PlayingObjects() const;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnStart() override;
  void Update() override;

 private:
  // The end of a play: every piece gone or stopped. Controllable effects do not hold it up.
  void TestFinished();
  core::Generator<engine::Component*> RunningPieces() const;
  // The state to start: _animatorState's hash, else the animator's layer-0 state.
  std::int32_t StateToPlay(const engine::Animator& animator) const;

  bool _isPlaying = false;
  std::vector<engine::Ref<engine::ParticleSystem>> _cachedParticleSystems;
  std::vector<engine::Ref<engine::ClipPlayer>> _cachedAnimations;
  std::vector<engine::Ref<IControlableFX>> _cachedFXs;
  std::vector<engine::Ref<engine::Animator>> _cachedAnimators;
  // 0 when _animatorState is empty.
  std::int32_t _animatorStateId = 0;
  std::weak_ptr<IPoolManager> _poolManager;
};

}  // namespace toolkit
