/*
 * Charge grows along two paths that both end in the model's AddCharge: a repeating timer while the
 * game is in front, and UpdateCharge, which turns the time since OffGameTime into whole periods.
 * The saved ChargeToolsState links one run to the next through its timer flags, OffGameTime and
 * the soft battery count. Init has to start the timers before it catches up, because UpdateCharge
 * pays only variants whose timer runs. Purchases arrive by event and feed the battery stock and
 * the daily count.
 */
#include "collecting/charge_tools_time_manager.h"

#include <cmath>
#include <limits>

#include "app/state/game_state.h"
#include "collecting/charge_tools_model.h"
#include "core/number_text.h"
#include "core/truncate_to_int.h"
#include "engine/log.h"
#include "engine/reactive/frame_scheduler.h"

namespace collecting {
namespace {

using app::CurrencyType;

// Log lines write moments as ISO 8601 UTC, whatever the device's culture.
std::string Text(core::DateTime moment) { return core::DateTime(moment.Ticks(), core::DateTimeKind::Utc).ToIsoString(); }

// Subtracts whole-day numbers, so the time of day drops out: 1 January gives 1, and 1 February at
// any hour gives 32.
int DayOfYear(core::DateTime date) {
  const std::int64_t day = date.Ticks() / core::TimeSpan::TicksPerDay;
  const std::int64_t first = core::DateTime(date.Year(), 1, 1).Ticks() / core::TimeSpan::TicksPerDay;
  return static_cast<int>(day - first) + 1;
}

}  // namespace

ChargeToolsTimeManager::ChargeToolsTimeManager() {
  for (ToolType type : kChargeTools) _chargeTimer.insert_or_assign(type, ChargeToolsTimer{});
}

// The pointer is kept once found; while there is no game state the result is null and the next
// call looks again.
ChargeToolsState* ChargeToolsTimeManager::State() {
  if (!_state && SaveController)
    if (app::GameState* state = SaveController->GetGameState()) _state = &state->ChargeToolsState;
  return _state;
}

core::DateTime ChargeToolsTimeManager::Now() const {
  return CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DeviceClock::UtcNow();
}

void ChargeToolsTimeManager::OnStart() { Init(); }

void ChargeToolsTimeManager::Init() {
  if (_initialized) return;
  _initialized = true;
  if (TradeModel)
    TradeModel->ItemBought().Subscribe(engine::MakeDelegate(this, &ChargeToolsTimeManager::TradeModelOnItemBought));
  ChargeToolsState* state = State();
  if (state) {
    for (CurrencyType currency : kChargeCurrencies) {
      for (ToolType type : kChargeTools) {
        auto entry = state->ToolsState.find(type);
        if (entry == state->ToolsState.end() || !entry->second) continue;
        auto flag = entry->second->TimerInited.find(currency);
        if (flag != entry->second->TimerInited.end() && flag->second) StartTimer(type, currency);
      }
    }
  }
  UpdateCharge();
}

// The ticks capture this object, so they are cancelled before it goes. The saved TimerInited flags
// stay set, which lets the next Init start the timers again.
void ChargeToolsTimeManager::OnDestroy() {
  CancelAll();
  if (_initialized && TradeModel)
    TradeModel->ItemBought().Unsubscribe(engine::MakeDelegate(this, &ChargeToolsTimeManager::TradeModelOnItemBought));
  core::di::SceneObject::OnDestroy();
}

void ChargeToolsTimeManager::CancelAll() {
  for (auto& [type, timers] : _chargeTimer)
    for (auto& [currency, timer] : timers.ChargeTimer) {
      if (timer) timer->Dispose();
      timer.reset();
    }
}

// Null means the variant has no slot at all; a pointer to an empty optional means a slot with no
// timer running.
std::optional<engine::Subscription>* ChargeToolsTimeManager::TimerOf(ToolType type, CurrencyType currency) {
  auto timers = _chargeTimer.find(type);
  if (timers == _chargeTimer.end()) return nullptr;
  auto timer = timers->second.ChargeTimer.find(currency);
  return timer == timers->second.ChargeTimer.end() ? nullptr : &timer->second;
}

void ChargeToolsTimeManager::StartTimer(ToolType type, CurrencyType currency) {
  std::optional<engine::Subscription>* timer = TimerOf(type, currency);
  if (!timer) return;
  // The old timer stops before the tool is checked, so a variant without a usable tool ends with
  // no timer rather than with ticks for the former tool.
  if (*timer) (*timer)->Dispose();
  timer->reset();
  const ChargeDbItem* tool = ChargeToolsModel ? ChargeToolsModel->GetCurrentTool(type, currency) : nullptr;
  // The database refused its period at load; the catch-up pays it nothing either.
  if (!tool || !tool->HasPeriod()) return;
  *timer = engine::Observables::ForegroundInterval(static_cast<float>(tool->TimeSpan))
               ->Subscribe([this, tool](const std::int64_t&) {
                 // The tick keeps the definition found when the timer started, so StartTimer must
                 // run again after the owned tool changes. AddCharge caps the sum at MaxCharge.
                 if (ChargeToolsModel) ChargeToolsModel->AddCharge(tool, tool->ChargeTimeDelta);
               });
  // This flag is what makes Init restart the variant in a later run.
  if (ChargeToolsState* state = State()) {
    auto entry = state->ToolsState.find(type);
    if (entry != state->ToolsState.end() && entry->second) entry->second->TimerInited.insert_or_assign(currency, true);
  }
}

bool ChargeToolsTimeManager::IsInited(ToolType toolType, CurrencyType currency) const {
  auto timers = _chargeTimer.find(toolType);
  if (timers == _chargeTimer.end()) return false;
  auto timer = timers->second.ChargeTimer.find(currency);
  return timer != timers->second.ChargeTimer.end() && timer->second && !timer->second->IsDisposed();
}

void ChargeToolsTimeManager::UpdateCharge() {
  ChargeToolsState* state = State();
  if (!state) return;
  const core::TimeSpan delta = Now() - state->OffGameTime;
  engine::Log::Warning("[ToolsTime] CurrentTime " + Text(Now()) + " | OffTime " + Text(state->OffGameTime) +
                       " | delta " + delta.ToString());
  for (CurrencyType currency : kChargeCurrencies) {
    for (ToolType type : kChargeTools) {
      if (!IsInited(type, currency) || !ChargeToolsModel) continue;
      const ChargeDbItem* tool = ChargeToolsModel->GetCurrentTool(type, currency);
      ChargeToolsModel->AddCharge(tool, GetApplyValue(tool, delta));
    }
  }
}

// With a period of 60 s and a ChargeTimeDelta of 2, 150 s away gives floor(2.5) = 2 steps and a
// result of 4; the unfinished half period is not paid. Rounding goes downward, so a clock set back
// by 30 s gives -1 step and takes 2 off.
std::int32_t ChargeToolsTimeManager::GetApplyValue(const ChargeDbItem* tool, core::TimeSpan delta) const {
  if (!tool) return 0;
  const double spanTotal = tool->ActualTimeSpan().TotalSeconds();
  const double steps = tool->HasPeriod() ? std::floor(delta.TotalSeconds() / spanTotal) : 0.0;
  const std::int32_t result = core::TruncateToInt(steps * tool->ChargeTimeDelta);
  engine::Log::Warning("[ToolsTime] Tool " + core::EnumToString(tool->ToolType) + " " +
                       core::EnumToString(tool->CurrencyType) + " | delta " + delta.ToString() + " | spanTotal " +
                       core::FormatNumber(spanTotal) + " | deltaVal " + core::FormatNumber(steps) + " | chargeTime " +
                       std::to_string(tool->ChargeTimeDelta) + " | applyVal " + std::to_string(result));
  return result;
}

void ChargeToolsTimeManager::SaveTime() {
  ChargeToolsState* state = State();
  engine::Log::Warning("[ToolsTime] OffTime is " + Text(Now()));
  if (state) state->OffGameTime = Now();
}

void ChargeToolsTimeManager::OnApplicationPause(bool paused) {
  if (!paused) {
    UpdateCharge();
    return;
  }
  // The stored time goes into this save; saved before it, a kill in the background would pay the whole
  // foreground session again at the next start.
  SaveTime();
  // IsLoaded holds the write back until the controller has a loaded save.
  if (SaveController && SaveController->IsLoaded()) SaveController->SaveGame();
}

void ChargeToolsTimeManager::OnApplicationQuit() {
  SaveTime();
  if (SaveController) SaveController->SaveGame();
}

void ChargeToolsTimeManager::TradeModelOnItemBought(std::string id, std::int32_t quantity,
                                                    std::int32_t /*totalPrice*/, CurrencyType currencyType) {
  if (!ChargeToolsModel || !ChargeToolsModel->IsChargeable<Battery>(id)) return;
  ChargeToolsModel->AddBattery(id, quantity);
  if (currencyType != CurrencyType::Soft) return;
  ChargeToolsState* state = State();
  if (!state) return;
  auto& bought = state->BatteriesBoughtWithSoft;
  const core::DateTime now = Now();
  // The stored date is that of the day's first soft purchase and moves only when a later day
  // begins: 3 bought today and 2 tomorrow leave tomorrow's date with a count of 2.
  if (IsCurrentDayIsNext(bought.Key, now)) {
    bought = {now, quantity};
  } else {
    bought.Value += quantity;
  }
}

// A count from a past day is read as 0 but not reset here. With 3 bought today, asking for 2 more
// gives 4 - 3 - 2 = -1.
std::int32_t ChargeToolsTimeManager::GetAvailableSoftBatteriesCount(std::int32_t quantity) {
  ChargeToolsState* state = State();
  if (!state) return MaxBatteryCountADay - quantity;
  const auto& bought = state->BatteriesBoughtWithSoft;
  const std::int32_t left =
      IsCurrentDayIsNext(bought.Key, Now()) ? MaxBatteryCountADay : MaxBatteryCountADay - bought.Value;
  return left - quantity;
}

// Years are compared before days, since 31 December to 1 January goes from day 365 to day 1. An
// earlier date gives false, so a clock set back does not renew the allowance.
bool ChargeToolsTimeManager::IsCurrentDayIsNext(core::DateTime oldDate, core::DateTime currentDate) {
  if (currentDate.Year() < oldDate.Year()) return false;
  return currentDate.Year() != oldDate.Year() || DayOfYear(oldDate) < DayOfYear(currentDate);
}

void ChargeToolsTimeManager::DeclareDependencies(core::di::DependencySink& d) {
  d("CurrentTimeProvider", CurrentTimeProvider);
  d("SaveController", SaveController);
  d("ChargeToolsModel", ChargeToolsModel);
  d("TradeModel", TradeModel);
  core::di::SceneObject::DeclareDependencies(d);
}

}  // namespace collecting
