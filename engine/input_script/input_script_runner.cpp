/*
 * Turns parsed script commands into touches, frame steps and checks, one command at a time. Run
 * hands each command to Execute, which answers in place or passes it to a method of its own; false
 * from there ends the script, and Fail has by then logged the reason. Gestures queue touches on
 * the engine's input and call stepFrame_ after each set. Nodes are looked up by path again for
 * each command, while positions stored by `mark` stay in marks_ for a later `expect moved`.
 */
#include "engine/input_script/input_script_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/input_script/node_path.h"
#include "engine/nav/nav_mesh.h"
#include "engine/node.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "engine/ui/ui_driver.h"
#include "engine/world.h"

namespace engine::script {
namespace {

using Kind = ScriptCommand::Kind;

constexpr int kFirstFinger = 0;
constexpr int kSecondFinger = 1;

// A stream prints up to six significant digits without padding: 0.1 reads "0.1", where
// std::to_string would give "0.100000".
std::string Text(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string Text(const glm::vec3& v) {
  std::ostringstream out;
  out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
  return out.str();
}

}  // namespace

// A frame length of zero or less becomes 1/30 s, because Frames divides by it and the wait and
// drag loops advance by it. ownLog_ must stay declared before log_: members are initialised in
// declaration order, and log_ may take its pointer from ownLog_.
InputScriptRunner::InputScriptRunner(Engine& engine, std::function<void()> stepFrame, float frameSeconds,
                                     const LogCapture* log)
    : engine_(engine),
      stepFrame_(std::move(stepFrame)),
      frameSeconds_(frameSeconds > 0.f ? frameSeconds : 1.f / 30.f),
      ownLog_(log ? nullptr : std::make_unique<LogCapture>(LogCapture::Forward::Yes)),
      log_(log ? log : ownLog_.get()) {}

InputScriptRunner::Outcome InputScriptRunner::Run(const InputScript& script) {
  for (const ScriptCommand& command : script.Commands()) {
    if (!Execute(command)) return Outcome::Failed;
    if (quit_) return Outcome::Quit;
  }
  return Outcome::Completed;
}

bool InputScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
  Log::Error("[InputScript] line " + std::to_string(command.line) + ": " + message);
  return false;
}

// Runs at least one frame. At 1/30 s per frame, 0.05 s is 1.5 frames and rounds up to 2.
void InputScriptRunner::Frames(float seconds) {
  // Whole frames covering the time; a hair under a frame boundary counts as on it.
  const int frames = std::max(1, static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-4f)));
  for (int i = 0; i < frames; ++i) stepFrame_();
}

Node* InputScriptRunner::Find(const std::string& path) const { return NodePath(path).FindActive(engine_.GetWorld()); }

// On a 1920 x 1080 screen (0.5, 0.25) becomes (960, 270).
glm::vec2 InputScriptRunner::ScreenPoint(glm::vec2 normalised) const {
  const Screen& screen = engine_.GetScreen();
  return normalised * glm::vec2(static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight()));
}

// Returns false only through Fail. The numbers are indexed unchecked, so a command must already
// carry as many as its form lists.
bool InputScriptRunner::Execute(const ScriptCommand& c) {
  switch (c.kind) {
    case Kind::Wait:
      if (c.numbers[0] > 0.f) Frames(c.numbers[0]);
      return true;
    case Kind::WaitUntilActive: return WaitUntilActive(c);
    case Kind::WaitUntilLog: return WaitUntilLog(c);
    case Kind::Tap: return Tap(c);
    case Kind::TapWorld: return TapWorld(c);
    case Kind::ExpectActive:
      return Find(c.path) ? true : Fail(c, "expected an active node at \"" + c.path + "\"; there is none");
    // Passes whenever no active node matches, so a path that names no node at all passes too.
    case Kind::ExpectInactive:
      return !Find(c.path) ? true : Fail(c, "expected no active node at \"" + c.path + "\"; one is active");
    case Kind::ExpectLog:
      return LogContains(c.text) ? true : Fail(c, "no log line contains \"" + c.text + "\"");
    case Kind::ExpectMoved: return ExpectMoved(c);
    case Kind::ExpectOnNavMesh: return ExpectOnNavMesh(c);
    case Kind::Mark: {
      Node* node = Find(c.path);
      if (!node) return Fail(c, "no active node at \"" + c.path + "\" to mark");
      // The key is the path as written, so `expect moved` must spell it the same way; marking it
      // again replaces the position.
      marks_[c.path] = node->GetTransform().GetPosition();
      return true;
    }
    case Kind::Drag: Drag(c); return true;
    case Kind::Pinch: Pinch(c); return true;
    case Kind::Quit:
      engine_.GetApplication().Quit();
      // One more frame runs after the request so that the quit notice goes out before Run returns.
      stepFrame_();
      quit_ = true;
      return true;
  }
  return Fail(c, "unknown command");
}

// Looks before it steps, so a node that is already active costs no frame and a timeout of 0 still
// gets one look. At 0.1 s per frame a timeout of 0.3 steps 3 frames; the 1e-4 allowance keeps
// rounding in `spent` from adding a fourth.
bool InputScriptRunner::WaitUntilActive(const ScriptCommand& c) {
  const float timeout = c.numbers.empty() ? kDefaultTimeout : c.numbers[0];
  const NodePath path(c.path);
  for (float spent = 0.f; !path.FindActive(engine_.GetWorld()); spent += frameSeconds_) {
    if (spent >= timeout - 1e-4f)
      return Fail(c, "\"" + c.path + "\" was not active within " + Text(timeout) + " s");
    stepFrame_();
  }
  return true;
}

bool InputScriptRunner::WaitUntilLog(const ScriptCommand& c) {
  const float timeout = c.numbers.empty() ? kDefaultTimeout : c.numbers[0];
  const auto start = std::chrono::steady_clock::now();
  const auto limit = std::chrono::duration<float>(timeout);
  // The whole captured log is searched, so a line written before this command ends the wait at
  // once.
  while (!LogContains(c.text)) {
    if (std::chrono::steady_clock::now() - start >= limit)
      return Fail(c, "no log line contained \"" + c.text + "\" within " + Text(timeout) + " s of real time");
    stepFrame_();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool InputScriptRunner::Tap(const ScriptCommand& c) {
  Node* node = Find(c.path);
  if (!node) return Fail(c, "no active node at \"" + c.path + "\" to tap");
  const auto point = ui::UiDriver(engine_).ScreenPointOf(*node);
  if (!point) return Fail(c, "\"" + c.path + "\" is not on an overlay canvas");
  Input& input = engine_.GetInput();
  // Press and release are queued with a frame between them. Both use the point found above, so the
  // node may move or vanish in that frame without affecting the release.
  input.QueueTouch(kFirstFinger, TouchPhase::Began, *point);
  stepFrame_();
  input.QueueTouch(kFirstFinger, TouchPhase::Ended, *point);
  stepFrame_();
  return true;
}

bool InputScriptRunner::TapWorld(const ScriptCommand& c) {
  Node* node = Find(c.path);
  if (!node) return Fail(c, "no active node at \"" + c.path + "\" to tap");
  // The callback is asked at each tap, since the camera it gives may change during the script.
  const Camera* camera = tapCamera_ ? tapCamera_() : nullptr;
  if (!camera) camera = Camera::GetMain();
  if (!camera) return Fail(c, "no camera to tap \"" + c.path + "\" through");
  const glm::vec3 screen = camera->WorldToScreenPoint(node->GetTransform().GetPosition());
  // Written as a negated comparison so that a NaN depth is refused as well.
  if (!(screen.z > 0.f)) return Fail(c, "\"" + c.path + "\" is behind the tapping camera");
  const glm::vec2 point(screen.x, screen.y);
  Input& input = engine_.GetInput();
  input.QueueTouch(kFirstFinger, TouchPhase::Began, point);
  stepFrame_();
  input.QueueTouch(kFirstFinger, TouchPhase::Ended, point);
  stepFrame_();
  return true;
}

void InputScriptRunner::Drag(const ScriptCommand& c) {
  const glm::vec2 from = ScreenPoint({c.numbers[0], c.numbers[1]});
  const glm::vec2 to = ScreenPoint({c.numbers[2], c.numbers[3]});
  const float total = c.numbers[4];
  // A drag shorter than kDragTravel spends its whole duration travelling, with no hold at the end.
  const float travel = std::min(kDragTravel, total);
  Input& input = engine_.GetInput();
  input.QueueTouch(kFirstFinger, TouchPhase::Began, from);
  stepFrame_();
  bool arrived = false;
  // Frame times are computed from the frame number, so rounding does not add up. At 0.1 s per
  // frame and 0.5 s in all, frames 1 to 3 move to 1/3, 2/3 and the end, frame 4 holds, and the
  // release follows.
  for (int frame = 1; static_cast<float>(frame) * frameSeconds_ < total - 1e-4f; ++frame) {
    if (!arrived) {
      float t = static_cast<float>(frame) * frameSeconds_ / travel;
      // The last move lands on the end point exactly, whatever the rounding of the frame times.
      if (t >= 1.f - 1e-5f) {
        t = 1.f;
        arrived = true;
      }
      input.QueueTouch(kFirstFinger, TouchPhase::Moved, from + (to - from) * t);
    }
    stepFrame_();
  }
  input.QueueTouch(kFirstFinger, TouchPhase::Ended, to);
  stepFrame_();
}

void InputScriptRunner::Pinch(const ScriptCommand& c) {
  const glm::vec2 centre(c.numbers[0], c.numbers[1]);
  const float total = c.numbers[4];
  // The fingers sit level on either side of the centre, so the distance is a fraction of the
  // screen width: centre 0.5 and distance 0.2 put them at x 0.4 and 0.6.
  auto place = [&](float distance, float side) { return ScreenPoint(centre + glm::vec2(side * distance * 0.5f, 0.f)); };
  Input& input = engine_.GetInput();
  input.QueueTouch(kFirstFinger, TouchPhase::Began, place(c.numbers[2], -1.f));
  input.QueueTouch(kSecondFinger, TouchPhase::Began, place(c.numbers[2], 1.f));
  stepFrame_();
  float distance = c.numbers[2];
  // The bound lies just above the total, so a duration of whole frames includes its last one: 0.2
  // to 0.4 over 0.5 s at 0.1 s per frame gives 0.24, 0.28, 0.32, 0.36 and 0.4.
  for (int frame = 1; static_cast<float>(frame) * frameSeconds_ < total + 1e-4f; ++frame) {
    distance = c.numbers[2] + (c.numbers[3] - c.numbers[2]) * std::min(1.f, static_cast<float>(frame) * frameSeconds_ / total);
    input.QueueTouch(kFirstFinger, TouchPhase::Moved, place(distance, -1.f));
    input.QueueTouch(kSecondFinger, TouchPhase::Moved, place(distance, 1.f));
    stepFrame_();
  }
  // Both fingers lift where the last move left them, or at the starting distance if the duration
  // was too short for a move.
  input.QueueTouch(kFirstFinger, TouchPhase::Ended, place(distance, -1.f));
  input.QueueTouch(kSecondFinger, TouchPhase::Ended, place(distance, 1.f));
  stepFrame_();
}

bool InputScriptRunner::ExpectMoved(const ScriptCommand& c) {
  const auto mark = marks_.find(c.path);
  if (mark == marks_.end()) return Fail(c, "\"" + c.path + "\" was not marked");
  Node* node = Find(c.path);
  if (!node) return Fail(c, "no active node at \"" + c.path + "\"");
  const glm::vec3 now = node->GetTransform().GetPosition();
  // Straight-line distance from the mark, not the length of the route: (0, 0, 0) to (3, 0, 4) is
  // 5, and a node that went out and came back has moved 0.
  const float moved = glm::length(now - mark->second);
  const float least = c.numbers[0];
  const bool bounded = c.numbers.size() > 1;
  // Both limits are inclusive; without a second number there is no upper one.
  if (moved >= least && (!bounded || moved <= c.numbers[1])) return true;
  return Fail(c, "\"" + c.path + "\" moved " + Text(moved) + " (from " + Text(mark->second) + " to " + Text(now) +
                     "), expected at least " + Text(least) + (bounded ? " and at most " + Text(c.numbers[1]) : ""));
}

bool InputScriptRunner::ExpectOnNavMesh(const ScriptCommand& c) {
  Node* node = Find(c.path);
  if (!node) return Fail(c, "no active node at \"" + c.path + "\"");
  const glm::vec3 position = node->GetTransform().GetPosition();
  if (nav::NavMesh::SamplePosition(position, kNavMeshTolerance, nav::NavMesh::kAllAreas)) return true;
  return Fail(c, "\"" + c.path + "\" at " + Text(position) + " is not on a navigation mesh");
}

bool InputScriptRunner::LogContains(const std::string& text) const {
  // Lines returns a copy, so the search holds no lock while other threads go on logging.
  for (const LogLine& line : log_->Lines())
    if (line.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine::script
