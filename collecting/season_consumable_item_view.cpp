/*
 * Shows one consumable as held or not held and passes taps on its plus button on as PlusClicked.
 * Init stores the definition without drawing, so a new one appears at the next UpdateDisabled or
 * UpdateEnabled. Unset widget references are skipped, so a partly wired view still works.
 */
#include "collecting/season_consumable_item_view.h"

#include "collecting/atlas_sprite.h"
#include "engine/field_binder.h"

namespace collecting {

void SeasonConsumableItemView::DeclareFields(engine::FieldSink& f) {
  f("_image", _image);
  f("_filler", _filler);
  f("_plus", _plus);
  f("_atlases", _atlases);
  engine::Behaviour::DeclareFields(f);
}

// At creation rather than at the first frame: the view's first taps come before its first frame.
void SeasonConsumableItemView::OnCreate() {
  if (auto* plus = _plus.Get()) plus->onClick.Subscribe(engine::MakeDelegate(this, &SeasonConsumableItemView::OnPlus));
}

void SeasonConsumableItemView::OnDestroy() {
  // The delegate is built again from the same object and method, which is what identifies the
  // handler added in OnCreate.
  if (auto* plus = _plus.Get()) plus->onClick.Unsubscribe(engine::MakeDelegate(this, &SeasonConsumableItemView::OnPlus));
}

void SeasonConsumableItemView::ShowPlus(bool shown) {
  if (auto* plus = _plus.Get()) plus->GetNode().SetActive(shown);
}

void SeasonConsumableItemView::UpdateDisabled(bool isSeasonActive) {
  ShowPlus(isSeasonActive);
  if (auto* filler = _filler.Get()) filler->SetFillAmount(0.f);
  // Without a definition the image keeps whatever picture it had.
  if (Consumable) ShowAtlasSprite(_image.Get(), _atlases.Get().get(), Consumable->Disabled);
}

void SeasonConsumableItemView::UpdateEnabled(core::DateTime expireTime, core::TimeSpan liveTime) {
  ShowPlus(false);
  if (auto* filler = _filler.Get()) filler->SetFillAmount(GetFillAmount(expireTime, liveTime));
  if (Consumable) ShowAtlasSprite(_image.Get(), _atlases.Get().get(), Consumable->Active);
}

float SeasonConsumableItemView::GetFillAmount(core::DateTime expireTime, core::TimeSpan liveTime) {
  const double lifeMinutes = liveTime.TotalSeconds() / 60.0;
  // A season of no length (none open) leaves nothing to divide by.
  if (!(lifeMinutes > 0.0)) return 0.f;
  // With 30 days of life and 7.5 days left this is 10800 / 43200 = 0.25; an expiry already past
  // gives a negative share.
  const double leftMinutes = (expireTime - core::DeviceClock::UtcNow()).TotalSeconds() / 60.0;
  return static_cast<float>(leftMinutes / lifeMinutes);
}

}  // namespace collecting
