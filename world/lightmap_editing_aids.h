#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/renderer.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace world {

class LightmapMagic;

// Editing aids of the lighting tools that scenes may carry; they do nothing while the game runs.

// Names a renderer and the configuration its lightmap region is patched from.
class LightmapPatcher final : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> r;
  std::string patchConfig;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

class LightmapBlender final : public engine::Behaviour {};

class LightMagicImportByTags final : public engine::Behaviour {
 public:
  engine::Ref<world::LightmapMagic> LightmapMagic;

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

class LightProbeGroupBuilder final : public engine::Behaviour {};

}  // namespace world
