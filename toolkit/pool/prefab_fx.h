#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/generator.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/particles.h"
#include "toolkit/pool/i_controlable_fx.h"
#include "toolkit/pool/i_pool_manager.h"

namespace toolkit {

// The player on the root of an effect template: starts every piece of the effect's tree at once (particle
// systems and controllable effects), watches them each frame, and when all have finished raises
// FinishedPlaying once and, when the pool named at play time made this node, gives the node back to it.
//
// The pieces are gathered on the first play from the whole tree, inactive nodes included, in hierarchy
// order, and kept until a rescan. A piece destroyed meanwhile counts as finished.
class PrefabFX : public engine::Behaviour {
 public:
  // Editor data: play once, without a pool, before the first frame.
  bool _autostart = false;

  engine::Event<PrefabFX&> FinishedPlaying;

  bool IsPlaying() const { return _isPlaying; }

  void Play(std::shared_ptr<IPoolManager> poolManager) { Play(false, std::move(poolManager)); }
  // Activates the node, gathers the pieces (anew with rescan) and starts them.
  void Play(bool rescan, std::shared_ptr<IPoolManager> poolManager);
  // Stops the particle systems (clearing their particles with clear) and the controllable effects, then runs
  // the finish test once, so a stop normally finishes the effect within the call.
  void Stop(bool clear);

  void ClearLists();
  // Fills each empty list from the node and all its descendants; a list with elements stays as it is.
  void FillLists();

  // The pieces still running, looked up anew on every enumeration: the particle systems that play.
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

  bool _isPlaying = false;
  std::vector<engine::Ref<engine::ParticleSystem>> _cachedParticleSystems;
  std::vector<engine::Ref<IControlableFX>> _cachedFXs;
  std::weak_ptr<IPoolManager> _poolManager;
};

}  // namespace toolkit
