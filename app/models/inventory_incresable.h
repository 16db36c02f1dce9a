#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/models/currency_model.h"
#include "app/models/permoment_collect_model.h"
#include "app/models/up_inventory_settings.h"
#include "app/state/save_controller.h"
#include "core/di/injectable.h"
#include "domain/ui/i_allert_helper.h"
#include "domain/world/i_character_control.h"
#include "engine/event.h"

namespace app {

// Sells inventory capacity for hard currency at prices that rise step by step; the last price applies to
// every purchase after the last step.
class InventoryIncresable : public core::di::Injectable, public core::di::IDependent {
 public:
  // Nothing raises it.
  engine::Event<> IncreaseButtonActivated;

  std::shared_ptr<ISaveController> SaveController;
  std::shared_ptr<app::CurrencyModel> CurrencyModel;
  std::shared_ptr<app::UpInventorySettings> UpInventorySettings;
  std::shared_ptr<ui::IAllertHelper> AllertHelper;
  std::shared_ptr<world::ICharacterControl> CharacterControl;
  std::shared_ptr<app::PermomentCollectModel> PermomentCollectModel;

  // Copies the saved step and the price list. A saved step past the end of the list (a shortened list)
  // is clamped to the last step, with an error. The step is read again when another record replaces the
  // game state's contents.
  void OnInjected() override;
  void OnDispose() override;

  // The price of the next step; 0 with the warning "No data of UpInventory hard cost" for an empty list.
  std::int32_t GetIncreaseInventoryPrice() const;
  // Spends the price and advances the step when the hard balance covers it; otherwise shows the bank alert
  // and returns false. A price of 0 is refused by the wallet and granted all the same.
  bool IncreaseInventoryCapacity();
  // Hands the pending card, if any, back to the collecting flow.
  void CollectFamiliar();

  std::int32_t CurrentInventoryLvl() const { return _currentInventoryLvl; }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("SaveController", SaveController);
    d("CurrencyModel", CurrencyModel);
    d("UpInventorySettings", UpInventorySettings);
    d("AllertHelper", AllertHelper);
    d("CharacterControl", CharacterControl);
    d("PermomentCollectModel", PermomentCollectModel);
    Injectable::DeclareDependencies(d);
  }

 private:
  void ChangeCurrentInvUpLevel();
  void ReadSavedStep();

  std::int32_t _currentInventoryLvl = 0;
  std::vector<std::int32_t> _upSettingList;
};

}  // namespace app
