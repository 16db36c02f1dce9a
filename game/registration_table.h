#pragma once

#include "core/di/container.h"
#include "game/game_assets.h"

namespace app {

// The wiring of the whole game: everything the container provides, registered in the order the game was
// designed in (the container itself, the design databases, the scene objects found by path, the services and
// models, the reminders, the statistics, the timers and the character, the purchases, the interface panels
// and controllers, the highlight mediator, the last singletons). Registration creates nothing, so only the
// highlight mediator's resolve depends on this order.
class RegistrationTable {
 public:
  static void Register(core::di::Container& container, const GameAssets& assets);

 private:
  static void RegisterDatabases(core::di::Container& container, const GameAssets& assets);
  static void RegisterSceneObjects(core::di::Container& container);
  static void RegisterServices(core::di::Container& container);
  static void RegisterStatistics(core::di::Container& container);
  static void RegisterTimersAndCharacter(core::di::Container& container);
  static void RegisterPurchases(core::di::Container& container, const GameAssets& assets);
  static void RegisterPanels(core::di::Container& container);
  static void RegisterLastSingletons(core::di::Container& container);
};

}  // namespace app
