/*
 * Keeps the phone's message rows in step with the model. OnInjected subscribes SetData to the
 * model's change event and calls it once; each later change throws the rows away and copies the
 * template row again for every message. The back button works the other way: its click raises the
 * tab's close event, and the listener decides to hide the tab. Both subscriptions are undone in
 * OnDestroy.
 */
#include "ui/phone/messages/messages_list_view.h"

#include <string>
#include <utility>

#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace ui {

void MessagesListView::DeclareFields(engine::FieldSink& f) {
  f("_prefabItem", _prefabItem);
  f("_table", _table);
  f("_backButton", _backButton);
  core::di::SceneObject::DeclareFields(f);
}

void MessagesListView::DeclareDependencies(core::di::DependencySink& d) {
  d("MessagesModel", MessagesModel);
  core::di::SceneObject::DeclareDependencies(d);
}

void MessagesListView::OnCreate() {
  core::di::SceneObject::OnCreate();
  const std::pair<const char*, bool> fields[] = {
      {"_prefabItem", _prefabItem.Get() != nullptr},
      {"_table", _table.Get() != nullptr},
      {"_backButton", _backButton.Get() != nullptr},
  };
  for (const auto& [name, present] : fields)
    if (!present) engine::Log::Error(std::string("[MessagesListView] The tab has no ") + name, this);
  if (auto* back = _backButton.Get()) back->onClick.Subscribe(engine::MakeDelegate(this, &MessagesListView::OnBack));
}

void MessagesListView::OnDestroy() {
  if (auto* back = _backButton.Get()) back->onClick.Unsubscribe(engine::MakeDelegate(this, &MessagesListView::OnBack));
  // The model is shared and can outlive the tab, so a delegate bound to this must not stay in its
  // event.
  if (_listening && MessagesModel)
    MessagesModel->OnModelChange.Unsubscribe(engine::MakeDelegate(this, &MessagesListView::SetData));
  _listening = false;
}

void MessagesListView::OnInjected() {
  // _listening keeps a second injection from subscribing again, which would rebuild the list twice
  // for one change.
  if (MessagesModel && !_listening) {
    MessagesModel->OnModelChange.Subscribe(engine::MakeDelegate(this, &MessagesListView::SetData));
    _listening = true;
  }
  SetData();
}

void MessagesListView::Show() {
  GetNode().SetActive(true);
  if (MessagesModel) MessagesModel->HasNewData(false);
}

void MessagesListView::Hide() { GetNode().SetActive(false); }

void MessagesListView::DestroyRows() {
  // Detached at once, so the table shows only the new rows; gone at the end of the frame, which keeps a
  // rebuild raised from inside a press safe.
  for (const auto& item : _items) {
    if (auto* row = item.Get()) {
      row->GetNode().GetTransform().SetParent(nullptr);
      engine::Destroy(&row->GetNode());
    }
  }
  _items.clear();
}

void MessagesListView::SetData() {
  if (!MessagesModel) return;
  if (GetNode().ActiveInHierarchy()) MessagesModel->HasNewData(false);
  DestroyRows();
  MessagesListViewItem* prefab = _prefabItem.Get();
  engine::Node* table = _table.Get();
  if (!prefab || !table) return;
  const auto messages = MessagesModel->Messages();
  const std::size_t n = messages.size();
  // With three messages the rows are named "3", "2" and "1": n - i starts at the count and ends at
  // 1.
  for (std::size_t i = 0; i < n; ++i) {
    engine::Node* node = engine::Instantiate(prefab->GetNode(), table);
    auto* row = node ? node->GetComponent<MessagesListViewItem>() : nullptr;
    if (!row) return;
    node->SetActive(true);
    // A null message still gets its row, which keeps the template's text.
    if (messages[i]) row->SetData(*messages[i]);
    _items.push_back(engine::Ref<MessagesListViewItem>::FromThis(row));
    node->SetName(std::to_string(n - i));
  }
}

}  // namespace ui
