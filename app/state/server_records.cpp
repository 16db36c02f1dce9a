#include "app/state/server_records.h"

#include <charconv>

namespace app {

std::string UserRatingInfo::ToString() const {
  char points[48];
  auto [end, ec] = std::to_chars(points, points + sizeof(points), static_cast<double>(RatingPoints),
                                 std::chars_format::fixed, 2);
  std::string pointsText = ec == std::errc() ? std::string(points, end) : std::string("0.00");
  return "UserId: " + UserId + " | Rank: " + std::to_string(Rank) + " | Points: " + pointsText +
         " | DisplayName: " + DisplayName + " | League: " + League + " | VkId: " + VkId + " | Clothes: " + Clothes +
         " Hat: " + Hat;
}

}  // namespace app
