#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/behaviour.h"
#include "engine/field_binder.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "toolkit/animation/i_mountable_fx.h"

namespace toolkit {

// Deforms an effect (a beam, a ribbon) so that its built-in segment PointBgn -> PointEnd spans two moving
// anchors, its mount points: each frame, after the per-frame updates, it scales the node along the stretch
// direction until the segment is as long as the anchors are apart, turns it so that the segment points from
// anchor 0 to anchor 1 facing ViewDir, and moves it so that the segment's begin sits on anchor 0. The node is
// expected to have no scaled or rotated parent. Degenerate input (anchors on one spot, a view direction along
// the anchor line, a segment of length 0) gives the pose of the zero-safe normalisation.
class StretchFX : public engine::Behaviour, public IMountableFX, public engine::ICameraRenderListener {
 public:
  // An anchor; a user-defined one keeps the transform set in the editor and is skipped by the mount-point
  // numbering.
  struct MountObject {
    engine::Ref<engine::Transform> Object;
    bool UserDefined = false;
    void DeclareFields(engine::FieldSink& f);
  };

  StretchFX() : MountObjects(2) {}

  glm::vec3 PointBgn{0.f};
  glm::vec3 PointEnd{0.f};
  glm::vec3 StretchDir{1.f, 0.f, 0.f};
  bool AutoStretchDir = false;
  glm::vec3 ViewDir{0.f, 0.f, 1.f};
  // With it, each camera that renders the node sets ViewDir to its forward direction.
  bool ViewDirByCamera = false;
  // Entry 0 is the begin anchor, entry 1 the end anchor.
  std::vector<MountObject> MountObjects;

  // The mount objects that are not user-defined.
  int MountPointsCount() const override;
  // Numbered among the mount objects that are not user-defined; an index at or past the count throws
  // std::out_of_range "Index of mount points for '<node>' is out of range" (Set ignores a negative one).
  void SetMountPoint(int idx, engine::Transform* obj) override;
  engine::Transform* GetMountPoint(int idx) const override;

  void OnCameraRender(engine::Camera& camera) override;

  // One stretch between the two world positions.
  void Stretch(const glm::vec3& from, const glm::vec3& to);

 protected:
  void OnStart() override;
  void LateUpdate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  // The mount object numbered idx, or null.
  MountObject* Numbered(int idx);
  [[noreturn]] void ThrowOutOfRange() const;

  glm::vec3 _bgn{0.f};
  glm::vec3 _end{0.f};
  glm::vec3 _segmentDir{0.f};
  float _segmentLen = 0.f;
  glm::vec3 _origScale{1.f};
  glm::vec3 _stretchDir{1.f, 0.f, 0.f};
};

}  // namespace toolkit
