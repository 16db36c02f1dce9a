#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/definitions/unlocks_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/items_database.h"
#include "app/models/currency_model.h"
#include "app/models/player_items_model.h"
#include "app/scenes/atlas_holder.h"
#include "collecting/i_collectable_info_mediator.h"
#include "core/di/container.h"
#include "engine/delegate.h"
#include "engine/event_wiring.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "progress/windows/unlock_requirement_view.h"
#include "ui/alerts/allert_helper.h"
#include "ui/hud/neighbour.h"

namespace progress {

// What the unlock and the upgrade windows share: the requirement slots, the wait's bar and labels, the
// price rows.
struct UnlockWindowParts {
  // The slots shown at most; further requirements still count for the start.
  static constexpr std::size_t kShownRequirements = 3;

  // Minutes as whole seconds, clamped to 32 bits.
  static std::int32_t WaitSeconds(std::int32_t minutes);
  // The part of a wait that has passed, 0..1; a wait of no length is full.
  static float PassedPart(float totalSeconds, std::int32_t remainingSeconds);

  // Hides every slot.
  static void HideSlots(const std::vector<engine::Ref<UnlockRequirementView>>& slots);
  // Hides every slot, then shows one per requirement for the first ones: a collectable group with its name,
  // its cards of every star together and its icon; an item without a name, with its count and icon.
  static void ShowSlots(const std::vector<engine::Ref<UnlockRequirementView>>& slots,
                        const std::vector<app::UnlockRequirementDefinition>& requirements,
                        app::IPlayerItemsModel* items, const app::CollectableGroupsDB* groups,
                        const app::ItemsDatabase* itemsDatabase, const app::AtlasHolder* atlasHolder);
  // The name of the collectable a requirement button opens: that of its slot while shown, else empty.
  static std::string SlotItemName(const std::vector<engine::Ref<UnlockRequirementView>>& slots, std::size_t index);

  // The time left, the bar and the skip price of a running wait.
  static void ShowWait(engine::ui::Slider* bar, engine::ui::Text* timeLeft, engine::ui::Text* skipPrice,
                       float totalSeconds, std::int32_t remainingSeconds);
  // The price of a row: its icon and label shown with the price when there is one.
  static void ShowPrice(const engine::Ref<engine::Node>& icon, engine::ui::Text* label, std::int32_t price);

  // The skip button of a running wait: the low-gems alert when the hard balance is short of the price of the
  // seconds left, else the skip confirmation whose yes runs `skip` (which prices the skip again then); whether
  // it asked.
  static bool AskSkip(std::int32_t secondsLeft, app::CurrencyModel* wallet, ui::AllertHelper* alerts,
                      std::function<void()> skip);
  // A requirement button: the collectable info of its slot's group; an item slot or a hidden one opens nothing.
  static void OpenRequirementInfo(const std::vector<engine::Ref<UnlockRequirementView>>& slots, std::size_t index,
                                  ui::Neighbour<collecting::ICollectableInfoMediator>& info,
                                  core::di::Container* container);

  // Subscribes (or takes off) `onClick(i)` on requirement button i; the handlers are made once and kept in
  // `handlers`, so the same ones can be taken off again.
  template <class Owner>
  static void WireRequirementButtons(const engine::EventWiring& wire,
                                     const std::vector<engine::Ref<engine::ui::Button>>& buttons,
                                     std::vector<engine::Delegate<void()>>& handlers, Owner* owner,
                                     void (Owner::*onClick)(std::size_t)) {
    if (handlers.empty())
      for (std::size_t i = 0; i < buttons.size(); ++i)
        handlers.emplace_back([owner, onClick, i] { (owner->*onClick)(i); });
    for (std::size_t i = 0; i < buttons.size() && i < handlers.size(); ++i)
      wire(buttons[i], &engine::ui::Button::onClick, handlers[i]);
  }
};

}  // namespace progress
