#pragma once

#include <memory>
#include <vector>

#include "app/models/player_items_model.h"
#include "app/time/current_time_provider.h"
#include "app/time/timer_on_label.h"
#include "core/di/injectable.h"
#include "core/di/scene_object.h"
#include "domain/attic/i_attic_mediator.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/daily_quest_model.h"
#include "ui/phone/daily/daily_quest_date_time_item.h"
#include "ui/phone/daily/daily_quest_list_view_item.h"
#include "ui/phone/i_mobile_tab.h"

namespace ui {

// The phone's daily quests tab: a row per quest of the day, the soft chest's progress (or the countdown to
// the next refresh once it was opened), both chests with their open buttons, the hard chest's countdown and
// a calendar from yesterday on. Once injected it follows the daily quests, the inventory and the attic
// whether or not it is shown, but a hidden tab only notes that it is stale and refreshes when it is next
// enabled: the closed phone costs nothing per change. Showing it, and any refresh while it is shown,
// clears the daily new-data flag.
// A chest button pays once per change of the daily quests. The chest and button pairs need two entries
// each: a shorter pair is reported once and left alone.
class DailyQuestListView : public core::di::SceneObject, public core::di::IDependent, public IMobileTab {
 public:
  engine::Ref<engine::ui::Button> _backButton;
  // An inactive row inside the tab, copied once per quest.
  engine::Ref<DailyQuestListViewItem> _prefabItem;
  engine::Ref<engine::Node> _content;
  engine::Ref<engine::ui::Text> _chestProgressLabel;
  engine::Ref<engine::ui::Image> _chestProgressSprite;
  engine::Ref<engine::ui::Text> _unlockButtonLabel;
  engine::Ref<app::TimerOnLabel> _unlockButtonTimerLabel;
  std::vector<engine::Ref<DailyQuestDateTimeItem>> _dailyQuestDateTimeItems;
  // Index 0 the closed chest, index 1 the chest ready to open.
  std::vector<engine::Ref<engine::Node>> _softChests;
  std::vector<engine::Ref<engine::Node>> _hardChests;
  // Index 0 shown while the soft chest cannot be opened, index 1 when it can.
  std::vector<engine::Ref<engine::Node>> _softButtons;
  engine::Ref<engine::Node> _hardTimer;
  engine::Ref<engine::ui::Button> _softButtonOpened;
  engine::Ref<engine::ui::Button> _hardButtonOpened;

  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<progress::DailyQuestModel> DailyQuestModel;
  std::shared_ptr<app::IPlayerItemsModel> PlayerItemsModel;
  std::shared_ptr<attic::IAtticMediator> AtticMediator;

  void OnInjected() override;
  // The whole tab from the model: rows, soft chest progress, chests, calendar.
  void SetData();
  void SetCalendar();
  void GetChestReward();
  void GetHardReward();

  void Show() override;
  void Hide() override;
  engine::Event<IMobileTab*>& CloseTab() override { return _closeTab; }

  // The rows now shown, in the model's order.
  const std::vector<engine::Ref<DailyQuestListViewItem>>& Items() const { return _items; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  // SetData now when shown, else at the next enable.
  void Refresh();
  void Listen(bool subscribe);
  void WireButtons(bool subscribe);
  void OnBack() { _closeTab.Raise(this); }
  void OnDailyDataChange();
  void CheckFields();
  void ShowChestProgress(const app::DailyQuestRewardBox& box);
  void ShowChests();

  engine::Event<IMobileTab*> _closeTab;
  std::vector<engine::Ref<DailyQuestListViewItem>> _items;
  bool _initialized = false;
  bool _listening = false;
  bool _stale = false;
  // A chest paid since the last change of the daily quests; set around the model's own change it raises.
  bool _softPaid = false;
  bool _hardPaid = false;
  bool _paying = false;
};

}  // namespace ui
