/*
 * Looks up and records spell casts in the game state's spell list, and fetches spell and NPC
 * definitions from their databases. The list is found once, on injection, and Saved searches it
 * both for the queries and for StartTimeMagic. Without a game state or a database the lookups give
 * null, an empty string or a first-time answer.
 */
#include "collecting/magic/magic_model.h"

#include "engine/log.h"

namespace collecting {

void MagicModel::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  d("MagicDb", MagicDb);
  d("NpcDb", NpcDb);
  d("CurrentTimeProvider", CurrentTimeProvider);
  core::di::Injectable::DeclareDependencies(d);
}

void MagicModel::OnInjected() {
  // The pointer is borrowed from the game state and taken only here, so that state must outlive
  // the model's use of it.
  app::GameState* state = SaveController ? SaveController->GetGameState() : nullptr;
  _spellActiveBook = state ? &state->SpellsList : nullptr;
}

std::shared_ptr<SpellActive> MagicModel::Saved(SpellType type) const {
  if (!_spellActiveBook) return nullptr;
  for (const auto& spell : *_spellActiveBook)
    if (spell && spell->SpellType == type) return spell;
  return nullptr;
}

bool MagicModel::IsFirstTimeMagic(SpellType type) const { return !Saved(type); }

std::shared_ptr<SpellActive> MagicModel::StartTimeMagic(SpellType type) {
  const core::DateTime now = CurrentTimeProvider ? CurrentTimeProvider->CurrentTimeUtc() : core::DateTime();
  auto cast = std::make_shared<SpellActive>();
  cast->SpellType = type;
  cast->SpellStart = now;
  // A known spell's record is changed in place, not appended again: Saved stops at the first
  // match, so a second record of the type would never be found.
  if (std::shared_ptr<SpellActive> saved = Saved(type)) {
    saved->SpellStart = now;
    return cast;
  }
  if (_spellActiveBook) _spellActiveBook->push_back(cast);
  return cast;
}

std::shared_ptr<SpellActive> MagicModel::GetSpellState(SpellType type) const {
  std::shared_ptr<SpellActive> saved = Saved(type);
  if (!saved) engine::Log::Warning("Can't find spell");
  return saved;
}

std::string MagicModel::GetMagicVideo(SpellType type) const {
  const app::MagicDef* def = GetMagicDbParams(type);
  return def ? def->SpellMovie : std::string();
}

const app::MagicDef* MagicModel::GetMagicDbParams(SpellType type) const {
  return MagicDb ? MagicDb->GetSpell(type) : nullptr;
}

const app::NpcDef* MagicModel::GetCurrentNpc(world::InteractiveObjectID id) const {
  return NpcDb ? NpcDb->Get(id) : nullptr;
}

}  // namespace collecting
