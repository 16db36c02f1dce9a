/*
 * Connects a test button to the market: it passes the market's parental request to the gate and
 * waits in a coroutine to colour the button once the market is ready.
 */
#include "online/market/button_test_market.h"

#include "engine/delegate.h"
#include "engine/field_binder.h"

namespace online {

void ButtonTestMarket::DeclareFields(engine::FieldSink& f) {
  f("Button", Button);
  core::di::SceneObject::DeclareFields(f);
}

void ButtonTestMarket::OnStart() {
  if (online::MarketController* market = MarketController.Get()) {
    market->NeedParentalControl += engine::MakeDelegate(this, &ButtonTestMarket::OnNeedParentalControl);
    // Remembers which controller was subscribed to, so OnDestroy unsubscribes from that one even
    // if the injected reference has changed.
    subscribed_ = MarketController;
  }
  StartRoutine(WaitUntilReady());
}

void ButtonTestMarket::OnDestroy() {
  if (online::MarketController* market = subscribed_.Get())
    market->NeedParentalControl -= engine::MakeDelegate(this, &ButtonTestMarket::OnNeedParentalControl);
  subscribed_ = {};
}

void ButtonTestMarket::OnNeedParentalControl() {
  online::MarketController* market = MarketController.Get();
  if (!market) return;
  // The answer may come after the button is gone, so the callback holds a reference it can check
  // instead of a bare this.
  auto self = engine::Ref<ButtonTestMarket>::FromThis(this);
  market->AskParentalGate([self] {
    if (ButtonTestMarket* button = self.Get())
      if (online::MarketController* passed = button->MarketController.Get()) passed->OnParentalControlPassed();
  });
}

engine::Coroutine ButtonTestMarket::WaitUntilReady() {
  // The test comes before the wait, so a market that is already ready colours the button without
  // waiting a frame. A missing controller counts as not ready, and there is no time limit.
  while (true) {
    online::MarketController* market = MarketController.Get();
    if (market && market->IsReadyToShowMarket()) break;
    co_await engine::EndOfFrame{};
  }
  if (engine::ui::Image* image = Button.Get()) image->SetColor({0.f, 1.f, 0.f, 1.f});
}

void ButtonTestMarket::Click() {
  if (online::MarketController* market = MarketController.Get()) market->ShowMarket();
}

}  // namespace online
