#pragma once

#include "core/enum_info.h"

namespace ui {

// The windows of the game, one layer slot each; the value is the slot index, so a higher id draws above a
// lower one. 29 is reserved; Count marks the number of slots.
#define GLIMMER_GUI_PANEL_ID(X)                                                                                   \
  X(GameInput, 0) X(Fader, 1) X(AtticCustomization, 2) X(Hud, 3) X(ChoosePanel, 4) X(ChargeTools, 5)              \
  X(PhotoSliderbar, 6) X(CutPlant, 7) X(ShopTransaction, 8) X(Dialogue, 9) X(Mobile, 10) X(UserRating, 11)        \
  X(Shop2D, 12) X(AuthorizeVk, 13) X(HardShop, 14) X(Unlock, 15) X(LocationUpgrade, 16) X(Inventory, 17)          \
  X(Map, 18) X(RatingSeason, 19) X(RatingProfile, 20) X(Offer, 21) X(Familiarpedia, 22) X(ToolTip, 23)            \
  X(Achievement, 24) X(CollectableInfo, 25) X(Bank, 26) X(MentorView, 27) X(Reward, 28) X(Debug, 30)              \
  X(Loader, 31) X(Warning, 32) X(Count, 33) X(ParentalControl, 34)
GLIMMER_ENUM(GuiPanelID, GLIMMER_GUI_PANEL_ID)

}  // namespace ui
