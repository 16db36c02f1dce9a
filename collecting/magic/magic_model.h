#pragma once

#include <memory>
#include <string>

#include "app/definitions/magic_db.h"
#include "app/definitions/npc_db.h"
#include "app/state/game_state.h"
#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "core/di/injectable.h"
#include "domain/collecting/spell_active.h"

namespace collecting {

// The saved spell casts as the older spell panel reads and writes them: the game state's list, shared with
// the HUD's spells, so a cast from either panel counts for both.
class MagicModel : public core::di::Injectable, public core::di::IDependent {
 public:
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<app::MagicDB> MagicDb;
  std::shared_ptr<app::NpcDB> NpcDb;
  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;

  void OnInjected() override;

  bool IsFirstTimeMagic(SpellType type) const;
  // A first cast appends (type, now) and returns it; a later one moves the saved start to now and returns a
  // separate record of the cast, not in the list.
  std::shared_ptr<SpellActive> StartTimeMagic(SpellType type);
  // The saved record, or null with the warning "Can't find spell".
  std::shared_ptr<SpellActive> GetSpellState(SpellType type) const;
  const app::GameState::List<SpellActive>* GetSpellList() const { return _spellActiveBook; }
  std::string GetMagicVideo(SpellType type) const;
  const app::MagicDef* GetMagicDbParams(SpellType type) const;
  const app::NpcDef* GetCurrentNpc(world::InteractiveObjectID id) const;

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::shared_ptr<SpellActive> Saved(SpellType type) const;

  app::GameState::List<SpellActive>* _spellActiveBook = nullptr;
};

}  // namespace collecting
