// One step of a day-to-night fade on a phone-sized lighting set: four 512 x 512 colour lightmaps and two
// directional ones with full mip chains, a skybox of six 256 x 256 faces, four reflection cube maps of six
// 64 x 64 faces and 64 light probes, every part blended, on one thread and on the worker pool (the thread
// count is the "threads" counter). The pictures are packaged PNGs, so every texture keeps 8-bit texels. Beside
// it, as references on the same textures: the least any exact step does (level 0 of every blended texture read
// from both sets, blended as floats and written once in its format, no mip levels: the texels far outgrow the
// caches, so this is the machine's memory floor for the step), on one thread and spread over the same pool,
// and the mip regeneration of the six lightmaps alone, from level 0 as Apply(true) makes it (the step makes
// the first levels while it blends, sparing that second pass over level 0). Then one frame of an illumination
// blend against the empty frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/definitions/illumination_db.h"
#include "engine/engine.h"
#include "engine/image_decoder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/texel_format.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/worker_pool.h"
#include "engine/world.h"
#include "world/day_light_controller.h"
#include "world/illumination_controller.h"
#include "world/lighting_blend.h"
#include "world/lightmap_magic.h"
#include "world/nature_controller.h"
#include "tests/world/fake_scene_manager.h"

namespace {

void Picture(const std::filesystem::path& file, int size, int base) {
  engine::DecodedImage image{size, size, true, {}};
  image.rgba.reserve(static_cast<std::size_t>(size * size * 4));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      for (int c : {base + x % 64, base + y % 64, base, 255}) image.rgba.push_back(static_cast<std::uint8_t>(c));
  const auto bytes = engine::ImageDecoder::EncodePng(image);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// The packaged set written once into a temporary resource folder, loaded as the game loads it.
struct PhoneSet {
  engine::LogCapture quiet;
  engine::TempFolder folder;
  engine::ScopedResourceRoot root{folder.Path()};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  world::LightmapMagic* magic = nullptr;

  PhoneSet() {
    auto* group = engine.GetWorld().CreateNode("Probes")->AddComponent<engine::LightProbeGroup>();
    group->probePositions.assign(64, glm::vec3(0.f));
    std::vector<engine::Ref<engine::ReflectionProbe>> probes;
    for (int i = 0; i < 4; ++i)
      probes.push_back(engine::Ref<engine::ReflectionProbe>::FromThis(
          engine.GetWorld().CreateNode("Probe" + std::to_string(i))->AddComponent<engine::ReflectionProbe>()));
    engine::LightmapSettings::SetLightmaps(std::vector<engine::LightmapData>(4));
    auto made = std::make_shared<world::LightmapMagic>();
    for (const auto& [name, base] : {std::pair{std::string("Day"), 150}, std::pair{std::string("Night"), 30}}) {
      world::LightmapConfig config;
      config.name = name;
      const std::filesystem::path dir = folder.Path() / name;
      std::string faces;
      for (const char* face : world::LightmapMagic::kSkyboxFaces) {
        Picture(dir / (std::string("Sky") + face + ".png"), 256, base);
        faces += std::string(faces.empty() ? "" : ", ") + "\"" + face + "\": \"" + name + "/Sky" + face + "\"";
      }
      std::ofstream(dir / "Sky.json") << "{\"textures\": {" << faces << "}}";
      config.skybox = engine::AssetRef<engine::Material>(name + "/Sky");
      for (int k = 0; k < 4; ++k) {
        Picture(dir / ("Color" + std::to_string(k) + ".png"), 512, base);
        config.farLightmaps.emplace_back(name + "/Color" + std::to_string(k));
        if (k < 2) {
          Picture(dir / ("Dir" + std::to_string(k) + ".png"), 512, base);
          config.nearLightmaps.emplace_back(name + "/Dir" + std::to_string(k));
        }
      }
      for (int i = 0; i < 4; ++i) {
        for (engine::CubemapFace face : engine::kCubemapFaces)
          Picture(dir / ("Refl" + std::to_string(i)) / (std::string(engine::Cubemap::FaceFileName(face)) + ".png"), 64, base);
        config.reflectionProbesBakedTextures.emplace_back(name + "/Refl" + std::to_string(i));
      }
      config.reflectionProbes = probes;
      world::SH2 sh;
      sh.d00 = static_cast<float>(base);
      config.probesCoeff.assign(64, sh);
      made->configurations.push_back(std::move(config));
    }
    magic = static_cast<world::LightmapMagic*>(engine.GetWorld().CreateNode("LightmapMagic")->AddComponent(made));
    // The first step makes the caches; the steps timed after it write into them.
    magic->BlendConfigs(0, 1, 0.f, true, true, true, true, true);
  }
};

// One thread, four, and every thread of the machine.
void ThreadCounts(benchmark::internal::Benchmark* bench) {
  bench->ArgName("threads");
  for (int threads : {1, 4, engine::WorkerPool::HardwareThreadCount()}) bench->Arg(threads);
}

void BM_FadeStepOnAPhoneSizedSet(benchmark::State& state) {
  engine::ScopedWorkerThreads threads(static_cast<int>(state.range(0)));
  PhoneSet set;
  float alpha = 0.f;
  for (auto _ : state) {
    alpha = alpha >= 1.f ? 0.f : alpha + 1.f / 60.f;
    set.magic->BlendConfigs(0, 1, alpha, true, true, true, true, true);
    benchmark::DoNotOptimize(engine::LightmapSettings::lightmaps().data());
  }
  state.counters["threads"] = engine::WorkerPool::Shared().ThreadCount();
}
BENCHMARK(BM_FadeStepOnAPhoneSizedSet)->Apply(ThreadCounts)->Unit(benchmark::kMillisecond);

// Level 0 of each blended texture with the same level of both sets it is blended from, as stored; the floor
// writes into a level of the same size and format of its own.
struct LevelZero {
  const std::vector<engine::ui::Rgba8>* first;
  const std::vector<engine::ui::Rgba8>* second;
  std::vector<engine::ui::Rgba8> blended;
};

// Null when a texture is not 8-bit: the floor would then not measure the step's formats.
const std::vector<engine::ui::Rgba8>* Stored(const engine::TextureLevels& levels) {
  const auto* chain = levels.As<engine::ui::Rgba8>();
  return chain ? &chain->Level(0) : nullptr;
}

std::vector<LevelZero> BlendedLevelsZero(PhoneSet& set) {
  const world::LightmapConfig& day = set.magic->configurations[0];
  const world::LightmapConfig& night = set.magic->configurations[1];
  std::vector<LevelZero> levels;
  auto add = [&](const engine::TextureLevels& a, const engine::TextureLevels& b, const engine::TextureLevels& blended) {
    if (Stored(a) && Stored(b) && Stored(blended))
      levels.push_back({Stored(a), Stored(b), std::vector<engine::ui::Rgba8>(Stored(blended)->size())});
  };
  const auto& blended = set.magic->BlendedLightmaps();
  for (std::size_t k = 0; k < blended.size(); ++k) {
    add(day.farLightmaps[k].Get()->Levels(), night.farLightmaps[k].Get()->Levels(), blended[k].lightmapColor->Levels());
    if (blended[k].lightmapDir)
      add(day.nearLightmaps[k].Get()->Levels(), night.nearLightmaps[k].Get()->Levels(), blended[k].lightmapDir->Levels());
  }
  auto face = [](const std::shared_ptr<engine::Material>& sky, const char* name) {
    return std::dynamic_pointer_cast<engine::Texture2D>(sky->GetTexture(name));
  };
  for (const char* name : world::LightmapMagic::kSkyboxFaces)
    add(face(day.skybox.Get(), name)->Levels(), face(night.skybox.Get(), name)->Levels(),
        face(set.magic->BlendedSkybox(), name)->Levels());
  for (std::size_t i = 0; i < day.reflectionProbes.size(); ++i) {
    const auto cube = day.reflectionProbes[i].Get()->bakedTexture();
    for (engine::CubemapFace f : engine::kCubemapFaces)
      add(day.reflectionProbesBakedTextures[i].Get()->Levels(f), night.reflectionProbesBakedTextures[i].Get()->Levels(f),
          cube->Levels(f));
  }
  return levels;
}

// Every blended texture of the step, counted as the floor gathers them: 6 lightmaps, 6 sky faces, 4 x 6 faces.
constexpr std::size_t kBlendedLevels = 6 + 6 + 4 * 6;

// The floor's work cut into runs of texels, each run a part for the pool.
struct FloorRun {
  LevelZero* level;
  std::size_t begin;
  std::size_t end;
};

void BM_FadeStepMemoryFloor(benchmark::State& state) {
  engine::ScopedWorkerThreads threads(static_cast<int>(state.range(0)));
  PhoneSet set;
  auto levels = BlendedLevelsZero(set);
  if (levels.size() != kBlendedLevels) {
    state.SkipWithError("a blended texture is not 8-bit: the floor would not measure the step's formats");
    return;
  }
  constexpr std::size_t kRunTexels = 16 * 1024;
  std::vector<FloorRun> runs;
  for (LevelZero& level : levels)
    for (std::size_t begin = 0; begin < level.blended.size(); begin += kRunTexels)
      runs.push_back({&level, begin, std::min(level.blended.size(), begin + kRunTexels)});
  engine::WorkerPool& pool = engine::WorkerPool::Shared();
  float alpha = 0.f;
  for (auto _ : state) {
    alpha = alpha >= 1.f ? 0.f : alpha + 1.f / 60.f;
    pool.ParallelFor(static_cast<int>(runs.size()), [&](int r) {
      const FloorRun& run = runs[static_cast<std::size_t>(r)];
      // Through the conversions the textures use, a cached chunk at a time.
      constexpr std::size_t kChunk = 256;
      engine::Color first[kChunk];
      engine::Color second[kChunk];
      const float weight = alpha;
      for (std::size_t begin = run.begin; begin < run.end; begin += kChunk) {
        const std::size_t count = std::min(kChunk, run.end - begin);
        engine::DecodeRow(std::span(run.level->first->data() + begin, count), std::span(first, count));
        engine::DecodeRow(std::span(run.level->second->data() + begin, count), std::span(second, count));
        for (std::size_t i = 0; i < count; ++i) first[i] = world::Blend(first[i], second[i], weight);
        engine::EncodeRow(std::span<const engine::Color>(first, count), std::span(run.level->blended.data() + begin, count));
      }
    });
    benchmark::DoNotOptimize(levels.back().blended.data());
  }
  state.counters["threads"] = pool.ThreadCount();
}
BENCHMARK(BM_FadeStepMemoryFloor)->Apply(ThreadCounts)->Unit(benchmark::kMillisecond);

void BM_MipRegenerationOfTheLightmaps(benchmark::State& state) {
  PhoneSet set;
  for (auto _ : state) {
    for (const auto& entry : set.magic->BlendedLightmaps()) {
      if (entry.lightmapColor) entry.lightmapColor->Apply(true);
      if (entry.lightmapDir) entry.lightmapDir->Apply(true);
    }
  }
}
BENCHMARK(BM_MipRegenerationOfTheLightmaps)->Unit(benchmark::kMillisecond);

// A phase change under way: each frame blends the ten illumination values.
void BM_IlluminationBlendFrame(benchmark::State& state) {
  engine::LogCapture quietStart;
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  auto* camera = engine.GetWorld().CreateNode("Main Camera")->AddComponent<engine::Camera>();
  auto scenes = std::make_shared<world::testing::FakeSceneManager>();
  auto day = std::make_shared<world::DayLightController>();
  auto nature = std::make_shared<world::NatureController>();
  day->LightCycle(app::LightCycle::Morning);
  nature->Weather(app::Weather::Clear);
  auto db = std::make_shared<app::IlluminationDB>();
  app::IlluminationSettings morning;
  morning.LightCycle = app::LightCycle::Morning;
  morning.Weather = app::Weather::Clear;
  morning.TweenDuration = 1e6f;
  app::IlluminationSettings afternoon = morning;
  afternoon.LightCycle = app::LightCycle::Afternoon;
  afternoon.FogEnd = 10.f;
  db->Settings = {{app::Teleport::TELEPORT_CITY, {morning, afternoon}}};
  world::IlluminationController controller;
  controller.Camera = engine::Ref<engine::Camera>::FromThis(camera);
  controller.SceneManager = scenes;
  controller.IlluminationDb = db;
  controller.NatureController = nature;
  controller.DayLightController = day;
  controller.OnInjected();
  scenes->Arrive(app::Teleport::TELEPORT_CITY);
  day->LightCycle(app::LightCycle::Afternoon);
  for (auto _ : state) engine.Step(1.f / 30.f);
  controller.OnDispose();
}
BENCHMARK(BM_IlluminationBlendFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrameReference(benchmark::State& state) {
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  for (auto _ : state) engine.Step(1.f / 30.f);
}
BENCHMARK(BM_EmptyFrameReference)->Unit(benchmark::kMicrosecond);

}  // namespace
