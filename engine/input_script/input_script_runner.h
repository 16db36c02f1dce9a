#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/input_script/input_script.h"
#include "engine/log.h"

namespace engine {
class Camera;
class Engine;
class Node;
}  // namespace engine

namespace engine::script {

// Plays an input script on a running engine: gestures go in as engine touches (so the event system, the touch
// panel and everything behind them run as for a player), checks look at the scenes, the navigation meshes and
// the log. Frames are run through `stepFrame`, each `frameSeconds` long, so the caller keeps its own clocks in
// step. The first failed check or timeout ends the script with "[InputScript] line N: ..." as an error line;
// `quit` delivers the quit notice and ends it. "wait-until log" is the one command measured in real time: it
// waits for worker threads and downloads, which stepped frames do not hurry, sleeping 1 ms per frame. Main
// thread only.
class InputScriptRunner {
 public:
  static constexpr float kDefaultTimeout = 10.f;
  // The drag's finger travels to its end point in this time, then holds.
  static constexpr float kDragTravel = 0.3f;
  static constexpr float kNavMeshTolerance = 0.05f;

  enum class Outcome { Completed, Failed, Quit };

  // `log` is what "expect log" searches; without one the runner watches the log from its construction on.
  InputScriptRunner(Engine& engine, std::function<void()> stepFrame, float frameSeconds,
                    const LogCapture* log = nullptr);

  // Runs the commands in order.
  Outcome Run(const InputScript& script);

  // The camera "tap-world" projects through: the one the game casts taps with now (a shop's own camera while
  // the player is inside it). Without one, or when it gives none, the main camera.
  void SetTapCamera(std::function<Camera*()> tapCamera) { tapCamera_ = std::move(tapCamera); }

 private:
  bool Execute(const ScriptCommand& command);
  bool Fail(const ScriptCommand& command, const std::string& message);
  void Frames(float seconds);
  Node* Find(const std::string& path) const;
  glm::vec2 ScreenPoint(glm::vec2 normalised) const;
  bool WaitUntilActive(const ScriptCommand& command);
  bool WaitUntilLog(const ScriptCommand& command);
  bool Tap(const ScriptCommand& command);
  bool TapWorld(const ScriptCommand& command);
  void Drag(const ScriptCommand& command);
  void Pinch(const ScriptCommand& command);
  bool ExpectMoved(const ScriptCommand& command);
  bool ExpectOnNavMesh(const ScriptCommand& command);
  bool LogContains(const std::string& text) const;

  Engine& engine_;
  std::function<void()> stepFrame_;
  std::function<Camera*()> tapCamera_;
  float frameSeconds_;
  std::unique_ptr<LogCapture> ownLog_;
  const LogCapture* log_;
  std::map<std::string, glm::vec3> marks_;
  bool quit_ = false;
};

}  // namespace engine::script
