#pragma once

#include <string>

namespace toolkit {

// Base of the markers that change how the editor's inspector shows a serialized field; no run-time effect.
struct InspectorPropertyAttribute {};

// The field is shown but cannot be edited.
struct ReadOnlyAttribute : InspectorPropertyAttribute {};

// The enumeration field is edited as a set of flags.
struct EnumFlagAttribute : InspectorPropertyAttribute {
  EnumFlagAttribute() = default;
  explicit EnumFlagAttribute(std::string name) : enumName(std::move(name)) {}
  std::string enumName;
};

struct EnumFlagsAttribute : InspectorPropertyAttribute {};

}  // namespace toolkit
