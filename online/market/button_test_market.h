#pragma once

#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "online/market/market_controller.h"

namespace online {

// Developer button for trying the market: it answers the market's request for a parental check with the
// real gate, turns green once the market is ready and shows the market when clicked. Placed in no packaged
// scene.
class ButtonTestMarket : public core::di::SceneObject, public core::di::IDependent {
 public:
  engine::Ref<engine::ui::Image> Button;
  engine::Ref<online::MarketController> MarketController;

  void OnInjected() override {}
  void Click();

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("MarketController", MarketController);
    core::di::SceneObject::DeclareDependencies(d);
  }

 private:
  void OnNeedParentalControl();
  engine::Coroutine WaitUntilReady();

  engine::Ref<online::MarketController> subscribed_;
};

}  // namespace online
