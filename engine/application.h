#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// Application-level state and notices: pause, focus and quit, and the target frame rate. Notices are queued
// (by the platform, a signal, or a test) and delivered to every live component at the next frame's input
// phase, in the order they were queued.
class Application {
 public:
  // Platform default pace when no target frame rate is set.
  static constexpr int kDefaultFrameRate = 30;

  enum class NoticeKind : std::uint8_t { Pause, Focus, Quit };
  struct Notice {
    NoticeKind kind;
    bool value;  // paused / focused; unused for Quit
  };

  // Any thread.
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);
  void Quit();

  // <= 0 means the platform default; the frame loop never divides by it.
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  int GetTargetFrameRate() const { return targetFrameRate_; }
  // Seconds between frames for the current setting.
  double FrameInterval() const;

  bool IsPaused() const { return paused_; }
  bool IsFocused() const { return focused_; }
  // True once the quit notice has been delivered.
  bool HasQuit() const { return quitDelivered_; }
  // Whether the time before the frame whose notices were taken last was (partly) spent in the background:
  // the application was paused when they were taken, or a resume came among them. The frame loop feeds the
  // whole gap into that frame's delta; foreground timers add nothing for it.
  bool FrameFollowsBackground() const { return frameFollowsBackground_; }

  // SIGINT and SIGTERM then queue a quit notice (picked up at the next frame's input phase).
  static void InstallSignalHandlers();

  // Frame loop: moves pending notices (and a caught signal) into `out`, updating the state above.
  void TakeNotices(std::vector<Notice>& out);

 private:
  mutable std::mutex mutex_;
  std::vector<Notice> queue_;
  int targetFrameRate_ = -1;
  bool paused_ = false;
  bool focused_ = true;
  bool quitDelivered_ = false;
  bool frameFollowsBackground_ = false;
};

}  // namespace engine
