/*
 * Wires the window's parts together and turns their events into the window's own, leaving the
 * choice of content to whoever listens. A tab's report sets the toggles and goes out as
 * BookmarkClicked; the listener answers by calling one of the show or hide methods. OnCreate joins
 * the toggles to their group and listens to the tabs and the close button, while Initialize adds
 * the grid and the GUI switch. OnDestroy undoes the subscriptions of both.
 */
#include "collecting/encyclopedia/encyclopedia_main_view.h"

#include <utility>

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/set_active.h"

namespace collecting {

void EncyclopediaMainView::DeclareFields(engine::FieldSink& f) {
  f("_closeButton", _closeButton);
  f("_bookmarkViews", _bookmarkViews);
  f("_bookmarkGroup", _bookmarkGroup);
  f("_collectablesTabView", _collectablesTabView);
  engine::Behaviour::DeclareFields(f);
}

void EncyclopediaMainView::OnCreate() {
  engine::Behaviour::OnCreate();
  // The toggles join the group before Listen runs, so a toggle change caused by joining would not
  // reach this window's handlers.
  if (auto* group = _bookmarkGroup.Get())
    for (const auto& tab : _bookmarkViews)
      if (auto* view = tab.Get())
        if (auto* toggle = view->_enableTabButton.Get()) toggle->SetGroup(group);
  Listen(true);
}

void EncyclopediaMainView::OnDestroy() {
  Listen(false);
  if (_guiControlsManager)
    _guiControlsManager->StateUpdated() -= engine::MakeDelegate(this, &EncyclopediaMainView::OnGuiStateUpdate);
  // The grid's event is subscribed only in Initialize, so it is removed only if that has run.
  if (_initialized)
    if (auto* grid = _collectablesTabView.Get())
      grid->CollectableClicked -= engine::MakeDelegate(this, &EncyclopediaMainView::OnCollectable);
}

// Subscribing and unsubscribing share this one list of events, which keeps the two in step: an
// event added here is also released in OnDestroy.
void EncyclopediaMainView::Listen(bool subscribe) {
  const engine::EventWiring wire(subscribe);
  using V = EncyclopediaMainView;
  if (auto* close = _closeButton.Get()) wire(close->onClick, engine::MakeDelegate(this, &V::OnClose));
  for (const auto& tab : _bookmarkViews)
    if (auto* view = tab.Get()) wire(view->BookmarkClicked, engine::MakeDelegate(this, &V::OnBookmarkClicked));
}

void EncyclopediaMainView::Initialize(std::shared_ptr<app::AtlasHolder> atlasHolder,
                                      std::shared_ptr<engine::Template> cardTemplate,
                                      std::shared_ptr<engine::Template> pictureTemplate,
                                      std::shared_ptr<ui::GuiControlsManager> guiControlsManager) {
  // A second call must do nothing, since it would add the same handlers again and each tap would
  // be reported twice.
  if (_initialized) return;
  _initialized = true;
  if (auto* grid = _collectablesTabView.Get()) {
    grid->Initialize(std::move(atlasHolder), std::move(cardTemplate), std::move(pictureTemplate));
    grid->CollectableClicked += engine::MakeDelegate(this, &EncyclopediaMainView::OnCollectable);
  }
  _guiControlsManager = std::move(guiControlsManager);
  if (!_guiControlsManager) return;
  _guiControlsManager->StateUpdated() += engine::MakeDelegate(this, &EncyclopediaMainView::OnGuiStateUpdate);
  // The subscription covers later changes only, so the present state of the switch is fed in by
  // hand to give the two tabs their starting visibility.
  OnGuiStateUpdate(ui::GuiControlID::AtticCustomization,
                   _guiControlsManager->GetGuiControlState(ui::GuiControlID::AtticCustomization));
}

std::vector<std::string> EncyclopediaMainView::MissingParts() const {
  std::vector<std::string> missing;
  if (!_closeButton.Get()) missing.emplace_back("_closeButton");
  if (!_bookmarkGroup.Get()) missing.emplace_back("_bookmarkGroup");
  // VasesTab is 3, so a list of three or fewer tabs is reported and four pass.
  if (_bookmarkViews.size() <= VasesTab) missing.emplace_back("_bookmarkViews (four tabs)");
  // The view is tested before its toggle, so an empty slot is reported without being dereferenced.
  // The slot's index is added to the name.
  for (std::size_t i = 0; i < _bookmarkViews.size(); ++i)
    if (!_bookmarkViews[i].Get() || !_bookmarkViews[i]->_enableTabButton.Get())
      missing.push_back("_bookmarkViews " + std::to_string(i));
  const EncyclopediaCollectablesTabView* grid = _collectablesTabView.Get();
  if (!grid) missing.emplace_back("_collectablesTabView");
  // The grid's own parts are checked only when the grid exists; a missing grid therefore gives one
  // entry, not four.
  if (grid && !grid->_grid.Get()) missing.emplace_back("_collectablesTabView/_grid");
  if (grid && !grid->_content.Get()) missing.emplace_back("_collectablesTabView/_content");
  if (grid && !grid->_parent.Get()) missing.emplace_back("_collectablesTabView/_parent");
  return missing;
}

void EncyclopediaMainView::OnGuiStateUpdate(ui::GuiControlID id, bool value) {
  if (id != ui::GuiControlID::AtticCustomization) return;
  // The tabs are found by their place in _bookmarkViews, not by their bookmark id, so the template
  // must list frames third and vases fourth. The size test covers a shorter list.
  for (std::size_t tab : {FramesTab, VasesTab})
    if (tab < _bookmarkViews.size()) engine::SetActive(_bookmarkViews[tab], value);
}

void EncyclopediaMainView::OnBookmarkClicked(EncyclopediaBookmarkID id) {
  // Passing false changes no toggle by itself; the group turns the others off when the matching
  // one goes on.
  for (const auto& tab : _bookmarkViews)
    if (auto* view = tab.Get()) view->SetBookmarkState(view->BookmarkID() == id);
  BookmarkClicked.Raise(id);
}

void EncyclopediaMainView::ResetBookmarksToDefault() {
  // Turning the familiars toggle on can report back through OnBookmarkClicked, so listeners may
  // already have rebuilt the grid when this returns.
  for (const auto& tab : _bookmarkViews)
    if (auto* view = tab.Get()) view->SetBookmarkState(view->BookmarkID() == EncyclopediaBookmarkID::Familiars);
}

void EncyclopediaMainView::ShowCollectablesTab(const std::vector<EncyclopediaCollectableItemData>& data,
                                               bool isPlant) {
  // The grid is activated before it is built because StartRebuild skips the height routine for a
  // grid that is not active in the hierarchy. ShowSprites keeps the same order.
  engine::SetActive(_collectablesTabView, true);
  if (auto* grid = _collectablesTabView.Get()) grid->BuildGrid(data, isPlant);
}

void EncyclopediaMainView::ShowSprites(const std::vector<std::string>& names) {
  engine::SetActive(_collectablesTabView, true);
  if (auto* grid = _collectablesTabView.Get()) grid->BuildGrid(names);
}

void EncyclopediaMainView::HideCollectablesTab() { engine::SetActive(_collectablesTabView, false); }

}  // namespace collecting
