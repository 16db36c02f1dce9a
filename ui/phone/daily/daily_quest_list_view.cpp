/*
 * Fills the phone's daily quests tab from the model and passes chest presses back to it. OnCreate
 * checks the fields and wires the buttons before the base call injects; OnInjected then starts
 * listening and asks for the first fill. From there the change events end in Refresh, which runs
 * SetData at once when the tab is active in the hierarchy and otherwise leaves _stale for
 * OnEnable. SetData rebuilds the rows, then updates the progress, the chests and the calendar.
 */
#include "ui/phone/daily/daily_quest_list_view.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace ui {
namespace {

constexpr const char* kTabName = "[DailyQuestListView] ";

// Entry 0 on when `second` is false, entry 1 when it is true; a pair shorter than two was reported when the
// tab was made and is left alone.
void ShowOneOfPair(const std::vector<engine::Ref<engine::Node>>& pair, bool second) {
  if (pair.size() < 2) return;
  engine::SetActive(pair[0], !second);
  engine::SetActive(pair[1], second);
}

}  // namespace

void DailyQuestListView::DeclareFields(engine::FieldSink& f) {
  f("_backButton", _backButton);
  f("_prefabItem", _prefabItem);
  f("_content", _content);
  f("_chestProgressLabel", _chestProgressLabel);
  f("_chestProgressSprite", _chestProgressSprite);
  f("_unlockButtonLabel", _unlockButtonLabel);
  f("_unlockButtonTimerLabel", _unlockButtonTimerLabel);
  f("_dailyQuestDateTimeItems", _dailyQuestDateTimeItems);
  f("_softChests", _softChests);
  f("_hardChests", _hardChests);
  f("_softButtons", _softButtons);
  f("_hardTimer", _hardTimer);
  f("_softButtonOpened", _softButtonOpened);
  f("_hardButtonOpened", _hardButtonOpened);
  core::di::SceneObject::DeclareFields(f);
}

void DailyQuestListView::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("DailyQuestModel", DailyQuestModel);
  d("PlayerItemsModel", PlayerItemsModel);
  d("AtticMediator", AtticMediator);
  core::di::SceneObject::DeclareDependencies(d);
}

// Only logs, and the tab is still built. If _softChests holds one entry, the message says that it
// needs 2 and has 1, and ShowOneOfPair later skips that pair.
void DailyQuestListView::CheckFields() {
  const std::pair<const char*, bool> fields[] = {
      {"_backButton", _backButton.Get() != nullptr},
      {"_prefabItem", _prefabItem.Get() != nullptr},
      {"_content", _content.Get() != nullptr},
      {"_chestProgressLabel", _chestProgressLabel.Get() != nullptr},
      {"_chestProgressSprite", _chestProgressSprite.Get() != nullptr},
      {"_unlockButtonLabel", _unlockButtonLabel.Get() != nullptr},
      {"_unlockButtonTimerLabel", _unlockButtonTimerLabel.Get() != nullptr},
      {"_hardTimer", _hardTimer.Get() != nullptr},
      {"_softButtonOpened", _softButtonOpened.Get() != nullptr},
      {"_hardButtonOpened", _hardButtonOpened.Get() != nullptr},
  };
  for (const auto& [name, present] : fields)
    if (!present) engine::Log::Error(std::string(kTabName) + "The tab has no " + name, this);
  const std::pair<const char*, const std::vector<engine::Ref<engine::Node>>*> pairs[] = {
      {"_softChests", &_softChests}, {"_hardChests", &_hardChests}, {"_softButtons", &_softButtons}};
  for (const auto& [name, pair] : pairs)
    if (pair->size() < 2)
      engine::Log::Error(std::string(kTabName) + name + " needs 2 entries, has " + std::to_string(pair->size()) +
                             ": those parts are not shown",
                         this);
}

void DailyQuestListView::OnCreate() {
  CheckFields();
  WireButtons(true);
  // The build-up injects, and OnInjected fills the tab.
  core::di::SceneObject::OnCreate();
}

void DailyQuestListView::OnDestroy() {
  Listen(false);
  WireButtons(false);
}

void DailyQuestListView::WireButtons(bool subscribe) {
  // One list serves both directions: true subscribes and false unsubscribes, so a button added
  // here is also released in OnDestroy.
  const engine::EventWiring wire(subscribe);
  using Button = engine::ui::Button;
  using V = DailyQuestListView;
  wire(_backButton, &Button::onClick, engine::MakeDelegate(this, &V::OnBack));
  wire(_softButtonOpened, &Button::onClick, engine::MakeDelegate(this, &V::GetChestReward));
  wire(_hardButtonOpened, &Button::onClick, engine::MakeDelegate(this, &V::GetHardReward));
}

void DailyQuestListView::Listen(bool subscribe) {
  // A repeated call with the same value does nothing, so handlers are not added twice, and a tab
  // destroyed before injection has nothing to undo.
  if (_listening == subscribe) return;
  _listening = subscribe;
  const engine::EventWiring wire(subscribe);
  // Only the daily quests' change goes through OnDailyDataChange, which can open the chest buttons
  // again. Inventory and attic changes go straight to Refresh and leave _softPaid and _hardPaid as
  // they are.
  if (DailyQuestModel) wire(DailyQuestModel->OnDataChange, engine::MakeDelegate(this, &DailyQuestListView::OnDailyDataChange));
  if (PlayerItemsModel)
    wire(PlayerItemsModel->Inventory().OnCollectionChanged(), engine::MakeDelegate(this, &DailyQuestListView::Refresh));
  if (AtticMediator) wire(AtticMediator->OnAtticDataChanged(), engine::MakeDelegate(this, &DailyQuestListView::Refresh));
}

void DailyQuestListView::OnInjected() {
  // Until this is set, Show does no more than activate the node.
  _initialized = true;
  Listen(true);
  Refresh();
}

void DailyQuestListView::OnEnable() {
  // Only Refresh sets _stale, and it first runs from OnInjected, so an enable before injection
  // fills nothing.
  if (_stale) SetData();
}

void DailyQuestListView::Refresh() {
  if (GetNode().ActiveInHierarchy())
    SetData();
  else
    _stale = true;
}

void DailyQuestListView::OnDailyDataChange() {
  // The change a chest's own payment raises does not open that chest's button again.
  if (!_paying) _softPaid = _hardPaid = false;
  Refresh();
}

void DailyQuestListView::Show() {
  GetNode().SetActive(true);
  if (!_initialized || !DailyQuestModel) return;
  // The calendar depends on the current time as well as on the model, so it is set at each showing
  // even when no change has made the tab stale.
  SetCalendar();
  DailyQuestModel->HasNewData(false);
}

void DailyQuestListView::Hide() { GetNode().SetActive(false); }

void DailyQuestListView::SetData() {
  if (!DailyQuestModel) return;
  // Cleared only once a model is known to exist: without one a stale tab stays stale, and the next
  // enable tries again.
  _stale = false;
  progress::DailyQuestModel& model = *DailyQuestModel;
  if (GetNode().ActiveInHierarchy()) model.HasNewData(false);

  // Rows go at the end of the frame: this may run inside a row's own button handler.
  for (const auto& item : _items)
    if (DailyQuestListViewItem* row = item.Get()) {
      // Detached at once because the destruction comes later; otherwise the old rows would stay
      // under the content beside the new ones until the end of the frame.
      row->GetTransform().SetParent(nullptr);
      engine::Destroy(&row->GetNode());
    }
  _items.clear();
  DailyQuestListViewItem* prefab = _prefabItem.Get();
  engine::Node* content = _content.Get();
  if (prefab && content) {
    for (const auto& quest : model.GetDailyQuests()) {
      engine::Node* node = engine::Instantiate(prefab->GetNode(), content);
      auto* row = node ? node->GetComponent<DailyQuestListViewItem>() : nullptr;
      if (!row) continue;
      // The copy starts inactive like its template, so it has to be switched on here.
      node->SetActive(true);
      _items.push_back(engine::Ref<DailyQuestListViewItem>::FromThis(row));
      row->SetData(quest);
    }
  }

  ShowChestProgress(model.RewardBoxData());
  ShowChests();
  SetCalendar();
}

// Uses DailyQuestModel without a test, as ShowChests does: both are called only from SetData,
// which has tested it.
void DailyQuestListView::ShowChestProgress(const app::DailyQuestRewardBox& box) {
  // The nonzero need also guards the division below. With 2 of 5 quests completed the bar is 0.4
  // and the label "2/5"; when not filling, the bar is 0, the label is empty and the countdown
  // takes the unlock label's place.
  const bool filling =
      box.SoftState == app::DailyQuestRewardSoftBoxState::InProgress && box.NeedCompletedQuestsToOpen != 0;
  if (auto* bar = _chestProgressSprite.Get())
    bar->SetFillAmount(filling ? static_cast<float>(box.CompletedQuests) /
                                     static_cast<float>(box.NeedCompletedQuestsToOpen)
                               : 0.f);
  if (auto* label = _chestProgressLabel.Get())
    label->SetText(filling ? std::to_string(box.CompletedQuests) + "/" + std::to_string(box.NeedCompletedQuestsToOpen)
                           : std::string());
  engine::SetActive(_unlockButtonLabel, filling);
  engine::SetActive(_unlockButtonTimerLabel, !filling);
  if (!filling)
    if (auto* timer = _unlockButtonTimerLabel.Get()) timer->Time = DailyQuestModel->UpdateTime();
}

void DailyQuestListView::ShowChests() {
  progress::DailyQuestModel& model = *DailyQuestModel;
  const bool soft = model.CanGetReward();
  ShowOneOfPair(_softChests, soft);
  ShowOneOfPair(_softButtons, soft);
  const bool hard = model.CanGetHardReward();
  ShowOneOfPair(_hardChests, hard);
  // The hard chest shows either its countdown or its open button, never both, as the two get
  // opposite values.
  engine::SetActive(_hardTimer, !hard);
  // Also while the tab is hidden: Show does not refresh, so a countdown set only when visible would still
  // count to the refresh before the last one.
  if (engine::Node* timerRoot = _hardTimer.Get(); timerRoot && !hard)
    if (auto* timer = timerRoot->GetComponentInChildren<app::TimerOnLabel>(true)) timer->Time = model.UpdateTime();
  engine::SetActive(_hardButtonOpened, hard);
}

void DailyQuestListView::SetCalendar() {
  if (!DailyQuestModel || !CurrentTimeProvider) return;
  const std::vector<bool> history = DailyQuestModel->RewardBoxData().CompletedHistory;
  // Converted to local time before the day is taken, so the cells follow the player's date, not
  // the UTC one. On 10 March cell 0 shows 9.3, cell 1 shows 10.3 and cell 2 shows 11.3.
  const core::DateTime start = CurrentTimeProvider->CurrentTimeUtc().ToLocalTime().AddDays(-1);
  for (std::size_t i = 0; i < _dailyQuestDateTimeItems.size(); ++i) {
    DailyQuestDateTimeItem* cell = _dailyQuestDateTimeItems[i].Get();
    if (!cell) continue;
    // The history is matched to the cells by index and may be shorter than they are: with 2
    // entries, cells from index 2 on count as not done and show their dates.
    const bool done = i < history.size() && history[i];
    cell->SetData(start.AddDays(static_cast<std::int64_t>(i)), done);
  }
}

void DailyQuestListView::GetChestReward() {
  if (_softPaid || !DailyQuestModel || !DailyQuestModel->CanGetReward()) return;
  // Both flags are set before the call because the model may raise its change inside it.
  // OnDailyDataChange then sees _paying, keeps _softPaid and still refreshes the tab.
  _softPaid = true;
  _paying = true;
  DailyQuestModel->GetReward();
  _paying = false;
}

void DailyQuestListView::GetHardReward() {
  // Works as GetChestReward does but with its own paid flag, so paying one chest does not block
  // the other. A later change of the daily quests from elsewhere clears both flags.
  if (_hardPaid || !DailyQuestModel || !DailyQuestModel->CanGetHardReward()) return;
  _hardPaid = true;
  _paying = true;
  DailyQuestModel->GetHardReward();
  _paying = false;
}

}  // namespace ui
