#pragma once

#include "attic/i_character_change_mediator.h"
#include "core/di/injectable.h"

namespace attic {

// Stands in until the heroine chooser is built: nobody changes the heroine, so nothing is ever raised.
class DefaultCharacterChangeMediator final : public core::di::Injectable, public ICharacterChangeMediator {
 public:
  engine::Event<>& OnCharacterChange() override { return onCharacterChange_; }

 private:
  engine::Event<> onCharacterChange_;
};

}  // namespace attic
