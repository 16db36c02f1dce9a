#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace engine::ui {

// Plays a person's hands on the interface of an engine, for tests and for trying things out: every gesture
// goes in as engine touches and keys (the same input the event system and game code read) and steps the
// engine's frames until the gesture is complete. Nodes are found by World::FindNode paths and touched at the
// centre of their rectangle on the screen. A gesture on a node that cannot be found or touched logs an error
// line and returns false, without stepping.
class UiDriver {
 public:
  explicit UiDriver(Engine& engine, float frameSeconds = 1.f / 30.f);

  // Finger down at the node's centre in one frame, up in the next.
  bool Tap(std::string_view path);
  void TapAt(glm::vec2 screenPosition);
  // Down at `from`, `steps` moves (one per frame) to `to`, up at `to`.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 10);
  // A drag from one node's centre to another's.
  bool DragNodeTo(std::string_view path, std::string_view targetPath, int steps = 10);
  // Finger down at the node's centre, held still for `seconds` of frames, then up.
  bool Hold(std::string_view path, float seconds);
  // Two fingers on a horizontal line through `centre`, `fromDistance` apart, moving in `steps` frames to
  // `toDistance` apart, then lifted together.
  void Pinch(glm::vec2 centre, float fromDistance, float toDistance, int steps = 10);
  // The back key down in one frame, up in the next.
  void Back();
  // Taps the input field at `path`, types the text and presses Return.
  bool EnterText(std::string_view path, std::string_view text);
  void SetScreen(int width, int height);

  // The node's rectangle centre on the screen: it must be active, with a rectangle transform, under an enabled
  // overlay canvas.
  std::optional<glm::vec2> ScreenPointOf(std::string_view path) const;
  std::optional<glm::vec2> ScreenPointOf(const Node& node) const;
  void Step(int frames = 1);

 private:
  Node* Find(std::string_view path) const;
  std::optional<glm::vec2> Locate(std::string_view path) const;

  Engine& engine_;
  float frameSeconds_;
};

}  // namespace engine::ui
