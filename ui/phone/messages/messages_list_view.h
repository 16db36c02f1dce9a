#pragma once

#include <memory>
#include <vector>

#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "progress/messages_model.h"
#include "ui/phone/i_mobile_tab.h"
#include "ui/phone/messages/messages_list_view_item.h"

namespace ui {

// The phone's messages tab: one row per message of the model, in the model's order, the first row named
// after the count and the last "1". The rows follow every change of the model from injection on, shown or
// not; while the tab is shown every message is read at once.
class MessagesListView : public core::di::SceneObject, public core::di::IDependent, public IMobileTab {
 public:
  // An inactive row inside the tab, copied once per message.
  engine::Ref<MessagesListViewItem> _prefabItem;
  engine::Ref<engine::Node> _table;
  engine::Ref<engine::ui::Button> _backButton;
  std::shared_ptr<progress::MessagesModel> MessagesModel;

  // Follows the model, then lists it.
  void OnInjected() override;
  // The rows made anew; while the tab is active the model's new-data flag is cleared first.
  void SetData();
  // On, then every message read.
  void Show() override;
  void Hide() override;
  engine::Event<IMobileTab*>& CloseTab() override { return _closeTab; }

  // The rows now listed, first to last.
  const std::vector<engine::Ref<MessagesListViewItem>>& Items() const { return _items; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnBack() { _closeTab.Raise(this); }
  void DestroyRows();

  engine::Event<IMobileTab*> _closeTab;
  std::vector<engine::Ref<MessagesListViewItem>> _items;
  bool _listening = false;
};

}  // namespace ui
