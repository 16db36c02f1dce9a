/*
 * Keeps the camera and sickle levels in the game state and turns matching shop purchases into
 * level writes. Purchases go through the same setters as direct writes, so they raise
 * OnToolsChange too.
 */
#include "app/models/tools_model.h"

#include <stdexcept>

namespace app {

void ToolsModel::OnInjected() {
  _gameState = SaveController ? SaveController->GetGameState() : nullptr;
  if (TradeModel) TradeModel->ItemBought().Subscribe(engine::MakeDelegate(this, &ToolsModel::OnItemBought));
}

void ToolsModel::OnDispose() {
  if (TradeModel) TradeModel->ItemBought().Unsubscribe(engine::MakeDelegate(this, &ToolsModel::OnItemBought));
}

GameState& ToolsModel::State() const {
  if (!_gameState) throw std::logic_error("ToolsModel used without a game state");
  return *_gameState;
}

void ToolsModel::CameraLevel(std::int32_t level) {
  // Stored before the event, so a listener that reads the level gets the new one.
  State().CameraLevel = level;
  OnToolsChange.Raise();
}

void ToolsModel::SickleLevel(std::int32_t level) {
  State().SickleLevel = level;
  OnToolsChange.Raise();
}

void ToolsModel::OnItemBought(std::string itemId, std::int32_t /*quantity*/, std::int32_t /*totalPrice*/,
                              CurrencyType /*currencyType*/) {
  // The guard keeps a purchase from lowering a level 3 to 2.
  if (itemId == "CameraLevel2" && CameraLevel() <= 1) {
    CameraLevel(2);
  } else if (itemId == "SickleLevel2" && SickleLevel() <= 1) {
    SickleLevel(2);
  }
}

}  // namespace app
