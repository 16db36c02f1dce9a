#include "online/market/button_test_market.h"

#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "online/i_parent_control_mediator.h"

namespace online {

void ButtonTestMarket::DeclareFields(engine::FieldSink& f) {
  f("Button", Button);
  core::di::SceneObject::DeclareFields(f);
}

void ButtonTestMarket::OnStart() {
  if (online::MarketController* market = MarketController.Get()) {
    market->NeedParentalControl += engine::MakeDelegate(this, &ButtonTestMarket::OnNeedParentalControl);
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
  const std::shared_ptr<IParentControlMediator> gate =
      Container ? Container->TryResolve<IParentControlMediator>() : nullptr;
  if (!gate) {
    engine::Log::Warning("[Market] No parental gate: the market stays closed");
    return;
  }
  auto self = engine::Ref<ButtonTestMarket>::FromThis(this);
  gate->CheckAge([self](bool passed) {
    ButtonTestMarket* button = self.Get();
    if (!button || !passed) return;
    if (online::MarketController* market = button->MarketController.Get()) market->OnParentalControlPassed();
  });
}

engine::Coroutine ButtonTestMarket::WaitUntilReady() {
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
