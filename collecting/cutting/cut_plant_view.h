#pragma once

#include <cstdint>
#include <string>

#include "app/scenes/atlas_holder.h"
#include "collecting/cards/card_new_ui.h"
#include "domain/collecting/collectable_type.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace collecting {

// The popup of a cut plant: its card over a dark full-screen button that takes every touch while the popup
// is up; a tap on it dismisses the card.
class CutPlantView : public engine::Behaviour {
 public:
  engine::Ref<CardNewUi> _card;
  engine::Ref<engine::ui::Button> _fadeButton;

  void ShowCard(const app::AtlasHolder* atlasHolder, const std::string& familiarName,
                const std::string& familiarPicture, CollectableType type, std::int32_t stars);
  void DismissCard();

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace collecting
