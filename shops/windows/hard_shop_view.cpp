/*
 * Fills a scroll list with one cell per ware and passes taps outwards: a cell's event is raised
 * again as TransactionStarted, and the dimmer and the close button both end in CloseButtonClicked.
 * No list of cells is stored; they are looked up among the children of the scroll content whenever
 * they are needed. Initialize has to supply the cell template and the atlases before BuildGrid can
 * add anything.
 */
#include "shops/windows/hard_shop_view.h"

#include <string>
#include <utility>

#include "app/scenes/game_utils.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/ui/rect_transform.h"
#include "ui/root_extension.h"

namespace shops {

void HardShopView::DeclareFields(engine::FieldSink& f) {
  f("_faderButton", _faderButton);
  f("_showcase", _showcase);
  f("_closeButton", _closeButton);
  engine::Behaviour::DeclareFields(f);
}

void HardShopView::OnCreate() {
  engine::Behaviour::OnCreate();
  const std::pair<const char*, bool> fields[] = {
      {"_faderButton", _faderButton.Get() != nullptr},
      {"_showcase", _showcase.Get() != nullptr && _showcase->GetContent() != nullptr},
      {"_closeButton", _closeButton.Get() != nullptr},
  };
  // A missing part is only logged. The other methods test each reference before using it, so an
  // incomplete template still gives a window with the parts it has.
  for (const auto& [name, present] : fields)
    if (!present) engine::Log::Error("[HardShopView] The template " + GetNode().GetName() + " has no " + name, this);
  Listen(true);
}

void HardShopView::OnDestroy() { Listen(false); }

// Subscribing and unsubscribing share one routine, so OnDestroy undoes exactly the connections
// that OnCreate made.
void HardShopView::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  for (const auto* button : {&_faderButton, &_closeButton})
    if (auto* b = button->Get()) wire(b->onClick, engine::MakeDelegate(this, &HardShopView::OnClose));
}

void HardShopView::Initialize(std::shared_ptr<app::AtlasHolder> atlasHolder,
                              std::shared_ptr<engine::Template> hardShopWarePrefab) {
  _atlasHolder = std::move(atlasHolder);
  _hardShopWarePrefab = std::move(hardShopWarePrefab);
}

engine::Transform* HardShopView::Content() const {
  engine::ui::RectTransform* content = _showcase.Get() ? _showcase->GetContent() : nullptr;
  return content ? &content->GetNode().GetTransform() : nullptr;
}

std::vector<HardShopWareView*> HardShopView::Cells() const {
  std::vector<HardShopWareView*> cells;
  if (engine::Transform* content = Content())
    for (int i = 0; i < content->GetChildCount(); ++i)
      if (auto* cell = content->GetChild(i)->GetNode().GetComponent<HardShopWareView>()) cells.push_back(cell);
  return cells;
}

void HardShopView::ClearGrid() {
  engine::Transform* content = Content();
  if (!content) return;
  // The cells are disconnected before they are deleted, so a cell that lives on for a while cannot
  // start a transaction with a ware of the old list.
  for (HardShopWareView* cell : Cells())
    cell->WareTransactionStarted.Unsubscribe(engine::MakeDelegate(this, &HardShopView::OnWareTransactionStarted));
  app::GameUtils::DeleteChildrenSoftly(*content);
}

void HardShopView::BuildGrid(const std::vector<std::shared_ptr<ShopWare>>& wares) {
  // Clearing comes before the template check, so the old wares disappear even when no new cells
  // can be made.
  ClearGrid();
  engine::Transform* content = Content();
  if (!content) return;
  if (_hardShopWarePrefab) {
    for (const auto& ware : wares) {
      engine::Node* node = ui::RootExtension::AddChild(&content->GetNode(), *_hardShopWarePrefab);
      auto* cell = node ? node->GetComponent<HardShopWareView>() : nullptr;
      // A node without the cell component stays under the content unfilled; Cells skips it, and
      // the next ClearGrid removes it with the other children.
      if (!cell) continue;
      cell->Initialize(ware, _atlasHolder.get());
      cell->WareTransactionStarted.Subscribe(engine::MakeDelegate(this, &HardShopView::OnWareTransactionStarted));
    }
  }
  ResetPosition();
}

void HardShopView::ResetPosition() {
  // The normalized position runs from 0 at the bottom to 1 at the top.
  if (auto* scroll = _showcase.Get()) scroll->SetVerticalNormalized(1.f);
}

}  // namespace shops
