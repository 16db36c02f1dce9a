#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace app {

// An injected property that the operation cannot do without. One that could not be injected was reported
// at build-up; using it anyway is a programming error.
template <class T>
T& Injected(const std::shared_ptr<T>& property, const char* owner, const char* name) {
  if (!property) throw std::logic_error(std::string("[") + owner + "] No " + name + " was injected");
  return *property;
}

}  // namespace app
