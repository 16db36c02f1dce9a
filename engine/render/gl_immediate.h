#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/colors.h"

namespace engine {

class Material;

enum class GlMode { Lines, Triangles };

struct GlVertex {
  glm::vec3 position;
  Color color;
  bool operator==(const GlVertex&) const = default;
};

// One Begin..End batch as it was drawn.
struct GlBatch {
  GlMode mode = GlMode::Lines;
  std::vector<GlVertex> vertices;
  // Coordinates were screen pixels (a pixel projection was loaded), else world coordinates.
  bool pixelSpace = false;
  // The name of the material whose pass was active, "" when none.
  std::string material;
};

// The immediate-mode line and triangle batch of the rendering stand-in. Nothing is drawn: each batch is
// recorded, and the current frame's batches can be read until the next frame starts. Calls made while no
// engine exists are ignored. Main thread only.
class GlImmediate {
 public:
  // Saves and restores the drawing matrix (here: whether the pixel projection is loaded).
  static void PushMatrix();
  static void PopMatrix();
  // From now on coordinates are screen pixels, until the matrix is restored.
  static void LoadPixelMatrix();

  static void Begin(GlMode mode);
  // The colour of the vertices that follow.
  static void SetColor(const Color& color);
  static void Vertex(const glm::vec3& position);
  static void End();

  // Called by Material::SetPass; null for none.
  static void SetActiveMaterial(const Material* material);

  // The batches drawn since the current frame started (or since the last Clear), in order.
  static std::vector<GlBatch> Batches();
  static void Clear();
};

}  // namespace engine
