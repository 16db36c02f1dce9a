/*
 * Turns gestures into queued touch and key events and runs engine frames between them, so each
 * phase is seen in a frame of its own. Path-based gestures first resolve the node to a screen
 * point through Locate, and give up before any input is queued if that fails. The point is
 * measured once, so a node that moves during the gesture is not followed. Everything runs
 * synchronously: when a gesture returns, its frames have already been played.
 */
#include "engine/ui/ui_driver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

constexpr int kFirstFinger = 0;
constexpr int kSecondFinger = 1;

}  // namespace

UiDriver::UiDriver(Engine& engine, float frameSeconds) : engine_(engine), frameSeconds_(frameSeconds) {}

void UiDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Step(frameSeconds_);
}

Node* UiDriver::Find(std::string_view path) const {
  Node* node = engine_.GetWorld().FindNode(path);
  if (!node) Log::Error("[UiDriver] No active node at '" + std::string(path) + "'");
  return node;
}

// Fails quietly, so it can serve as a query; Locate adds the error line for gestures.
std::optional<glm::vec2> UiDriver::ScreenPointOf(const Node& node) const {
  const RectTransform* rect = RectTransform::Of(node);
  const Canvas* canvas = FindCanvas(node);
  if (!rect || !node.ActiveInHierarchy() || !canvas) return std::nullopt;
  // A nested canvas is judged by the render mode of its root.
  if (canvas->GetRootCanvas()->GetRenderMode() != Canvas::RenderMode::Overlay) return std::nullopt;
  // On an overlay canvas world units are screen pixels, so the transformed centre's x and y need
  // no camera projection.
  const glm::vec3 centre = rect->TransformPoint(glm::vec3(rect->GetRect().Center(), 0.f));
  return glm::vec2(centre.x, centre.y);
}

std::optional<glm::vec2> UiDriver::ScreenPointOf(std::string_view path) const {
  const Node* node = engine_.GetWorld().FindNode(path);
  return node ? ScreenPointOf(*node) : std::nullopt;
}

std::optional<glm::vec2> UiDriver::Locate(std::string_view path) const {
  const Node* node = Find(path);
  if (!node) return std::nullopt;
  auto point = ScreenPointOf(*node);
  if (!point) Log::Error("[UiDriver] '" + std::string(path) + "' is not on an overlay canvas");
  return point;
}

void UiDriver::TapAt(glm::vec2 screenPosition) {
  Input& input = engine_.GetInput();
  input.QueueTouch(kFirstFinger, TouchPhase::Began, screenPosition);
  // Without a frame between the two events, press and release would arrive together.
  Step();
  input.QueueTouch(kFirstFinger, TouchPhase::Ended, screenPosition);
  Step();
}

bool UiDriver::Tap(std::string_view path) {
  const auto point = Locate(path);
  if (!point) return false;
  TapAt(*point);
  return true;
}

void UiDriver::Drag(glm::vec2 from, glm::vec2 to, int steps) {
  // Zero or negative counts become one move, which also keeps the division below from dividing by
  // zero.
  steps = std::max(1, steps);
  Input& input = engine_.GetInput();
  input.QueueTouch(kFirstFinger, TouchPhase::Began, from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    // Counting from 1 makes the last move land on the target: 4 steps give 0.25, 0.5, 0.75 and 1.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    input.QueueTouch(kFirstFinger, TouchPhase::Moved, from + (to - from) * t);
    Step();
  }
  input.QueueTouch(kFirstFinger, TouchPhase::Ended, to);
  Step();
}

bool UiDriver::DragNodeTo(std::string_view path, std::string_view targetPath, int steps) {
  const auto from = Locate(path);
  // The target is looked up only when the source was found, so a failure logs a single line.
  const auto to = from ? Locate(targetPath) : std::nullopt;
  if (!from || !to) return false;
  Drag(*from, *to, steps);
  return true;
}

bool UiDriver::Hold(std::string_view path, float seconds) {
  const auto point = Locate(path);
  if (!point) return false;
  Input& input = engine_.GetInput();
  input.QueueTouch(kFirstFinger, TouchPhase::Began, *point);
  Step();
  // The step after the press already counts as one held frame, hence the minus 1. At 1/30 s per
  // frame, 0.1 s is 3 frames: one above and 2 here. The small subtraction stops a rounding error
  // just over 3 from becoming 4, and zero seconds still holds for one frame.
  const int frames = std::max(0, static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-4f)) - 1);
  Step(frames);
  input.QueueTouch(kFirstFinger, TouchPhase::Ended, *point);
  Step();
  return true;
}

void UiDriver::Pinch(glm::vec2 centre, float fromDistance, float toDistance, int steps) {
  steps = std::max(1, steps);
  Input& input = engine_.GetInput();
  auto place = [&](float distance, int finger) {
    // Each finger sits half the distance from the centre: centre x 200 and distance 100 give 150
    // and 250.
    return centre + glm::vec2(finger == kFirstFinger ? -distance * 0.5f : distance * 0.5f, 0.f);
  };
  input.QueueTouch(kFirstFinger, TouchPhase::Began, place(fromDistance, kFirstFinger));
  input.QueueTouch(kSecondFinger, TouchPhase::Began, place(fromDistance, kSecondFinger));
  Step();
  // Declared outside the loop because the fingers are lifted at the last distance reached.
  float distance = fromDistance;
  for (int i = 1; i <= steps; ++i) {
    distance = fromDistance + (toDistance - fromDistance) * static_cast<float>(i) / static_cast<float>(steps);
    input.QueueTouch(kFirstFinger, TouchPhase::Moved, place(distance, kFirstFinger));
    input.QueueTouch(kSecondFinger, TouchPhase::Moved, place(distance, kSecondFinger));
    Step();
  }
  input.QueueTouch(kFirstFinger, TouchPhase::Ended, place(distance, kFirstFinger));
  input.QueueTouch(kSecondFinger, TouchPhase::Ended, place(distance, kSecondFinger));
  Step();
}

void UiDriver::Back() {
  Input& input = engine_.GetInput();
  input.QueueKey(kBackKey, true);
  // Press and release are queued together; the two frames that follow give each its own.
  input.QueueKey(kBackKey, false);
  Step(2);
}

bool UiDriver::EnterText(std::string_view path, std::string_view text) {
  Node* node = Find(path);
  if (!node) return false;
  InputField* field = node->GetComponent<InputField>();
  if (!field) {
    Log::Error("[UiDriver] '" + std::string(path) + "' has no input field");
    return false;
  }
  // The tap gives the field the focus that Type needs.
  if (!Tap(path)) return false;
  // The tap ran two frames of game code, which may have destroyed the field found earlier.
  if (!field->IsAlive() || !field->Type(text)) {
    Log::Error("[UiDriver] The input field at '" + std::string(path) + "' did not take the focus");
    return false;
  }
  Input& input = engine_.GetInput();
  input.QueueKey(KeyCode::Return, true);
  input.QueueKey(KeyCode::Return, false);
  Step(2);
  return true;
}

void UiDriver::SetScreen(int width, int height) { engine_.GetScreen().SetSize(width, height); }

}  // namespace engine::ui
