#pragma once

#include <functional>

#include "engine/node.h"
#include "engine/object.h"

namespace toolkit {

// Base of the mediators whose view is built on first use. The view is held weakly; "loaded" is the plain
// "was it ever set" test, so a view destroyed but not cleared still counts as loaded (and is never touched).
template <class T = engine::Node>
class LazyLoader {
 public:
  // Runs after every build; starts as a shared action that does nothing.
  std::function<void()> Loaded = NoOp();

  virtual ~LazyLoader() = default;

  void LoadIfNeeded() {
    if (!LazyObj.WasAssigned()) LazyLoad();
  }
  void LazyLoad() {
    Load();
    if (Loaded) Loaded();
  }
  bool IsLoad() const { return LazyObj.WasAssigned(); }

 protected:
  // Builds the view and stores it in LazyObj.
  virtual void Load() = 0;

  engine::Ref<T> LazyObj;

 private:
  static const std::function<void()>& NoOp() {
    static const std::function<void()> noOp = [] {};
    return noOp;
  }
};

}  // namespace toolkit
