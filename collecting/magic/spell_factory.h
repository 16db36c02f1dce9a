#pragma once

#include <memory>

#include "core/di/container.h"
#include "core/di/injectable.h"
#include "domain/collecting/i_spell.h"
#include "domain/collecting/spell_active.h"

namespace world {
class NatureController;
class DayLightController;
class IMapMediator;
}  // namespace world

namespace collecting {

class CollectablesManager;

// The owner of the part of the world each spell changes. The owners are looked up when first asked for, so
// that building the spell system at start-up does not build the world's controllers before their time.
// Container singleton.
class SpellFactory : public core::di::Injectable {
 public:
  std::shared_ptr<world::NatureController> NatureController;
  std::shared_ptr<world::DayLightController> DayLightController;
  std::shared_ptr<collecting::CollectablesManager> CollectablesManager;
  std::shared_ptr<world::IMapMediator> MapMediator;
  std::shared_ptr<core::di::Container> Container;

  ~SpellFactory() override;

  // The target of that spell; another value, or an owner that is not registered: an error line and null.
  virtual ISpell* GetControllerByType(SpellType spellType);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  template <class T>
  T* Find(std::shared_ptr<T>& slot);
};

}  // namespace collecting
