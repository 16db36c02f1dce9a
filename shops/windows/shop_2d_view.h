#pragma once

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/routines/coroutine.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "shops/windows/shop_2d_ware_view.h"
#include "shops/windows/shop_ware.h"

namespace shops {

// The 2D shop window: a grid of wares in a vertical scroll view, the mode button and label, and the
// showcase's discount panels. It shows what it is given and reports the player's taps.
class Shop2DView : public engine::Behaviour {
 public:
  static constexpr const char* PercentUnit = "%";
  static constexpr const char* DelimeterUnit = "/";

  engine::Event<> CloseButtonClicked;
  engine::Event<> SwitchShopModeButtonClicked;
  engine::Event<std::shared_ptr<ShopWare>> TransactionStarted;

  engine::Ref<engine::ui::RectTransform> _contentRect;
  engine::Ref<engine::ui::Button> _closeButton;
  engine::Ref<engine::ui::Button> _faderButton;
  engine::Ref<engine::ui::Button> _switchShopModeButton;
  engine::Ref<engine::Node> _discountInfoPanel;
  engine::Ref<engine::Node> _discountProgressPanel;
  engine::Ref<engine::ui::Text> _currentDiscountPercent;
  engine::Ref<engine::ui::Text> _nextDiscountPercent;
  engine::Ref<engine::ui::Text> _currencySoftSpent;
  engine::Ref<engine::ui::Slider> _progressBar;
  engine::Ref<engine::ui::GridLayout> _showcase;
  engine::Ref<engine::ui::Text> _shopModeLabel;

  // The cell template.
  void Initialize(std::shared_ptr<engine::Template> shop2DWarePrefab);
  void UpdateDiscountValues(std::int32_t currentDiscount, std::int32_t nextDiscount, bool isMaxLevel,
                            std::int32_t currencySoftSpent, std::int32_t lastCurrencySoftRequirement,
                            std::int32_t nextCurrencySoftRequirement);
  // The percent panel, and the progress panel unless the last UpdateDiscountValues was at the top level.
  void SetDiscountPanelVisible(bool visible);
  void SetShopModeLabel(const std::string& text);
  // One cell per ware in order, refilling the cells the grid already has; while the window is shown, the
  // content is sized to the rows at the end of the frame.
  void BuildGrid(const std::vector<std::shared_ptr<ShopWare>>& wares, const app::AtlasHolder* atlasHolder);
  void ClearGrid();
  // The cells under the grid, in order.
  std::vector<Shop2DWareView*> Cells() const;

  // The content's height for `count` wares in the grid's rows: rows × cell height + spacing between rows,
  // never below 0; a column count below 1 counts as 1.
  static float ContentHeight(int count, int constraintCount, float cellHeight, float spacing);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void Listen(bool subscribe);
  void ReportMissingFields();
  void OnClose() { CloseButtonClicked.Raise(); }
  void OnSwitchMode() { SwitchShopModeButtonClicked.Raise(); }
  void OnWareTransactionStarted(std::shared_ptr<ShopWare> ware) { TransactionStarted.Raise(ware); }
  engine::Coroutine RebuildGridContent(int count);
  engine::Transform* Grid() const;
  // How many of the grid's first children are the first of `cells`.
  static std::size_t LeadingCells(engine::Transform& grid, const std::vector<Shop2DWareView*>& cells);

  std::shared_ptr<engine::Template> _shop2DWarePrefab;
  bool _isMaxLevel = false;
};

}  // namespace shops
