#pragma once

#include <memory>
#include <string>

#include "core/di/container.h"
#include "engine/log.h"

namespace ui {

// A collaborator of the HUD whose class may not be built yet: looked up in the container at each use (so a
// later registration is found), and when absent the use does nothing, with one line per run that says what
// is missing.
template <class T>
class Neighbour {
 public:
  Neighbour(std::string className, std::string whatIsLost)
      : className_(std::move(className)), whatIsLost_(std::move(whatIsLost)) {}

  T* Get(core::di::Container* container) {
    found_ = container ? container->TryResolve<T>() : nullptr;
    if (!found_ && !reported_) {
      engine::Log::Info("[HUD] " + className_ + " is not built yet: " + whatIsLost_);
      reported_ = true;
    }
    return found_.get();
  }

 private:
  std::string className_;
  std::string whatIsLost_;
  std::shared_ptr<T> found_;
  bool reported_ = false;
};

}  // namespace ui
