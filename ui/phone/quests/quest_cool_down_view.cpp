#include "ui/phone/quests/quest_cool_down_view.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/definitions/project_settings_db.h"
#include "app/scenes/time_to_string_converter.h"
#include "core/time_span.h"
#include "engine/field_binder.h"
#include "engine/set_active.h"

namespace ui {

using app::CurrencyType;

void QuestCoolDownView::DeclareFields(engine::FieldSink& f) {
  f("_priceUnlock", _priceUnlock);
  f("_timeLeft", _timeLeft);
  f("_unlockProgress", _unlockProgress);
  f("_skipCooldownButton", _skipCooldownButton);
  core::di::SceneObject::DeclareFields(f);
}

void QuestCoolDownView::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("QuestsModel", QuestsModel);
  d("AllertHelper", AllertHelper);
  d("CurrencyModel", CurrencyModel);
  core::di::SceneObject::DeclareDependencies(d);
}

void QuestCoolDownView::OnCreate() {
  core::di::SceneObject::OnCreate();
  if (auto* skip = _skipCooldownButton.Get()) {
    skip->onClick.Subscribe(engine::MakeDelegate(this, &QuestCoolDownView::SkipCoolDown));
    listening_ = true;
  }
}

void QuestCoolDownView::OnDestroy() {
  if (!listening_) return;
  if (auto* skip = _skipCooldownButton.Get())
    skip->onClick.Unsubscribe(engine::MakeDelegate(this, &QuestCoolDownView::SkipCoolDown));
  listening_ = false;
}

std::int32_t QuestCoolDownView::SecondsLeft(core::DateTime now, core::DateTime target) {
  const std::int64_t seconds = (target - now).Ticks() / core::TimeSpan::TicksPerSecond;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
}

void QuestCoolDownView::BuildCoolDown(std::shared_ptr<progress::IQuest> quest) {
  _quest = std::move(quest);
  const progress::CooldownParam* cooldown = _quest ? _quest->GetCooldownParam().get() : nullptr;
  _questStart = cooldown ? cooldown->TimeQuestStart : core::DateTime();
  const std::int32_t seconds = cooldown ? cooldown->SecondsToUnlock : 0;
  _targetTime = _questStart.AddSeconds(seconds);
  _endProgress = false;
  engine::SetActive(_skipCooldownButton, seconds > 0);
  // Shown right away, so the entry never shows the template's texts for a frame.
  Refresh();
}

void QuestCoolDownView::Update() {
  if (!_endProgress) Refresh();
}

void QuestCoolDownView::Refresh() {
  if (!CurrentTimeProvider) return;
  const core::DateTime now = CurrentTimeProvider->CurrentTimeUtc();
  if (_targetTime <= now) {
    _endProgress = true;
    if (auto* slider = _unlockProgress.Get()) slider->SetValue(1.f);
    if (auto* text = _timeLeft.Get()) text->SetText("");
    if (auto* text = _priceUnlock.Get()) text->SetText("");
    return;
  }
  // A wait of no length (or a negative one) still ahead of the clock has nothing to divide by: empty.
  const double whole = static_cast<double>((_targetTime - _questStart).Ticks());
  const double passed = static_cast<double>((now - _questStart).Ticks());
  const float fill = whole > 0.0 ? static_cast<float>(passed / whole) : 0.f;
  if (auto* slider = _unlockProgress.Get()) slider->SetValue(fill);
  const std::int32_t left = SecondsLeft(now, _targetTime);
  if (auto* text = _timeLeft.Get()) text->SetText(app::TimeToStringConverter::SecondsToString(left));
  if (auto* text = _priceUnlock.Get())
    text->SetText(std::to_string(app::ProjectSettingsDB::GetHardCountBySeconds(left)));
}

void QuestCoolDownView::SkipCoolDown() {
  if (!CurrentTimeProvider || !_quest) return;
  const core::DateTime now = CurrentTimeProvider->CurrentTimeUtc();
  if (_targetTime <= now) return;
  const std::int32_t price = app::ProjectSettingsDB::GetHardCountBySeconds(SecondsLeft(now, _targetTime));
  if (!CurrencyModel || !CurrencyModel->CheckIfHasEnoughCurrency(price, CurrencyType::Hard)) {
    if (AllertHelper) AllertHelper->ShowAllertToBank(CurrencyType::Hard);
    return;
  }
  if (AllertHelper) AllertHelper->ShowSkipCoolDown([order = Order()] { order.Pay(); });
}

void QuestCoolDownView::SpendHard() { Order().Pay(); }

QuestCoolDownView::SkipOrder QuestCoolDownView::Order() const {
  return SkipOrder{_quest ? _quest->GetId() : std::string(), _questStart, _targetTime, CurrentTimeProvider,
                   QuestsModel, AllertHelper, CurrencyModel};
}

void QuestCoolDownView::SkipOrder::Pay() const {
  if (!clock || !quests || !wallet) return;
  const core::DateTime now = clock->CurrentTimeUtc();
  if (target <= now) return;
  const std::shared_ptr<progress::IQuest> quest = quests->GetQuestById(questId);
  if (!quest) return;
  const std::int32_t price = app::ProjectSettingsDB::GetHardCountBySeconds(SecondsLeft(now, target));
  if (!wallet->CheckIfHasEnoughCurrency(price, CurrencyType::Hard)) {
    if (alerts) alerts->ShowAllertToBank(CurrencyType::Hard);
    return;
  }
  auto ended = quest->GetCooldownParam() ? std::make_shared<progress::CooldownParam>(*quest->GetCooldownParam())
                                         : std::make_shared<progress::CooldownParam>();
  if (!quest->GetCooldownParam()) ended->TimeQuestStart = start;
  ended->SecondsToUnlock = 0;
  quests->ChangeQuestCooldown(questId, std::move(ended));
  // Under a second left costs nothing, and spending nothing would be refused as an error.
  if (price > 0) wallet->SpendCurrency(price, CurrencyType::Hard);
}

}  // namespace ui
