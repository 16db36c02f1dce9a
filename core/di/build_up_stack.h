#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::di {

class Injectable;
class IInitializable;

// The process-wide bookkeeping of build-ups: the objects under build-up (innermost last), the circular
// dependency report, and the Initialize calls waiting for the end of the outermost pass.
// Main thread only; no locks.
class BuildUpStack {
 public:
  struct Entry {
    Injectable* Object;
    // The property being resolved for the object; empty until its first dependency.
    std::string PropertyName;
  };

  // Deeper than this is taken for a cycle of per-request registrations, which would never end.
  static constexpr std::size_t MaxDepth = 256;

  // keepAlive holds the object until its Initialize has run (null when the caller guarantees that).
  static void PushObject(Injectable& object, std::shared_ptr<const void> keepAlive);
  static void SetPropertyName(std::string_view propertyName);
  // Ends the outermost pass (and runs the queued Initialize calls) when it removes the last entry.
  static void Pop();

  static const Entry& Peek();
  static std::size_t Depth();
  static std::size_t PendingInitializeCount();

 private:
  static void AddInitializable(IInitializable& object, std::shared_ptr<const void> keepAlive);
  static void CheckCircularDependency(const Injectable& object);
  static void DumpCircularDependency(std::size_t from);
  static void CallInitialize();
};

}  // namespace core::di
