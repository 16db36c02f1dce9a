#pragma once

#include <memory>
#include <string>

#include "core/date_time.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "online/i_offer_panel.h"
#include "toolkit/ui/widget_wrappers.h"

namespace online {

// The HUD's countdown of the showing offer: its title, the time left, its icon and a bar that runs from 1 at
// the start of the show to 0 at its end, when the panel closes itself.
class OfferPanelNew : public engine::Behaviour, public IOfferPanel {
 public:
  engine::Ref<toolkit::UILabelWrapper> _offerName;
  engine::Ref<toolkit::UILabelWrapper> _offerTimer;
  engine::Ref<toolkit::UISpriteWrapper> _offerIcon;
  engine::Ref<toolkit::UIProgressBarWrapper> _offerProgress;

  void InitOfferPanel(const std::string& name, core::DateTime end, core::DateTime start, const std::string& icon,
                      const app::AtlasHolder* atlases, std::shared_ptr<app::ICurrentTimeProvider> clock) override;
  void StopOffer() override;

  bool IsEnded() const { return _endOfferProgress; }

 protected:
  void Update() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void SetProgress(float value);

  bool _endOfferProgress = true;
  core::DateTime _targetOfferTime;
  core::DateTime _offerStartTime;
  std::shared_ptr<app::ICurrentTimeProvider> _currentTimeProvider;
};

}  // namespace online
