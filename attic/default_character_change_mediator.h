#pragma once

#include "attic/i_character_change_mediator.h"
#include "core/di/injectable.h"

namespace attic {

// For programs without the chooser's window (the benchmarks): nobody changes the heroine, so nothing is raised.
class DefaultCharacterChangeMediator final : public core::di::Injectable, public ICharacterChangeMediator {
 public:
  engine::Event<>& OnCharacterChange() override { return onCharacterChange_; }
  engine::Event<>& OnConfirmWindowShown() override { return onConfirmWindowShown_; }

 private:
  engine::Event<> onCharacterChange_;
  engine::Event<> onConfirmWindowShown_;
};

}  // namespace attic
