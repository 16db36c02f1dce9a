/*
 * Ties the names used in scene and template files to the C++ component types of the online
 * services. It is one flat list with no state of its own; the net logger is added only in builds
 * with the IsNetLog option.
 */
#include "online/scene_components.h"

#include "app/build_settings.h"
#include "engine/component_registry.h"
#include "online/bank/ads_item.h"
#include "online/bank/bank_view_new.h"
#include "online/bank/parent_screen_window.h"
#include "online/bank/product_bank_item_new.h"
#include "online/market/button_test_market.h"
#include "online/market/manifest.h"
#include "online/market/market_controller.h"
#include "online/market/web_view_controller.h"
#include "online/netlog/net_logger.h"
#include "online/offers/bonus_item.h"
#include "online/offers/offer_panel_new.h"
#include "online/offers/offer_view.h"
#include "online/permanent_offer_window.h"
#include "online/authorization/authorize_vk_view.h"
#include "online/rating/user_rating_main.h"
#include "online/tasks/connect_controller.h"
#include "online/tasks/task_manager.h"
#include "online/transfer/token_manager.h"
#include "online/transfer/transfer_token_view.h"

namespace online {

// The condition on the last entry is settled at compile time, but this is no template, so the
// NetLogger line must still compile in builds without the option and its header is included in
// each of them.
void RegisterSceneComponents() {
  // The string is what the files refer to, and the template argument is the type created for it.
  // Renaming a class leaves existing files working as long as its string stays; changing the
  // string means changing the files that name it.
  engine::ComponentRegistry::Register<TaskManager>("TaskManager");
  engine::ComponentRegistry::Register<PermanentOfferWindow>("PermanentOfferWindow");
  engine::ComponentRegistry::Register<BankViewNew>("BankViewNew");
  engine::ComponentRegistry::Register<ProductBankItemNew>("ProductBankItemNew");
  engine::ComponentRegistry::Register<AdsItem>("AdsItem");
  engine::ComponentRegistry::Register<ParentScreenWindow>("ParentScreenWindow");
  engine::ComponentRegistry::Register<OfferView>("OfferView");
  engine::ComponentRegistry::Register<BonusItem>("BonusItem");
  engine::ComponentRegistry::Register<OfferPanelNew>("OfferPanelNew");
  engine::ComponentRegistry::Register<ConnectController>("ConnectController");
  engine::ComponentRegistry::Register<TokenManager>("TokenManager");
  engine::ComponentRegistry::Register<TransferTokenView>("TransferTokenView");
  engine::ComponentRegistry::Register<AuthorizeVkView>("AuthorizeVkView");
  // The rating dialogs' component comes from a template, so it needs its entry here.
  // UserRatingMediator reaches it afterwards through UserRatingMain::Instance.
  engine::ComponentRegistry::Register<UserRatingMain>("UserRatingMain");
  engine::ComponentRegistry::Register<MarketController>("MarketController");
  engine::ComponentRegistry::Register<WebViewController>("WebViewController");
  engine::ComponentRegistry::Register<Manifest>("Manifest");
  engine::ComponentRegistry::Register<ButtonTestMarket>("ButtonTestMarket");
  // A scene that names it in a build without the option is refused at load.
  if constexpr (app::BuildSettings::IsNetLog) engine::ComponentRegistry::Register<NetLogger>("NetLogger");
}

}  // namespace online
