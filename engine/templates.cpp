/*
 * Makes live node trees out of JSON documents: a document is read into a prepared tree, which is
 * then built into a world. A template's document is checked once when loaded and read again for
 * each copy. Copying a live node first writes it to a temporary document, with a list of the
 * outside objects it refers to, and then takes the same route. Problems are gathered in a report
 * and logged, and the caller gets null.
 */
#include "engine/templates.h"

#include "engine/assets.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene_file.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr const char* kClone = "(Clone)";

// Picks the world to build in: the parent's own, or the current one without a parent. Null means
// the error is already logged, so callers just return.
World* TargetWorld(Node* parent, const char* what) {
  if (parent && (!parent->IsAlive())) {
    Log::Error(std::string("[Templates] Can't instantiate ") + what + " under '" + parent->GetName() +
               "': the parent is destroyed");
    return nullptr;
  }
  return parent ? &parent->GetWorld() : &World::Current();
}

// Reads the template root of a document and builds it; `place` runs on the copy before its hooks.
Node* Build(const nlohmann::json& document, std::span<const std::shared_ptr<Object>> externals,
            const std::string& source, World& world, Node* parent, const std::function<void(Node&)>& place) {
  FieldReport report;
  const nlohmann::json* root = SceneFile::TemplateRoot(document, report, source);
  std::unique_ptr<PreparedTree> tree;
  if (root) tree = PreparedTree::Read(std::span<const nlohmann::json>(root, 1), externals, report, source);
  // Logged before the null check, so the reasons for a refusal are reported too.
  SceneFile::Log(report);
  if (!tree) return nullptr;
  auto tops = tree->Build(world, parent, [&](std::span<Node* const> nodes) {
    for (Node* n : nodes) {
      // The suffix is added to whatever name the node was built with: "Crate" becomes
      // "Crate(Clone)".
      n->SetName(n->GetName() + kClone);
      if (place) place(*n);
    }
  });
  return tops.empty() ? nullptr : tops.front();
}

std::string Source(std::string_view path) { return "[Templates] " + FileSystem::Quote(path); }

}  // namespace

Template::Template(Key, nlohmann::json document, std::string source)
    : document_(std::move(document)), source_(std::move(source)) {
  // Needs a string at root.name, since get throws for anything else. FromJson constructs a
  // template only after its document passed the read.
  name_ = document_["root"]["name"].get<std::string>();
}

std::shared_ptr<Template> Template::Load(std::string_view path) { return Assets::Load<Template>(path); }

std::shared_ptr<Template> Template::LoadAsset(std::string_view path) {
  auto document = Resources::LoadJson(path);
  if (!document) {
    // A parse error was reported by the store; a missing file is ours to report.
    if (!Resources::Exists(path)) Log::Error(Source(path) + ": no such template");
    return nullptr;
  }
  return FromJson(std::move(*document), std::string(path));
}

std::shared_ptr<Template> Template::FromJson(nlohmann::json document, std::string source) {
  // Read once in full, so that a refused file is reported now and every later copy succeeds.
  FieldReport report;
  const std::string tag = Source(source);
  const nlohmann::json* root = SceneFile::TemplateRoot(document, report, tag);
  // Only the verdict is kept; the prepared tree is thrown away, as Build reads a new one for each
  // copy. No externals are passed, because a document on its own has no live objects to refer to.
  bool ok = root && PreparedTree::Read(std::span<const nlohmann::json>(root, 1), {}, report, tag) != nullptr;
  SceneFile::Log(report);
  if (!ok) return nullptr;
  // root points into document, so the move has to wait until the read is over.
  return std::make_shared<Template>(Key{}, std::move(document), std::move(source));
}

Node* Instantiate(const Template& original, Node* parent) {
  World* world = TargetWorld(parent, "a template");
  if (!world) return nullptr;
  return Build(original.GetDocument(), {}, Source(original.GetSource()), *world, parent, nullptr);
}

Node* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation, Node* parent) {
  World* world = TargetWorld(parent, "a template");
  if (!world) return nullptr;
  // The lambda sets world values, which the transform converts to local ones through its parent.
  return Build(original.GetDocument(), {}, Source(original.GetSource()), *world, parent, [&](Node& copy) {
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
  });
}

Node* Instantiate(const Node& original, Node* parent) {
  if (!original.IsAlive()) {
    Log::Error("[Templates] Can't copy '" + original.GetName() + "': it is destroyed");
    return nullptr;
  }
  World* world = TargetWorld(parent, "a copy");
  if (!world) return nullptr;
  FieldReport report;
  // Holds shared ownership of the referenced outside objects until the copy is built.
  std::vector<std::shared_ptr<Object>> externals;
  auto document = SceneFile::WriteTemplate(original, report, &externals);
  const std::string source = "[Templates] copy of '" + original.GetPath() + "'";
  if (!document) {
    // WriteTemplate is not given the source name, so its error lines get the prefix here.
    for (auto& line : report.errors) line = source + ": " + line;
    SceneFile::Log(report);
    return nullptr;
  }
  SceneFile::Log(report);
  // The document carries local values, which would misplace a copy without a parent. An original
  // at local (1,0,0) under an unrotated, unscaled parent at (5,0,0) has its parentless copy put at
  // (6,0,0).
  const glm::vec3 position = original.GetTransform().GetPosition();
  const glm::quat rotation = original.GetTransform().GetRotation();
  return Build(*document, externals, source, *world, parent, [&](Node& copy) {
    // Under a parent the local values from the document stand.
    if (parent) return;
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
  });
}

}  // namespace engine
