/*
 * Builds the texts of a milestone. Group Item, event Tutorial, milestone "m1" and postfix Passed
 * give "m1_Passed" as the short form and "Item_Tutorial_m1_Passed" as the full one.
 */
#include "online/statistics/stats_params.h"

namespace online {

std::string StatsParams::ShortParameter() const {
  std::string text = Milestone;
  if (Postfix != StatsPostfix::None) {
    text += Underscore;
    text += core::EnumName(Postfix);
  }
  return text;
}

std::string StatsParams::FullParameter() const {
  std::string text;
  if (Group != StatsGroup::None) text += std::string(core::EnumName(Group)) + Underscore;
  if (Event != StatsEvents::None) text += std::string(core::EnumName(Event)) + Underscore;
  return text + ShortParameter();
}

}  // namespace online
