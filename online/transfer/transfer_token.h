#pragma once

#include <string>

#include "app/state/server_records.h"
#include "core/date_time.h"

namespace online {

// A transfer code as the server keeps it. The client never reads or writes one: the code reaches it as
// plain text in the reply.
struct TransferToken : app::UserData {
  std::string Token;
  core::DateTime ExpirationDate;

  GLIMMER_DERIVED_RECORD(TransferToken, app::UserData, "UserRepository.TransferToken", Plain, GLIMMER_FIELD(Token),
                         GLIMMER_FIELD(ExpirationDate))
};

}  // namespace online
