/*
 * Fills in missing visibility, activity and mark flags in the saved game state, then keeps tap
 * handlers per object in memory. Subscribing and unsubscribing carry the presence of handlers over
 * into the saved active flag, while Click looks only at the handler lists.
 */
#include "world/default_interactive_objects_manager.h"

#include <algorithm>
#include <string>

#include "app/time/injected.h"
#include "core/enum_info.h"
#include "engine/log.h"

namespace world {

app::GameState* DefaultInteractiveObjectsManager::State() {
  return app::Injected(SaveController, "InteractiveObjectsManager", "SaveController").GetGameState();
}

void DefaultInteractiveObjectsManager::OnInjected() {
  app::GameState* state = State();
  if (!state) return;
  for (InteractiveObjectID id : core::EnumValues<InteractiveObjectID>()) {
    // Names with the NPC_ prefix start visible, the rest hidden; try_emplace leaves a value
    // already in the save untouched.
    const bool character = core::EnumName(id).starts_with("NPC_");
    state->InteractiveObjectsIsVisible.try_emplace(id, character);
    state->InteractiveObjectsIsActive.try_emplace(id, false);
    state->InteractiveObjectsIsMarked.try_emplace(id, false);
  }
}

void DefaultInteractiveObjectsManager::SubscribeClickListener(InteractiveObjectID id, ClickHandler handler) {
  auto& list = listeners_[id];
  // A handler added twice is kept once, so a single unsubscribe removes it.
  if (std::ranges::find(list, handler) == list.end()) list.push_back(std::move(handler));
  SetIsActive(id, true);
}

void DefaultInteractiveObjectsManager::UnsubscribeClickListener(InteractiveObjectID id, const ClickHandler& handler) {
  auto it = listeners_.find(id);
  if (it == listeners_.end()) return;
  std::erase(it->second, handler);
  // The emptied list stays in the map, which is why Click tests for both a missing and an empty
  // list.
  if (it->second.empty()) SetIsActive(id, false);
}

void DefaultInteractiveObjectsManager::SetIsVisible(InteractiveObjectID id, bool visible) {
  if (app::GameState* state = State()) {
    // Uses find so that an unknown id reaches the error below rather than gaining an entry, as it
    // would with operator[].
    auto it = state->InteractiveObjectsIsVisible.find(id);
    if (it != state->InteractiveObjectsIsVisible.end()) {
      it->second = visible;
      return;
    }
  }
  engine::Log::Error("Can't find interactive object with ID=" + std::string(core::EnumName(id)));
}

void DefaultInteractiveObjectsManager::SetIsActive(InteractiveObjectID id, bool active) {
  if (app::GameState* state = State()) state->InteractiveObjectsIsActive[id] = active;
}

void DefaultInteractiveObjectsManager::Click(InteractiveObjectID id) {
  auto it = listeners_.find(id);
  if (it == listeners_.end() || it->second.empty()) return;
  // The listener may unsubscribe itself: call a copy.
  const ClickHandler first = it->second.front();
  first();
}

std::size_t DefaultInteractiveObjectsManager::ListenerCount(InteractiveObjectID id) const {
  auto it = listeners_.find(id);
  return it == listeners_.end() ? 0 : it->second.size();
}

void DefaultInteractiveObjectsManager::DeclareDependencies(core::di::DependencySink& d) {
  d("SaveController", SaveController);
  Injectable::DeclareDependencies(d);
}

}  // namespace world
