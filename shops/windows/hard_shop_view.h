#pragma once

#include <memory>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "shops/windows/hard_shop_ware_view.h"
#include "shops/windows/shop_ware.h"

namespace shops {

// The hard-currency shop window: a vertical list of wares, a close button and a dimmer. It shows what it is
// given and reports the player's taps.
class HardShopView : public engine::Behaviour {
 public:
  engine::Event<> CloseButtonClicked;
  engine::Event<std::shared_ptr<ShopWare>> TransactionStarted;

  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<engine::ui::ScrollRect> _showcase;
  engine::Ref<engine::ui::Button> _closeButton;

  void Initialize(std::shared_ptr<app::AtlasHolder> atlasHolder, std::shared_ptr<engine::Template> hardShopWarePrefab);
  // One entry per ware in order under the scroll content, then the list scrolled to its top.
  void BuildGrid(const std::vector<std::shared_ptr<ShopWare>>& wares);
  void ClearGrid();
  void ResetPosition();
  std::vector<HardShopWareView*> Cells() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void OnClose() { CloseButtonClicked.Raise(); }
  void OnWareTransactionStarted(std::shared_ptr<ShopWare> ware) { TransactionStarted.Raise(ware); }
  engine::Transform* Content() const;

  std::shared_ptr<app::AtlasHolder> _atlasHolder;
  std::shared_ptr<engine::Template> _hardShopWarePrefab;
};

}  // namespace shops
