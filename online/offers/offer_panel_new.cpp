/*
 * Runs the countdown of one offer between a start and an end time. InitOfferPanel stores both
 * times and lowers _endOfferProgress; Update then works out the bar and the timer text from the
 * clock on each call instead of adding up frame time, so a skipped frame costs no accuracy. Once
 * the end is reached the flag goes up again, and Update does nothing until the next
 * InitOfferPanel.
 */
#include "online/offers/offer_panel_new.h"

#include <algorithm>
#include <utility>

#include "app/scenes/time_to_string_converter.h"
#include "collecting/atlas_sprite.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "ui/localize.h"

namespace online {

void OfferPanelNew::DeclareFields(engine::FieldSink& f) {
  f("_offerName", _offerName);
  f("_offerTimer", _offerTimer);
  f("_offerIcon", _offerIcon);
  f("_offerProgress", _offerProgress);
  engine::Behaviour::DeclareFields(f);
}

void OfferPanelNew::InitOfferPanel(const std::string& name, core::DateTime end, core::DateTime start,
                                   const std::string& icon, const app::AtlasHolder* atlases,
                                   std::shared_ptr<app::ICurrentTimeProvider> clock) {
  _currentTimeProvider = std::move(clock);
  SetProgress(1.f);
  _targetOfferTime = end;
  _offerStartTime = start;
  _endOfferProgress = false;
  if (toolkit::UILabelWrapper* title = _offerName.Get()) title->text(ui::Localize(name));
  GetNode().SetActive(true);
  if (toolkit::UISpriteWrapper* picture = _offerIcon.Get()) {
    collecting::TakeAtlasOf(*picture, atlases, icon);
    picture->spriteName(icon);
  }
}

void OfferPanelNew::Update() {
  if (_endOfferProgress) return;
  // The device clock stands in when no provider was passed.
  const core::DateTime now =
      _currentTimeProvider ? _currentTimeProvider->CurrentTimeUtc() : core::DeviceClock::UtcNow();
  if (_targetOfferTime <= now) {
    SetProgress(0.f);
    StopOffer();
    return;
  }
  // For a show of 3600 s with 900 s passed, the ratio is 1 - 900 / 3600 = 0.75.
  const double whole = (_targetOfferTime - _offerStartTime).TotalSeconds();
  const double passed = (now - _offerStartTime).TotalSeconds();
  // A show of no length (or a clock before its start) must not make the bar NaN or overfull.
  const double ratio = whole > 0.0 ? 1.0 - passed / whole : 0.0;
  SetProgress(static_cast<float>(std::clamp(ratio, 0.0, 1.0)));
  // Above zero here, since the end was tested first. The cap is the largest int, because
  // converting a bigger double is undefined.
  const double left = (_targetOfferTime - now).TotalSeconds();
  if (toolkit::UILabelWrapper* timer = _offerTimer.Get())
    timer->text(app::TimeToStringConverter::SecondsToString(static_cast<int>(std::min(left, 2147483647.0))));
}

void OfferPanelNew::StopOffer() {
  GetNode().SetActive(false);
  _endOfferProgress = true;
}

void OfferPanelNew::SetProgress(float value) {
  if (toolkit::UIProgressBarWrapper* bar = _offerProgress.Get()) bar->value(value);
}

}  // namespace online
