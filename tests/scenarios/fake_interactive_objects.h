#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/enum_info.h"
#include "world/i_interactive_objects_manager.h"

namespace scenarios::testing {

// The loaded location's tappable objects as the scenario waits and the help arrow see them: positions to
// find (an object, or the teleporter towards it), tap listeners kept as the manager keeps them (a tap reaches
// the first one), and a journal of forced taps and visibility changes.
class FakeInteractiveObjects final : public world::IInteractiveObjectsManager {
 public:
  using ID = world::InteractiveObjectID;

  std::map<ID, glm::vec3> positions;
  std::map<ID, std::vector<ClickHandler>> listeners;
  std::vector<std::string> calls;

  // Where the object stands from now on (or the exit towards it), announced as a scene's registration is.
  void Place(ID id, glm::vec3 at) {
    positions[id] = at;
    changed_.Raise();
  }
  void Remove(ID id) {
    positions.erase(id);
    changed_.Raise();
  }
  // A tap on the object: its first listener, if any.
  void Tap(ID id) {
    auto it = listeners.find(id);
    if (it == listeners.end() || it->second.empty()) return;
    auto first = it->second.front();
    first();
  }
  std::size_t ListenerCount(ID id) const {
    auto it = listeners.find(id);
    return it == listeners.end() ? 0 : it->second.size();
  }

  engine::Event<>& OnRegisteredNpcChanged() override { return changed_; }
  void DEBUG_ShowAll() override {}
  void RegisterInteractiveObject(const engine::Ref<world::IInteractiveObject>&) override {}
  void RegisterTeleport(const engine::Ref<world::PlayerTeleporter>&) override {}
  void UnregisterInteractiveObject(const engine::Ref<world::IInteractiveObject>&) override {}
  void UnregisterTeleporter(const engine::Ref<world::PlayerTeleporter>&) override {}
  void SetIsVisible(ID id, bool visible) override { Note(visible ? "show" : "hide", id); }
  bool CheckIfVisible(ID) override { return true; }
  bool CheckIfActive(ID id) override { return ListenerCount(id) > 0; }
  void SubscribeClickListener(ID id, ClickHandler handler) override {
    auto& list = listeners[id];
    for (const auto& h : list)
      if (h == handler) return;
    list.push_back(std::move(handler));
  }
  void UnsubscribeClickListener(ID id, const ClickHandler& handler) override {
    auto& list = listeners[id];
    for (auto it = list.begin(); it != list.end(); ++it)
      if (*it == handler) {
        list.erase(it);
        return;
      }
  }
  bool GetNpcPositionOrTeleportIfExists(ID id, glm::vec3& position) override {
    auto it = positions.find(id);
    if (it == positions.end()) return false;
    position = it->second;
    return true;
  }
  void ForceClick(ID id, bool ignoreDistance) override { Note(ignoreDistance ? "click near" : "click", id); }

 private:
  void Note(const char* what, ID id) { calls.push_back(what + (" " + std::string(core::EnumName(id)))); }

  engine::Event<> changed_;
};

}  // namespace scenarios::testing
