#include "game/registration_table.h"

#include "app/build_settings.h"
#include "attic/attic_mediator.h"
#include "attic/room/attic_3d_controller.h"
#include "attic/wardrobe/character_change_mediator.h"
#include "collecting/charge_tools_mediator.h"
#include "collecting/collectable_info/collectable_info_mediator.h"
#include "collecting/encyclopedia/encyclopedia_mediator.h"
#include "online/bank/bank_mediator.h"
#include "online/bank/parent_control_mediator.h"
#include "online/offers/offer_mediator.h"
#include "online/authorization/authorize_vk_mediator.h"
#include "progress/windows/location_upgrade_mediator.h"
#include "progress/windows/unlock_mediator.h"
#include "progress/achievements/achievement_mediator.h"
#include "progress/ratings/rating_profile_mediator.h"
#include "progress/ratings/rating_season_mediator.h"
#include "shops/windows/hard_shop_mediator.h"
#include "shops/windows/shop_2d_mediator.h"
#include "shops/windows/shop_transaction_mediator.h"
#include "collecting/cutting/cut_plant_mediator.h"
#include "collecting/photo/photo_mediator.h"
#include "toolkit/platform/quality_manager.h"
#include "ui/debug/debug_mediator.h"
#include "ui/fader_mediator.h"
#include "ui/gui_root.h"
#include "ui/hud/hud_mediator.h"
#include "ui/inventory/inventory_mediator.h"
#include "ui/mentor/mentor_mediator.h"
#include "ui/phone/mobile_mediator.h"
#include "ui/panel_registration.h"
#include "world/map/map_mediator.h"
#include "world/game_input_mediator.h"
#include "world/illumination_controller.h"
#include "world/input_3d_caster.h"

namespace app {

void RegistrationTable::RegisterPanels(core::di::Container& container) {
  ui::RegisterPanel<ui::FaderMediator>(container, ui::GuiPanelID::Fader);
  ui::RegisterPanel<shops::ShopTransactionMediator>(container, ui::GuiPanelID::ShopTransaction);
  // The map and the tutorial follow the chooser through its port.
  ui::RegisterPanel<attic::CharacterChangeMediator, attic::ICharacterChangeMediator>(container, ui::GuiPanelID::ChoosePanel);
  ui::RegisterPanel<shops::HardShopMediator>(container, ui::GuiPanelID::HardShop);
  ui::RegisterPanel<progress::UnlockMediator>(container, ui::GuiPanelID::Unlock);
  ui::RegisterPanel<progress::LocationUpgradeMediator>(container, ui::GuiPanelID::LocationUpgrade);
  ui::RegisterPanel<collecting::ChargeToolsMediator>(container, ui::GuiPanelID::ChargeTools);
  ui::RegisterPanel<ui::MentorMediator>(container, ui::GuiPanelID::MentorView);
  ui::RegisterPanel<ui::HUDMediator, ui::IHudMediator>(container, ui::GuiPanelID::Hud);
  ui::RegisterPanel<ui::InventoryMediator>(container, ui::GuiPanelID::Inventory);
  ui::RegisterPanel<ui::MobileMediator, ui::IMobileMediator>(container, ui::GuiPanelID::Mobile);
  ui::RegisterPanel<collecting::PhotoMediator>(container, ui::GuiPanelID::PhotoSliderbar);
  ui::RegisterPanel<collecting::CutPlantMediator>(container, ui::GuiPanelID::CutPlant);
  // The phone opens the encyclopedia through its port.
  ui::RegisterPanel<collecting::EncyclopediaMediator, collecting::IEncyclopediaMediator>(container,
                                                                                       ui::GuiPanelID::Familiarpedia);
  // The cheat panel exists in cheat builds only: elsewhere the registry finds no window Debug.
  if constexpr (BuildSettings::IsCheatMode) ui::RegisterPanel<ui::DebugMediator>(container, ui::GuiPanelID::Debug);
  ui::RegisterPanel<shops::Shop2DMediator, shops::IShop2DMediator>(container, ui::GuiPanelID::Shop2D);
  // The HUD's notice, the phone and the scenarios reach the achievements through their port.
  ui::RegisterPanel<progress::AchievementMediator, progress::IAchievementMediator, progress::IAchievementEvents>(
      container, ui::GuiPanelID::Achievement);
  // The HUD's currency buttons, the phone and the quantity dialog open the bank through its port; the bank,
  // the HUD and the market ask the parental gate through its own.
  // The HUD's season button opens the season window; its standings rows open the profile.
  ui::RegisterPanel<progress::RatingSeasonMediator>(container, ui::GuiPanelID::RatingSeason);
  ui::RegisterPanel<progress::RatingProfileMediator>(container, ui::GuiPanelID::RatingProfile);
  ui::RegisterPanel<online::BankMediator, online::IBankMediator>(container, ui::GuiPanelID::Bank);
  ui::RegisterPanel<online::ParentControlMediator, online::IParentControlMediator>(container,
                                                                                   ui::GuiPanelID::ParentalControl);
  // The HUD's countdown, the inventory's starter kit and the cheat panel reach the offers through their port.
  ui::RegisterPanel<online::OfferMediator, online::IOfferMediator>(container, ui::GuiPanelID::Offer);
  // A plain singleton: the window registry does not list the sign-in window; a later sign-in resolves it.
  container.RegisterSingleton<online::AuthorizeVkMediator>();
  container.RegisterSingleton<ui::IGuiRoot, ui::GuiRoot>();
  container.RegisterSingleton<attic::IAttic3DController, attic::Attic3DController>();
  // The attic room reaches the lighting through its port: one object under both keys.
  container.RegisterSingletonAs<world::IlluminationController, world::IIlluminationController>();
  container.RegisterSingleton<attic::IAtticMediator, attic::AtticMediator>();
  // The HUD's quests, the phone's quest list and the unlock windows open it through its port.
  ui::RegisterPanel<collecting::CollectableInfoMediator, collecting::ICollectableInfoMediator>(
      container, ui::GuiPanelID::CollectableInfo);
  ui::RegisterPanel<world::GameInputMediator>(container, ui::GuiPanelID::GameInput);
  ui::RegisterPanel<world::MapMediator, world::IMapMediator>(container, ui::GuiPanelID::Map);
  container.RegisterSingleton<world::Input3dCaster>();
  container.RegisterSingleton<toolkit::QualityManager>();
}

}  // namespace app
