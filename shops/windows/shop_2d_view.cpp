/*
 * Shows the 2D shop window from the values it is handed and turns button clicks and cell taps into
 * events for its listener. Initialize stores the cell template, without which BuildGrid leaves the
 * grid empty; BuildGrid then refills, adds or removes cells and leaves the content height to a
 * coroutine. A tap on a cell comes in through OnWareTransactionStarted and goes out as
 * TransactionStarted with the ware. The two discount methods share _isMaxLevel, which keeps the
 * progress panel off at the top level.
 */
#include "shops/windows/shop_2d_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/scenes/game_utils.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"
#include "ui/root_extension.h"

namespace shops {

void Shop2DView::DeclareFields(engine::FieldSink& f) {
  f("_contentRect", _contentRect);
  f("_closeButton", _closeButton);
  f("_faderButton", _faderButton);
  f("_switchShopModeButton", _switchShopModeButton);
  f("_discountInfoPanel", _discountInfoPanel);
  f("_discountProgressPanel", _discountProgressPanel);
  f("_currentDiscountPercent", _currentDiscountPercent);
  f("_nextDiscountPercent", _nextDiscountPercent);
  f("_currencySoftSpent", _currencySoftSpent);
  f("_progressBar", _progressBar);
  f("_showcase", _showcase);
  f("_shopModeLabel", _shopModeLabel);
  engine::Behaviour::DeclareFields(f);
}

// Gives every unbound reference its own error line with the template's name. The null checks in
// the other methods let the window work on without the widget, so this is where a broken template
// shows itself.
void Shop2DView::ReportMissingFields() {
  const std::pair<const char*, bool> fields[] = {
      {"_contentRect", _contentRect.Get() != nullptr},
      {"_closeButton", _closeButton.Get() != nullptr},
      {"_faderButton", _faderButton.Get() != nullptr},
      {"_switchShopModeButton", _switchShopModeButton.Get() != nullptr},
      {"_discountInfoPanel", _discountInfoPanel.Get() != nullptr},
      {"_discountProgressPanel", _discountProgressPanel.Get() != nullptr},
      {"_currentDiscountPercent", _currentDiscountPercent.Get() != nullptr},
      {"_nextDiscountPercent", _nextDiscountPercent.Get() != nullptr},
      {"_currencySoftSpent", _currencySoftSpent.Get() != nullptr},
      {"_progressBar", _progressBar.Get() != nullptr},
      {"_showcase", _showcase.Get() != nullptr},
      {"_shopModeLabel", _shopModeLabel.Get() != nullptr},
  };
  for (const auto& [name, present] : fields)
    if (!present) engine::Log::Error("[Shop2DView] The template " + GetNode().GetName() + " has no " + name, this);
}

void Shop2DView::OnCreate() {
  engine::Behaviour::OnCreate();
  ReportMissingFields();
  Listen(true);
}

void Shop2DView::OnDestroy() { Listen(false); }

// Adds and removes the same handlers, with `subscribe` choosing the direction, so a button wired
// here on creation is also unwired on destruction. The fader button shares the close button's
// handler.
void Shop2DView::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  using V = Shop2DView;
  if (auto* b = _closeButton.Get()) wire(b->onClick, engine::MakeDelegate(this, &V::OnClose));
  if (auto* b = _faderButton.Get()) wire(b->onClick, engine::MakeDelegate(this, &V::OnClose));
  if (auto* b = _switchShopModeButton.Get()) wire(b->onClick, engine::MakeDelegate(this, &V::OnSwitchMode));
}

void Shop2DView::Initialize(std::shared_ptr<engine::Template> shop2DWarePrefab) {
  _shop2DWarePrefab = std::move(shop2DWarePrefab);
}

void Shop2DView::UpdateDiscountValues(std::int32_t currentDiscount, std::int32_t nextDiscount, bool isMaxLevel,
                                      std::int32_t currencySoftSpent, std::int32_t lastCurrencySoftRequirement,
                                      std::int32_t nextCurrencySoftRequirement) {
  if (auto* label = _currentDiscountPercent.Get()) label->SetText(std::to_string(currentDiscount) + PercentUnit);
  // Stored before the early return, since SetDiscountPanelVisible reads it later to decide about
  // the progress panel.
  _isMaxLevel = isMaxLevel;
  if (isMaxLevel) {
    engine::SetActive(_discountProgressPanel, false);
    return;
  }
  // Turns the panel on whatever SetDiscountPanelVisible did earlier, so a caller that wants it
  // hidden must hide it after this call.
  engine::SetActive(_discountProgressPanel, true);
  if (auto* label = _currencySoftSpent.Get())
    label->SetText(std::to_string(currencySoftSpent) + DelimeterUnit + std::to_string(nextCurrencySoftRequirement));
  if (auto* label = _nextDiscountPercent.Get()) label->SetText(std::to_string(nextDiscount) + PercentUnit);
  // A table whose next step needs no more than the last would divide by nothing.
  const std::int64_t span = static_cast<std::int64_t>(nextCurrencySoftRequirement) - lastCurrencySoftRequirement;
  // The share of the current step already spent: with 150 spent, a last requirement of 100 and a
  // next one of 300, it is 50 / 200 = 0.25. The value isn't clamped here, so an amount below the
  // last requirement gives a negative number.
  const float progress = span <= 0 ? 0.f
                                   : static_cast<float>(static_cast<std::int64_t>(currencySoftSpent) -
                                                        lastCurrencySoftRequirement) /
                                         static_cast<float>(span);
  if (auto* bar = _progressBar.Get()) bar->SetValue(progress);
}

// The top of the ladder has no progress to show, whoever asks for the panels afterwards.
void Shop2DView::SetDiscountPanelVisible(bool visible) {
  engine::SetActive(_discountInfoPanel, visible);
  engine::SetActive(_discountProgressPanel, visible && !_isMaxLevel);
}

void Shop2DView::SetShopModeLabel(const std::string& text) {
  if (auto* label = _shopModeLabel.Get()) label->SetText(text);
}

// Null when no grid layout is bound; the callers then have no cells to list, clear or build.
engine::Transform* Shop2DView::Grid() const {
  const engine::ui::GridLayout* grid = _showcase.Get();
  return grid ? &grid->GetNode().GetTransform() : nullptr;
}

// Children without a Shop2DWareView are skipped, so an index in this list can differ from the
// child's index in the grid. LeadingCells finds how far the two agree.
std::vector<Shop2DWareView*> Shop2DView::Cells() const {
  std::vector<Shop2DWareView*> cells;
  if (engine::Transform* grid = Grid())
    for (int i = 0; i < grid->GetChildCount(); ++i)
      if (auto* cell = grid->GetChild(i)->GetNode().GetComponent<Shop2DWareView>()) cells.push_back(cell);
  return cells;
}

void Shop2DView::ClearGrid() {
  engine::Transform* grid = Grid();
  if (!grid) return;
  // The handlers come off before the children are handed over for deletion, so a cell on its way
  // out can't start a transaction through this view.
  for (Shop2DWareView* cell : Cells())
    cell->WareTransactionStarted.Unsubscribe(engine::MakeDelegate(this, &Shop2DView::OnWareTransactionStarted));
  app::GameUtils::DeleteChildrenSoftly(*grid);
}

void Shop2DView::BuildGrid(const std::vector<std::shared_ptr<ShopWare>>& wares, const app::AtlasHolder* atlasHolder) {
  engine::Transform* grid = Grid();
  if (!grid) return;
  // The cells already there are refilled in order and only the difference is copied or removed: a sale
  // refreshes the window twice over the same stacks, and copying the cell template 200 times per refresh
  // is more than a phone's frame holds. A refilled cell shows what a fresh copy would.
  const std::vector<Shop2DWareView*> cells = Cells();
  // Only cells that sit unbroken at the front of the grid can be refilled in place. With children
  // cell, cell, other, cell and five wares, two cells are kept, the rest goes and three are added.
  // With no template nothing is kept.
  const std::size_t kept = _shop2DWarePrefab ? std::min(LeadingCells(*grid, cells), wares.size()) : 0;
  for (std::size_t i = kept; i < cells.size(); ++i)
    cells[i]->WareTransactionStarted.Unsubscribe(engine::MakeDelegate(this, &Shop2DView::OnWareTransactionStarted));
  app::GameUtils::DeleteChildrenSoftly(*grid, static_cast<int>(kept));
  // The kept cells still hold the subscription made when they were added. Subscribing them again
  // here could report one tap twice.
  for (std::size_t i = 0; i < kept; ++i) cells[i]->Initialize(wares[i], atlasHolder);
  if (_shop2DWarePrefab) {
    for (std::size_t i = kept; i < wares.size(); ++i) {
      engine::Node* node = ui::RootExtension::AddChild(&grid->GetNode(), *_shop2DWarePrefab);
      auto* cell = node ? node->GetComponent<Shop2DWareView>() : nullptr;
      if (!cell) continue;
      cell->Initialize(wares[i], atlasHolder);
      cell->WareTransactionStarted.Subscribe(engine::MakeDelegate(this, &Shop2DView::OnWareTransactionStarted));
    }
  }
  // A hidden window keeps its content height until BuildGrid runs while it is shown. The count
  // passed on is the number of wares, not of the grid's children.
  if (GetNode().ActiveInHierarchy()) StartRoutine(RebuildGridContent(static_cast<int>(wares.size())));
}

std::size_t Shop2DView::LeadingCells(engine::Transform& grid, const std::vector<Shop2DWareView*>& cells) {
  std::size_t count = 0;
  // Compares the transforms themselves and stops at the first child that isn't the cell expected
  // there. The cells were collected from these children, so the index stays within the grid.
  while (count < cells.size() && grid.GetChild(static_cast<int>(count)) == &cells[count]->GetNode().GetTransform())
    ++count;
  return count;
}

float Shop2DView::ContentHeight(int count, int constraintCount, float cellHeight, float spacing) {
  const int columns = std::max(constraintCount, 1);
  // The division is done in float so that a part-filled row counts as a whole one: 7 wares in 3
  // columns make 3 rows, and with cells 100 high and a spacing of 10 the height is 320.
  const float rows = static_cast<float>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
  // With no wares the rows are 0 and the sum is minus one spacing, which the lower bound turns
  // into 0.
  return std::max(cellHeight * rows + spacing * (rows - 1.f), 0.f);
}

engine::Coroutine Shop2DView::RebuildGridContent(int count) {
  co_await engine::EndOfFrame{};
  // The references are read after the wait, not before it, because the widgets may have gone by
  // the end of the frame.
  const engine::ui::GridLayout* grid = _showcase.Get();
  engine::ui::RectTransform* content = _contentRect.Get();
  if (!grid || !content) co_return;
  const float height = ContentHeight(count, grid->GetConstraintCount(), grid->GetCellSize().y, grid->GetSpacing().y);
  // Only the height changes; the width is written back as it was.
  content->SetSizeDelta(glm::vec2(content->GetSizeDelta().x, height));
}

}  // namespace shops
