// A standing collectable: when its icons show, how it fades with distance and when its lifetime lets it go.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "collecting_fixture.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include <nlohmann/json.hpp>

namespace collecting {
namespace {

// Stands single collectables in the world without the manager, so their own frame updates can be
// read alone. A test derives its settings from the packaged file, stands a collectable at a chosen
// distance, and reads icons, alpha or the disappearing stamp after one frame.
struct CollectibleTest : testing::CollectingFixture, ::testing::Test {
  // Counts the end-of-lifetime events of all collectables stood in one test. The handler only
  // counts; it removes nothing.
  int ended = 0;

  // Settings of the packaged file with some values replaced.
  std::shared_ptr<app::ProjectSettingsDB> Settings(const nlohmann::json& changes) {
    // Parses the packaged file afresh on each call, so changes from an earlier call do not carry
    // over. The update replaces whole top-level values, and the other settings stay as packaged.
    nlohmann::json j = nlohmann::json::parse(*engine::Resources::LoadText("Definitions/ProjectSettingsDB"));
    j.update(changes);
    return std::make_shared<app::ProjectSettingsDB>(*app::ProjectSettingsDB::FromJson(j.dump()));
  }
  // A familiar of the packaged template at that place, initialised and started; the heroine is at the origin.
  template <class T = FamiliarBehaviour>
  T& Stand(glm::vec3 position, std::shared_ptr<app::ProjectSettingsDB> with) {
    auto prefab = engine::Template::Load(std::is_same_v<T, FamiliarBehaviour>
                                                                ? "Prefabs/Collectables/Familiar"
                                                                : "Prefabs/Collectables/Plant");
    engine::Node* node = engine::Instantiate(*prefab);
    node->GetTransform().SetPosition(position);
    auto* collectable = node->GetComponent<T>();
    // Must come before the step, in which the collectable starts and does its first update. Plants
    // get the bustlebee group too, which is enough for tests of icons and lifetime.
    collectable->Initialize(*groups->GetByID("bustlebee"), camera, with, container.Resolve<world::CharacterControl>());
    collectable->CollectibleLifetimeEnded += [this](CollectibleBehaviour&) { ++ended; };
    Step(0.1f);
    return *collectable;
  }
};

TEST_F(CollectibleTest, IconsShowUpToTheInteractiveDistanceAndBelowTheAngleOnly) {
  // A limit of 90 degrees puts the edge on the x axis: {5, 0, 0} lies exactly on it and is
  // refused. With z = 0.01 the angle is about 89.89, just inside. The distance, by contrast,
  // includes its limit of 6.
  auto settings = Settings({{"_collectableInteractiveAngle", 90.0}});
  struct Case {
    const char* label;
    glm::vec3 position;
    bool shown;
  };
  const Case cases[] = {
      {"exactly at the distance", {0.f, 0.f, 6.f}, true},
      {"just beyond", {0.f, 0.f, 6.01f}, false},
      {"exactly at the angle", {5.f, 0.f, 0.f}, false},
      {"just inside the angle", {5.f, 0.f, 0.01f}, true},
      {"behind her", {0.f, 0.f, -2.f}, false},
      {"on her very spot: angle 0", {0.f, 0.f, 0.f}, true},
  };
  for (const Case& c : cases) {
    FamiliarBehaviour& familiar = Stand(c.position, settings);
    EXPECT_EQ(familiar.IconsShown(), c.shown) << c.label;
    EXPECT_EQ(familiar._collectArrow->ActiveSelf(), c.shown) << c.label;
  }
}

TEST_F(CollectibleTest, ThePictureIsWhollyVisibleWithinTheInteractiveDistanceAndGoneFromTheAppearanceDistance) {
  // The fade is linear between 6 and 14: at 10 it gives (14 - 10) / (14 - 6) = 0.5.
  const std::pair<float, float> cases[] = {{3.f, 1.f}, {6.f, 1.f}, {10.f, 0.5f}, {14.f, 0.f}, {20.f, 0.f}};
  for (auto [distance, alpha] : cases) {
    FamiliarBehaviour& familiar = Stand({0.f, 0.f, distance}, settings);
    EXPECT_NEAR(familiar.Alpha(), alpha, 1e-5f) << distance;
  }
  // Without a fade range (refused at load) it is there within the interactive distance and gone beyond.
  auto flat = Settings({{"_collectableAppearanceDistance", 6.0}});
  EXPECT_EQ(Stand({0.f, 0.f, 6.f}, flat).Alpha(), 1.f);
  EXPECT_EQ(Stand({0.f, 0.f, 6.5f}, flat).Alpha(), 0.f);
}

TEST_F(CollectibleTest, AnExpiredCollectableGoesOnlyWhileTheHeroineIsFarAndIsCheckedEveryFiveSeconds) {
  auto settings = Settings({{"_collectableLifetimeMin", 100}, {"_collectableLifetimeMax", 101}});
  // At 15 the picture has faded out and at 13 it can still be faintly seen, so only this one may
  // go when its time is up.
  FamiliarBehaviour& far = Stand({0.f, 0.f, 15.f}, settings);
  EXPECT_EQ(far.DisappearTimestamp(), core::DeviceClock::UtcNow().AddSeconds(100));  // the maximum is never drawn
  FamiliarBehaviour& near = Stand({0.f, 0.f, 13.f}, settings);
  const core::DateTime nearEnd = near.DisappearTimestamp();
  deviceClock.Advance(core::TimeSpan::FromSeconds(100));
  Step(0.1f);
  EXPECT_EQ(ended, 0);  // not later than the stamp yet
  deviceClock.Advance(core::TimeSpan::FromSeconds(1));
  Step(0.1f);
  EXPECT_EQ(ended, 1);  // the far one
  // The near one is put off by 5 s from its old stamp, not from now. With the start at 0, the
  // check at 101 moves 100 to 105, the one at 104 changes nothing, and the one at 107 moves 105 to
  // 110.
  EXPECT_EQ(near.DisappearTimestamp(), nearEnd.AddSeconds(5));
  deviceClock.Advance(core::TimeSpan::FromSeconds(3));
  Step(0.1f);
  EXPECT_EQ(near.DisappearTimestamp(), nearEnd.AddSeconds(5));
  deviceClock.Advance(core::TimeSpan::FromSeconds(3));
  Step(0.1f);
  EXPECT_EQ(near.DisappearTimestamp(), nearEnd.AddSeconds(10));
  // A reversed range keeps the minimum.
  FamiliarBehaviour& reversed = Stand({0.f, 0.f, 2.f}, Settings({{"_collectableLifetimeMin", 50}, {"_collectableLifetimeMax", 40}}));
  EXPECT_EQ(reversed.DisappearTimestamp(), core::DeviceClock::UtcNow().AddSeconds(50));
}

TEST_F(CollectibleTest, APlantBeingCutNeverShowsItsIconsAgain) {
  PlantBehaviour& plant = Stand<PlantBehaviour>({0.f, 0.f, 3.f}, settings);
  EXPECT_TRUE(plant.IconsShown());
  plant.HideIcons();
  // The plant stands near and in front, where each update would show the icons, so hiding them has
  // to outlast several frames.
  for (int frame = 0; frame < 5; ++frame) Step(0.1f);
  EXPECT_FALSE(plant.IconsShown());
  EXPECT_FALSE(plant._collectArrow->ActiveSelf());
}

}  // namespace
}  // namespace collecting
