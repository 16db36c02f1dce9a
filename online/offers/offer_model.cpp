/*
 * Keeps the offer queue of the saved game and decides which offer shows. An entry waits, shows,
 * cools down, and then is complete or waits again, unless it is bought; no new show starts while
 * another entry is showing. AddOffer, SetCoolDownOffer and the end of a cooldown each look for the
 * next waiting entry, and starting it raises StartShowNewOffer. The queue belongs to the game
 * state: this class holds only a pointer to it, taken at injection and again whenever the state is
 * replaced.
 */
#include "online/offers/offer_model.h"

#include <algorithm>

namespace online {

namespace {
// Lets Queue() return a reference even when there is no game state; loops over it simply do
// nothing.
const app::GameState::List<OfferState> kOfferModelNoQueue;
}  // namespace

void OfferModel::OnDispose() {
  if (SaveController)
    SaveController->StateReplaced().Unsubscribe(engine::MakeDelegate(this, &OfferModel::OnStateReplaced));
}

void OfferModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("CurrentTimeProvider", CurrentTimeProvider);
  core::di::Injectable::DeclareDependencies(d);
}

void OfferModel::OnInjected() {
  OnStateReplaced();
  if (SaveController)
    SaveController->StateReplaced().Subscribe(engine::MakeDelegate(this, &OfferModel::OnStateReplaced));
}

// The one game state keeps its members across a load, but the list is taken anew all the same.
void OfferModel::OnStateReplaced() {
  app::GameState* state = State();
  _offerQueue = state ? &state->OffersQueue : nullptr;
}

app::GameState* OfferModel::State() const { return SaveController ? SaveController->GetGameState() : nullptr; }

core::DateTime OfferModel::Now() const {
  return CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DateTime::MinValue();
}

const app::GameState::List<OfferState>& OfferModel::Queue() const {
  return _offerQueue ? *_offerQueue : kOfferModelNoQueue;
}

OfferState* OfferModel::Find(const std::string& storeId) const {
  for (const auto& entry : Queue())
    if (entry && entry->StoreId == storeId) return entry.get();
  return nullptr;
}

OfferState* OfferModel::ShowingOffer() const {
  for (const auto& entry : Queue())
    if (entry && entry->OfferStatus == OfferStatus::Show) return entry.get();
  return nullptr;
}

void OfferModel::AddOffer(const std::string& storeId, std::int32_t priority, float reactiveDuartion) {
  const core::DateTime now = Now();
  // An id already queued keeps its entry and priority. Only a completed one may go back to
  // waiting; bought, showing and cooling entries are left as they are.
  if (OfferState* entry = Find(storeId)) {
    if (entry->OfferStatus == OfferStatus::Complete && CheckReactivate(now, entry->TimeOffersStart, reactiveDuartion))
      entry->OfferStatus = OfferStatus::Wait;
  } else if (_offerQueue) {
    auto added = std::make_shared<OfferState>();
    added->StoreId = storeId;
    added->Priority = priority;
    added->OfferStatus = OfferStatus::Wait;
    added->TimeOffersStart = core::DateTime::MinValue();
    added->PurchaseTime = core::DateTime::MinValue();
    _offerQueue->push_back(std::move(added));
  }
  TryStartOfferShow(now);
}

void OfferModel::TryStartOfferShow(const core::DateTime& now) {
  OfferState* next = SearchNextOffer("");
  // Until the starter kit's entry exists, in any status, offers are queued but this call starts
  // none.
  if (next && IsOfferSystemStart()) StartShowOffer(*next, now);
}

OfferState* OfferModel::SearchNextOffer(const std::string& stopOfferStoreId) const {
  if (ShowingOffer()) return nullptr;
  std::vector<OfferState*> ordered;
  for (const auto& entry : Queue())
    if (entry) ordered.push_back(entry.get());
  // The smallest Priority value goes first, and the stable sort keeps queue order among equals:
  // priorities 3, 1, 1 give the earlier of the two 1s. Pointers are sorted, so the saved order
  // does not change.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const OfferState* a, const OfferState* b) { return a->Priority < b->Priority; });
  for (OfferState* entry : ordered)
    if (entry->OfferStatus == OfferStatus::Wait && entry->StoreId != stopOfferStoreId) return entry;
  return nullptr;
}

void OfferModel::StartShowOffer(OfferState& offer, const core::DateTime& now) {
  // Status and start are written before the event, because handlers read them back to fill the
  // window and arm the timer.
  offer.OfferStatus = OfferStatus::Show;
  offer.TimeOffersStart = now;
  // A copy: a handler may change the queue.
  const std::string storeId = offer.StoreId;
  StartShowNewOffer.Raise(storeId);
}

void OfferModel::SetCoolDownOffer(const std::string& storeId) {
  const core::DateTime now = Now();
  // The status changes before the search, which finds nothing while an offer still counts as
  // showing.
  if (OfferState* entry = Find(storeId)) entry->OfferStatus = OfferStatus::Cooldown;
  if (OfferState* next = SearchNextOffer(storeId)) StartShowOffer(*next, now);
}

void OfferModel::EndCooldown(OfferState& entry, const std::string& nextDiscountId,
                             std::int32_t offerDiscountCancelCount, bool showUntilBuy, const core::DateTime& now) {
  entry.OfferStatus = showUntilBuy ? OfferStatus::Wait : OfferStatus::Complete;
  if (!nextDiscountId.empty()) {
    // Copied because the deletion below can destroy entry, which must not be used after it. The
    // event comes last, so a listener that queues the next discount already finds the updated id.
    const std::string storeId = entry.StoreId;
    UpdateDiscountRate(nextDiscountId, offerDiscountCancelCount);
    DeleteNonActiveOffer(storeId);
    OnDeleteDiscountOffer.Raise();
  }
  if (OfferState* next = SearchNextOffer("")) StartShowOffer(*next, now);
}

void OfferModel::StopActiveOffer(const std::string& nextDiscountId, std::int32_t offerDiscountCancelCount,
                                 bool showUntilBuy) {
  const core::DateTime now = Now();
  for (const auto& entry : Queue()) {
    if (entry && entry->OfferStatus == OfferStatus::Cooldown) {
      EndCooldown(*entry, nextDiscountId, offerDiscountCancelCount, showUntilBuy, now);
      // Must stop here: EndCooldown can erase from the queue, or add to it through its events,
      // which could invalidate this loop's iterators.
      return;
    }
  }
}

void OfferModel::StopCooldownOf(const std::string& storeId, const std::string& nextDiscountId,
                                std::int32_t offerDiscountCancelCount, bool showUntilBuy) {
  const core::DateTime now = Now();
  OfferState* entry = Find(storeId);
  if (entry && entry->OfferStatus == OfferStatus::Cooldown)
    EndCooldown(*entry, nextDiscountId, offerDiscountCancelCount, showUntilBuy, now);
}

void OfferModel::SetOfferBought(const std::string& storeId) {
  const core::DateTime now = Now();
  if (OfferState* entry = Find(storeId)) {
    entry->OfferStatus = OfferStatus::Bought;
    entry->PurchaseTime = now;
  }
}

void OfferModel::DeleteNonActiveOffer(const std::string& storeId) {
  if (!_offerQueue) return;
  const auto at = std::find_if(_offerQueue->begin(), _offerQueue->end(),
                               [&storeId](const auto& entry) { return entry && entry->StoreId == storeId; });
  // Only a completed entry is removed: one set back to waiting by showUntilBuy stays in the queue.
  if (at != _offerQueue->end() && (*at)->OfferStatus == OfferStatus::Complete) _offerQueue->erase(at);
}

void OfferModel::SetDiscountPackParameters(const std::string& storeId) {
  if (app::GameState* state = State()) {
    state->LastDiscountId = storeId;
    state->DiscountCancelCount = 0;
  }
}

void OfferModel::UpdateDiscountRate(const std::string& storeId, std::int32_t offerCountCancel) {
  app::GameState* state = State();
  if (!state) return;
  // With a count of 2, the first two cooldowns raise the counter to 1 and 2; the third finds 2 >=
  // 2, moves on to the next discount id and resets the counter to 0.
  if (state->DiscountCancelCount >= offerCountCancel)
    SetDiscountPackParameters(storeId);
  else
    ++state->DiscountCancelCount;
}

bool OfferModel::CheckReactivate(const core::DateTime& timeNow, const core::DateTime& start, float duration) {
  // A negative duration means the offer never comes back. Otherwise the time is measured from the
  // last show's start: 3600 s after a start at 10:00 allows it from 11:00 on.
  if (duration < 0.f) return false;
  return (timeNow - start).TotalSeconds() >= static_cast<double>(duration);
}

bool OfferModel::IsOfferSystemStart() const { return Find(kStarterKitStoreId) != nullptr; }

std::string OfferModel::GetLastDiscountId() const {
  const app::GameState* state = State();
  return state && state->LastDiscountId ? *state->LastDiscountId : std::string();
}

core::DateTime OfferModel::GetOfferPurchaseTime(const std::string& storeId) const {
  const OfferState* entry = Find(storeId);
  return entry ? entry->PurchaseTime : core::DateTime::MinValue();
}

core::DateTime OfferModel::GetDateStartByStoreId(const std::string& storeId) const {
  const OfferState* entry = Find(storeId);
  return entry ? entry->TimeOffersStart : core::DateTime::MinValue();
}

core::DateTime OfferModel::GetShowingOfferStartTime() const {
  const OfferState* entry = ShowingOffer();
  return entry ? entry->TimeOffersStart : core::DateTime::MinValue();
}

std::string OfferModel::GetShowingOfferStoreId() const {
  const OfferState* entry = ShowingOffer();
  return entry ? std::string(entry->StoreId) : std::string();
}

std::vector<std::string> OfferModel::GetCooldownStoreId() const {
  std::vector<std::string> ids;
  for (const auto& entry : Queue())
    if (entry && entry->OfferStatus == OfferStatus::Cooldown) ids.push_back(entry->StoreId);
  return ids;
}

void OfferModel::ClearOfferQuery() {
  // Empties the game state's own list, so purchase times and cooldowns go with it.
  if (_offerQueue) _offerQueue->clear();
}

}  // namespace online
