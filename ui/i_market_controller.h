#pragma once

namespace ui {

// The cross-promotion market of the publisher's other apps, as the link buttons call it. The online
// services' market controller implements it.
class IMarketController {
 public:
  virtual ~IMarketController() = default;
  // Opens the market page when the market is ready; otherwise it only logs.
  virtual void ShowMarket() = 0;
};

}  // namespace ui
