#pragma once

#include <vector>

#include "attic/heroines/i_poi_action.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/object.h"

namespace attic {

// Objects a point of interest shows or hides while a heroine is there (a book in her hands, a chair moved).
class AtticShowHideGameObject final : public engine::Behaviour, public IPoiAction {
 public:
  void OnEnter(CharacterAtticAgent&) override { SetActive(_onEnterSetState); }
  void OnLeave(CharacterAtticAgent&) override { SetActive(_onLeaveSetState); }

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void SetActive(bool active);

  std::vector<engine::Ref<engine::Node>> _gameObjects;
  bool _onEnterSetState = false;
  bool _onLeaveSetState = false;
};

}  // namespace attic
