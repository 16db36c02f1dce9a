/*
 * Turns a list of resource paths into named, indexed scenes and swaps the world's scenes for one
 * of them at a frame boundary. Load calls resolve a name or index and put a job on a queue shared
 * by blocking and asynchronous requests. RunFrameBoundary takes jobs from the front and drives
 * them through Advance, which hands text, then JSON, then a prepared tree from stage to stage. The
 * world is first touched in Activate, so a failure in an earlier stage leaves the loaded scenes
 * alone. Both outcomes finish in End, which raises the events and completes the operation.
 */
#include "engine/scene_loader.h"

#include <exception>

#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/render/lighting.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_file.h"
#include "engine/world.h"

namespace engine {

// --- Build list ---

std::optional<BuildList> BuildList::FromPaths(const std::vector<std::string>& paths, std::string_view source) {
  BuildList list;
  const std::string where = source.empty() ? std::string("[SceneLoader] Build list") : "[SceneLoader] " + FileSystem::Quote(source);
  for (const auto& path : paths) {
    // Either slash separates segments: "Scenes/_Start" gives "_Start", and a path without one is
    // its own name. An empty path or one ending in a slash gives an empty name and is refused
    // below.
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
      Log::Error(where + ": the scene path " + FileSystem::Quote(path) + " has no name");
      return std::nullopt;
    }
    // Scenes are looked up by name alone, so "A/Main" and "B/Main" collide even though their paths
    // differ.
    if (list.IndexOf(name) >= 0) {
      Log::Error(where + ": the scene '" + name + "' is listed twice");
      return std::nullopt;
    }
    list.entries_.push_back({std::move(name), path});
  }
  return list;
}

std::optional<BuildList> BuildList::Load(std::string_view resource) {
  auto json = Resources::LoadJson(resource);
  if (!json) {
    if (!Resources::Exists(resource)) Log::Error("[SceneLoader] No build list " + FileSystem::Quote(resource));
    return std::nullopt;
  }
  // On JSON that is not an object, find returns end(), so the type can be checked afterwards.
  const auto scenes = json->find("scenes");
  bool ok = json->is_object() && scenes != json->end() && scenes->is_array();
  std::vector<std::string> paths;
  if (ok)
    for (const auto& entry : *scenes) {
      if (!entry.is_string()) {
        ok = false;
        break;
      }
      paths.push_back(entry.get<std::string>());
    }
  if (!ok) {
    Log::Error("[SceneLoader] " + FileSystem::Quote(resource) +
               ": a build list is an object with a \"scenes\" array of resource paths");
    return std::nullopt;
  }
  return FromPaths(paths, resource);
}

const BuildList::Entry* BuildList::At(int buildIndex) const {
  // The pointer leads into entries_, so it must not be kept across a replacement of the list.
  if (buildIndex < 0 || buildIndex >= Count()) return nullptr;
  return &entries_[static_cast<std::size_t>(buildIndex)];
}

int BuildList::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

// --- Loader ---

struct SceneLoader::Job {
  // A job moves through the stages in this order, and each stage relies on what the one before
  // left in the job.
  enum class Stage { Read, Parse, Prepare, Activate };

  std::shared_ptr<SceneLoadOperation> operation;
  bool async = false;
  unsigned long requestedAt = 0;
  Stage stage = Stage::Read;
  std::string source;
  std::string text;
  nlohmann::json document;
  std::unique_ptr<PreparedTree> tree;
};

SceneLoader::SceneLoader(World& world) : world_(world) {}
SceneLoader::~SceneLoader() = default;

SceneLoader& SceneLoader::Current() { return Engine::Current().GetSceneLoader(); }

bool SceneLoader::LoadBuildList(std::string_view resource) {
  auto list = BuildList::Load(resource);
  // On failure the previous build list stays in use.
  if (!list) return false;
  buildList_ = std::move(*list);
  return true;
}

int SceneLoader::IndexOf(std::string_view name) const {
  const int index = buildList_.IndexOf(name);
  if (index < 0) Log::Error("[SceneLoader] The scene '" + std::string(name) + "' is not in the build list");
  return index;
}

bool SceneLoader::CheckIndex(int buildIndex) const {
  if (buildList_.At(buildIndex)) return true;
  Log::Error("[SceneLoader] No scene at build index " + std::to_string(buildIndex) + " (the build list has " +
             std::to_string(buildList_.Count()) + ")");
  return false;
}

bool SceneLoader::LoadScene(std::string_view name) {
  const int index = IndexOf(name);
  // True means the request was queued; whether the file loads is known only at a later boundary.
  return index >= 0 && Request(index, false);
}

bool SceneLoader::LoadScene(int buildIndex) { return CheckIndex(buildIndex) && Request(buildIndex, false); }

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) return nullptr;
  return Request(index, true)->operation;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(int buildIndex) {
  if (!CheckIndex(buildIndex)) return nullptr;
  return Request(buildIndex, true)->operation;
}

// The index must have been checked by the caller, since the result of At is dereferenced without a
// null test.
std::shared_ptr<SceneLoader::Job> SceneLoader::Request(int buildIndex, bool async) {
  auto job = std::make_shared<Job>();
  const BuildList::Entry& entry = *buildList_.At(buildIndex);
  // The operation keeps its own copy of the entry, so a build list set while the job waits does
  // not change what it loads. The constructor is private and open to this class as a friend, which
  // std::make_shared could not use.
  job->operation.reset(new SceneLoadOperation(entry, buildIndex));
  job->async = async;
  job->requestedAt = boundary_;
  job->source = "[SceneLoader] Scene '" + entry.name + "'";
  queue_.push_back(job);
  return job;
}

// Blocking jobs run to their end, several in one boundary if queued together, while an
// asynchronous job gets one stage and ends the call. It also holds back whatever is behind it.
// With blocking A, asynchronous B and blocking C queued, the first boundary loads A and reads B,
// the fourth activates B, and C loads at the fifth.
void SceneLoader::RunFrameBoundary() {
  // Counting up first makes earlier requests eligible: one stamped 5 runs when the count becomes
  // 6, while one made during that boundary is stamped 6 and waits for 7.
  ++boundary_;
  // A request made by a hook that runs here waits for the next boundary.
  while (!queue_.empty() && queue_.front()->requestedAt < boundary_) {
    std::shared_ptr<Job> job = queue_.front();
    if (job->async) {
      // The job is popped only after its last stage, so IsLoading() is still true in the handlers
      // that End calls.
      if (Advance(*job)) queue_.pop_front();
      return;
    }
    while (!Advance(*job)) {
    }
    queue_.pop_front();
  }
}

// A stage that succeeds stores its result, sets the next stage and returns false. A failing one
// calls End with a null scene and returns true, so the caller drops the job.
bool SceneLoader::Advance(Job& job) {
  SceneLoadOperation& op = *job.operation;
  switch (job.stage) {
    case Job::Stage::Read: {
      auto text = Resources::LoadText(op.entry_.path);
      if (!text) {
        Log::Error(job.source + ": no scene file " + FileSystem::Quote(op.entry_.path));
        End(job, nullptr);
        return true;
      }
      job.text = std::move(*text);
      job.stage = Job::Stage::Parse;
      op.SetProgress(0.3f);
      return false;
    }
    case Job::Stage::Parse:
      try {
        job.document = nlohmann::json::parse(job.text);
      } catch (const nlohmann::json::parse_error& error) {
        Log::Error(job.source + ": the file is not valid JSON: " + error.what());
        End(job, nullptr);
        return true;
      }
      job.text.clear();
      job.stage = Job::Stage::Prepare;
      op.SetProgress(0.6f);
      return false;
    case Job::Stage::Prepare: {
      FieldReport report;
      const nlohmann::json* roots = SceneFile::SceneRoots(job.document, report, job.source);
      // The tree stays null both when the document has the wrong shape and when its nodes are
      // refused, so one test below covers both.
      if (roots)
        job.tree = PreparedTree::Read(roots->get_ref<const nlohmann::json::array_t&>(), {}, report, job.source);
      // Logged before that test, so that warnings from a successful read appear too.
      SceneFile::Log(report);
      if (!job.tree) {
        End(job, nullptr);
        return true;
      }
      job.stage = Job::Stage::Activate;
      op.SetProgress(0.9f);
      return false;
    }
    case Job::Stage::Activate:
      Activate(job);
      return true;
  }
  return true;
}

void SceneLoader::Activate(Job& job) {
  const SceneLoadOperation& op = *job.operation;
  // Single mode: the old scenes go first, so that what registers itself on creation meets no leftovers.
  std::vector<Scene*> old;
  // The pointers are collected first, because unloading while walking by index could shift the
  // positions and skip a scene.
  for (int i = 0; i < world_.GetSceneCount(); ++i) old.push_back(world_.GetSceneAt(i));
  for (Scene* scene : old) world_.UnloadScene(scene);
  // The lighting is the new scene's own: what its SceneLighting installs, else none.
  detail::ResetSceneLighting();
  Scene* scene = world_.CreateScene(op.entry_.name, op.buildIndex_);
  // Must precede Build, which is given no parent and so puts the top nodes into the active scene.
  world_.SetActiveScene(scene);
  // Comes after the lighting reset, which would otherwise discard what the new scene installs.
  job.tree->Build(world_, nullptr);
  job.tree.reset();
  job.document = nullptr;
  Log::Info("[SceneLoader] Loaded scene '" + op.entry_.name + "' (build index " + std::to_string(op.buildIndex_) + ")");
  End(job, scene);
}

// A null scene means the load failed. The operation completes last in either case, and each raise
// is guarded separately, so a throwing SceneLoaded handler does not keep Finish from running.
void SceneLoader::End(Job& job, Scene* scene) {
  SceneLoadOperation& op = *job.operation;
  // Handlers are game code: what they throw is logged, and the frame goes on.
  auto guarded = [&](const char* what, auto&& raise) {
    try {
      raise();
    } catch (const std::exception& e) {
      Log::Error(std::string("[SceneLoader] Exception in a ") + what + " handler: " + e.what());
    } catch (...) {
      Log::Error(std::string("[SceneLoader] Unknown exception in a ") + what + " handler");
    }
  };
  if (scene) {
    // Set before the handlers run, so that they can already reach the scene through GetScene().
    op.scene_ = Ref<Scene>(std::static_pointer_cast<Scene>(scene->shared_from_this()));
    guarded("SceneLoaded", [&] { SceneLoaded.Raise(scene); });
  } else {
    guarded("SceneLoadFailed", [&] { SceneLoadFailed.Raise(op); });
  }
  guarded("Completed", [&] { op.Finish(); });
}

}  // namespace engine
