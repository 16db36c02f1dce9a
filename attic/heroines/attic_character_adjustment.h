#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/routines/coroutine.h"
#include "engine/transform.h"

namespace attic {

class CharacterAtticAgent;

// On a point of interest: glides the arriving heroine onto the point, and turns her to its exit point when
// she leaves.
class AtticCharacterAdjustment final : public engine::Behaviour {
 public:
  // A time of 0 or less places her at once.
  void AdjustOnEnter(CharacterAtticAgent& agent);
  // Without an exit point: the error "Requested exit point is null!" and her rotation unchanged.
  void AdjustOnExit(CharacterAtticAgent& agent);

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  engine::Coroutine Glide(engine::Ref<engine::Transform> heroine);

  bool _adjustOnEnter = false;
  bool _adjustOnExit = false;
  float _onEnterAdjustmentTime = 0.0f;
  engine::Ref<engine::Transform> _exitPoint;
};

}  // namespace attic
