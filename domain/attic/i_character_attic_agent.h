#pragma once

namespace attic {

// The heroine's behaviour on her attic model, as the heroine portrait finds it to remove it: a copy without
// it stands still. The attic's agent component implements it.
class ICharacterAtticAgent {
 public:
  virtual ~ICharacterAtticAgent() = default;
};

}  // namespace attic
