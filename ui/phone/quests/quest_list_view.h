#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/scenes/prefabs_provider.h"
#include "collecting/i_collectable_info_mediator.h"
#include "core/di/container.h"
#include "core/di/scene_object.h"
#include "domain/progress/quest.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "progress/quests_model.h"
#include "ui/hud/neighbour.h"
#include "ui/phone/i_mobile_tab.h"

namespace ui {

class QuestView;

// The phone's quest log tab: one entry per quest not passed, the tracked quest first, rebuilt on every
// change of the log or of the tracked quest. It follows the log while hidden too, but a hidden tab only
// notes that its entries are stale and rebuilds them when it is next enabled: the closed phone costs
// nothing per change. Opening the tab marks every quest read.
class QuestListView : public core::di::SceneObject, public core::di::IDependent, public IMobileTab {
 public:
  // Holds the entries.
  engine::Ref<engine::Transform> _content;
  engine::Ref<engine::ui::Button> _backButton;

  std::shared_ptr<progress::QuestsModel> QuestsModel;
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<core::di::Container> Container;

  // Takes the log's query, follows the model and builds the entries.
  void OnInjected() override;
  // The entries anew from the log: the old ones dropped, then one QuestItem copy per quest not passed,
  // stable-sorted by the mark (tracked first, the rest in the log's order).
  void BuildView();
  // Drops every entry (deactivated, detached, destroyed at the end of the frame).
  void ClearView();
  void MarkedQuestChanged(std::shared_ptr<progress::IQuest> quest);
  // Tracks that quest unless it is tracked already.
  void OnQuestMarkClicked(std::shared_ptr<progress::IQuest> quest);
  void OnCollectItemClick(std::string itemName);

  void Show() override;
  void Hide() override;
  engine::Event<IMobileTab*>& CloseTab() override { return closeTab_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void OnBack() { closeTab_.Raise(this); }
  void ListenToEntry(QuestView& entry, bool subscribe);
  void OnQuestModelChanged() { Refresh(); }
  // BuildView now when shown, else at the next enable.
  void Refresh();

  engine::Event<IMobileTab*> closeTab_;
  std::optional<progress::QuestsModel::UnPassedQuests> _questList;
  Neighbour<collecting::ICollectableInfoMediator> collectableInfo_{
      "CollectableInfoMediator", "a tap on a quest's requirement does nothing", "Phone"};
  std::set<std::string> oversizeReported_;
  bool templateReported_ = false;
  bool stale_ = false;
  bool listeningToModel_ = false;
  bool listeningToBack_ = false;
};

}  // namespace ui
