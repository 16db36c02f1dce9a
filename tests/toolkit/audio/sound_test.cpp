/*
 * Pins down the sound enum and checks the packaged audio data against it. The first test fixes
 * numbers, names and the range of playable values; the others walk that range to confirm that the
 * packaged configuration has a group for each sound and that the packaged manager template can
 * play it. Adding a sound therefore means updating the enum, its names, the assets and the counts
 * here together.
 */
#include "toolkit/audio/sound.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/sound_config.h"
#include "engine/audio/sound_manager.h"
#include "engine/recorder.h"
#include "engine/templates.h"
#include "engine/resources.h"
#include "toolkit/audio/sound_extensions.h"
#include "toolkit/toolkit_components.h"

namespace toolkit {
namespace {

TEST(SoundTest, NamesAndNumbersAreFixed) {
  struct Case {
    Sound sound;
    int value;
    const char* name;
  };
  const Case cases[] = {{Sound::None, -1, "None"},
                        {Sound::ButtonTap, 0, "ButtonTap"},
                        {Sound::Encyclopediaopen, 10, "Encyclopediaopen"},
                        {Sound::Teleporting, 16, "Teleporting"},
                        {Sound::AllGirlsMagic, 19, "AllGirlsMagic"},
                        {Sound::Park, 22, "Park"}};
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.sound), c.value);
    EXPECT_EQ(SoundName(c.sound), c.name);
    EXPECT_EQ(ParseSound(c.name), c.sound);
  }
  // The numbering has gaps: 17 belongs to no sound and gives an empty name instead of failing.
  EXPECT_EQ(SoundName(static_cast<Sound>(17)), "");
  // Parsing is case sensitive, so a lower-case first letter is enough to find nothing.
  EXPECT_EQ(ParseSound("encyclopediaopen"), std::nullopt);
  EXPECT_EQ(SoundValuesEnd() - SoundValuesBegin(), 21);
  // The range begins after None, so loops over it start with a sound that can be played.
  EXPECT_EQ(*SoundValuesBegin(), Sound::ButtonTap);
}

TEST(SoundTest, ThePackagedSoundManagerHasAGroupPerSoundAndTheLocationPlaylists) {
  // The resource root applies while this object lives, so it has to outlast the loading below.
  engine::ScopedResourceRoot root(GLIMMER_SOURCE_DIR "/assets");
  auto config = engine::SoundManagerConfig::LoadFromResources("Audio/SoundGroups");
  ASSERT_TRUE(config);
  std::set<std::string> groups, loops, playlists;
  for (const auto& group : config->groups) {
    groups.insert(group.name);
    for (const auto& v : group.variations)
      if (v.loop) loops.insert(group.name);
  }
  for (const Sound* s = SoundValuesBegin(); s != SoundValuesEnd(); ++s)
    EXPECT_TRUE(groups.contains(std::string(SoundName(*s)))) << SoundName(*s);
  // The loop above found a group for each of the 21 sounds, so an equal count means there are no
  // surplus groups.
  EXPECT_EQ(groups.size(), 21u);
  EXPECT_EQ(loops, (std::set<std::string>{"Cars", "Forest", "Park", "Rain"}));
  for (const auto& p : config->playlists) playlists.insert(p.name);
  EXPECT_EQ(playlists, (std::set<std::string>{"Attic", "City", "Forest", "Park"}));
}

TEST(SoundTest, ThePackagedSoundManagerTemplatePlaysEverySound) {
  engine::ScopedResourceRoot root(GLIMMER_SOURCE_DIR "/assets");
  RegisterToolkitComponents();
  engine::testing::EngineFixture fixture;
  auto original = engine::Template::Load("Audio/SoundManager");
  ASSERT_TRUE(original);
  ASSERT_TRUE(engine::Instantiate(*original));
  ASSERT_TRUE(engine::SoundManager::Exists());
  for (const Sound* s = SoundValuesBegin(); s != SoundValuesEnd(); ++s) {
    SoundExtensions::Play(*s);
    // No step runs between the play and the query, so even a short sound cannot have ended yet.
    EXPECT_TRUE(SoundExtensions::IsPlaying(*s)) << SoundName(*s);
  }
}

}  // namespace
}  // namespace toolkit
