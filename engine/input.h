#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.f};
  // Movement since the previous frame.
  glm::vec2 deltaPosition{0.f};
  TouchPhase phase = TouchPhase::Began;
};

// `Escape` is also the device's back key.
enum class KeyCode : std::uint8_t {
  None,
  Escape,
  Return,
  Space,
  Backspace,
  Tab,
  Menu,
  Home,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
inline constexpr KeyCode kBackKey = KeyCode::Escape;

// The input state of the current frame. Events are queued from outside (the platform, or a test) and take
// effect at the next frame's input phase. Per input phase each finger, key and mouse button takes at most one
// of its queued events; the rest wait for the following frames in order, so a press and a release queued
// together show as "down" in one frame and "up" in the next. Main thread only.
class Input {
 public:
  static constexpr int kMouseButtons = 3;

  // Queries about the current frame.
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // The i-th touch of this frame; throws std::out_of_range past TouchCount().
  const Touch& GetTouch(int index) const;
  // The touch of a finger this frame, or null.
  const Touch* FindTouch(int fingerId) const;

  bool GetKey(KeyCode key) const;      // held
  bool GetKeyDown(KeyCode key) const;  // went down this frame
  bool GetKeyUp(KeyCode key) const;    // went up this frame
  bool AnyKey() const;

  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  glm::vec2 MousePosition() const { return mousePosition_; }

  // Injection: queued now, seen from the next input phase on. A finger's first event should be Began; an
  // event for a finger that is not down begins it. Stationary needs no event: a touch left alone becomes
  // stationary by itself.
  void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
  void QueueKey(KeyCode key, bool down);
  void QueueMouseButton(int button, bool down);
  void QueueMousePosition(glm::vec2 position);
  void ClearQueue();

  // Frame loop: applies the queued events that belong to this frame.
  void BeginFrame();

 private:
  enum class Kind : std::uint8_t { Touch, Key, MouseButton, MousePosition };
  struct Event {
    Kind kind;
    int id;  // finger id, key, or button
    bool down;
    TouchPhase phase;
    glm::vec2 position;
  };
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };

  void ApplyTouch(const Event& e);
  static void SetButton(ButtonState& s, bool down);

  std::vector<Event> queue_;
  std::vector<Event> waiting_;
  std::vector<Touch> touches_;
  std::vector<int> touchedThisFrame_;
  std::vector<int> buttonsThisFrame_;
  std::array<ButtonState, static_cast<std::size_t>(KeyCode::Count)> keys_{};
  std::array<ButtonState, kMouseButtons> mouse_{};
  glm::vec2 mousePosition_{0.f};
};

}  // namespace engine
