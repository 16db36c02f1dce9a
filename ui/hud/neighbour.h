#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/di/container.h"
#include "engine/log.h"

namespace ui {

// A collaborator of a window whose class may not be built yet: looked up in the container at each use (so a
// later registration is found), and when absent the use does nothing, with one line per run that says what
// is missing, tagged with the window ("[HUD] ...").
template <class T>
class Neighbour {
 public:
  Neighbour(std::string className, std::string whatIsLost, std::string owner = "HUD")
      : className_(std::move(className)), whatIsLost_(std::move(whatIsLost)), owner_(std::move(owner)) {}

  T* Get(core::di::Container* container) {
    found_ = container ? container->TryResolve<T>() : nullptr;
    if (!found_ && !reported_) {
      engine::Log::Info("[" + owner_ + "] " + className_ + " is not built yet: " + whatIsLost_);
      reported_ = true;
    }
    return found_.get();
  }

 private:
  std::string className_;
  std::string whatIsLost_;
  std::string owner_;
  std::shared_ptr<T> found_;
  bool reported_ = false;
};

}  // namespace ui
