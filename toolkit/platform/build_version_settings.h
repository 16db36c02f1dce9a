#pragma once

#include <cstdint>
#include <string>

#include "engine/assets.h"
#include "engine/field_binder.h"

namespace toolkit {

// Editor-side: where the build writes the packaged version text.
class BuildVersionSettings : public engine::DataAsset {
 public:
  std::string BuildFilePath = "Assets/Resources/Version.txt";
  std::int32_t BranchId = 1;

 protected:
  void DeclareFields(engine::FieldSink& f) override {
    f("BuildFilePath", BuildFilePath);
    f("BranchId", BranchId);
  }
};

}  // namespace toolkit
