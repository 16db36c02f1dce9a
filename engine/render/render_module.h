#pragma once

#include <vector>

#include "engine/engine_module.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/gl_immediate.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"

namespace engine::detail {

// The rendering stand-in's per-engine state: the frame's recorded batches and lines, the debug lines with
// their expiry, and the cameras and renderers the render pass visits.
struct RenderModule {
  static constexpr const char* kName = "Rendering";
  static constexpr std::array<FramePhase, 2> kPhases{FramePhase::Input, FramePhase::EndOfFrame};

  explicit RenderModule(Engine& e) : engine(e) {}
  void Step(FramePhase phase);
  void StartFrame();
  void RenderCameras();

  Engine& engine;

  std::vector<GlBatch> batches;
  bool inBatch = false;
  GlBatch open;
  Color color = colors::kWhite;
  bool pixelMatrix = false;
  std::vector<bool> matrixStack;
  std::string activeMaterial;

  std::vector<DebugLine> debugLines;

  Color gizmoColor = colors::kWhite;
  bool gizmosDrawing = false;
  std::vector<GizmoLine> gizmoLines;

  struct Lighting {
    std::vector<LightmapData> lightmaps;
    std::vector<SphericalHarmonicsL2> probes;
    std::shared_ptr<Material> skybox;
    Color ambient{0.f, 0.f, 0.f, 1.f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float fogStart = 0.f;
    float fogEnd = 300.f;
  };
  Lighting lighting;
  ModuleMembers<LightProbeGroup> probeGroups;

  ModuleMembers<Camera> cameras;
  ModuleMembers<Renderer> renderers;
  std::vector<Camera*> renderOrder;
  std::vector<ICameraRenderListener*> listeners;
};

// The render state of the current engine: made on first use, or found only when something made it.
inline RenderModule* CurrentRenderModule() { return CurrentModule<RenderModule>(); }
inline RenderModule* FoundRenderModule() { return FindCurrentModule<RenderModule>(); }

}  // namespace engine::detail
