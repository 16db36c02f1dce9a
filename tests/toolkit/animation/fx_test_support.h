#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_manager.h"
#include "engine/component_registry.h"
#include "engine/field_binder.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "toolkit/animation/animation_components.h"
#include "toolkit/animation/i_mountable_fx.h"
#include "toolkit/pool/pool_manager_singleton.h"
#include "toolkit/toolkit_components.h"
#include "../../engine/recorder.h"

namespace toolkit::testing {

// An effect part that takes `count` anchors.
class Anchors : public engine::Behaviour, public IMountableFX {
 public:
  int count = 2;
  std::vector<engine::Ref<engine::Transform>> mounts;

  int MountPointsCount() const override { return count; }
  void SetMountPoint(int idx, engine::Transform* t) override {
    if (idx >= count) throw std::out_of_range("Index of mount points for 'Anchors' is out of range");
    if (mounts.size() < static_cast<std::size_t>(count)) mounts.resize(static_cast<std::size_t>(count));
    mounts[static_cast<std::size_t>(idx)] = engine::Ref<engine::Transform>::FromThis(t);
  }
  engine::Transform* GetMountPoint(int idx) const override {
    return idx < static_cast<int>(mounts.size()) ? mounts[static_cast<std::size_t>(idx)].Get() : nullptr;
  }

 protected:
  void DeclareFields(engine::FieldSink& f) override { f("count", count); }
};

// An engine with a resource folder, the toolkit's components registered, effect templates and a sound
// manager at hand; the shared pool starts fresh (and is left to the next test's start, since the world's
// teardown still returns copies to it).
struct FxFixture : engine::testing::EngineFixture {
  engine::TempFolder folder;
  engine::ScopedResourceRoot root{folder.Path()};

  FxFixture() {
    RegisterToolkitComponents();
    RegisterAnimationComponents();
    engine::ComponentRegistry::Register<Anchors>("Anchors");
    PoolManagerSingleton::ResetInstance();
    // A one-second burst, and the same with a part that takes two anchors.
    Put("Effects/Sparkle.template", R"({"root": {"name": "Sparkle", "components": [
        {"type": "PrefabFX"}, {"type": "ParticleSystem", "fields": {"duration": 1, "startLifetime": 0}}]}})");
    Put("Effects/Beam.template", R"({"root": {"name": "Beam", "components": [
        {"type": "PrefabFX"}, {"type": "Anchors", "fields": {"count": 2}},
        {"type": "ParticleSystem", "fields": {"duration": 1, "startLifetime": 0}}]}})");
  }

  void Put(const std::filesystem::path& relative, std::string_view content) {
    std::filesystem::create_directories((folder / relative).parent_path());
    std::ofstream(folder / relative, std::ios::binary) << content;
  }

  engine::SoundManager* AddSoundManager() {
    auto* manager = world.CreateNode("SoundManager")->AddComponent<engine::SoundManager>();
    engine::SoundManagerConfig config;
    config.groups = {{"ButtonTap", {{"tap", 0.5f, false, ""}}}, {"CharRun", {{"run", 2.f, false, ""}}}};
    manager->Configure(config);
    return manager;
  }
};

}  // namespace toolkit::testing
