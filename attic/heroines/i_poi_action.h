#pragma once

namespace attic {

class CharacterAtticAgent;

// Something a point of interest does while a heroine enters or leaves it (a lamp, objects shown).
class IPoiAction {
 public:
  virtual ~IPoiAction() = default;
  virtual void OnEnter(CharacterAtticAgent& agent) = 0;
  virtual void OnLeave(CharacterAtticAgent& agent) = 0;
};

}  // namespace attic
