/*
 * Stateless helpers that turn unlock data into widget state; each call is handed the widgets and
 * models it works on. ShowSlots decides which slots are active and what name each carries, and
 * SlotItemName and OpenRequirementInfo later read that back, so a requirement tap depends on the
 * last ShowSlots. ShowWait and AskSkip price the seconds left with the same function, so the label
 * and the balance check agree for the same second.
 */
#include "progress/windows/unlock_window_parts.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "app/definitions/project_settings_db.h"
#include "app/scenes/time_to_string_converter.h"
#include "engine/set_active.h"

namespace progress {

std::int32_t UnlockWindowParts::WaitSeconds(std::int32_t minutes) {
  // Widened to 64 bits before multiplying: from 35791395 minutes up, the product no longer fits in
  // 32 bits.
  const std::int64_t seconds = static_cast<std::int64_t>(minutes) * 60;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

float UnlockWindowParts::PassedPart(float totalSeconds, std::int32_t remainingSeconds) {
  // Keeps the division below away from 0; written as a negated test so that a NaN total also
  // counts as full.
  if (!(totalSeconds > 0.f)) return 1.f;
  // A total of 200 with 50 left gives 0.75. More left than the total clamps to 0, and a negative
  // remainder to 1.
  const float passed = (totalSeconds - static_cast<float>(remainingSeconds)) / totalSeconds;
  return std::clamp(passed, 0.f, 1.f);
}

void UnlockWindowParts::HideSlots(const std::vector<engine::Ref<UnlockRequirementView>>& slots) {
  for (const auto& slot : slots) engine::SetActive(slot, false);
}

void UnlockWindowParts::ShowSlots(const std::vector<engine::Ref<UnlockRequirementView>>& slots,
                                  const std::vector<app::UnlockRequirementDefinition>& requirements,
                                  app::IPlayerItemsModel* items, const app::CollectableGroupsDB* groups,
                                  const app::ItemsDatabase* itemsDatabase, const app::AtlasHolder* atlasHolder) {
  // Slots are reused between unlocks, so one that gets no requirement this time would otherwise
  // keep the previous one on show.
  HideSlots(slots);
  const std::size_t shown = std::min({kShownRequirements, requirements.size(), slots.size()});
  for (std::size_t i = 0; i < shown; ++i) {
    UnlockRequirementView* slot = slots[i].Get();
    // A null slot uses up its requirement: later requirements keep their own index and do not move
    // up.
    if (!slot) continue;
    const app::UnlockRequirementDefinition& requirement = requirements[i];
    slot->GetNode().SetActive(true);
    // The group lookup decides the kind of requirement: an ID the groups do not know, or a missing
    // group database, is counted as a concrete item.
    if (const app::CollectibleGroup* group = groups ? groups->GetByID(requirement.ID) : nullptr) {
      slot->Initialize(group->Name, items ? items->GetCollectableGroupItemsQuantity(requirement.ID) : 0,
                       requirement.Quantity, itemsDatabase ? itemsDatabase->GetGroupIconName(requirement.ID) : "",
                       atlasHolder);
    } else {
      // The empty name is what later makes a tap on this slot open nothing.
      slot->Initialize("", items ? items->GetConcreteItemQuantity(requirement.ID) : 0, requirement.Quantity,
                       itemsDatabase ? itemsDatabase->GetIconName(requirement.ID, 0) : "", atlasHolder);
    }
  }
}

std::string UnlockWindowParts::SlotItemName(const std::vector<engine::Ref<UnlockRequirementView>>& slots,
                                            std::size_t index) {
  // The slot keeps its name while hidden, so the active check is what stops a tap from opening an
  // earlier unlock's collectable.
  const UnlockRequirementView* slot = index < slots.size() ? slots[index].Get() : nullptr;
  return slot && slot->GetNode().ActiveSelf() ? slot->ItemName() : std::string();
}

void UnlockWindowParts::ShowWait(engine::ui::Slider* bar, engine::ui::Text* timeLeft, engine::ui::Text* skipPrice,
                                 float totalSeconds, std::int32_t remainingSeconds) {
  if (bar) bar->SetValue(PassedPart(totalSeconds, remainingSeconds));
  if (timeLeft) timeLeft->SetText(app::TimeToStringConverter::SecondsToString(remainingSeconds));
  if (skipPrice) skipPrice->SetText(std::to_string(app::ProjectSettingsDB::GetHardCountBySeconds(remainingSeconds)));
}

bool UnlockWindowParts::AskSkip(std::int32_t secondsLeft, app::CurrencyModel* wallet, ui::AllertHelper* alerts,
                                std::function<void()> skip) {
  const std::int32_t price = app::ProjectSettingsDB::GetHardCountBySeconds(secondsLeft);
  // A missing wallet counts as a short balance. Nothing is spent here; the price only decides
  // which alert is shown.
  if (!wallet || !wallet->CheckIfHasEnoughCurrency(price, app::CurrencyType::Hard)) {
    if (alerts) alerts->ShowAllertToBank(app::CurrencyType::Hard);
    return false;
  }
  if (alerts) alerts->ShowSkipCoolDown(std::move(skip));
  return true;
}

void UnlockWindowParts::OpenRequirementInfo(const std::vector<engine::Ref<UnlockRequirementView>>& slots,
                                            std::size_t index,
                                            ui::Neighbour<collecting::ICollectableInfoMediator>& info,
                                            core::di::Container* container) {
  const std::string name = SlotItemName(slots, index);
  if (name.empty()) return;
  if (auto* window = info.Get(container)) window->ShowCollectableInfo(name);
}

void UnlockWindowParts::ShowPrice(const engine::Ref<engine::Node>& icon, engine::ui::Text* label, std::int32_t price) {
  // A price of 0 or less hides the row and leaves the old text in the hidden label.
  const bool priced = price > 0;
  engine::SetActive(icon, priced);
  if (label) {
    label->GetNode().SetActive(priced);
    if (priced) label->SetText(std::to_string(price));
  }
}

}  // namespace progress
