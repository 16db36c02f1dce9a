/*
 * Answers every shop request with a warning in the log and does nothing else; a refused entry also
 * names the shop, using the text of its enum value.
 */
#include "shops/default_shops_manager.h"

#include <string>

#include "core/enum_info.h"
#include "engine/log.h"

namespace shops {

void DefaultShopsManager::EnterShop(ShopID id, bool) {
  engine::Log::Warning("[ShopsManager] No shops yet; can't enter " + std::string(core::EnumName(id)));
}

void DefaultShopsManager::OpenChargeForGemPanel() {
  engine::Log::Warning("[ShopsManager] The hard-currency shop is not available yet");
}

void DefaultShopsManager::DEBUG_RefreshShopSlots() {
  engine::Log::Warning("[ShopsManager] No shops yet; no slots to refresh");
}

}  // namespace shops
