#pragma once

#include "app/scenes/atlas_holder.h"
#include "core/date_time.h"
#include "core/time_span.h"
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "progress/season_consumables_db.h"

namespace collecting {

// One season consumable in the charge window: its picture, how much of its lifetime is left, and a plus that
// leads to the shop.
class SeasonConsumableItemView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> _image;
  engine::Ref<engine::ui::Image> _filler;
  engine::Ref<engine::ui::Button> _plus;
  engine::AssetRef<app::AtlasHolder> _atlases;
  engine::Event<> PlusClicked;
  // The definition shown; none when the design data has none of the slot's type.
  const progress::SeasonConsumable* Consumable = nullptr;

  void Init(const progress::SeasonConsumable* consumable) { Consumable = consumable; }
  // Not held: the plus only while a season is open, an empty filler, the disabled picture.
  void UpdateDisabled(bool isSeasonActive);
  // Held: no plus, the lifetime left as the filler, the active picture.
  void UpdateEnabled(core::DateTime expireTime, core::TimeSpan liveTime);
  // The share of `liveTime` left until `expireTime` by the device's UTC clock, not bounded (the image clamps
  // it); 0 for a lifetime of 0 or less.
  static float GetFillAmount(core::DateTime expireTime, core::TimeSpan liveTime);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void OnPlus() { PlusClicked.Raise(); }
  void ShowPlus(bool shown);
};

}  // namespace collecting
