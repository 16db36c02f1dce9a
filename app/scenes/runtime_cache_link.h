#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/scenes/cache_link_sync.h"
#include "engine/assets.h"
#include "engine/event.h"
#include "engine/field_binder.h"
#include "engine/object.h"
#include "engine/templates.h"
#include "engine/ui/texture.h"

namespace app {

// A packaged picture (a .png or .jpg resource) as a texture named by the resource's last path segment, its
// size read from a PNG header (0 by 0 for other pictures); null when absent or not a picture.
std::shared_ptr<engine::ui::Texture> LoadTextureResource(std::string_view resourcePath);

// A link to a packaged asset (an object template, a texture), set in design data by its resource path and
// loaded on first use. A loaded link registers with CacheLinkSync and lets go of its object when the signal
// is raised; the next use loads it again. Objects made from the asset stay alive; only the link's hold on it
// ends, so the engine frees the asset once nothing else holds it.
//
// A copy is an unloaded link to the same path: a registration belongs to one link object. A link being
// destroyed unregisters, so the signal never calls a link that is gone.
template <class T>
class RuntimeCacheLink {
 public:
  RuntimeCacheLink() = default;
  explicit RuntimeCacheLink(std::string resourcePath) : _resourcePath(std::move(resourcePath)) {}
  RuntimeCacheLink(const RuntimeCacheLink& other) : _resourcePath(other._resourcePath) {}
  RuntimeCacheLink& operator=(const RuntimeCacheLink& other) {
    if (this != &other) {
      Unregister();
      _value.reset();
      _resourcePath = other._resourcePath;
    }
    return *this;
  }
  ~RuntimeCacheLink() { Unregister(); }

  const std::string& ResourcePath() const { return _resourcePath; }

  // The asset, loaded on demand; null when it cannot be loaded (tried again on the next call). A destroyed
  // object counts as absent.
  std::shared_ptr<T> Value() const {
    if (engine::IsAlive(_value.get())) return _value;
    CacheLinkSync::AddClearCacheInvoked(ClearHandler());
    _value = GetResource();
    return _value;
  }

  // Unregisters from the clear signal, lets go of the asset and raises ValueCleared.
  void ClearLink() const {
    Unregister();
    _value.reset();
    valueCleared_.Raise();
  }

  // The packaged resource at the path as a T; null when absent or of another kind.
  std::shared_ptr<T> GetResource() const {
    if (_resourcePath.empty()) return nullptr;
    if constexpr (std::is_same_v<T, engine::ui::Texture>) {
      return LoadTextureResource(_resourcePath);
    } else {
      return engine::Assets::Load<T>(_resourcePath);
    }
  }

  engine::Event<>& ValueCleared() const { return valueCleared_; }

  void DeclareFields(engine::FieldSink& f) { f("_resourcePath", _resourcePath); }

 private:
  CacheLinkSync::Handler ClearHandler() const { return engine::MakeDelegate(this, &RuntimeCacheLink::ClearLink); }
  void Unregister() const { CacheLinkSync::RemoveClearCacheInvoked(ClearHandler()); }

  mutable std::shared_ptr<T> _value;
  mutable engine::Event<> valueCleared_;
  std::string _resourcePath;
};

// Links to object templates and to textures.
using NodeCacheLink = RuntimeCacheLink<engine::Template>;
using TextureCacheLink = RuntimeCacheLink<engine::ui::Texture>;

}  // namespace app
