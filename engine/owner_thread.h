#pragma once

#include <cassert>
#include <thread>

namespace engine {

// The thread that owns a main-thread facility, for the debug-build check that no other thread calls it.
class OwnerThread {
 public:
  OwnerThread() : id_(std::this_thread::get_id()) {}
  void Claim() { id_ = std::this_thread::get_id(); }
  bool IsCurrent() const { return id_ == std::this_thread::get_id(); }

 private:
  std::thread::id id_;
};

}  // namespace engine
