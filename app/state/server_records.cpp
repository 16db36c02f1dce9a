/*
 * Turns one standings row into a single line of labelled text, leaving out GirlName and
 * RandomAchievements.
 */
#include "app/state/server_records.h"

#include "core/display_text.h"

namespace app {

std::string UserRatingInfo::ToString() const {
  // Two decimals, where std::to_string would print six.
  const std::string pointsText = core::FormatFixed(RatingPoints, 2);
  return "UserId: " + UserId + " | Rank: " + std::to_string(Rank) + " | Points: " + pointsText +
         " | DisplayName: " + DisplayName + " | League: " + League + " | VkId: " + VkId + " | Clothes: " + Clothes +
         " Hat: " + Hat;
}

}  // namespace app
