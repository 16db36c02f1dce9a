#pragma once

#include "core/enum_info.h"

namespace ui {

// Kinds of reward and offer bonus (the item component of bonuses).
#define GLIMMER_BONUS_TYPE(X) X(IncreaseInventory, 0) X(Hard, 1) X(Soft, 2) X(Inventory, 3) X(Custom, 4) X(Chargeable, 5)
GLIMMER_ENUM(BonusType, GLIMMER_BONUS_TYPE)

// The HUD's external-link buttons.
#define GLIMMER_EXT_LINK_PANEL_TYPE(X) X(OuterWindow, 0) X(Kinzo, 1)
GLIMMER_ENUM(ExtLinkPanelType, GLIMMER_EXT_LINK_PANEL_TYPE)

// The loading picture of the fader.
#define GLIMMER_FADE_TYPE(X) X(Application, 0) X(Scene, 1) X(Attic, 2)
GLIMMER_ENUM(FadeType, GLIMMER_FADE_TYPE)

}  // namespace ui
