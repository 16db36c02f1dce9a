/*
 * Keeps the held consumables in the game state in step with purchases, the season and the clock. A
 * purchase stores currency and expiry and arms a timer, while a season reply or a resume runs
 * SynchronizeData, which either clears everything or re-arms the timers. An expiry ends in
 * RemoveConsumable, which erases the kind and raises the change event. The timers live in a map
 * beside the held kinds, so code that removes or replaces a kind must also end its timer.
 */
#include "progress/season_consumables_model.h"

#include <vector>

#include "core/enum_info.h"
#include "engine/log.h"
#include "engine/reactive/frame_scheduler.h"
#include "toolkit/debug/debug_log_extensions.h"

namespace progress {
namespace {

// A due time beyond this is no real expiry (the largest date-time of an unknown season): not armed.
constexpr double kSeasonConsumableLongestDueDays = 3650.0;

}  // namespace

// The collaborators are not touched here: at the container's end they may be gone already (see OnDispose).
SeasonConsumablesModel::~SeasonConsumablesModel() { KillAllTimers(); }

void SeasonConsumablesModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("SeasonConsumablesDb", SeasonConsumablesDb);
  d("TradeModel", TradeModel);
  d("SeasonsManager", SeasonsManager);
  d("TimeProvider", TimeProvider);
  core::di::Injectable::DeclareDependencies(d);
}

void SeasonConsumablesModel::OnInjected() {
  // Injection may run again, so the old handlers come off first; otherwise one purchase could be
  // handled twice.
  Unsubscribe();
  if (TradeModel) {
    TradeModel->ItemBought() += engine::MakeDelegate(this, &SeasonConsumablesModel::OnItemBought);
    // Remembers the object actually subscribed to, so that Unsubscribe reaches it even if the
    // public field is changed later.
    listenedTrade_ = TradeModel;
  }
  if (SeasonsManager) {
    SeasonsManager->SeasonDataReceived() += engine::MakeDelegate(this, &SeasonConsumablesModel::SynchronizeData);
    listenedSeasons_ = SeasonsManager;
    // Created after the first season reply: that reply's synchronisation was missed.
    if (SeasonsManager->HasSeasonData()) SynchronizeData();
  }
}

void SeasonConsumablesModel::Dispose() {
  Unsubscribe();
  KillAllTimers();
}

void SeasonConsumablesModel::OnDispose() { Dispose(); }

void SeasonConsumablesModel::Unsubscribe() {
  if (auto trade = listenedTrade_.lock())
    trade->ItemBought() -= engine::MakeDelegate(this, &SeasonConsumablesModel::OnItemBought);
  if (auto seasons = listenedSeasons_.lock())
    seasons->SeasonDataReceived() -= engine::MakeDelegate(this, &SeasonConsumablesModel::SynchronizeData);
  listenedTrade_.reset();
  listenedSeasons_.reset();
}

// Looked up anew on every call and null without a save controller or a loaded state, so callers
// check it before use.
SeasonConsumablesModel::HeldMap* SeasonConsumablesModel::Held() const {
  app::ISaveController* saves = SaveController.Get();
  app::GameState* state = saves ? saves->GetGameState() : nullptr;
  return state ? &state->SeasonConsumablesState : nullptr;
}

core::DateTime SeasonConsumablesModel::Now() const {
  return TimeProvider ? TimeProvider->CurrentTimeUtc() : core::DeviceClock::UtcNow();
}

bool SeasonConsumablesModel::HasConsumable(SeasonConsumableType type) const {
  const HeldMap* held = Held();
  return held && held->contains(type);
}

const SeasonConsumable* SeasonConsumablesModel::GetSeasonConsumableByType(SeasonConsumableType type) const {
  return SeasonConsumablesDb ? SeasonConsumablesDb->GetByType(type) : nullptr;
}

const SeasonConsumable* SeasonConsumablesModel::IsSeasonConsumable(std::string_view id) const {
  return SeasonConsumablesDb ? SeasonConsumablesDb->GetById(id) : nullptr;
}

// The result is in whole percent, so 0.1 gives 10. It is 0 unless the season is open, the kind is
// held and a definition exists for it.
std::int32_t SeasonConsumablesModel::GetConsumableIntChance(SeasonConsumableType type) const {
  if (!SeasonsManager || !SeasonsManager->IsSeasonOpen() || !HasConsumable(type)) return 0;
  const SeasonConsumable* item = GetSeasonConsumableByType(type);
  // In float, as the chances were tuned: 0.29f * 100.0f is 29, where the double product would give 28.
  return item ? static_cast<std::int32_t>(item->Chance * 100.0f) : 0;
}

// An empty result means that the kind has no effect now, which a caller can tell apart from a
// defined parameter of 0.
std::optional<std::int32_t> SeasonConsumablesModel::GetConsumableParameter(SeasonConsumableType type) const {
  if (!SeasonsManager || !SeasonsManager->IsSeasonOpen() || !HasConsumable(type)) return std::nullopt;
  const SeasonConsumable* item = GetSeasonConsumableByType(type);
  if (!item) return std::nullopt;
  return item->Parameter;
}

std::optional<core::DateTime> SeasonConsumablesModel::GetExpireTime(SeasonConsumableType type) const {
  const HeldMap* held = Held();
  // Without a held map the iterator is only a placeholder; the test below checks the map first and
  // so never compares or reads it.
  auto it = held ? held->find(type) : HeldMap::const_iterator();
  if (!held || it == held->end() || !it->second) {
    toolkit::DebugLogExtensions::LogError(*this, "Season consumable with type " + core::EnumToString(type) +
                                                     " doesn't exist. Can't get its' current expireTime.");
    return std::nullopt;
  }
  return it->second->ExpireTime;
}

std::optional<app::CurrencyType> SeasonConsumablesModel::GetConsumableCurrency(SeasonConsumableType type) const {
  const HeldMap* held = Held();
  auto it = held ? held->find(type) : HeldMap::const_iterator();
  if (!held || it == held->end() || !it->second) {
    toolkit::DebugLogExtensions::LogError(*this, "Season consumable with type " + core::EnumToString(type) +
                                                     " doesn't exist. Can't get its' current currency.");
    return std::nullopt;
  }
  return it->second->Currency;
}

core::DateTime SeasonConsumablesModel::MinDate(core::DateTime d1, core::DateTime d2) {
  // The conversion serves the comparison only; the chosen date is returned as it was passed in.
  return d1.ToUniversalTime() < d2.ToUniversalTime() ? d1 : d2;
}

// Hard currency buys the kind until the season window ends; otherwise it lasts its LiveHours, cut
// at that end. With 24 LiveHours, a purchase 10 hours before the end lasts 10 hours.
core::DateTime SeasonConsumablesModel::GetExpireTime(const SeasonConsumable& item, app::CurrencyType currency) const {
  const core::DateTime end = SeasonsManager ? SeasonsManager->NextEnd() : core::DateTime::MaxValue();
  if (currency == app::CurrencyType::Hard) return end;
  const core::DateTime now = Now();
  // Near the largest date-time the sum would not fit: the window's end is the earlier one then.
  if ((core::DateTime::MaxValue() - now) <= item.LifeTime()) return end;
  return MinDate(now + item.LifeTime(), end);
}

void SeasonConsumablesModel::OnItemBought(std::string itemId, std::int32_t, std::int32_t,
                                          app::CurrencyType currency) {
  const SeasonConsumable* item = IsSeasonConsumable(itemId);
  HeldMap* held = Held();
  if (!item || !held) return;
  const core::DateTime expiry = GetExpireTime(*item, currency);
  // A kind bought again reuses its record and the new expiry replaces the old one without adding
  // to it: with 24 LiveHours, a second soft purchase after 20 hours ends at hour 44, not 48.
  auto& state = (*held)[item->Type];
  if (!state) state = std::make_shared<SeasonConsumableState>();
  state->Currency = currency;
  state->ExpireTime = expiry;
  // An earlier purchase's timer is set for the former expiry and would remove the kind too soon.
  // AddTimer does not touch it when it returns false, so it is ended here.
  KillTimer(item->Type);
  if (!AddTimer(expiry, item->Type)) {
    // The expiry has already passed, for example when the window's end lies behind the clock.
    // RemoveConsumable raises the change event itself, hence the return.
    RemoveConsumable(item->Type);
    return;
  }
  consumableChanged_.Raise();
}

void SeasonConsumablesModel::SynchronizeData() {
  // The check comes first: with a closed season it empties the held map and InitTimers then does
  // nothing, and with an open one it changes nothing and the timers are armed.
  CheckConsumablesState();
  InitTimers();
}

void SeasonConsumablesModel::OnApplicationResumed() {
  // Without a season the held kinds wait, untimed, for the next season reply.
  if (SeasonsManager && SeasonsManager->HasSeasonData()) SynchronizeData();
}

void SeasonConsumablesModel::CheckConsumablesState() {
  // A missing seasons manager counts as a closed season.
  if (SeasonsManager && SeasonsManager->IsSeasonOpen()) return;
  HeldMap* held = Held();
  // The timers go with the kinds, or one would fire later for a kind bought anew.
  KillAllTimers();
  if (held) held->clear();
  consumableChanged_.Raise();
}

void SeasonConsumablesModel::InitTimers() {
  if (!SeasonsManager || !SeasonsManager->IsSeasonOpen()) return;
  HeldMap* held = Held();
  if (!held) return;
  const core::DateTime end = SeasonsManager->NextEnd();
  // Expired kinds are collected and removed after the loop, because erasing from the held map
  // while iterating over it would invalidate the iterator.
  std::vector<SeasonConsumableType> expired;
  for (const auto& [type, state] : *held) {
    // A kind without a record has no expiry to time, so it is removed along with the expired ones.
    if (!state) {
      expired.push_back(type);
      continue;
    }
    // The stored expiry is capped again by the current window's end, so a season whose end has
    // moved closer shortens the kind. The record itself is not rewritten.
    const core::DateTime expiry = state->Currency == app::CurrencyType::Soft ? MinDate(state->ExpireTime, end) : end;
    KillTimer(type);
    if (!AddTimer(expiry, type)) expired.push_back(type);
  }
  for (SeasonConsumableType type : expired) CallTimer(type);
}

bool SeasonConsumablesModel::AddTimer(core::DateTime expireTime, SeasonConsumableType type) {
  const core::TimeSpan due = expireTime - Now();
  if (due.Ticks() <= 0) return false;
  if (due.TotalDays() > kSeasonConsumableLongestDueDays) {
    engine::Log::Warning("[SeasonConsumablesModel] Expiry " + core::EnumToString(type) + " out of range; not timed");
    // True although no timer runs: the caller must keep the kind, and a later synchronisation
    // tries again with the end known then.
    return true;
  }
  // The callback holds only a weak reference to the marker, so it does not keep the model alive,
  // and it leaves the raw this pointer alone once the model is gone.
  std::weak_ptr<bool> alive = alive_;
  seasonConsumableTimers_[type] = engine::Observables::Timer(static_cast<float>(due.TotalSeconds()))
                                      ->Subscribe([this, alive, type](const std::int64_t&) {
                                        if (alive.lock()) CallTimer(type);
                                      });
  return true;
}

bool SeasonConsumablesModel::IsTimed(SeasonConsumableType type) const {
  auto it = seasonConsumableTimers_.find(type);
  // Ended timers stay in the map, so finding an entry does not yet mean that it is armed.
  return it != seasonConsumableTimers_.end() && !it->second.IsDisposed();
}

void SeasonConsumablesModel::CallTimer(SeasonConsumableType type) {
  KillTimer(type);
  RemoveConsumable(type);
}

void SeasonConsumablesModel::KillTimer(SeasonConsumableType type) {
  auto it = seasonConsumableTimers_.find(type);
  // The entry is disposed but not erased, as CallTimer may be running inside this very
  // subscription's callback.
  if (it != seasonConsumableTimers_.end()) it->second.Dispose();
}

void SeasonConsumablesModel::KillAllTimers() {
  for (auto& [type, timer] : seasonConsumableTimers_) timer.Dispose();
}

void SeasonConsumablesModel::RemoveConsumable(SeasonConsumableType type) {
  if (HeldMap* held = Held()) held->erase(type);
  consumableChanged_.Raise();
}

}  // namespace progress
