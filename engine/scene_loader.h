#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async_operation.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {

class PreparedTree;
class Scene;
class World;

// The scenes of the build, in order: a build index is a position in this list. Read from a resource
// ({"scenes": ["Scenes/_Start", ...]}); a scene's name is the last segment of its resource path.
class BuildList {
 public:
  struct Entry {
    std::string name;
    std::string path;
    bool operator==(const Entry&) const = default;
  };

  static constexpr const char* kResource = "Scenes/BuildList";

  BuildList() = default;
  // Refuses (absent) an empty path or name and a name listed twice, with an error line.
  static std::optional<BuildList> FromPaths(const std::vector<std::string>& paths, std::string_view source = "");
  // Absent, with an error line, when the resource is missing or malformed.
  static std::optional<BuildList> Load(std::string_view resource = kResource);

  int Count() const { return static_cast<int>(entries_.size()); }
  // Null outside 0..Count()-1.
  const Entry* At(int buildIndex) const;
  // -1 when no scene has that name.
  int IndexOf(std::string_view name) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// An asynchronous scene load: the file is read, parsed and prepared over a few frames, then the scene
// replaces the loaded ones at a frame boundary. Done (with progress 1) whether it succeeded or not.
class SceneLoadOperation final : public AsyncOperation {
 public:
  const std::string& GetSceneName() const { return entry_.name; }
  int GetBuildIndex() const { return buildIndex_; }
  bool Succeeded() const { return IsDone() && scene_.IsAlive(); }
  // The loaded scene once done; absent after a failure or once the scene was unloaded again.
  Scene* GetScene() const { return scene_.Get(); }

 private:
  friend class SceneLoader;
  SceneLoadOperation(BuildList::Entry entry, int buildIndex) : entry_(std::move(entry)), buildIndex_(buildIndex) {}

  BuildList::Entry entry_;
  int buildIndex_;
  Ref<Scene> scene_;
};

// Loads the scenes of the build list into a world, always in single mode: the new scene replaces every loaded
// scene (each unload runs all destroy hooks, then frees); nodes kept across scene loads stay. A load never
// happens inside the call that asks for it: it takes effect at the next frame boundary (the start of the next
// Engine::Step), where the old scenes are unloaded, the new one is created, made active, and its creation
// hooks run (by execution order, then tree order), before SceneLoaded is raised. Requests are served in
// order. A scene whose file is missing or refused is reported and the loaded scenes stay. Main thread only.
class SceneLoader {
 public:
  explicit SceneLoader(World& world);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // The current engine's loader.
  static SceneLoader& Current();

  // Reads the build list resource; false (reported) when it is missing or malformed.
  bool LoadBuildList(std::string_view resource = BuildList::kResource);
  void SetBuildList(BuildList list) { buildList_ = std::move(list); }
  const BuildList& GetBuildList() const { return buildList_; }

  // False, with an error line, for a name or index that is not in the build list.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // One stage per frame boundary: read, parse, prepare, then activate. Null, with an error line, for a name
  // or index that is not in the build list.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);

  // Whether any request waits or runs.
  bool IsLoading() const { return !queue_.empty(); }

  // Raised after a loaded scene's creation hooks ran.
  Event<Scene*> SceneLoaded;
  // Raised when a requested scene's file was missing or refused (after its error line), before the
  // operation completes.
  Event<const SceneLoadOperation&> SceneLoadFailed;

  // The frame loop calls this at the start of every frame.
  void RunFrameBoundary();

 private:
  struct Job;

  std::shared_ptr<Job> Request(int buildIndex, bool async);
  int IndexOf(std::string_view name) const;
  bool CheckIndex(int buildIndex) const;
  // Runs the job's next stage; true when it has ended.
  bool Advance(Job& job);
  void Activate(Job& job);
  void End(Job& job, Scene* scene);

  World& world_;
  BuildList buildList_;
  std::deque<std::shared_ptr<Job>> queue_;
  // Counts frame boundaries, so that a request made during one waits for the next.
  unsigned long boundary_ = 0;
};

}  // namespace engine
