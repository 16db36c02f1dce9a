/*
 * Drives the attic room's slots and the camera move between the whole room and a single slot. Once
 * injected, the view hands itself to the controller, which calls Initialize and then pushes the
 * recorded items and cards through the setters. A tap starts the zoom in, whose end raises
 * OnSlotClick, and ZoomOutCamera later runs the way back. Which of the two cameras is enabled is
 * the state both directions share: it decides whether a move may start, so taps during a move are
 * ignored.
 */
#include "attic/room/attic_view.h"

#include <map>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "app/scenes/layers.h"
#include "core/enum_info.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/render/shader.h"
#include "engine/transform.h"
#include "engine/vector_math.h"
#include "engine/world.h"
#include "world/camera_attic_start_position.h"

namespace attic {

void AtticView::OnInjected() {
  if (!Attic3DController) return;
  // Tells OnDestroy that a DisposeView is owed; a view that had no controller at injection skips
  // it.
  _bound = true;
  Attic3DController->InitializeView(*this);
}

void AtticView::OnDestroy() {
  // The routines move the zoom camera, so they end before it is destroyed. That camera sits on a
  // root node and would not go with this view's own node.
  StopAllRoutines();
  if (engine::Camera* zoom = _zoomCamera.Get()) engine::Destroy(&zoom->GetNode());
  if (_bound && Attic3DController) Attic3DController->DisposeView(*this);
  _bound = false;
}

void AtticView::Initialize() {
  _gameCamera = Camera;
  if (engine::Camera* room = _gameCamera.Get()) {
    // A root, so that its pose is exactly the one given (no parent to convert through); it goes with the view.
    engine::Node* node = GetWorld().CreateNode(kZoomCameraName);
    auto* zoom = node->AddComponent<engine::Camera>();
    world::CopyCamera(*zoom, *room);
    // After the copy, bit 16 is added to the culling mask and bit 10 removed, so a room mask of
    // 0x0400 becomes 0x10000. The higher depth keeps the two cameras apart in draw order.
    zoom->cullingMask |= 1 << 16;
    zoom->cullingMask &= ~(1 << 10);
    zoom->depth = room->depth + 1.f;
    // Must start disabled, because ZoomToItem takes an enabled zoom camera as a sign that a zoom
    // is already under way.
    zoom->SetEnabled(false);
    _zoomCamera = engine::Ref<engine::Camera>::FromThis(zoom);
  }
  const int clickLayer = app::Layers::ClickEvent.LayerIndex();
  std::map<shops::DecorType, std::set<int>> seen;
  std::set<shops::DecorType> duplicated;
  for (const auto& ref : _slots) {
    AtticSlotView* slot = ref.Get();
    if (!slot) continue;
    slot->OnClick.Subscribe(engine::MakeDelegate(this, &AtticView::ZoomToItem));
    slot->ClearView();
    if (clickLayer >= 0) slot->GetNode().SetLayer(clickLayer);
    slot->SwitchActive(false);
    // Ids need to be unique only within a type: a frame 1 and a vase 1 do not clash, two frames
    // with id 1 do.
    if (!seen[slot->DecorType].insert(slot->Id).second) duplicated.insert(slot->DecorType);
  }
  // Logs once for each type that has a clash, so three frames sharing id 1 give one error.
  for (std::size_t i = 0; i < duplicated.size(); ++i) engine::Log::Error("The same slots in Scene!");
  // The loop switched off the slots only; this also resets the outline and alpha values in the
  // shaders.
  SwitchActive(false);
}

void AtticView::SwitchActive(bool val) {
  SetActiveOutline(val);
  engine::Shader::SetGlobalFloat(kAlphaItemsSlots, val ? 1.f : 0.f);
  for (const auto& ref : _slots)
    if (AtticSlotView* slot = ref.Get()) slot->SwitchActive(val);
}

void AtticView::SetActiveOutline(bool val) { engine::Shader::SetGlobalFloat(kOutlineEnabled, val ? 1.f : -1.f); }

AtticSlotView* AtticView::FindSlot(shops::DecorType type, int id) const {
  // The first match wins, so of two slots with the same type and id, calls for a single slot reach
  // only the earlier one, while calls for a whole type reach both.
  for (const auto& ref : _slots)
    if (AtticSlotView* slot = ref.Get(); slot && slot->DecorType == type && slot->Id == id) return slot;
  return nullptr;
}

void AtticView::SetView(shops::DecorType type, const SlotNames& slotsName, const SlotPrefabs& slotsPrefab) {
  for (const auto& ref : _slots) {
    AtticSlotView* slot = ref.Get();
    if (!slot || slot->DecorType != type) continue;
    const auto name = slotsName.find(slot->Id);
    const auto prefab = slotsPrefab.find(slot->Id);
    // The maps describe the whole type: a slot missing from either one is emptied, not left as it
    // was.
    if (name != slotsName.end() && prefab != slotsPrefab.end())
      slot->SetView(name->second, prefab->second);
    else
      slot->ClearView();
  }
}

void AtticView::SetModel(shops::DecorType type, int id, const std::string& itemName,
                         const std::shared_ptr<engine::Template>& prefab) {
  if (AtticSlotView* slot = FindSlot(type, id)) slot->SetView(itemName, prefab);
}

void AtticView::ClearView(int slotIndex, shops::DecorType decorType) {
  if (AtticSlotView* slot = FindSlot(decorType, slotIndex)) {
    slot->ClearView();
    return;
  }
  engine::Log::Error(std::string(core::EnumName(decorType)) + " whith id \"" + std::to_string(slotIndex) +
                     "\" is not exists");
}

void AtticView::SetTextures(shops::DecorType type, const SlotNames& slots, const SlotAtlases& atlases) {
  if (type != shops::DecorType::Frame) return;
  for (const auto& ref : _slots) {
    AtticSlotView* slot = ref.Get();
    if (!slot || slot->DecorType != type) continue;
    const auto name = slots.find(slot->Id);
    const auto atlas = atlases.find(slot->Id);
    // Unlike in SetView, a slot that is not listed keeps the card it has.
    if (name == slots.end() || atlas == atlases.end()) continue;
    slot->SetPhoto(name->second.empty() ? "Photo_Null" : name->second, atlas->second);
  }
}

void AtticView::SetTextures(shops::DecorType type, const SlotTextures& slots) {
  if (type != shops::DecorType::Vase) return;
  for (const auto& ref : _slots) {
    AtticSlotView* slot = ref.Get();
    if (!slot || slot->DecorType != type) continue;
    // A null texture stored under the id is still passed on and hides the picture; only a missing
    // id leaves the slot alone.
    if (const auto texture = slots.find(slot->Id); texture != slots.end()) slot->SetPhoto(texture->second);
  }
}

void AtticView::SetTexture(shops::DecorType type, int slotIndex, const toolkit::SpriteHolder* atlas,
                           const std::string& item) {
  if (type != shops::DecorType::Frame) return;
  if (AtticSlotView* slot = FindSlot(type, slotIndex)) slot->SetPhoto(item.empty() ? "Photo_Null" : item, atlas);
}

void AtticView::SetTexture(shops::DecorType type, int slotIndex, const std::shared_ptr<engine::ui::Texture>& texture) {
  if (type != shops::DecorType::Vase) return;
  if (AtticSlotView* slot = FindSlot(type, slotIndex)) slot->SetPhoto(texture);
}

float AtticView::Now() const { return GetWorld().GetEngine().GetTime().time; }

void AtticView::ZoomToItem(AtticSlotView* view) {
  engine::Camera* zoom = _zoomCamera.Get();
  engine::Camera* room = _gameCamera.Get();
  // The zoom camera stays enabled after the zoom in has finished, so another slot can be tapped
  // only after a complete zoom out.
  if (!view || !zoom || !room || zoom->IsEnabled() || !room->IsEnabled()) return;
  StopAllRoutines();
  StartRoutine(ZoomAnimation(engine::Ref<AtticSlotView>::FromThis(view)));
}

void AtticView::ZoomOutCamera(int slotIndex, shops::DecorType decorType) {
  engine::Camera* zoom = _zoomCamera.Get();
  engine::Camera* room = _gameCamera.Get();
  // Holds from the very start of a zoom in, so a zoom out may interrupt one. The running routine
  // is stopped first, as otherwise both would move the same camera.
  if (!zoom || !room || !zoom->IsEnabled() || room->IsEnabled()) return;
  StopAllRoutines();
  AtticSlotView* slot = FindSlot(decorType, slotIndex);
  // An unknown slot does not prevent the return to the room; only hiding its slot place is
  // skipped.
  StartRoutine(ZoomOutAnimation(slot ? engine::Ref<AtticSlotView>::FromThis(slot) : engine::Ref<AtticSlotView>()));
}

engine::Coroutine AtticView::ZoomAnimation(engine::Ref<AtticSlotView> view) {
  OnStartZoom.Raise();
  SwitchActive(false);
  _gameCamera->SetEnabled(false);
  _zoomCamera->SetEnabled(true);
  const float t0 = Now();
  while (true) {
    // Looked up again on each pass, because the slot or a camera may be destroyed while the
    // routine waits for the next frame.
    AtticSlotView* slot = view.Get();
    engine::Camera* zoom = _zoomCamera.Get();
    engine::Camera* room = _gameCamera.Get();
    if (!slot || !zoom || !room) co_return;
    engine::Camera* preview = slot->PreviewCamera.Get();
    if (!preview) co_return;
    const float e = Now() - t0;
    engine::Transform& to = zoom->GetTransform();
    const engine::Transform& from = room->GetTransform();
    const engine::Transform& target = preview->GetTransform();
    // Tested before the division below, so a duration of 0 finishes at once and never divides by
    // zero. The final pose is copied from the preview camera, so it is exact even if a slot's
    // curve does not end at 1.
    if (e >= _timeZoomCameraAnimation) {
      to.SetPosition(target.GetPosition());
      to.SetRotation(target.GetRotation());
      zoom->fieldOfView = preview->fieldOfView;
      slot->SetActiveSlotPlace(true);
      // The tap is reported only here, so a zoom that was interrupted reports nothing.
      OnSlotClick.Raise(slot->Id, slot->DecorType);
      co_return;
    }
    // Share of the move that is done. With a duration of 2 and 0.5 elapsed, u is 0.25: a field of
    // view going from 60 to 40 stands at 55 and the slots' alpha at 0.75. Position and rotation
    // pass u through the slot's curves first.
    const float u = e / _timeZoomCameraAnimation;
    to.SetPosition(glm::mix(from.GetPosition(), target.GetPosition(), slot->PositionAnimationCurve.Evaluate(u)));
    to.SetRotation(engine::NLerp(from.GetRotation(), target.GetRotation(), slot->RotateAnimationCurve.Evaluate(u)));
    zoom->fieldOfView = glm::mix(room->fieldOfView, preview->fieldOfView, u);
    engine::Shader::SetGlobalFloat(kAlphaItemsSlots, 1.f - u);
    co_await engine::NextFrame{};
  }
}

engine::Coroutine AtticView::ZoomOutAnimation(engine::Ref<AtticSlotView> view) {
  if (AtticSlotView* slot = view.Get()) slot->SetActiveSlotPlace(false);
  const engine::Transform& start = _zoomCamera->GetTransform();
  // Copied by value, since the loop moves this same camera; blending from its live pose would add
  // up from frame to frame. The start may lie anywhere along the way if a zoom in was interrupted.
  const glm::vec3 startPosition = start.GetPosition();
  const glm::quat startRotation = start.GetRotation();
  const float startFov = _zoomCamera->fieldOfView;
  const float t0 = Now();
  while (true) {
    engine::Camera* zoom = _zoomCamera.Get();
    engine::Camera* room = _gameCamera.Get();
    if (!zoom || !room) co_return;
    const float e = Now() - t0;
    engine::Transform& to = zoom->GetTransform();
    const engine::Transform& target = room->GetTransform();
    if (e >= _timeZoomCameraAnimation) {
      to.SetPosition(target.GetPosition());
      to.SetRotation(target.GetRotation());
      zoom->fieldOfView = room->fieldOfView;
      // The room camera goes on before the zoom camera goes off, so there is no moment with
      // neither enabled.
      room->SetEnabled(true);
      zoom->SetEnabled(false);
      // Brings back the outline, the icons and the taps before listeners are told, so a listener
      // that turns decorating off has the last word.
      SwitchActive(true);
      OnFinishZoomOut.Raise();
      co_return;
    }
    const float u = e / _timeZoomCameraAnimation;
    to.SetPosition(glm::mix(startPosition, target.GetPosition(), u));
    to.SetRotation(engine::NLerp(startRotation, target.GetRotation(), u));
    zoom->fieldOfView = glm::mix(startFov, room->fieldOfView, u);
    // Runs opposite to the zoom in: the alpha rises from 0 towards 1, and SwitchActive sets the
    // full 1 at the end.
    engine::Shader::SetGlobalFloat(kAlphaItemsSlots, u);
    co_await engine::NextFrame{};
  }
}

void AtticView::DeclareFields(engine::FieldSink& f) {
  f("_slots", _slots);
  // One duration serves both directions.
  f("_timeZoomCameraAnimation", _timeZoomCameraAnimation);
  core::di::SceneObject::DeclareFields(f);
}

}  // namespace attic
