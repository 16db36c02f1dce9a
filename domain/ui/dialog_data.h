#pragma once

#include <string>

#include "core/nullable_string.h"
#include "domain/app/record_info.h"
#include "domain/world/interactive_object_id.h"

namespace ui {

// One line of a dialogue box: who speaks, the localisation key, and how it is shown.
struct DialogData {
  world::InteractiveObjectID Id{};
  core::NullableString Text;
  bool IsSelfMessage = false;
  bool IsPhoneMessage = false;

  GLIMMER_RECORD(DialogData, "Zerv.Tavik.Dialogues.DialogData", DataContract, GLIMMER_FIELD(Id), GLIMMER_FIELD(Text),
                 GLIMMER_FIELD(IsSelfMessage), GLIMMER_FIELD(IsPhoneMessage))
};

}  // namespace ui
