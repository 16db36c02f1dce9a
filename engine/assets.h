#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/field_binder.h"
#include "engine/object.h"

namespace engine {

// A design-data asset: a JSON object in the resource store whose members set the fields of a class
// (DeclareFields, as for components). References to nodes are not allowed in it; asset references are.
class DataAsset : public Object {
 public:
  // The resource path it was loaded from.
  const std::string& GetName() const { return name_; }

 protected:
  virtual void DeclareFields(FieldSink& /*f*/) {}

 private:
  friend class Assets;
  friend class FieldSink;
  std::string name_;
};

// A text resource as an asset.
class TextAsset final : public Object {
 public:
  TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  const std::string& GetName() const { return name_; }
  const std::string& GetText() const { return text_; }
  // Null, with an error line, when the resource is missing.
  static std::shared_ptr<TextAsset> LoadAsset(std::string_view path);

 private:
  std::string name_;
  std::string text_;
};

// Loads assets from the resource store by path. A path and a type load once for as long as anyone holds the
// result: a second load gives the same object, and an asset nobody holds any more is freed (it loads again on
// the next request). Failures are reported by the loaders and give null. Main thread only.
//
// An asset type is a DataAsset (default-constructible) or has a static LoadAsset(path) (Template, TextAsset).
class Assets {
 public:
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    static_assert(std::is_base_of_v<Object, T>, "assets are engine objects");
    if constexpr (requires { T::LoadAsset(path); }) {
      return std::static_pointer_cast<T>(Cached(typeid(T), path, [](std::string_view p) -> std::shared_ptr<Object> {
        return T::LoadAsset(p);
      }));
    } else {
      static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>,
                    "an asset type is a DataAsset or has a static LoadAsset(path)");
      return std::static_pointer_cast<T>(Cached(typeid(T), path, [](std::string_view p) -> std::shared_ptr<Object> {
        auto asset = std::make_shared<T>();
        return ReadData(p, *asset) ? asset : nullptr;
      }));
    }
  }

  // Number of assets alive in the cache (tests).
  static std::size_t LiveCount();

 private:
  using Loader = std::shared_ptr<Object> (*)(std::string_view path);
  static std::shared_ptr<Object> Cached(std::type_index type, std::string_view path, Loader load);
  static bool ReadData(std::string_view path, DataAsset& asset);
};

// A field that names an asset by resource path and loads it on first use (Assets::Load). Files hold the path
// as a string, or null for none.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool IsSet() const { return !path_.empty(); }
  bool IsLoaded() const { return loaded_ != nullptr; }

  // The asset; null when no path is set or it cannot be loaded (reported once, then not tried again until
  // Release).
  std::shared_ptr<T> Get() const {
    if (!loaded_ && !tried_ && !path_.empty()) {
      tried_ = true;
      loaded_ = Assets::Load<T>(path_);
    }
    return loaded_;
  }
  T* operator->() const { return Get().get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Lets go of the loaded asset; the next Get loads again.
  void Release() {
    loaded_.reset();
    tried_ = false;
  }

  bool operator==(const AssetRef& other) const { return path_ == other.path_; }

 private:
  std::string path_;
  mutable std::shared_ptr<T> loaded_;
  mutable bool tried_ = false;
};

}  // namespace engine
