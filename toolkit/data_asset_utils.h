#pragma once

#include <memory>
#include <string_view>

#include "engine/assets.h"

namespace toolkit {

// Loaders of data assets.
class DataAssetUtils {
 public:
  // Loading by project asset path exists only in an editor; the game gets null.
  template <class T>
  static std::shared_ptr<T> LoadFromAsset(std::string_view /*assetPath*/) {
    return nullptr;
  }
  // The data asset from the packaged resources; null, with the loader's error line, when it is missing or
  // refused. The hidden, never-saved marking only matters to an editor, so nothing is marked here.
  template <class T>
  static std::shared_ptr<T> LoadFromResource(std::string_view resourcePath) {
    return engine::Assets::Load<T>(resourcePath);
  }
};

}  // namespace toolkit
