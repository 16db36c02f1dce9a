#pragma once

#include <memory>

namespace core::di {

class Injectable;

// What scene objects and MakeBuilt build themselves up through.
class IBuilder {
 public:
  virtual ~IBuilder() = default;
  // keepAlive holds the object until its Initialize has run.
  virtual void BuildUp(Injectable& object, std::shared_ptr<const void> keepAlive) = 0;
};

// The process-wide builder: null until the composition root creates its container. Not owned.
IBuilder* CurrentBuilder();
void SetCurrentBuilder(IBuilder* builder);

}  // namespace core::di
