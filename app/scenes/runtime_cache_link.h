#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/state/record_info.h"
#include "engine/delegate.h"
#include "engine/world.h"
#include "engine/event.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/render_records.h"

namespace app {

// The one clear signal of the loaded cache links: the scene switch raises it before each location load so
// that the old location's templates and textures can be released.
class CacheLinkSync {
 public:
  using Handler = engine::Delegate<void()>;

  // Calls every registered handler, in registration order, over the list as it was when the call began;
  // then forgets them all.
  static void ClearCache();
  // Registers the handler unless the same one (same target and operation) already is, and counts it.
  static void AddClearCacheInvoked(Handler handler);
  // Unregisters the handler when it is registered, and uncounts it.
  static void RemoveClearCacheInvoked(const Handler& handler);
  static int SubscribersCount();
  static void SubscribersCount(int count);
};

// A live, inactive copy of the template at the resource path, kept across scene loads under an inactive
// holder node: a node link's object. Copies are made from it (engine::Instantiate of a node), so a change to
// it (a heroine's clothes) reaches every later copy. Null, with the template loader's error line, when the
// template cannot be loaded.
std::shared_ptr<engine::Node> LoadTemplatePrototype(std::string_view resourcePath);

// How a link holds its object. Nodes are owned by the engine and held weakly (a destroyed one reads as
// absent); assets are shared.
template <class T>
using CacheLinkHandle = std::conditional_t<std::is_base_of_v<engine::Node, T>, engine::Ref<T>, std::shared_ptr<T>>;

// A link to a packaged template or texture, set in design data by its resource path and loaded on first use.
// A loaded link registers with CacheLinkSync and drops its object when the signal is raised; the next use
// loads it again. A node link's object is a template prototype (LoadTemplatePrototype) that the link owns:
// dropping it destroys it. A copy is an unloaded link to the same path.
template <class T>
class RuntimeCacheLink {
 public:
  // Loads the resource at a path as a T; null when absent or of another kind.
  using Loader = std::function<std::shared_ptr<T>(std::string_view resourcePath)>;

  RuntimeCacheLink() = default;
  explicit RuntimeCacheLink(std::string resourcePath) : _resourcePath(std::move(resourcePath)) {}
  RuntimeCacheLink(const RuntimeCacheLink& other) : _resourcePath(other._resourcePath) {}
  RuntimeCacheLink& operator=(const RuntimeCacheLink& other) {
    if (this != &other) {
      Unregister();
      _value = {};
      _resourcePath = other._resourcePath;
    }
    return *this;
  }
  ~RuntimeCacheLink() { Unregister(); }

  // How every link of this kind loads. Node links load template prototypes unless told otherwise; other
  // kinds load nothing until a loader is set. An empty loader restores the default.
  static void SetLoader(Loader loader) { LoaderSlot() = std::move(loader); }

  const std::string& ResourcePath() const { return _resourcePath; }

  // The object, loaded on demand; null when nothing can be loaded (tried again on the next call).
  T* Value() const {
    if (T* present = Present()) return present;
    CacheLinkSync::AddClearCacheInvoked(ClearHandler());
    auto loaded = GetResource();
    _value = loaded;
    return loaded.get();
  }

  // Unregisters from the clear signal, drops the object and raises ValueCleared.
  void ClearLink() const {
    Unregister();
    if constexpr (std::is_base_of_v<engine::Node, T>) engine::Destroy(_value);
    _value = {};
    valueCleared_.Raise();
  }

  std::shared_ptr<T> GetResource() const {
    if (const Loader& loader = LoaderSlot()) return loader(_resourcePath);
    if constexpr (std::is_same_v<T, engine::Node>) return LoadTemplatePrototype(_resourcePath);
    return nullptr;
  }

  engine::Event<>& ValueCleared() const { return valueCleared_; }

  // The file form in scene files: {"_resourcePath": "..."}.
  void DeclareFields(engine::FieldSink& f) { f("_resourcePath", _resourcePath); }

  GLIMMER_RECORD(RuntimeCacheLink, "Zerv.Tavik.Data.RuntimeCacheLink", DataContract, GLIMMER_FIELD(_resourcePath))

 private:
  static Loader& LoaderSlot() {
    static Loader loader;
    return loader;
  }
  T* Present() const {
    if constexpr (std::is_base_of_v<engine::Node, T>) {
      return _value.Get();
    } else {
      return engine::IsAlive(_value) ? _value.get() : nullptr;
    }
  }
  CacheLinkSync::Handler ClearHandler() const { return engine::MakeDelegate(this, &RuntimeCacheLink::ClearLink); }
  void Unregister() const { CacheLinkSync::RemoveClearCacheInvoked(ClearHandler()); }

  mutable CacheLinkHandle<T> _value;
  mutable engine::Event<> valueCleared_;
  std::string _resourcePath;
};

// Links to object templates and to textures.
using NodeCacheLink = RuntimeCacheLink<engine::Node>;
using TextureCacheLink = RuntimeCacheLink<engine::ui::Texture>;

}  // namespace app
