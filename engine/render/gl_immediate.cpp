/*
 * Records immediate-mode drawing as batches in the current engine's render module. Begin opens a
 * batch with the pixel-matrix flag and material name of that moment, Vertex appends to it in the
 * current colour, and End moves it to the finished list that Batches copies out. Vertex or End
 * outside a batch logs an error and changes nothing.
 */
#include "engine/render/gl_immediate.h"

#include "engine/log.h"
#include "engine/material.h"
#include "engine/render/render_module.h"

namespace engine {
namespace {

using detail::CurrentRenderModule;
using detail::FoundRenderModule;

}  // namespace

void GlImmediate::PushMatrix() {
  // The matrix state is a single flag, so the stack saves only whether the pixel matrix was
  // loaded.
  if (auto* m = CurrentRenderModule()) m->matrixStack.push_back(m->pixelMatrix);
}

void GlImmediate::PopMatrix() {
  auto* m = CurrentRenderModule();
  if (!m) return;
  if (m->matrixStack.empty()) {
    Log::Error("[GlImmediate] PopMatrix without a matching PushMatrix");
    return;
  }
  m->pixelMatrix = m->matrixStack.back();
  m->matrixStack.pop_back();
}

void GlImmediate::LoadPixelMatrix() {
  if (auto* m = CurrentRenderModule()) m->pixelMatrix = true;
}

void GlImmediate::Begin(GlMode mode) {
  auto* m = CurrentRenderModule();
  if (!m) return;
  if (m->inBatch) {
    Log::Error("[GlImmediate] Begin inside an open batch; the open batch is ended first");
    // Keeps the vertices recorded so far as a batch of their own; the assignment below would
    // discard them.
    End();
  }
  m->inBatch = true;
  m->open = GlBatch{mode, {}, m->pixelMatrix, m->activeMaterial};
}

void GlImmediate::SetColor(const Color& color) {
  if (auto* m = CurrentRenderModule()) m->color = color;
}

void GlImmediate::Vertex(const glm::vec3& position) {
  auto* m = CurrentRenderModule();
  if (!m) return;
  if (!m->inBatch) {
    Log::Error("[GlImmediate] Vertex outside Begin/End");
    return;
  }
  m->open.vertices.push_back({position, m->color});
}

void GlImmediate::End() {
  auto* m = CurrentRenderModule();
  if (!m) return;
  if (!m->inBatch) {
    Log::Error("[GlImmediate] End without Begin");
    return;
  }
  m->inBatch = false;
  m->batches.push_back(std::move(m->open));
  m->open = {};
}

void GlImmediate::SetActiveMaterial(const Material* material) {
  // Stores the name, not the pointer; null gives an empty name. A batch already open keeps the
  // name it began with.
  if (auto* m = CurrentRenderModule()) m->activeMaterial = material ? material->GetName() : std::string();
}

std::vector<GlBatch> GlImmediate::Batches() {
  auto* m = FoundRenderModule();
  return m ? m->batches : std::vector<GlBatch>{};
}

void GlImmediate::Clear() {
  if (auto* m = FoundRenderModule()) m->batches.clear();
}

}  // namespace engine
