/*
 * Fades nearby scenery by giving each close renderer a timer that runs up while it is close and
 * down once it is not. Each late update first stamps the close nodes with the current frame
 * number, then advances every entry and compares its state before and after. Materials, the
 * renderer's switch and the MaterialSwitcher are touched according to that comparison, and
 * finished entries are erased last.
 */
#include "world/camera_fade_objects.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "world/material_switcher.h"

namespace world {
namespace {

constexpr const char* kAlpha = "_alpha";
constexpr float kVisibleTime = 1e-8f;

void SetAlpha(engine::Renderer& renderer, float alpha) {
  for (const auto& material : renderer.GetMaterials()) material->SetFloat(kAlpha, alpha);
}

}  // namespace

void CameraFadeRoots::DeclareFields(engine::FieldSink& f) {
  f("_fadeRoots", _fadeRoots);
  engine::Component::DeclareFields(f);
}

void CameraFadeObjects::DeclareFields(engine::FieldSink& f) {
  f("_fadeDistance", _fadeDistance);
  f("_fadeTime", _fadeTime);
  f("_fadeRoots", _fadeRoots);
  core::di::SceneObject::DeclareFields(f);
}

void CameraFadeObjects::OnCreate() {
  core::di::SceneObject::OnCreate();
  _fadeObjects.reserve(128);
  // Roots set on this component win; the location's list is only a fallback, copied once.
  if (!_fadeRoots.empty()) return;
  if (auto* roots = GetWorld().FindComponentOfType<CameraFadeRoots>()) _fadeRoots = roots->_fadeRoots;
}

CameraFadeObjects::FadeState CameraFadeObjects::StateOf(float time) const {
  if (time <= kVisibleTime) return FadeState::Visible;
  if (time >= _fadeTime) return FadeState::Faded;
  return FadeState::Fading;
}

void CameraFadeObjects::AddObject(engine::Node& node, int frame) {
  if (node.GetComponent<engine::Renderer>()) {
    auto same = std::find_if(_fadeObjects.begin(), _fadeObjects.end(),
                             [&](const FadeObject& entry) { return entry.obj.Get() == &node; });
    // A known node only gets a new frame stamp, so its fade continues instead of restarting.
    if (same != _fadeObjects.end()) {
      same->frame = frame;
    } else {
      _fadeObjects.push_back({engine::Ref<engine::Node>::FromThis(&node), 0.f, frame, false});
      if (auto* switcher = node.GetComponent<MaterialSwitcher>()) switcher->BeginFade();
    }
  }
  // The recursion takes in the whole subtree without measuring distance again, so a close parent
  // fades together with its distant descendants.
  for (int i = 0; i < node.GetChildCount(); ++i) AddObject(*node.GetChild(i), frame);
}

void CameraFadeObjects::LateUpdate() {
  const engine::Time& time = GetEngine().GetTime();
  const glm::vec3 camera = GetTransform().GetPosition();
  const float limit = _fadeDistance * _fadeDistance;
  for (const auto& root : _fadeRoots) {
    engine::Node* node = root.Get();
    if (!node) continue;
    for (int i = 0; i < node->GetChildCount(); ++i) {
      engine::Node* child = node->GetChild(i);
      const glm::vec3 offset = child->GetTransform().GetPosition() - camera;
      // Squared lengths are compared, which saves a square root: at a fade distance of 1.5 the
      // limit is 2.25.
      if (glm::dot(offset, offset) < limit) AddObject(*child, time.frameCount);
    }
  }
  for (FadeObject& entry : _fadeObjects) {
    engine::Node* node = entry.obj.Get();
    engine::Renderer* renderer = node ? node->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) {
      // Only marked here, since erasing inside the loop would invalidate its iteration.
      entry.markedForRemove = true;
      continue;
    }
    const FadeState previous = StateOf(entry.time);
    // A stamp from this frame means the node is close now; an older one makes the fade run
    // backwards.
    entry.time += entry.frame == time.frameCount ? time.deltaTime : -time.deltaTime;
    entry.time = std::clamp(entry.time, 0.f, _fadeTime);
    const FadeState next = StateOf(entry.time);
    // Switched on again before the alpha is handled, so the returning object is drawn during its
    // fade-in.
    if (previous == FadeState::Faded && next != FadeState::Faded) renderer->SetEnabled(true);
    if (next == FadeState::Visible) {
      if (previous != FadeState::Visible) {
        // Full alpha is written explicitly because the partial value from the last fading frame
        // would otherwise remain.
        SetAlpha(*renderer, 1.f);
        if (auto* switcher = node->GetComponent<MaterialSwitcher>()) switcher->EndFade();
        entry.markedForRemove = true;
      }
    } else if (next == FadeState::Faded) {
      if (previous != FadeState::Faded) renderer->SetEnabled(false);
    } else {
      // With _fadeTime at 1, a timer of 0.25 gives alpha 0.75; at 1 the state is Faded and the
      // renderer is disabled instead.
      SetAlpha(*renderer, 1.f - entry.time / _fadeTime);
    }
  }
  std::erase_if(_fadeObjects, [](const FadeObject& entry) { return entry.markedForRemove; });
}

}  // namespace world
