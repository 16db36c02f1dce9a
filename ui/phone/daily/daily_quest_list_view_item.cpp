/*
 * Fills one quest row and sends its claim to the model. SetData stores the quest and writes the
 * title, progress and coins, then SetView picks the in-progress or done part by asking the model
 * whether the quest can be passed. A button press leads to PassDailyQuest, which asks again before
 * it claims.
 */
#include "ui/phone/daily/daily_quest_list_view_item.h"

#include <cstdint>
#include <string_view>

#include "engine/field_binder.h"
#include "engine/set_active.h"
#include "ui/localize.h"

namespace ui {
namespace {

constexpr std::string_view kKeyPrefix = "SCRIPTABLE";

std::int64_t QuantitySum(const std::vector<std::shared_ptr<progress::CollectibleParamForDailyQuests>>& entries) {
  std::int64_t sum = 0;
  // A null entry counts as zero, and an empty list sums to 0.
  for (const auto& entry : entries)
    if (entry) sum += entry->Quantity;
  return sum;
}

}  // namespace

void DailyQuestListViewItem::DeclareFields(engine::FieldSink& f) {
  f("_headerName", _headerName);
  f("_result", _result);
  f("_reward", _reward);
  f("_inProgressView", _inProgressView);
  f("_doneView", _doneView);
  f("_progress", _progress);
  f("_gainRewardButton", _gainRewardButton);
  f("_keyName", _keyName);
  core::di::SceneObject::DeclareFields(f);
}

void DailyQuestListViewItem::DeclareDependencies(core::di::DependencySink& d) {
  d("DailyQuestModel", DailyQuestModel);
  core::di::SceneObject::DeclareDependencies(d);
}

void DailyQuestListViewItem::OnCreate() {
  core::di::SceneObject::OnCreate();
  if (auto* button = _gainRewardButton.Get())
    button->onClick.Subscribe(engine::MakeDelegate(this, &DailyQuestListViewItem::PassDailyQuest));
}

void DailyQuestListViewItem::OnDestroy() {
  if (auto* button = _gainRewardButton.Get())
    button->onClick.Unsubscribe(engine::MakeDelegate(this, &DailyQuestListViewItem::PassDailyQuest));
}

std::string DailyQuestListViewItem::HeaderOf(const std::string& name) {
  std::string header;
  const std::string_view text(name);
  std::size_t start = 0;
  bool afterKeyPrefix = false;
  while (true) {
    // For "SCRIPTABLE_ASCRIPTABLE_B" the first match at 0 gives an empty piece, which is skipped;
    // the next at 12 gives "_A", and the rest is "_B". Each gets the prefix back before it is
    // localised, since the search cut it off.
    const std::size_t at = text.find(kKeyPrefix, start);
    const std::string_view piece = text.substr(start, at == std::string_view::npos ? at : at - start);
    if (!piece.empty()) {
      header += Localize(afterKeyPrefix ? std::string(kKeyPrefix) + std::string(piece) : std::string(piece));
      header += ' ';
    }
    if (at == std::string_view::npos) break;
    start = at + kKeyPrefix.size();
    afterKeyPrefix = true;
  }
  return header;
}

void DailyQuestListViewItem::SetData(std::shared_ptr<progress::DailyQuest> dailyQuest) {
  _DailyQuest = std::move(dailyQuest);
  // A newly set quest may be claimed again. A null quest stops here, leaving the row's earlier
  // texts as they were.
  _claimed = false;
  if (!_DailyQuest) return;
  const progress::DailyQuest& quest = *_DailyQuest;
  if (auto* header = _headerName.Get()) header->SetText(HeaderOf(quest.Name));
  // With 3 added of a target of 4 the bar is 0.75 and the text "3/4".
  const std::int64_t added = QuantitySum(quest.AddedItemsPool);
  const std::int64_t target = QuantitySum(quest.Targets);
  // A quest with nothing to reach shows an empty bar rather than dividing by zero.
  if (auto* bar = _progress.Get())
    bar->SetFillAmount(target == 0 ? 0.f : static_cast<float>(added) / static_cast<float>(target));
  if (auto* result = _result.Get()) result->SetText(std::to_string(added) + "/" + std::to_string(target));
  if (auto* reward = _reward.Get()) reward->SetText(std::to_string(quest.Soft));
  SetView(quest);
}

void DailyQuestListViewItem::SetView(const progress::DailyQuest& dailyQuest) {
  // Without a model the quest counts as not passable, so the row shows its in-progress part.
  const bool passable = DailyQuestModel && DailyQuestModel->DailyQuestCanBePassed(dailyQuest);
  engine::SetActive(_inProgressView, !passable);
  engine::SetActive(_doneView, passable);
}

void DailyQuestListViewItem::PassDailyQuest() {
  if (_claimed || !_DailyQuest || !DailyQuestModel || !DailyQuestModel->DailyQuestCanBePassed(*_DailyQuest)) return;
  // Set before the call, so a press that arrives while the model handles the claim is already
  // refused.
  _claimed = true;
  DailyQuestModel->PassDailyQuest(_DailyQuest);
}

}  // namespace ui
