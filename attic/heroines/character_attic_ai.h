#pragma once

#include <memory>

#include "app/models/player_model.h"
#include "app/scenes/prefabs_provider.h"
#include "attic/heroines/point_of_interest.h"
#include "attic/heroines/point_of_interest_controller.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "domain/world/character_type.h"
#include "engine/object.h"

namespace attic {

class CharacterAtticAgent;

// One heroine of the attic: spawns her dressed attic model under itself, and decides when she may leave her
// point of interest and which free point she walks to next.
class CharacterAtticAI final : public core::di::SceneObject, public core::di::IDependent {
 public:
  static constexpr float kFirstWait = 1.0f;

  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  // Found at the first choice of a point, not at injection: while the attic changes level the old room's
  // controller, already destroyed, still answers to the path.
  engine::Ref<PointOfInterestController> PoiController;
  std::shared_ptr<core::di::Container> Container;
  std::shared_ptr<app::PlayerModel> PlayerModel;

  void OnInjected() override;
  // Her point's animation is over: the next free point, or her own again when none is free.
  void NextPoi();
  // At her point: its animation.
  void UpdateAnimationID();

  PointOfInterest* CurrentPoi() const { return _currentPoi.Get(); }
  world::CharacterType Character() const { return _characterType; }
  CharacterAtticAgent* Agent() const;
  float Timer() const { return _timer; }

 protected:
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    d("Container", Container);
    d("PlayerModel", PlayerModel);
    SceneObject::DeclareDependencies(d);
  }

 private:
  void StartStay(const PointOfInterest& point);
  PointOfInterestController* Controller();

  world::CharacterType _characterType = world::CharacterType::Tirelle;
  engine::Ref<CharacterAtticAgent> _characterAtticAgent;
  engine::Ref<PointOfInterest> _currentPoi;
  float _timer = 0.0f;
};

}  // namespace attic
