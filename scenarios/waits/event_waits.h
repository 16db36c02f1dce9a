#pragma once

#include <cstdint>
#include <memory>

#include "domain/collecting/charge_tools_state.h"
#include "scenarios/actions/listening_scenario_action.h"

namespace attic {
class ICharacterChangeMediator;
}
namespace collecting {
class ChargeToolsModel;
}
namespace progress {
class IAchievementMediator;
}
namespace shops {
class IShopsManager;
}
namespace ui {
class HUDMediator;
}

namespace scenarios {

// The photo or the garden shop is entered; the other shops do not count.
class WaitForAnyDecorShopEnter : public ListeningScenarioAction {
 public:
  std::shared_ptr<shops::IShopsManager> ShopsManager;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class WaitForStoreExitButtonClick : public ListeningScenarioAction {
 public:
  std::shared_ptr<ui::HUDMediator> HudMediator;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// The heroine chooser applies a choice.
class WaitForCharacterChange : public ListeningScenarioAction {
 public:
  std::shared_ptr<attic::ICharacterChangeMediator> CharacterChangeMediator;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

class WaitForAchievementWindowClose : public ListeningScenarioAction {
 public:
  std::shared_ptr<progress::IAchievementMediator> AchievementMediator;

  void OnDerivedEnter() override;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;
};

// A charge update of `Tool` into QuantityMin..QuantityMax. A charge already in range on entry does not
// count: only the next update of that tool does.
class WaitForPlayerChargeToolInRange : public ListeningScenarioAction {
 public:
  collecting::ToolType Tool{};
  std::int32_t QuantityMin = 0;
  std::int32_t QuantityMax = 0;

  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;

  void OnDerivedEnter() override;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;
};

}  // namespace scenarios
