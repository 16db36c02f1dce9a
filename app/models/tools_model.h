#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "domain/app/currency.h"
#include "domain/shops/i_trade_model.h"
#include "engine/event.h"

namespace app {

// The levels of the photo camera and the sickle, in the game state. Buying the level-2 ware of a tool at
// level 0 or 1 raises it to 2.
class ToolsModel final : public core::di::Injectable, public core::di::IDependent {
 public:
  // Raised on every level write, also when the value does not change.
  engine::Event<> OnToolsChange;
  std::shared_ptr<ISaveController> SaveController;
  std::shared_ptr<shops::ITradeModel> TradeModel;

  void OnInjected() override;
  void OnDispose() override;

  std::int32_t CameraLevel() const { return State().CameraLevel; }
  void CameraLevel(std::int32_t level);
  std::int32_t SickleLevel() const { return State().SickleLevel; }
  void SickleLevel(std::int32_t level);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("TradeModel", TradeModel);
    Injectable::DeclareDependencies(d);
  }

 private:
  GameState& State() const;
  void OnItemBought(std::string itemId, std::int32_t quantity, std::int32_t totalPrice, CurrencyType currencyType);

  GameState* _gameState = nullptr;
};

}  // namespace app
