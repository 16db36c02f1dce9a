#pragma once

#include "engine/event.h"

namespace ui {

// A page of the phone that covers its home page: messages, quests, daily quests, options. The phone opens
// and closes it; the tab's own back button asks the phone to close it through CloseTab.
class IMobileTab {
 public:
  virtual ~IMobileTab() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Raised with the tab itself by its back button.
  virtual engine::Event<IMobileTab*>& CloseTab() = 0;
};

}  // namespace ui
