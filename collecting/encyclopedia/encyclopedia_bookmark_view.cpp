/*
 * Turns a tab's toggle into a BookmarkClicked event carrying the bookmark's id. The handler is
 * attached in OnCreate and detached in OnDestroy.
 */
#include "collecting/encyclopedia/encyclopedia_bookmark_view.h"

#include "engine/field_binder.h"

namespace collecting {

void EncyclopediaBookmarkView::DeclareFields(engine::FieldSink& f) {
  f("_bookmarkID", _bookmarkID);
  f("_enableTabButton", _enableTabButton);
  engine::Behaviour::DeclareFields(f);
}

void EncyclopediaBookmarkView::OnCreate() {
  engine::Behaviour::OnCreate();
  if (auto* toggle = _enableTabButton.Get())
    toggle->onValueChanged += engine::MakeDelegate(this, &EncyclopediaBookmarkView::OnToggle);
}

void EncyclopediaBookmarkView::OnDestroy() {
  if (auto* toggle = _enableTabButton.Get())
    toggle->onValueChanged -= engine::MakeDelegate(this, &EncyclopediaBookmarkView::OnToggle);
}

void EncyclopediaBookmarkView::SetBookmarkState(bool state) {
  // This can switch the tab on but not off; false leaves the toggle as it is.
  if (!state) return;
  if (auto* toggle = _enableTabButton.Get()) toggle->SetIsOn(true);
}

void EncyclopediaBookmarkView::OnToggle(bool isOn) {
  // Switching off raises nothing, so moving from one tab to another is reported just by the tab
  // that turns on.
  if (isOn) BookmarkClicked.Raise(_bookmarkID);
}

}  // namespace collecting
