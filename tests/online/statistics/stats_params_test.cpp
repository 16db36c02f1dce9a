/*
 * This table checks how group, event, name and postfix are joined with underscores. The short form
 * holds only name and postfix, and a None part vanishes together with its underscore, so Item,
 * None, "Intro", CameraCharge gives "Item_Intro_CameraCharge".
 */
#include "online/statistics/stats_params.h"

#include <gtest/gtest.h>

namespace online {
namespace {

TEST(StatsParamsTest, EachNonePartIsLeftOutOfTheParameters) {
  struct Case {
    StatsGroup group;
    StatsEvents event;
    StatsPostfix postfix;
    const char* shortParameter;
    const char* fullParameter;
  };
  const Case cases[] = {
      {StatsGroup::Location, StatsEvents::Tutorial, StatsPostfix::Passed, "Intro_Passed", "Location_Tutorial_Intro_Passed"},
      {StatsGroup::None, StatsEvents::None, StatsPostfix::None, "Intro", "Intro"},
      {StatsGroup::None, StatsEvents::Tutorial, StatsPostfix::Passed, "Intro_Passed", "Tutorial_Intro_Passed"},
      {StatsGroup::Item, StatsEvents::None, StatsPostfix::CameraCharge, "Intro_CameraCharge", "Item_Intro_CameraCharge"},
      {StatsGroup::Attic, StatsEvents::Magic, StatsPostfix::None, "Intro", "Attic_Magic_Intro"},
  };
  for (const Case& c : cases) {
    const StatsParams params{c.group, c.event, "Intro", c.postfix};
    // The short form repeats between rows, so the full form is printed to tell which case failed.
    EXPECT_EQ(params.ShortParameter(), c.shortParameter) << c.fullParameter;
    EXPECT_EQ(params.FullParameter(), c.fullParameter);
  }
}

}  // namespace
}  // namespace online
