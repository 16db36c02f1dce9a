/*
 * Checks that a video player receives the file name that the selected language gives for a key.
 * The name is handed over in the first frame after the node is built, so each case selects its
 * language, builds the node, and compares the player before and after one Frame call. A key
 * without an entry in the table is used as the file name itself.
 */
#include "app/localization/video_localization.h"

#include <gtest/gtest.h>

#include "engine/video_player.h"
#include "tests/app/localization/localized_scene_fixture.h"

namespace app {
namespace {

using VideoLocalizationTest = LocalizedSceneFixture;

TEST_F(VideoLocalizationTest, GivesThePlayerTheLanguagesFileBeforeTheFirstFrame) {
  const struct {
    const char* language;
    const char* key;
    const char* expected;
  } cases[] = {
      {"English", "INTRO", "Intro_en.mp4"},
      {"Russian", "INTRO", "Intro_ru.mp4"},
      {"Russian", "Outro.mp4", "Outro.mp4"},
  };
  for (const auto& c : cases) {
    Localization::language(c.language);
    engine::Node* root = Build({
        {"name", "Video"},
        {"components",
         {{{"type", "VideoPlayer"}}, {{"type", "VideoLocalization"}, {"fields", {{"_localizedKey", c.key}}}}}},
    });
    ASSERT_NE(root, nullptr);
    auto* player = root->GetComponent<engine::VideoPlayer>();
    EXPECT_EQ(player->GetVideoName(), "") << "not before the first frame";
    Frame();
    EXPECT_EQ(player->GetVideoName(), c.expected) << c.language << " " << c.key;
    // Receiving the name also starts the loading, with no separate call from the test.
    EXPECT_TRUE(player->IsLoading());
  }
}

TEST_F(VideoLocalizationTest, ReportsAMissingPlayer) {
  engine::Node& node = MakeInactiveNode("Video");
  // The key is set while the node is inactive, so the error below is about the absent player and
  // not about an empty key.
  node.AddComponent<VideoLocalization>()->_localizedKey = "INTRO";
  node.SetActive(true);
  engine::LogCapture log;
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[VideoLocalization] No video player on /Video"))
      << ::testing::PrintToString(log.Messages(engine::LogLevel::Error));
}

}  // namespace
}  // namespace app
