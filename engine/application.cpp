/*
 * Collects pause, focus and quit notices under a mutex until TakeNotices drains them and applies
 * them in order to the state flags. The lock guards only the queue; the flags are written by the
 * thread that calls TakeNotices.
 */
#include "engine/application.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t g_quitSignal = 0;

// A handler may interrupt code that holds the mutex, so it only sets a flag; several signals
// before the next TakeNotices become one quit notice.
extern "C" void OnQuitSignal(int) { g_quitSignal = 1; }

}  // namespace

void Application::NotifyPause(bool paused) {
  std::lock_guard lock(mutex_);
  queue_.push_back({NoticeKind::Pause, paused});
}

void Application::NotifyFocus(bool focused) {
  std::lock_guard lock(mutex_);
  queue_.push_back({NoticeKind::Focus, focused});
}

void Application::Quit() {
  std::lock_guard lock(mutex_);
  queue_.push_back({NoticeKind::Quit, true});
}

double Application::FrameInterval() const {
  const int rate = targetFrameRate_ > 0 ? targetFrameRate_ : kDefaultFrameRate;
  return 1.0 / rate;
}

void Application::InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void Application::TakeNotices(std::vector<Notice>& out) {
  out.clear();
  {
    std::lock_guard lock(mutex_);
    out.swap(queue_);
  }
  if (g_quitSignal) {
    g_quitSignal = 0;
    out.push_back({NoticeKind::Quit, true});
  }
  // This starts from the state before the batch, so a pause alone first shows at the next call,
  // while a pause and resume in one batch show at once.
  frameFollowsBackground_ = paused_;
  for (const Notice& n : out) {
    switch (n.kind) {
      case NoticeKind::Pause:
        if (paused_ && !n.value) frameFollowsBackground_ = true;
        paused_ = n.value;
        break;
      case NoticeKind::Focus: focused_ = n.value; break;
      case NoticeKind::Quit: quitDelivered_ = true; break;
    }
  }
}

}  // namespace engine
