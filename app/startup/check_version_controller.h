#pragma once

#include <string>

#include "app/startup/version_checker.h"
#include "engine/behaviour.h"
#include "engine/object.h"

namespace engine {
class Node;
}

namespace app {

// The "_CheckVersion" scene: compares the installed version with the store's and either shows the update
// window (the chain stops there) or leaves for the next scene of the build. Failures, time-outs, an empty
// version-check address and versions that do not parse all leave.
class CheckVersionController : public engine::Behaviour {
 public:
  static constexpr float LeaveDelay = 0.5f;
  static constexpr const char* InstalledVersionResource = "ShortVersion";

  // Bound to the update window's button: opens the store page, closes the window and quits.
  void OkButton();

  bool IsLeaving() const { return leaving_; }
  bool IsWindowShown() const;

  // The installed version: the packaged "ShortVersion" without its "Version: " prefixes, trimmed.
  static std::string InstalledVersion();

  engine::Ref<VersionChecker> _checker;
  std::string _configPath;
  std::string _iosVersion;
  std::string _androidStoreUrl;
  std::string _iosStoreUrl;
  engine::Ref<engine::Node> _window;
  engine::Ref<engine::Node> _root;
  float _timeOut = 5.f;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  void CheckerOnResult(bool checkSucceeded, std::string storeVersion);
  void OnTimeOut(int routine);
  void StopTimeOut() { _timeOutRoutine = 0; }
  void StartLeave();
  void Leave();
  void LogError(const std::string& message) const;

  // The running time-out's number; 0 when none runs, so a stopped one that comes due does nothing.
  int _timeOutRoutine = 0;
  int timeOutRoutines_ = 0;
  bool leaving_ = false;
};

}  // namespace app
