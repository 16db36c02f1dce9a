// Day and night lighting sets: switching by the light phase, blending texel by texel, fading over frames and
// patching one renderer's region; the sets are small packaged pictures with full mip chains.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "core/enum_info.h"
#include "engine/assets.h"
#include "engine/image_decoder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/lighting.h"
#include "engine/render/texel_format.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "engine/worker_pool.h"
#include "world/day_light_controller.h"
#include "world/lighting_blend.h"
#include "world/lightmap_magic.h"
#include "world/lightmap_switcher.h"
#include "../engine/recorder.h"
#include "fake_scene_manager.h"

namespace world {
namespace {

using app::LightCycle;
using app::Teleport;
using engine::LightmapSettings;
using engine::LogLevel;
using engine::RenderSettings;
using engine::Texture2D;

// The scene's probe group and both sets use this count; a set with fewer coefficients counts as a
// mismatch.
constexpr int kProbes = 8;

// Two sets over one scene: Day at index 0, built from 0, and Night at index 1, built from 60. The
// installed set or the blend weight can therefore be read off one number: the first probe
// coefficient is 0 for Day, 60 for Night and 18 for a blend at 0.3.
struct LightmapTest : engine::testing::EngineFixture, ::testing::Test {
  engine::TempFolder folder;
  // Declared after the folder because it takes the folder's path. Members are destroyed in
  // reverse, so the root is given back before the folder goes.
  engine::ScopedResourceRoot root{folder.Path()};
  engine::LogCapture log;
  // These three are borrowed pointers, set in the constructor to a node and components of the
  // fixture's world.
  engine::Node* node = nullptr;
  LightmapMagic* magic = nullptr;
  engine::ReflectionProbe* probe = nullptr;

  // An 8 x 8 picture whose texels differ (so a blend is checked texel by texel); `base` shifts every channel.
  void Picture(const std::string& name, int base, int size = 8) {
    // Rows are filled from y = 0, four channels a texel. With base 60 the largest red of an 8 x 8
    // picture is 60 + 49 + 21 = 130, so nothing is clamped and Night lies exactly 60 steps above
    // Day in each colour channel. The 80-texel pictures do run past 255 and are held there.
    engine::DecodedImage image{size, size, true, {}};
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        for (int c : {base + 7 * x + 3 * y, base + 2 * x, base + 5 * y, 255})
          image.rgba.push_back(static_cast<std::uint8_t>(std::min(c, 255)));
    const auto bytes = engine::ImageDecoder::EncodePng(image);
    const auto path = folder.Path() / (name + ".png");
    // Names carry folders such as "L/", and opening a stream does not create them.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  void Put(const std::string& name, const std::string& text) {
    const auto path = folder.Path() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // Lightmaps and sky faces of `size`, cube-map faces of half that.
  LightmapConfig Config(const std::string& name, int base, float probeValue, int size = 8) {
    for (const char* kind : {"Color0", "Color1", "Dir0"}) Picture("L/" + name + kind, base, size);
    for (const char* face : {"Front", "Back", "Left", "Right", "Up", "Down"}) Picture("L/" + name + "Sky" + face, base, size);
    for (const char* face : {"NegX", "NegY", "NegZ", "PosX", "PosY", "PosZ"})
      Picture("L/" + name + "Refl/" + face, base, size / 2);
    // The sky material refers to its six faces by resource path without an extension, naming the
    // pictures written above; the set's name is spliced in between the raw strings.
    Put("L/" + name + "Sky.json", R"({"textures": {"_FrontTex": "L/)" + name + R"(SkyFront", "_BackTex": "L/)" + name +
                                      R"(SkyBack", "_LeftTex": "L/)" + name + R"(SkyLeft", "_RightTex": "L/)" + name +
                                      R"(SkyRight", "_UpTex": "L/)" + name + R"(SkyUp", "_DownTex": "L/)" + name +
                                      R"(SkyDown"}})");
    LightmapConfig config;
    config.name = name;
    config.skybox = engine::AssetRef<engine::Material>("L/" + name + "Sky");
    config.farLightmaps = {engine::AssetRef<Texture2D>("L/" + name + "Color0"),
                           engine::AssetRef<Texture2D>("L/" + name + "Color1")};
    // The second entry is an empty reference: lightmap 1 has colour but no directional picture,
    // and installing or blending the set has to cope with that.
    config.nearLightmaps = {engine::AssetRef<Texture2D>("L/" + name + "Dir0"), {}};
    // Red carries the set's value: 60 becomes 0.6, which the switcher test reads back from the
    // ambient light.
    config.AmbientColor = {probeValue / 100.f, 0.f, 0.f, 1.f};
    for (int i = 0; i < kProbes; ++i) {
      SH2 sh;
      sh.d00 = probeValue;
      // The last coefficient differs from probe to probe, so a mixed-up order would show: probe 3
      // of Day holds 0 + 3 = 3.
      sh.d28 = probeValue + static_cast<float>(i);
      config.probesCoeff.push_back(sh);
    }
    // Both sets refer to the same scene probe and differ in the baked cube map they give it. The
    // probe must therefore exist before a set is built.
    config.reflectionProbes = {engine::Ref<engine::ReflectionProbe>::FromThis(probe)};
    config.reflectionProbesBakedTextures = {engine::AssetRef<engine::Cubemap>("L/" + name + "Refl")};
    return config;
  }

  LightmapTest() {
    auto* group = world.CreateNode("Probes")->AddComponent<engine::LightProbeGroup>();
    // The positions all coincide; what matters here is their count, which matches the coefficients
    // of each set.
    group->probePositions.assign(kProbes, glm::vec3(0.f));
    probe = world.CreateNode("Reflection")->AddComponent<engine::ReflectionProbe>();
    // The scene's own two lightmaps, as a scene file installs them.
    LightmapSettings::SetLightmaps(std::vector<engine::LightmapData>(2));
    auto made = std::make_shared<LightmapMagic>();
    made->configurations = {Config("Day", 0, 0.f), Config("Night", 60, 60.f)};
    node = world.CreateNode("LightmapMagic");
    // Adding the component activates it, and activation installs set 0 at once, so the
    // configurations have to be filled in before this line.
    magic = static_cast<LightmapMagic*>(node->AddComponent(made));
  }

  std::shared_ptr<Texture2D> Far(int config, int k) {
    // Repeated calls return the same texture object, so tests can compare pointers to tell a set's
    // own texture from a copy or a blend.
    return magic->configurations[static_cast<std::size_t>(config)].farLightmaps[static_cast<std::size_t>(k)].Get();
  }
  // Channel 0, coefficient 0 of the first probe, which is where a set's d00 ends up.
  float Probe00() const { return LightmapSettings::bakedProbes().at(0)(0, 0); }
};

TEST_F(LightmapTest, ActivationInstallsTheDaySetWhole) {
  EXPECT_EQ(magic->State, LightmapState::Normal);
  ASSERT_EQ(LightmapSettings::lightmaps().size(), 2u);
  // Pointer equality: the set's own texture is installed, not a copy of it.
  EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, Far(0, 0));
  EXPECT_NE(LightmapSettings::lightmaps()[0].lightmapDir, nullptr);
  EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapDir, nullptr) << "an empty directional entry";
  EXPECT_EQ(LightmapSettings::bakedProbes().size(), static_cast<std::size_t>(kProbes));
  EXPECT_EQ(LightmapSettings::bakedProbes()[3](2, 8), 3.f) << "d28 is blue coefficient 8";
  EXPECT_EQ(RenderSettings::skybox(), magic->configurations[0].skybox.Get());
  EXPECT_EQ(probe->bakedTexture(), magic->configurations[0].reflectionProbesBakedTextures[0].Get());
  EXPECT_EQ(magic->FindConfigurationIndex("Night"), 1);
  // Names are compared with their case; a miss answers -1.
  EXPECT_EQ(magic->FindConfigurationIndex("night"), -1);
}

TEST_F(LightmapTest, TheSwitcherInstallsTheNightSetAtEveningAndNightAndTheDaySetInTheAttic) {
  auto scenes = std::make_shared<testing::FakeSceneManager>();
  auto day = std::make_shared<DayLightController>();
  day->LightCycle(LightCycle::Morning);
  scenes->current = Teleport::TELEPORT_CITY;
  auto made = std::make_shared<LightmapSwitcher>();
  made->SceneManager = scenes;
  made->DayLightController = day;
  auto* switcher = static_cast<LightmapSwitcher*>(node->AddComponent(made));
  // Called by hand because the test has filled in the two dependencies itself.
  switcher->OnInjected();
  struct Case {
    LightCycle cycle;
    Teleport where;
    int config;
  };
  // The first four cases alternate between the sets, so each one needs a real switch. The last
  // asks for night in the attic, where the day set must stay.
  for (const Case c : {Case{LightCycle::Evening, Teleport::TELEPORT_CITY, 1}, Case{LightCycle::Morning, Teleport::TELEPORT_CITY, 0},
                       Case{LightCycle::Night, Teleport::TELEPORT_PARK, 1}, Case{LightCycle::Afternoon, Teleport::TELEPORT_PARK, 0},
                       Case{LightCycle::Night, Teleport::TELEPORT_ATTIC, 0}}) {
    SCOPED_TRACE(core::EnumToString(c.cycle) + " " + core::EnumToString(c.where));
    // The place is set before the phase, so that the new phase is judged for the place the case
    // names and not for the previous one.
    scenes->Arrive(c.where);
    day->LightCycle(c.cycle);
    EXPECT_EQ(LightmapSettings::lightmaps().at(0).lightmapColor, Far(c.config, 0));
    // The day set does have a directional picture for this entry, and activation installed it; a
    // switch made by the switcher leaves it out.
    EXPECT_EQ(LightmapSettings::lightmaps().at(0).lightmapDir, nullptr) << "colour only";
    EXPECT_EQ(Probe00(), c.config == 0 ? 0.f : 60.f);
    EXPECT_EQ(RenderSettings::ambientLight().r, c.config == 0 ? 0.f : 0.6f);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[LightmapSwitcher] TELEPORT_CITY configuration 1"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[LightmapSwitcher] TELEPORT_ATTIC configuration 0"));
}

TEST_F(LightmapTest, UnblendedPartsGoToTheNearerSetAndHalfBelongsToTheFirst) {
  // The border lies at alpha > 0.5: exactly half still gives set 0, and 0.51 gives set 1.
  for (const auto& [alpha, nearest] : {std::pair{0.5f, 0}, std::pair{0.51f, 1}}) {
    SCOPED_TRACE(alpha);
    // The first flag asks for the parts that are not blended to be switched to the nearer set. The
    // four after it choose the parts to blend, here none, so everything checked below comes whole
    // from one set.
    magic->BlendConfigs("Day", "Night", alpha, true, false, false, false, false);
    EXPECT_EQ(magic->State, LightmapState::Blended);
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, Far(nearest, 0));
    EXPECT_EQ(Probe00(), nearest == 0 ? 0.f : 60.f);
    EXPECT_EQ(RenderSettings::skybox(), magic->configurations[static_cast<std::size_t>(nearest)].skybox.Get());
    EXPECT_EQ(probe->bakedTexture(), magic->configurations[static_cast<std::size_t>(nearest)].reflectionProbesBakedTextures[0].Get());
  }
  magic->BlendConfigs("Day", "Nope", 0.7f, true, true, true, true, true);
  EXPECT_EQ(magic->State, LightmapState::Blended) << "set before the missing name stops it";
}

// The packaged sets are 8-bit textures: a blended texel is the float mix written into one, i.e. quantised.
float LightmapQuantised(float value) { return engine::UnitFromByte(engine::ByteFromUnit(value)); }

TEST_F(LightmapTest, BlendedTexelsAreTheLinearMixAndUpperLevelsTheRegeneratedBoxFilter) {
  const float alpha = 0.3f;
  // Here the first flag is off and the four parts are all blended, the reverse of the test above.
  magic->BlendConfigs(0, 1, alpha, false, true, true, true, true);
  const auto blended = LightmapSettings::lightmaps()[0].lightmapColor;
  ASSERT_NE(blended, nullptr);
  ASSERT_NE(blended, Far(0, 0)) << "written into a texture of its own";
  // A full chain for 8 x 8: levels of 8, 4, 2 and 1 texels a side.
  ASSERT_EQ(blended->mipCount(), 4);
  EXPECT_EQ(blended->GetFormat(), Far(0, 0)->GetFormat()) << "in the set's own 8-bit format";
  const auto a = Far(0, 0)->GetPixels(0);
  const auto b = Far(1, 0)->GetPixels(0);
  const auto level0 = blended->GetPixels(0);
  for (std::size_t i = 0; i < level0.size(); ++i) {
    // In bytes, a day value of 10 meets a night value of 70: 10 * 0.7 + 70 * 0.3 = 28. The
    // expectation takes the same rounding to a byte as the texture, so exact equality can be asked
    // for.
    EXPECT_EQ(level0[i].r, LightmapQuantised(a[i].r * (1.f - alpha) + b[i].r * alpha)) << i;
    EXPECT_EQ(level0[i].b, LightmapQuantised(a[i].b * (1.f - alpha) + b[i].b * alpha)) << i;
  }
  // Level 1 texel (1, 2) is the mean of level 0 texels (2..3, 4..5), in 8-bit steps rounded half up.
  const auto level1 = blended->GetPixels(1);
  int sum = 0;
  for (std::size_t i : {4u * 8 + 2, 4u * 8 + 3, 5u * 8 + 2, 5u * 8 + 3}) sum += engine::ByteFromUnit(level0[i].r);
  // Adding 2 before the integer division by 4 rounds half up: a sum of 113 gives 28, and 114 gives
  // 29. The sum is taken from level 0 as stored, already rounded to bytes.
  EXPECT_EQ(level1[2 * 4 + 1].r, static_cast<float>((sum + 2) / 4) / 255.f);
  // Probes are floats and are not quantised: 60 * 0.3 = 18.
  EXPECT_FLOAT_EQ(Probe00(), 60.f * alpha);
  EXPECT_NE(LightmapSettings::lightmaps()[0].lightmapDir, nullptr);
  const auto sky = RenderSettings::skybox();
  // The blend goes into a sky material kept by the component, so the materials of the two sets can
  // still be read below as the sources.
  ASSERT_EQ(sky, magic->BlendedSkybox());
  const auto front = std::dynamic_pointer_cast<Texture2D>(sky->GetTexture("_FrontTex"));
  ASSERT_NE(front, nullptr);
  const auto frontA = std::dynamic_pointer_cast<Texture2D>(magic->configurations[0].skybox.Get()->GetTexture("_FrontTex"));
  const auto frontB = std::dynamic_pointer_cast<Texture2D>(magic->configurations[1].skybox.Get()->GetTexture("_FrontTex"));
  EXPECT_EQ(front->GetPixels(0)[9].g, LightmapQuantised(frontA->GetPixels(0)[9].g * (1.f - alpha) + frontB->GetPixels(0)[9].g * alpha));
  const auto cube = probe->bakedTexture();
  ASSERT_NE(cube, magic->configurations[0].reflectionProbesBakedTextures[0].Get());
  const auto dayCube = magic->configurations[0].reflectionProbesBakedTextures[0].Get();
  const auto nightCube = magic->configurations[1].reflectionProbesBakedTextures[0].Get();
  // Cube faces are half the lightmap size, 4 x 4, so index 15 is the last texel.
  for (std::size_t i : {0u, 5u, 15u})
    EXPECT_EQ(cube->GetPixels(engine::CubemapFace::PositiveZ, 0)[i].r,
              LightmapQuantised(dayCube->GetPixels(engine::CubemapFace::PositiveZ, 0)[i].r * (1.f - alpha) +
                        nightCube->GetPixels(engine::CubemapFace::PositiveZ, 0)[i].r * alpha));

  // The next step writes into the same cached textures.
  magic->BlendConfigs(0, 1, 0.6f, false, true, true, true, true);
  // Same pointer as after the first step: a fade can run over many frames without making new
  // textures for each.
  EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, blended);
  EXPECT_EQ(probe->bakedTexture(), cube);
  // A switch drops the caches and installs the set itself.
  magic->SwitchConfig("Night");
  EXPECT_EQ(magic->State, LightmapState::Normal);
  EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, Far(1, 0));
}

TEST_F(LightmapTest, ATextureBlendKeepsItsFormatFloatsExactAndEightBitQuantised) {
  struct Case {
    engine::ui::TextureFormat format;
    bool quantised;
  };
  for (const Case c : {Case{engine::ui::TextureFormat::RGBAFloat, false}, Case{engine::ui::TextureFormat::RGBA32, true}}) {
    SCOPED_TRACE(c.quantised ? "8-bit" : "float");
    auto first = std::make_shared<Texture2D>("first", 4, 4, c.format);
    auto second = std::make_shared<Texture2D>("second", 4, 4, c.format);
    std::vector<engine::Color> a;
    std::vector<engine::Color> b;
    for (int i = 0; i < 16; ++i) {
      const float v = static_cast<float>(i);
      // Beyond 0..1 too: a float texture keeps what an 8-bit one clamps.
      a.push_back({v / 17.f, 1.f / (v + 3.f), 1.5f - v / 10.f, 1.f});
      b.push_back({1.f - v / 19.f, v / 7.f, 0.25f, 0.5f});
    }
    ASSERT_TRUE(first->SetPixels(a, 0));
    ASSERT_TRUE(second->SetPixels(b, 0));
    // Null for the destination makes the call create the texture it returns.
    const auto blended = LightmapMagic::BlendTexture2D(first, second, nullptr, 0.3f);
    ASSERT_NE(blended, nullptr);
    EXPECT_EQ(blended->GetFormat(), c.format);
    // The expectation starts from what the textures hold, not from the values written. An 8-bit
    // texture has already clamped 1.5 to 1, so mixing the raw inputs would give a different
    // result.
    const auto storedA = first->GetPixels(0);
    const auto storedB = second->GetPixels(0);
    std::vector<engine::Color> want;
    for (std::size_t i = 0; i < storedA.size(); ++i) {
      const engine::Color mix = Blend(storedA[i], storedB[i], 0.3f);
      want.push_back(c.quantised ? engine::Color{LightmapQuantised(mix.r), LightmapQuantised(mix.g),
                                                 LightmapQuantised(mix.b), LightmapQuantised(mix.a)}
                                 : mix);
    }
    EXPECT_EQ(blended->GetPixels(0), want);
    // The upper levels are the format's own regeneration of that level 0.
    Texture2D regenerated("regenerated", 4, 4, c.format);
    // Level 0 is filled with the expected texels, and the engine then builds the upper levels from
    // it, as a reference for the blend's own chain.
    ASSERT_TRUE(regenerated.SetPixels(want, 0));
    regenerated.Apply(true);
    for (int m = 1; m < blended->mipCount(); ++m) EXPECT_EQ(blended->GetPixels(m), regenerated.GetPixels(m)) << m;
  }
}

// Every level of every texture a blend step wrote: the lightmaps, the sky's faces, the reflection cube map.
std::vector<std::vector<engine::Color>> BlendedLevels(const LightmapMagic& magic, const engine::ReflectionProbe& probe) {
  // The order is fixed: lightmaps first, each colour before its directional picture, then the sky
  // faces, then the cube map. Entry 0 is therefore level 0 of the first colour lightmap, which the
  // thread test relies on.
  std::vector<std::vector<engine::Color>> levels;
  auto add = [&](const std::shared_ptr<Texture2D>& texture) {
    // A fatal assertion needs a function that returns void, which this lambda does and the
    // function around it does not. On a null texture it leaves the lambda, and the walk goes on
    // with the next one.
    ASSERT_NE(texture, nullptr);
    for (int m = 0; m < texture->mipCount(); ++m) levels.push_back(texture->GetPixels(m));
  };
  for (const auto& entry : magic.BlendedLightmaps()) {
    add(entry.lightmapColor);
    // The second lightmap has no directional picture, so a null here is normal.
    if (entry.lightmapDir) add(entry.lightmapDir);
  }
  for (const char* face : LightmapMagic::kSkyboxFaces)
    add(std::dynamic_pointer_cast<Texture2D>(magic.BlendedSkybox()->GetTexture(face)));
  const auto cube = probe.bakedTexture();
  for (engine::CubemapFace face : engine::kCubemapFaces)
    for (int m = 0; m < cube->mipCount(); ++m) levels.push_back(cube->GetPixels(face, m));
  return levels;
}

TEST_F(LightmapTest, StepsOnManyThreadsWriteTheBitsOfStepsOnOne) {
  // Pictures tall enough to be split into several bands of rows, the last one short.
  magic->configurations.push_back(Config("TallDay", 0, 0.f, 80));
  // The two tall sets land at indices 2 and 3, behind Day and Night.
  magic->configurations.push_back(Config("TallNight", 60, 60.f, 80));
  std::vector<std::vector<std::vector<engine::Color>>> results;
  for (int threads : {1, 4}) {
    engine::ScopedWorkerThreads pool(threads);
    // Drops the cached blend textures, so the run on four threads starts from the same state as
    // the run on one.
    magic->SwitchConfig("TallDay");
    // The first step makes the caches, the second writes into them.
    for (float alpha : {0.3f, 0.77f}) {
      magic->BlendConfigs(2, 3, alpha, true, true, true, true, true);
      // Copies the texels out, because the next step overwrites the same textures.
      results.push_back(BlendedLevels(*magic, *probe));
    }
  }
  // Two thread counts times two alphas: results 0 and 1 come from one thread, 2 and 3 from four.
  ASSERT_EQ(results.size(), 4u);
  const auto a = Far(2, 0)->GetPixels(0);
  const auto b = Far(3, 0)->GetPixels(0);
  ASSERT_EQ(results[1][0].size(), 80u * 80u);
  // Agreement between the runs would not show that either is right, so one texel is worked out by
  // hand: 80 * 79 + 3 lies in the last row, in the short last band, for the step at 0.77.
  EXPECT_EQ(results[1][0][80 * 79 + 3].r, LightmapQuantised(a[80 * 79 + 3].r * (1.f - 0.77f) + b[80 * 79 + 3].r * 0.77f));
  for (std::size_t step = 0; step < 2; ++step) {
    const auto& one = results[step];
    // The same alpha from the run on four threads, two places further on.
    const auto& many = results[step + 2];
    ASSERT_EQ(one.size(), many.size());
    for (std::size_t level = 0; level < one.size(); ++level) {
      ASSERT_EQ(one[level].size(), many[level].size());
      // Compares bytes and not values, so even a zero of the other sign would count as a
      // difference.
      EXPECT_EQ(std::memcmp(one[level].data(), many[level].data(), one[level].size() * sizeof(engine::Color)), 0)
          << "step " << step << ", level " << level << " of the blended textures";
    }
  }
}

TEST_F(LightmapTest, ASetBlendedWithItselfLeavesLightmapsAndSkyButStillBlendsReflections) {
  // The pointer checks below can tell a skipped blend: a step that had blended would have
  // installed a texture of its own instead of the set's.
  magic->BlendLightmaps(0, 0, 0.5f);
  magic->BlendSkyboxes(0, 0, 0.5f);
  magic->BlendLightProbes(0, 0, 0.5f);
  EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, Far(0, 0));
  EXPECT_EQ(RenderSettings::skybox(), magic->configurations[0].skybox.Get());
  magic->BlendReflectionProbes(0, 0, 0.5f);
  EXPECT_NE(probe->bakedTexture(), magic->configurations[0].reflectionProbesBakedTextures[0].Get())
      << "a blended copy, equal to the set";
}

TEST_F(LightmapTest, AFadeOfTwoSecondsAtThirtyFramesStepsFromAlphaZeroAndNoneAfterTheEnd) {
  std::vector<float> steps;
  // Just the light probes are faded. They are floats, so each step changes the value read by
  // Probe00 and can be counted.
  magic->FadeFromTo("Day", "Night", 2.f, false, false, false, true, false);
  steps.push_back(Probe00());
  // 75 frames are 2.5 seconds, half a second past the end of the fade; the frames left over must
  // add no step.
  for (int frame = 0; frame < 75; ++frame) {
    engine.Step(1.f / 30.f);
    if (Probe00() != steps.back()) steps.push_back(Probe00());
  }
  EXPECT_EQ(steps.front(), 0.f) << "the first step at alpha 0, inside the call";
  // A frame is 1/60 of the fade, so alpha grows by 1/60 and the probe value by 1, giving about 60
  // distinct values. One either way allows for rounding in the summed time.
  EXPECT_NEAR(static_cast<double>(steps.size()), 60.0, 1.0);
  EXPECT_LE(steps.back(), 60.f);
  // The last step may fall just short of alpha 1, so the end is checked as a range and not as
  // exactly 60.
  EXPECT_GT(steps.back(), 58.f);
}

TEST_F(LightmapTest, AFadeOfNoTimeEndsOnTheSecondSetWithoutNaN) {
  // Dividing the elapsed time by a duration of 0 would give 0/0, which is NaN, and a negative
  // duration would turn the sign of the progress round.
  for (float duration : {0.f, -1.f}) {
    // Goes back to Day, so the second round has to reach Night by itself.
    magic->SwitchConfig("Day");
    magic->FadeFromTo("Day", "Night", duration, true, true, true, true, true);
    // Read straight after the call with no frame in between: a fade without time has to finish
    // inside it.
    const auto pixels = LightmapSettings::lightmaps()[0].lightmapColor->GetPixels(0);
    const auto night = Far(1, 0)->GetPixels(0);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      ASSERT_FALSE(std::isnan(pixels[i].r));
      EXPECT_FLOAT_EQ(pixels[i].r, night[i].r);
    }
    EXPECT_EQ(Probe00(), 60.f);
  }
}

TEST_F(LightmapTest, MismatchedSetsAreLoggedAndSwitchedToTheNearerInsteadOfBlended) {
  LightmapConfig shorter = magic->configurations[1].Duplicate();
  EXPECT_EQ(shorter.name, "Night_copy");
  // Each change breaks one part: one colour lightmap instead of two, 3 probe coefficients instead
  // of 8, a 4 x 4 directional picture instead of 8 x 8, and no cube map.
  shorter.farLightmaps.resize(1);
  shorter.probesCoeff.resize(3);
  Picture("L/Small", 10, 4);
  shorter.nearLightmaps = {engine::AssetRef<Texture2D>("L/Small")};
  shorter.reflectionProbesBakedTextures.clear();
  magic->configurations.push_back(shorter);
  for (float alpha : {0.25f, 0.75f}) {
    magic->BlendConfigs(0, 2, alpha, false, true, true, true, true);
    const int nearest = alpha > 0.5f ? 2 : 0;
    const auto& lightmaps = LightmapSettings::lightmaps();
    // The scene keeps its two entries even when the nearer set has just one.
    ASSERT_EQ(lightmaps.size(), 2u);
    // Mismatches are handled entry by entry, so one bad entry does not stop the others from
    // blending.
    ASSERT_NE(lightmaps[0].lightmapColor, nullptr) << "entry 0 matches and is blended";
    if (nearest == 0) {
      ASSERT_NE(lightmaps[1].lightmapColor, nullptr);
      EXPECT_EQ(lightmaps[1].lightmapColor->GetPixels(0), Far(0, 1)->GetPixels(0)) << "a copy of the nearer set's";
    } else {
      EXPECT_EQ(lightmaps[1].lightmapColor, nullptr) << "the nearer set has none";
    }
    // Holds at 0.75 too, where the nearer set has just 3 coefficients: they would not fit the
    // scene's 8 probes, so they are not installed.
    EXPECT_EQ(LightmapSettings::bakedProbes().size(), static_cast<std::size_t>(kProbes)) << "the scene keeps valid probes";
  }
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Configurations Day and Night_copy do not match at farLightmaps[1]"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "do not match at nearLightmaps[0]"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "do not match at probesCoeff"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "do not match at reflectionProbesBakedTextures[0]"));
}

TEST_F(LightmapTest, APatchCopiesTheRenderersBlockFromTheNamedSetAndBadCallsChangeNothing) {
  auto* renderer = world.CreateNode("Bench")->AddComponent<engine::Renderer>();
  renderer->lightmapIndex = 0;
  renderer->lightmapScaleOffset = {0.5f, 0.25f, 0.5f, 0.f};  // 4 x 2 texels at (4, 0)
  magic->PatchRendererWithConfig(*renderer, "Night");
  EXPECT_EQ(magic->State, LightmapState::Patched);
  const auto patched = LightmapSettings::lightmaps()[0].lightmapColor->GetPixels(0);
  const auto day = Far(0, 0)->GetPixels(0);
  const auto night = Far(1, 0)->GetPixels(0);
  // Texels are indexed as y * 8 + x. This pair is the first and last corner of the block, (4, 0)
  // and (7, 1); the next pair lies one row below it and one column to its left.
  EXPECT_EQ(patched[0 * 8 + 4], night[0 * 8 + 4]);
  EXPECT_EQ(patched[1 * 8 + 7], night[1 * 8 + 7]);
  EXPECT_EQ(patched[2 * 8 + 4], day[2 * 8 + 4]) << "outside the block: the day set's";
  EXPECT_EQ(patched[0 * 8 + 3], day[0 * 8 + 3]);
  // The patch is written into a copy. Writing into the set's own texture would leave Day changed
  // for later switches.
  EXPECT_EQ(Far(0, 0)->GetPixels(0), day) << "the set's own texture is never written";

  const auto before = LightmapSettings::lightmaps()[0].lightmapColor;
  magic->PatchRendererWithConfig(*renderer, "Dusk");
  // The scene has two lightmaps, so index 5 is out of range. The name is valid this time, which
  // leaves the index as the one reason to refuse.
  renderer->lightmapIndex = 5;
  magic->PatchRendererWithConfig(*renderer, "Night");
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "No configuration Dusk to patch"));
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "lightmap index 5, outside configuration Night"));
  // Still the texture made by the first, good patch: neither refused call replaced it.
  EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, before);
}

TEST_F(LightmapTest, ABlockCopyStartingPastALevelsEdgeSkipsThatLevel) {
  const auto source = Far(1, 0);
  // Works on a copy, so the day set's own texture is left alone.
  auto dest = Texture2D::CreateCopy(*Far(0, 0));
  const auto original = dest->GetPixels(0);
  // x 8 is past the 8-texel level 0 and past every smaller level.
  LightmapMagic::CopyTexture(source, dest, 8, 0, 4, 4);
  EXPECT_EQ(dest->GetPixels(0), original);
  LightmapMagic::CopyTexture(source, dest, 6, 6, 4, 4);  // trimmed to 2 x 2
  // The block starting at (6, 6) keeps columns and rows 6 and 7, so (7, 7) comes from the source,
  // while (5, 5), just outside, keeps its old texel.
  EXPECT_EQ(dest->GetPixels(0)[7 * 8 + 7], source->GetPixels(0)[7 * 8 + 7]);
  EXPECT_EQ(dest->GetPixels(0)[5 * 8 + 5], original[5 * 8 + 5]);
  // Without textures the call hands back null instead of failing.
  EXPECT_EQ(LightmapMagic::CopyTexture(nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace world
