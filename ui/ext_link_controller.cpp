/*
 * Decides which of two external link buttons the HUD shows and opens the target of a tapped one.
 * Once the HUD reports that it has loaded, the default button appears and the rotation timer
 * starts. Timer ticks swap the buttons until one is tapped, after which only the other is offered,
 * and after both taps neither is. ShowedPanelsDict records the taps and _activePanel the button
 * last shown.
 */
#include "ui/ext_link_controller.h"

#include <algorithm>

#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/url_handler.h"

namespace ui {

void ExtLinkController::DeclareFields(engine::FieldSink& f) {
  f("_kinzoStoreUrl", _kinzoStoreUrl);
  core::di::SceneObject::DeclareFields(f);
}

void ExtLinkController::OnInjected() {
  // Despite its name, the flag means tapped, not displayed; injection resets both entries.
  ShowedPanelsDict = {{ExtLinkPanelType::Kinzo, false}, {ExtLinkPanelType::OuterWindow, false}};
  // Drops earlier subscriptions first, so a repeated injection does not make one tap count twice.
  Unsubscribe();
  if (!HUDMediator) {
    engine::Log::Error("[ExtLinkController] No HUD: the link buttons stay as they are");
    return;
  }
  HUDMediator->Loaded() += engine::MakeDelegate(this, &ExtLinkController::OnHudLoaded);
  HUDMediator->OnExtLinkClick() += engine::MakeDelegate(this, &ExtLinkController::OnPanelClicked);
  HUDMediator->OnExtLinksTimerFinished() += engine::MakeDelegate(this, &ExtLinkController::OnTimerFinished);
  // Keeps the HUD that was really subscribed to, so Unsubscribe reaches that one even if
  // HUDMediator has since been replaced.
  subscribed_ = HUDMediator;
}

void ExtLinkController::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_->Loaded() -= engine::MakeDelegate(this, &ExtLinkController::OnHudLoaded);
  subscribed_->OnExtLinkClick() -= engine::MakeDelegate(this, &ExtLinkController::OnPanelClicked);
  subscribed_->OnExtLinksTimerFinished() -= engine::MakeDelegate(this, &ExtLinkController::OnTimerFinished);
  subscribed_.reset();
}

void ExtLinkController::OnDestroy() { Unsubscribe(); }

bool ExtLinkController::IsShowed(ExtLinkPanelType type) const {
  for (const auto& [panel, showed] : ShowedPanelsDict)
    if (panel == type) return showed;
  // A type without an entry counts as not tapped.
  return false;
}

void ExtLinkController::Show(ExtLinkPanelType type) {
  // HUDMediator is not checked here; the event handlers that lead here are subscribed only after
  // OnInjected has found it non-null.
  HUDMediator->SwitchExtLinkBtnTo(type);
  _activePanel = type;
}

void ExtLinkController::OnHudLoaded() {
  if (!ProjectSettingsDB) {
    engine::Log::Error("[ExtLinkController] No project settings: the link buttons do not rotate");
    return;
  }
  const int minutes = ProjectSettingsDB->AdButtonsChangingTimeMins();
  // A period of zero or less would turn the buttons every frame; the default button then just stays.
  if (minutes > 0) {
    HUDMediator->InitExtLinksUpdatingCycle(minutes);
  } else {
    engine::Log::Warning("[ExtLinkController] AdButtonsChangingTimeMins is " + std::to_string(minutes) +
                         ": the link buttons do not rotate");
  }
  // Runs for a refused period too, so the default button appears even without rotation.
  Show(ProjectSettingsDB->DefaultAdButton());
}

// The tap is recorded before OnTimerFinished counts the taps, so the order matters. A first tap on
// Kinzo gives a count of 1 and shows OuterWindow; tapping that gives 2, and the buttons hidden at
// the start stay hidden. A tap counts even when no link could be opened.
void ExtLinkController::OnPanelClicked(ExtLinkPanelType type) {
  HUDMediator->HideExtLinkButtons();
  for (auto& [panel, showed] : ShowedPanelsDict)
    if (panel == type) showed = true;
  OpenLink(type);
  OnTimerFinished();
}

void ExtLinkController::OpenLink(ExtLinkPanelType type) {
  switch (type) {
    case ExtLinkPanelType::OuterWindow:
      engine::Log::Error("OUTER WINDOW CLICK");
      if (IMarketController* market = MarketController.Get()) {
        market->ShowMarket();
      } else {
        engine::Log::Error("[ExtLinkController] No market controller: the market is not opened");
      }
      break;
    case ExtLinkPanelType::Kinzo:
      if (OpenStorePage()) engine::Log::Info("Kinzo panel was opened");
      break;
  }
}

// Accepts at most 2048 characters, starting with exactly "https:" or "market:", and no control
// characters. The prefix test is case-sensitive, so "HTTPS:" is refused, as is an empty address.
bool ExtLinkController::IsAcceptedStoreAddress(std::string_view address) {
  constexpr std::size_t kMaxLength = 2048;
  if (address.size() > kMaxLength) return false;
  if (!address.starts_with("https:") && !address.starts_with("market:")) return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    // Where char is signed, a byte such as 0xC3 would be negative and pass for a control
    // character; the cast makes it 195.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

bool ExtLinkController::OpenStorePage() {
  if (_kinzoStoreUrl.empty()) {
    engine::Log::Warning("[ExtLinkController] No store address of the other app is set: nothing is opened");
    return false;
  }
  if (!IsAcceptedStoreAddress(_kinzoStoreUrl)) {
    // The log leaves out the refused address, which may hold control characters or be very long.
    engine::Log::Warning("[ExtLinkController] Store address refused");
    return false;
  }
  engine::UrlHandler::Open(_kinzoStoreUrl);
  return true;
}

// Serves both the timer and OnPanelClicked. With no taps it flips away from _activePanel, with one
// it shows the untapped button again on every tick, and with two it changes nothing.
void ExtLinkController::OnTimerFinished() {
  const auto tapped = std::count_if(ShowedPanelsDict.begin(), ShowedPanelsDict.end(),
                                    [](const auto& entry) { return entry.second; });
  if (tapped == 0) {
    Show(_activePanel == ExtLinkPanelType::Kinzo ? ExtLinkPanelType::OuterWindow : ExtLinkPanelType::Kinzo);
  } else if (tapped == 1) {
    for (const auto& [panel, showed] : ShowedPanelsDict) {
      if (!showed) {
        Show(panel);
        break;
      }
    }
  }
}

}  // namespace ui
