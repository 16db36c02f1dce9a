/*
 * Lists the interface controls in one macro, from which the enum is built, so each name and number
 * is written once. The numbers run from 0 to 29 without a gap, which leaves 30 as the next free
 * one. Renaming an entry breaks the match with states already saved under the old name.
 */
#pragma once

#include "core/enum_info.h"

namespace ui {

// The interface controls whose on/off state is saved (by name) in the game state.
#define GLIMMER_GUI_CONTROL_ID(X)                                                                            \
  X(FamiliarpediaButton, 0) X(InventoryButton, 1) X(MobileButton, 2) X(LowCameraChargesNotification, 3)       \
  X(LowSickleChargesNotification, 4) X(MagicControl, 5) X(MessagesButton, 6) X(QuestsButton, 7)              \
  X(DailyQuestsButton, 8) X(MapButton, 9) X(DebugControls, 10) X(SkipTutorialButton, 11) X(OfferButton, 12)   \
  X(GirlsAtticSelection, 13) X(AtticCustomization, 14) X(AtticUpgrade, 15) X(BlueMagicButtonInMagicPanel, 16) \
  X(RedMagicButtonInMagicPanel, 17) X(PurpleMagicButtonInMagicPanel, 18) X(CameraChargeButton, 19)           \
  X(ToolChargeButton, 20) X(KinzoButton, 21) X(QuestPanel, 22) X(WeatherPod, 23) X(OuterWindowButton, 24)     \
  X(RatingButton, 25) X(AchievementNotificationButton, 26) X(AchievementsMobileButton, 27) X(SeasonButton, 28) \
  X(AtticExitButton, 29)
GLIMMER_ENUM(GuiControlID, GLIMMER_GUI_CONTROL_ID)

}  // namespace ui
