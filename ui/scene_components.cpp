/*
 * Fills the component registry with the types that scene and template files may name. One function
 * does it all in a straight run: the toolkit's components first, then the engine's interface kit,
 * then the game's own views, roughly grouped by window. Each entry ties a C++ type to a text name,
 * and nothing is created here. The work has to be done before the first scene loads, because the
 * names are needed while its files are read.
 */
#include "ui/scene_components.h"

#include "engine/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/horizontal_vertical_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "progress/achievements/achievement_chain.h"
#include "progress/achievements/achievement_chain_view.h"
#include "progress/achievements/achievements_view.h"
#include "progress/reward/reward_item.h"
#include "progress/reward/reward_view.h"
#include "progress/windows/location_upgrade_main_view.h"
#include "progress/windows/unlock_main_view.h"
#include "progress/windows/unlock_requirement_view.h"
#include "shops/windows/battery_info.h"
#include "shops/windows/hard_shop_view.h"
#include "shops/windows/hard_shop_ware_view.h"
#include "shops/windows/shop_2d_view.h"
#include "shops/windows/shop_2d_ware_view.h"
#include "shops/windows/shop_transaction_infos.h"
#include "shops/windows/shop_transaction_view.h"
#include "toolkit/toolkit_components.h"
#include "toolkit/ui/button_listener.h"
#include "ui/alerts/warning_base_view.h"
#include "ui/back_key/back_button_invoker.h"
#include "ui/back_key/exit_button.h"
#include "ui/back_key/new_action_ui_button.h"
#include "ui/debug/debug_view.h"
#include "ui/dialogues/dialogue_views.h"
#include "ui/ext_link_controller.h"
#include "ui/fader_view_new.h"
#include "ui/hud/hud_buttons_listener.h"
#include "ui/hud/hud_collectables_view.h"
#include "ui/hud/hud_elements_hider.h"
#include "ui/hud/hud_low_charges_view_new.h"
#include "ui/hud/hud_quest_cooldown_view.h"
#include "ui/hud/hud_view_new.h"
#include "ui/hud/kinzo_offer.h"
#include "ui/hud/quest_collectable_item_new.h"
#include "ui/inventory/inventory_item_view_new.h"
#include "ui/inventory/inventory_view_new.h"
#include "ui/lock_interface_view.h"
#include "ui/mentor/mentor_view_new.h"
#include "ui/phone/daily/daily_quest_date_time_item.h"
#include "ui/phone/daily/daily_quest_list_view.h"
#include "ui/phone/daily/daily_quest_list_view_item.h"
#include "ui/phone/messages/messages_list_view.h"
#include "ui/phone/messages/messages_list_view_item.h"
#include "ui/phone/mobile_notifications.h"
#include "ui/phone/mobile_view.h"
#include "ui/phone/options/mobile_options.h"
#include "ui/phone/quests/quest_cool_down_view.h"
#include "ui/phone/quests/quest_list_view.h"
#include "ui/phone/quests/quest_view.h"
#include "ui/phone/quests/quest_view_coloration.h"
#include "ui/widgets/collectable_view.h"
#include "ui/widgets/consumables_info_view.h"
#include "ui/widgets/currency_hud_view.h"
#include "ui/widgets/rating_label_blink.h"
#include "ui/ui_controller.h"

namespace ui {

// The text name is written by hand next to the type, so the two can change separately. Renaming a
// class leaves the templates alone as long as its string stays; changing a string means changing
// the files that use it. A new component needs its header included above and one entry here.
void RegisterSceneComponents() {
  // The windows' templates are made of the toolkit's wrappers.
  toolkit::RegisterToolkitComponents();
  // RootExtension asks the root of a copied template for this component: with it the copy keeps
  // its local values, without it the copy is reset by InitChild or, for a window slot, returned
  // unattached.
  engine::ComponentRegistry::Register<engine::ui::RectTransform>("RectTransform");
  engine::ComponentRegistry::Register<engine::ui::Canvas>("Canvas");
  // Its place among the engine's types has no effect. It builds its panels in OnStart, when a
  // scene is already running, so the views registered further down are known by then.
  engine::ComponentRegistry::Register<UiController>("UiController");
  // TweenAlphaWrapper looks for this component first when it fades a node, and for Image only when
  // there is none.
  engine::ComponentRegistry::Register<engine::ui::CanvasGroup>("CanvasGroup");
  engine::ComponentRegistry::Register<engine::ui::Image>("Image");
  engine::ComponentRegistry::Register<engine::ui::RawImage>("RawImage");
  engine::ComponentRegistry::Register<engine::ui::Text>("Text");
  // This is the engine's button, the type behind the mark and about buttons of QuestView. The
  // toolkit's press-and-hold button has a separate name, ButtonListener, given below.
  engine::ComponentRegistry::Register<engine::ui::Button>("Button");
  engine::ComponentRegistry::Register<engine::ui::Toggle>("Toggle");
  engine::ComponentRegistry::Register<engine::ui::ToggleGroup>("ToggleGroup");
  engine::ComponentRegistry::Register<engine::ui::Slider>("Slider");
  engine::ComponentRegistry::Register<engine::ui::Scrollbar>("Scrollbar");
  engine::ComponentRegistry::Register<engine::ui::ScrollRect>("ScrollRect");
  engine::ComponentRegistry::Register<engine::ui::InputField>("InputField");
  // The names leave out the namespace, here and for the shops and progress types below. Two
  // classes that share a name in different namespaces would therefore compete for one entry.
  engine::ComponentRegistry::Register<engine::ui::HorizontalLayout>("HorizontalLayout");
  // The vertical layout is not in this group; it is registered near the end, next to the messages
  // tab.
  engine::ComponentRegistry::Register<engine::ui::GridLayout>("GridLayout");
  // The interface templates name the toolkit's press-and-hold button by its plain name.
  engine::ComponentRegistry::RegisterAlias<toolkit::ButtonListener>("ButtonListener");
  engine::ComponentRegistry::Register<LoadingBar>("LoadingBar");
  engine::ComponentRegistry::Register<FaderViewNew>("FaderViewNew");
  engine::ComponentRegistry::Register<LockInterfaceView>("LockInterfaceView");
  engine::ComponentRegistry::Register<ExtLinkController>("ExtLinkController");
  engine::ComponentRegistry::Register<WarningBaseView>("WarningBaseView");
  // The ending New belongs to the name. Dropping it from the string would leave templates that use
  // the full name without a match.
  engine::ComponentRegistry::Register<DialogueMainViewNew>("DialogueMainViewNew");
  engine::ComponentRegistry::Register<DialogueMessageViewNew>("DialogueMessageViewNew");
  engine::ComponentRegistry::Register<DialogueTooltipViewNew>("DialogueTooltipViewNew");
  engine::ComponentRegistry::Register<MentorViewNew>("MentorViewNew");
  engine::ComponentRegistry::Register<ExitButton>("ExitButton");
  engine::ComponentRegistry::Register<BackButtonInvoker>("BackButtonInvoker");
  engine::ComponentRegistry::Register<NewActionUIButton>("NewActionUIButton");
  // The card's look is decided in Initialize: the rare border is for exactly four stars, and the
  // star icons are for Familiars with one to three. A Familiars card with 4 stars and quantity 3
  // shows the rare border and the many-cards background but no star.
  engine::ComponentRegistry::Register<CollectableView>("CollectableView");
  engine::ComponentRegistry::Register<CurrencyHudView>("CurrencyHudView");
  engine::ComponentRegistry::Register<RatingLabelBlink>("RatingLabelBlink");
  engine::ComponentRegistry::Register<ConsumablesInfoView>("ConsumablesInfoView");
  engine::ComponentRegistry::Register<HudViewNew>("HudViewNew");
  // The class names mix Hud and HUD, and the strings follow them letter for letter, so copy the
  // spelling instead of evening it out.
  engine::ComponentRegistry::Register<HUDButtonsListener>("HUDButtonsListener");
  engine::ComponentRegistry::Register<HUDElementsHider>("HUDElementsHider");
  engine::ComponentRegistry::Register<HUDLowChargesViewNew>("HUDLowChargesViewNew");
  engine::ComponentRegistry::Register<HUDCollectablesView>("HUDCollectablesView");
  engine::ComponentRegistry::Register<HUDQuestCooldownView>("HUDQuestCooldownView");
  // It stands among the HUD views, but each QuestView entry also holds a list of these widgets for
  // its requirements, so the quest log depends on this entry too.
  engine::ComponentRegistry::Register<QuestCollectableItemNew>("QuestCollectableItemNew");
  engine::ComponentRegistry::Register<KinzoOffer>("KinzoOffer");
  // The debug view is registered without any condition, like the rest.
  engine::ComponentRegistry::Register<DebugView>("DebugView");
  engine::ComponentRegistry::Register<InventoryViewNew>("InventoryViewNew");
  engine::ComponentRegistry::Register<InventoryItemViewNew>("InventoryItemViewNew");
  // The shops' quantity dialog.
  engine::ComponentRegistry::Register<shops::ShopTransactionView>("ShopTransactionView");
  engine::ComponentRegistry::Register<shops::ShopTransactionInfos>("ShopTransactionInfos");
  engine::ComponentRegistry::Register<shops::BatteryInfo>("BatteryInfo");
  // The 2D shop window and its cells.
  engine::ComponentRegistry::Register<shops::Shop2DView>("Shop2DView");
  engine::ComponentRegistry::Register<shops::Shop2DWareView>("Shop2DWareView");
  // The hard-currency shop window and its entries.
  engine::ComponentRegistry::Register<shops::HardShopView>("HardShopView");
  engine::ComponentRegistry::Register<shops::HardShopWareView>("HardShopWareView");
  // The reward popup and its entry slots.
  engine::ComponentRegistry::Register<progress::RewardView>("RewardView");
  engine::ComponentRegistry::Register<progress::RewardItem>("RewardItem");
  // The unlock and upgrade windows and their shared requirement slot.
  engine::ComponentRegistry::Register<progress::UnlockMainView>("UnlockMainView");
  engine::ComponentRegistry::Register<progress::LocationUpgradeMainView>("LocationUpgradeMainView");
  engine::ComponentRegistry::Register<progress::UnlockRequirementView>("UnlockRequirementView");
  // The achievements window and its chain rows.
  engine::ComponentRegistry::Register<progress::AchievementsView>("AchievementsView");
  // AchievementChain and AchievementChainView are two separate components from two headers, one
  // suffix apart; check which one a template means before editing either.
  engine::ComponentRegistry::Register<progress::AchievementChain>("AchievementChain");
  engine::ComponentRegistry::Register<progress::AchievementChainView>("AchievementChainView");
  engine::ComponentRegistry::Register<MobileView>("MobileView");
  // Mobile in these names and phone in the comments and folders refer to the same part of the
  // interface.
  engine::ComponentRegistry::Register<MobileOptions>("MobileOptions");
  // The phone's quest log tab and its entries.
  engine::ComponentRegistry::Register<QuestListView>("QuestListView");
  engine::ComponentRegistry::Register<QuestView>("QuestView");
  // QuestView reaches its colours and its countdown through references to separate components, so
  // both need entries of their own. It tests each reference before use, so an entry whose template
  // has neither still shows its texts.
  engine::ComponentRegistry::Register<QuestViewColoration>("QuestViewColoration");
  engine::ComponentRegistry::Register<QuestCoolDownView>("QuestCoolDownView");
  // The phone's daily quests tab.
  engine::ComponentRegistry::Register<DailyQuestListView>("DailyQuestListView");
  engine::ComponentRegistry::Register<DailyQuestListViewItem>("DailyQuestListViewItem");
  engine::ComponentRegistry::Register<DailyQuestDateTimeItem>("DailyQuestDateTimeItem");
  // The phone's messages tab; its rows stack in a column.
  engine::ComponentRegistry::Register<engine::ui::VerticalLayout>("VerticalLayout");
  engine::ComponentRegistry::Register<MessagesListView>("MessagesListView");
  engine::ComponentRegistry::Register<MessagesListViewItem>("MessagesListViewItem");
  // The badges on the HUD's phone button, in both versions a template may carry.
  engine::ComponentRegistry::Register<MobileNotifications>("MobileNotifications");
  engine::ComponentRegistry::Register<MobileNotificationsNew>("MobileNotificationsNew");
}

}  // namespace ui
