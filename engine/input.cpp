/*
 * Keeps the touches, keys and mouse state of the current frame and changes them from a queue of
 * events. The Queue methods only append; BeginFrame clears last frame's edges, then applies the
 * queue in order through ApplyTouch and SetButton. A second event for the same finger, key or
 * button is held back for the next frame, so that short presses stay visible to the queries.
 */
#include "engine/input.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log.h"

namespace engine {
namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

const Touch& Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) throw std::out_of_range("Input::GetTouch: index out of bounds");
  return touches_[static_cast<std::size_t>(index)];
}

// The pointer leads into touches_, so it is good only until the next BeginFrame, which erases and
// adds elements.
const Touch* Input::FindTouch(int fingerId) const {
  for (const auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// The key indexes the array directly, so it must be below KeyCode::Count.
bool Input::GetKey(KeyCode key) const { return keys_[static_cast<std::size_t>(key)].held; }
bool Input::GetKeyDown(KeyCode key) const { return keys_[static_cast<std::size_t>(key)].down; }
bool Input::GetKeyUp(KeyCode key) const { return keys_[static_cast<std::size_t>(key)].up; }

// Counts what is held, not what went down this frame; touches do not count.
bool Input::AnyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& s) { return s.held; }) ||
         std::any_of(mouse_.begin(), mouse_.end(), [](const ButtonState& s) { return s.held; });
}

bool Input::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[static_cast<std::size_t>(button)].held;
}
bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[static_cast<std::size_t>(button)].down;
}
bool Input::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && mouse_[static_cast<std::size_t>(button)].up;
}

void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
  queue_.push_back({Kind::Touch, fingerId, false, phase, position});
}

void Input::QueueKey(KeyCode key, bool down) {
  // BeginFrame uses the id as an array index without a check, so bad keys must be stopped here.
  if (key == KeyCode::None || key >= KeyCode::Count) {
    Log::Warning("[Input] Ignoring an event for an unknown key");
    return;
  }
  queue_.push_back({Kind::Key, static_cast<int>(key), down, TouchPhase::Began, {}});
}

void Input::QueueMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) {
    Log::Warning("[Input] Ignoring an event for mouse button " + std::to_string(button));
    return;
  }
  queue_.push_back({Kind::MouseButton, button, down, TouchPhase::Began, {}});
}

void Input::QueueMousePosition(glm::vec2 position) {
  queue_.push_back({Kind::MousePosition, 0, false, TouchPhase::Began, position});
}

// Also drops events held back from earlier frames. State already applied stays: a key whose
// release was still queued remains held.
void Input::ClearQueue() { queue_.clear(); }

void Input::SetButton(ButtonState& s, bool down) {
  // A repeated press of a held key changes nothing, so it raises no second `down` edge.
  if (s.held == down) return;
  s.held = down;
  (down ? s.down : s.up) = true;
}

void Input::ApplyTouch(const Event& e) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
  if (it == touches_.end()) {
    // A finger that was not down: whatever the event says, it begins here.
    touches_.push_back({e.id, e.position, {0.f, 0.f}, TouchPhase::Began});
    return;
  }
  if (e.phase == TouchPhase::Began) {
    // Down again without an end: treat it as a move of the same finger.
    it->phase = TouchPhase::Moved;
  } else {
    it->phase = e.phase;
  }
  // The delta needs the old position, so it comes before the overwrite. With one event per finger
  // and frame, it is the movement since the previous frame.
  it->deltaPosition = e.position - it->position;
  it->position = e.position;
}

// The clean-up has to precede the queue: a finger that ended last frame must be gone before its
// next Began, or that would count as a move.
void Input::BeginFrame() {
  for (auto& s : keys_) s.down = s.up = false;
  for (auto& s : mouse_) s.down = s.up = false;
  // Touches that ended last frame are gone; the others stand still unless an event moves them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.f, 0.f};
  }

  touchedThisFrame_.clear();
  buttonsThisFrame_.clear();
  waiting_.clear();
  for (const Event& e : queue_) {
    switch (e.kind) {
      case Kind::Touch:
        // The id stays in the set for the whole frame, so all later events of this finger wait too
        // and keep their order.
        if (Contains(touchedThisFrame_, e.id)) {
          waiting_.push_back(e);
        } else {
          touchedThisFrame_.push_back(e.id);
          ApplyTouch(e);
        }
        break;
      case Kind::Key:
      case Kind::MouseButton: {
        // Keys and buttons share the set of ids already used this frame, kept apart by the sign.
        const int id = e.kind == Kind::Key ? e.id : -1 - e.id;
        if (Contains(buttonsThisFrame_, id)) {
          waiting_.push_back(e);
        } else {
          buttonsThisFrame_.push_back(id);
          SetButton(e.kind == Kind::Key ? keys_[static_cast<std::size_t>(e.id)] : mouse_[static_cast<std::size_t>(e.id)],
                    e.down);
        }
        break;
      }
      case Kind::MousePosition:
        // Positions are not held back: the last one queued wins, even if a click queued before it
        // has to wait.
        mousePosition_ = e.position;
        break;
    }
  }
  // The held-back events become the front of the next frame's queue, ahead of anything queued
  // later. The applied ones left in waiting_ are cleared by the next call.
  queue_.swap(waiting_);
}

}  // namespace engine
