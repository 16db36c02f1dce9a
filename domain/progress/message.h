/*
 * Stores a phone message with its sender, its text and the same read badge that quests use.
 */
#pragma once

#include <string>

#include "core/nullable_string.h"
#include "domain/app/record_info.h"
#include "domain/progress/quest.h"

namespace progress {

// A phone message.
struct Message {
  // Needed for building an empty message field by field, since the constructor below suppresses
  // the implicit one.
  Message() = default;
  Message(std::string id, std::string sender, progress::RecencyStatus status, std::string text)
      : Id(std::move(id)), Sender(std::move(sender)), Status(status), Text(std::move(text)) {}

  core::NullableString Id;
  core::NullableString Sender;
  // A default message counts as New.
  progress::RecencyStatus Status{};
  core::NullableString Text;

  GLIMMER_RECORD(Message, "Zerv.Tavik.Data.State.Message", DataContract, GLIMMER_FIELD(Id), GLIMMER_FIELD(Sender),
                 GLIMMER_FIELD(Status), GLIMMER_FIELD(Text))
};

}  // namespace progress
