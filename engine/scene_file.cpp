/*
 * Converts node trees from and to JSON. Reading has two stages: PreparedTree::Read turns the
 * records into a flat list of prepared nodes with detached components and resolves their
 * references, and Build then creates the nodes in a world. A bad document therefore fails before
 * the world is touched. Writing goes through TreeWriter, which first indexes the whole tree and
 * then emits only values that differ from the reader's defaults. Problems are collected in a
 * FieldReport, which SceneFile::Log prints.
 */
#include "engine/scene_file.h"

#include <map>
#include <typeinfo>
#include <unordered_map>

#include "engine/behaviour.h"
#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine {
namespace {

// Deeper trees than this are refused rather than risking the stack on a hostile file.
constexpr int kMaxDepth = 200;

// The values of a node record other than its components and children.
struct NodeRecord {
  std::string name;
  // These defaults are what TreeWriter::Write compares against when it omits a value, so a default
  // changed here must change there as well, or written files read back differently.
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  // Stands for "no id"; ReadNode therefore checks whether the key is present, so that an explicit
  // -1 is an error and not taken as absent.
  int id = -1;
  glm::vec3 position{0.f};
  // The constructor takes w first, so this is the identity; the file format written below puts w
  // last.
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};

  void DeclareFields(FieldSink& f) {
    f("name", name);
    f("tag", tag);
    f("layer", layer);
    f("active", active);
    f("id", id);
    f("position", position);
    f("rotation", rotation);
    f("scale", scale);
  }
};

// A record's own values, read through its field table, apart from its nested records ("components",
// "children"), which stay in the document: copying them at every level made a copy quadratic in the depth.
struct RecordParts {
  nlohmann::json values = nlohmann::json::object();
  // Points into the caller's document, or at a shared empty array when the member is absent, so it
  // is never null. The document must outlive this object.
  const nlohmann::json* components = &Empty();
  const nlohmann::json* children = &Empty();

  // Needs a JSON object, since key() is not available on other kinds; ReadNode checks that first.
  explicit RecordParts(const nlohmann::json& record) {
    for (auto it = record.begin(); it != record.end(); ++it) {
      if (it.key() == "components") {
        components = &it.value();
      } else if (it.key() == "children") {
        children = &it.value();
      } else {
        values[it.key()] = it.value();
      }
    }
  }
  static const nlohmann::json& Empty() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
  }
};

// The fields stay raw JSON here because the component type that knows how to read them is found
// only after "type" has been looked up in the registry.
struct ComponentRecord {
  std::string type;
  bool enabled = true;
  nlohmann::json fields = nlohmann::json::object();

  void DeclareFields(FieldSink& f) {
    f("type", type);
    f("enabled", enabled);
    f("fields", fields);
  }
};

// Widening to double keeps the float's exact value, which shows in the text: 0.1f is written as
// 0.10000000149011612.
nlohmann::json Vector(const glm::vec3& v) {
  return nlohmann::json::array({static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)});
}

// Gives shared ownership of an object known only by reference; it works only for one that a
// shared_ptr already owns. The cast is needed because references are handed out as non-const.
std::shared_ptr<Object> Owned(const Object& object) { return const_cast<Object&>(object).shared_from_this(); }

}  // namespace

// A node before it exists in a world: its record, its links as indices into the flat list, and its
// component objects. Indices are used because the list grows while reading, which would invalidate
// pointers.
struct PreparedTree::PreparedNode {
  NodeRecord record;
  std::string path;
  int parent = -1;
  std::vector<int> children;
  std::shared_ptr<Transform> transform;
  std::vector<std::shared_ptr<Component>> components;
  // Set by Build, and null until then or when the world creates no node.
  Node* built = nullptr;

  // The node's component list as the world will hold it: the transform first.
  std::shared_ptr<Component> ComponentAt(std::size_t index) const {
    return index == 0 ? std::shared_ptr<Component>(transform) : components[index - 1];
  }
  std::size_t ComponentCount() const { return components.size() + 1; }
};

// A node reference that must wait: component objects exist after reading, but a Node exists only
// once Build has created it.
struct PreparedTree::NodeAssignment {
  int node;
  std::function<void(const std::shared_ptr<Object>&)> assign;
};

// Parses the records depth first and collects the references their fields ask for. Resolve must
// follow the last ReadNode, since a reference may point to a node that comes later in the
// document.
class PreparedTree::Reader final : public FieldReferences {
 public:
  Reader(PreparedTree& tree, std::span<const std::shared_ptr<Object>> externals, FieldReport& report,
         const std::string& source)
      : tree_(tree), externals_(externals), report_(report), source_(source) {}

  // Appends the node and then its subtree, so a parent always has a lower index than its children.
  // The first bad record ends the whole read with false.
  bool ReadNode(const nlohmann::json& json, int parent, int depth) {
    const std::string parentPath = parent < 0 ? std::string() : tree_.nodes_[static_cast<std::size_t>(parent)].path + "/";
    const std::string where = source_ + ": node " + std::to_string(tree_.nodes_.size());
    if (depth > kMaxDepth) return Error(where + ": the tree is deeper than " + std::to_string(kMaxDepth) + " levels");
    PreparedNode node;
    if (!json.is_object() || !json.contains("name"))
      return Error(where + ": a node record is an object with a \"name\"");
    const RecordParts parts(json);
    if (!FieldSink::Read(parts.values, node.record, nullptr, report_, where)) return false;
    NodeRecord& r = node.record;
    node.path = parentPath + r.name;
    const std::string context = source_ + ": node '" + node.path + "'";
    if (r.layer < 0 || r.layer >= Node::kLayerCount) return Error(context + ": layer " + std::to_string(r.layer) + " is outside 0..31");
    if (!parts.components->is_array() || !parts.children->is_array())
      return Error(context + ": \"components\" and \"children\" are arrays");
    if (json.contains("id")) {
      if (r.id < 0) return Error(context + ": an id is a number >= 0");
      // The index the node is about to get: nothing is appended to the list between here and the
      // push_back below.
      if (!ids_.emplace(r.id, static_cast<int>(tree_.nodes_.size())).second)
        return Error(context + ": the id " + std::to_string(r.id) + " is used twice");
    }
    node.parent = parent;
    if (!ReadComponents(node, *parts.components, context)) return false;
    // Runs after the component's own fields were read, so the node record's pose has the last
    // word, defaults included.
    node.transform->SetLocalPosition(r.position);
    node.transform->SetLocalRotation(r.rotation);
    node.transform->SetLocalScale(r.scale);

    const int index = static_cast<int>(tree_.nodes_.size());
    tree_.nodes_.push_back(std::move(node));
    if (parent < 0) {
      // Tops are kept in a list of their own, because a path reference starts its search there.
      tops_.push_back(index);
    } else {
      tree_.nodes_[static_cast<std::size_t>(parent)].children.push_back(index);
    }
    for (const auto& child : *parts.children)
      if (!ReadNode(child, index, depth + 1)) return false;
    // Reached only with the whole subtree appended.
    return true;
  }

  // Resolves every reference that was read; component references are assigned now, node references when
  // the nodes exist.
  bool Resolve() {
    // A failed reference is reported and the loop goes on, so one read lists all the unresolved
    // references of a document.
    for (auto& request : requests_) {
      const FieldRefTarget& target = request.target;
      // An external index takes precedence over an id, and an id over a path.
      if (target.external >= 0) {
        ResolveExternal(request);
        continue;
      }
      int index = -1;
      if (target.id >= 0) {
        auto it = ids_.find(target.id);
        if (it != ids_.end()) index = it->second;
      } else {
        index = FindPath(target.path);
      }
      if (index < 0) {
        Error(request.where + ": no node " +
              (target.id >= 0 ? "with id " + std::to_string(target.id) : "'" + target.path + "'") + " in the document");
        continue;
      }
      const PreparedNode& node = tree_.nodes_[static_cast<std::size_t>(index)];
      if (request.wantsNode) {
        if (target.component >= 0) {
          Error(request.where + ": a node reference takes no component index");
          continue;
        }
        // The setter is moved into the tree, because this reader is gone by the time Build runs.
        tree_.nodeAssignments_.push_back({index, std::move(request.assign)});
        continue;
      }
      std::shared_ptr<Component> found;
      if (target.component >= 0) {
        // Index 0 is the transform even when the document lists none: with records X and Y and no
        // transform, X is component 1 and Y is component 2.
        const auto at = static_cast<std::size_t>(target.component);
        if (at < node.ComponentCount() && request.matches(*node.ComponentAt(at))) found = node.ComponentAt(at);
      } else {
        // Without an index the first component that matches the field's type is taken, the same
        // choice by which Describe decides that it can leave the index out.
        for (std::size_t i = 0; i < node.ComponentCount() && !found; ++i)
          if (request.matches(*node.ComponentAt(i))) found = node.ComponentAt(i);
      }
      if (!found) {
        Error(request.where + ": node '" + node.path + "' has no " + request.typeName +
              (target.component >= 0 ? " at component " + std::to_string(target.component) : std::string()));
        continue;
      }
      request.assign(found);
    }
    // Answers from the shared report, which the loop above has filled, so no separate failure flag
    // is kept.
    return report_.Ok();
  }

  void SetContext(std::string context) { context_ = std::move(context); }

  void Request(FieldRefRequest request) override {
    // Prefixes the node and component being read, since the message is produced later, when the
    // reader has moved on.
    request.where = context_ + ", " + request.where;
    requests_.push_back(std::move(request));
  }
  // Part of the interface that only writing uses; TreeWriter has the working version and, in turn,
  // an empty Request.
  nlohmann::json Describe(const Object&, bool (*)(const Component&), std::string_view) override { return nullptr; }

 private:
  bool Error(std::string line) {
    report_.errors.push_back(std::move(line));
    // Returning false lets callers report and fail in a single return statement.
    return false;
  }

  bool ReadComponents(PreparedNode& node, const nlohmann::json& components, const std::string& context) {
    for (std::size_t i = 0; i < components.size(); ++i) {
      const nlohmann::json& json = components[i];
      const std::string where = context + ", component " + std::to_string(i);
      ComponentRecord record;
      if (!json.is_object() || !json.contains("type"))
        return Error(where + ": a component record is an object with a \"type\"");
      if (!FieldSink::Read(json, record, nullptr, report_, where)) return false;
      const ComponentRegistry::Entry* entry = ComponentRegistry::Find(record.type);
      if (!entry) return Error(where + ": unknown component type '" + record.type + "'");
      std::shared_ptr<Component> component = entry->create();
      if (entry->isTransform) {
        // A transform elsewhere in the list would break the numbering, in which index 0 is the
        // transform and the others follow in document order.
        if (i != 0) return Error(where + ": the transform type '" + record.type + "' must be the first component");
        node.transform = std::static_pointer_cast<Transform>(component);
      } else {
        node.components.push_back(component);
      }
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
        behaviour->SetEnabled(record.enabled);
      } else if (!record.enabled) {
        // Only a warning: the component is still created, and the document still loads.
        report_.warnings.push_back(where + ": " + record.type + " has no enable switch; \"enabled\" ignored");
      }
      SetContext(context + ", component " + record.type);
      if (!FieldSink::Read(record.fields, *component, this, report_, context_)) return false;
    }
    // The counterpart of TreeWriter leaving out a plain transform: no transform record means the
    // default type.
    if (!node.transform) node.transform = std::make_shared<Transform>();
    return true;
  }

  // Follows names level by level from the tops. For "A/B" it takes the first top named A, then A's
  // first child named B; there is no backtracking to a second A. An empty path or segment, as in
  // "A//B", finds nothing.
  int FindPath(const std::string& path) const {
    const std::vector<int>* candidates = &tops_;
    int found = -1;
    std::size_t start = 0;
    while (true) {
      const std::size_t slash = path.find('/', start);
      const std::string_view segment = std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (segment.empty()) return -1;
      found = -1;
      for (int candidate : *candidates)
        if (tree_.nodes_[static_cast<std::size_t>(candidate)].record.name == segment) {
          found = candidate;
          break;
        }
      if (found < 0 || slash == std::string::npos) return found;
      candidates = &tree_.nodes_[static_cast<std::size_t>(found)].children;
      start = slash + 1;
    }
  }

  void ResolveExternal(FieldRefRequest& request) {
    const auto at = static_cast<std::size_t>(request.target.external);
    // An index past the end, an empty slot, a dead object and one of the wrong type all end in the
    // same error below.
    std::shared_ptr<Object> object = at < externals_.size() ? externals_[at] : nullptr;
    bool fits = false;
    if (object && object->IsAlive()) {
      if (request.wantsNode) {
        fits = dynamic_cast<const Node*>(object.get()) != nullptr;
      } else if (const auto* component = dynamic_cast<const Component*>(object.get())) {
        fits = request.matches(*component);
      }
    }
    if (!fits) {
      Error(request.where + ": no " + request.typeName + " outside the document at " + std::to_string(at));
      return;
    }
    request.assign(object);
  }

  PreparedTree& tree_;
  std::span<const std::shared_ptr<Object>> externals_;
  FieldReport& report_;
  const std::string& source_;
  std::string context_;
  std::vector<int> tops_;
  std::map<int, int> ids_;
  std::vector<FieldRefRequest> requests_;
};

// Constructor and destructor are defined here, where the nested types are complete, since handling
// containers of them needs their full definitions.
PreparedTree::PreparedTree() = default;
PreparedTree::~PreparedTree() = default;

std::unique_ptr<PreparedTree> PreparedTree::Read(std::span<const nlohmann::json> tops,
                                                 std::span<const std::shared_ptr<Object>> externals,
                                                 FieldReport& report, const std::string& source) {
  std::unique_ptr<PreparedTree> tree(new PreparedTree());
  Reader reader(*tree, externals, report, source);
  // The tops share one reader, so references may cross from one top to another and an id must be
  // unique over all of them.
  for (const auto& top : tops)
    if (!reader.ReadNode(top, -1, 0)) return nullptr;
  if (!reader.Resolve()) return nullptr;
  return tree;
}

// Creates the nodes in list order, hands each its prepared components and fills in the waiting
// node references. The components passed on are the very objects that Resolve assigned to
// component references.
std::vector<Node*> PreparedTree::Build(World& world, Node* parent,
                                       const std::function<void(std::span<Node* const>)>& place) {
  std::vector<Node*> tops;
  // Memory of objects destroyed meanwhile stays valid until the batch below has been walked.
  World::DispatchScope scope(world);
  world.BeginCreationBatch();
  for (PreparedNode& node : nodes_) {
    // Parents precede their children in the list, so the parent's pointer has been set by an
    // earlier round.
    Node* under = node.parent < 0 ? parent : nodes_[static_cast<std::size_t>(node.parent)].built;
    Node* created = world.CreateNode(node.record.name, under, node.transform);
    node.built = created;
    if (!created) continue;
    if (node.parent < 0) tops.push_back(created);
    created->SetTag(node.record.tag);
    created->SetLayer(node.record.layer);
    // Before the components, so that an inactive node's components wait for its first activation.
    if (!node.record.active) created->SetActive(false);
    for (auto& component : node.components) created->AddComponent(component);
  }
  // Needs a loop of its own after all nodes exist, because a field may refer to a node further
  // down the document.
  for (auto& assignment : nodeAssignments_)
    if (Node* target = nodes_[static_cast<std::size_t>(assignment.node)].built) assignment.assign(Owned(*target));
  // Called before the creation batch ends, with the tops complete and their references filled in.
  if (place) place(tops);
  world.EndCreationBatch();
  return tops;
}

// --- Documents ---

namespace {

// Extra members give warnings and not errors, so a document that carries them still loads.
void WarnUnknownKeys(const nlohmann::json& document, std::string_view known, FieldReport& report,
                     const std::string& source) {
  for (const auto& [key, value] : document.items())
    if (key != known) report.warnings.push_back(source + ": unknown member '" + key + "' ignored");
}

// Writes a live tree. Nodes that a path of names would not find (a sibling before them has the same name) get
// an "id" so that references to them stay exact.
class TreeWriter final : public FieldReferences {
 public:
  TreeWriter(const Node& root, FieldReport& report, std::vector<std::shared_ptr<Object>>* externals)
      : report_(report), externals_(externals) {
    // The whole tree is indexed before anything is written, because a component may refer to a
    // node that is written after it.
    Index(root, root.GetName(), true);
  }

  // Recurses over the living children. An unregistered component type anywhere below makes the
  // whole write absent, not just its own branch.
  std::optional<nlohmann::json> Write(const Node& node) {
    nlohmann::json record = {{"name", node.GetName()}};
    if (node.GetTag() != "Untagged") record["tag"] = node.GetTag();
    if (node.GetLayer() != 0) record["layer"] = node.GetLayer();
    if (!node.ActiveSelf()) record["active"] = false;
    if (auto id = ids_.find(&node); id != ids_.end()) record["id"] = id->second;
    const Transform& t = node.GetTransform();
    if (t.GetLocalPosition() != glm::vec3(0.f)) record["position"] = Vector(t.GetLocalPosition());
    const glm::quat& q = t.GetLocalRotation();
    if (q != glm::quat(1.f, 0.f, 0.f, 0.f))
      record["rotation"] = {static_cast<double>(q.x), static_cast<double>(q.y), static_cast<double>(q.z),
                            static_cast<double>(q.w)};
    if (t.GetLocalScale() != glm::vec3(1.f)) record["scale"] = Vector(t.GetLocalScale());

    const std::string context = "node '" + paths_.at(&node) + "'";
    nlohmann::json components = nlohmann::json::array();
    for (int i = 0; i < node.GetComponentCount(); ++i) {
      Component* component = node.GetComponentAt(i);
      // Compares the exact type, so only a plain Transform is dropped; a derived one is written as
      // a component record. The plain one's pose is already in the node record above.
      if (!component->IsAlive() || (i == 0 && typeid(*component) == typeid(Transform))) continue;
      const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeid(*component));
      if (!entry) {
        report_.errors.push_back(context + ": the component type " + TypeNameOf(*component) +
                                 " is not registered, so it can't be written");
        return std::nullopt;
      }
      nlohmann::json entryRecord = {{"type", entry->name}};
      if (auto* behaviour = dynamic_cast<const Behaviour*>(component); behaviour && !behaviour->IsEnabled())
        entryRecord["enabled"] = false;
      context_ = context + ", component " + entry->name;
      nlohmann::json fields = FieldSink::Write(*component, this, report_, context_);
      if (!fields.empty()) entryRecord["fields"] = std::move(fields);
      components.push_back(std::move(entryRecord));
    }
    if (!components.empty()) record["components"] = std::move(components);

    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < node.GetChildCount(); ++i) {
      const Node* child = node.GetChild(i);
      if (!child->IsAlive()) continue;
      auto written = Write(*child);
      if (!written) return std::nullopt;
      children.push_back(std::move(*written));
    }
    if (!children.empty()) record["children"] = std::move(children);
    return record;
  }

  void Request(FieldRefRequest) override {}

  // Picks the shortest form the reader resolves to the same target. The first matching component
  // of node "A/B" is written as "A/B", a later one at index 2 as {"node": "A/B", "component": 2},
  // or {"id": 3, "component": 2} when the node has the id 3.
  nlohmann::json Describe(const Object& target, bool (*matches)(const Component&), std::string_view where) override {
    const Node* node = dynamic_cast<const Node*>(&target);
    const Component* component = dynamic_cast<const Component*>(&target);
    if (component && component->IsAttached()) node = &component->GetNode();
    // Having a path means being inside the written tree, since Index records every living node
    // below the root.
    if (node && paths_.count(node)) {
      auto id = ids_.find(node);
      nlohmann::json ref = id != ids_.end() ? nlohmann::json{{"id", id->second}} : nlohmann::json(paths_.at(node));
      if (!component) return ref;
      const Component* first = nullptr;
      for (int i = 0; i < node->GetComponentCount() && !first; ++i)
        if (node->GetComponentAt(i)->IsAlive() && matches(*node->GetComponentAt(i))) first = node->GetComponentAt(i);
      if (first == component) return ref;
      if (!ref.is_object()) ref = {{"node", ref}};
      ref["component"] = node->GetComponentIndex(*component);
      return ref;
    }
    if (externals_) {
      externals_->push_back(Owned(target));
      // The index is the target's place in the caller's list, which Read must get in the same
      // order. A target met twice is listed twice.
      return {{"external", externals_->size() - 1}};
    }
    report_.warnings.push_back(context_ + ", " + std::string(where) + ": refers outside the written tree; written as none");
    return nullptr;
  }

 private:
  void Index(const Node& node, std::string path, bool reachable) {
    // Numbers count up from 0 in visiting order. Under A with two children named B, the second B
    // gets 0 and its own child 1, since a node below an unreachable one is unreachable by name
    // too.
    if (!reachable) ids_.emplace(&node, static_cast<int>(ids_.size()));
    for (int i = 0; i < node.GetChildCount(); ++i) {
      const Node* child = node.GetChild(i);
      if (!child->IsAlive()) continue;
      const bool first = node.FindChild(child->GetName()) == child;
      Index(*child, path + "/" + child->GetName(), reachable && first);
    }
    // Comes after the loop because the path is moved away here, while the children's paths are
    // built from it.
    paths_.emplace(&node, std::move(path));
  }

  FieldReport& report_;
  std::vector<std::shared_ptr<Object>>* externals_;
  std::unordered_map<const Node*, std::string> paths_;
  std::unordered_map<const Node*, int> ids_;
  std::string context_;
};

}  // namespace

namespace {

// The one member of a document, of the expected kind, or null with `shape` as the error.
const nlohmann::json* OnlyMember(const nlohmann::json& document, const char* key, bool array, const char* shape,
                                 FieldReport& report, const std::string& source) {
  // A document that is not an object takes the end iterator, so it fails with the same error as a
  // missing member.
  const auto it = document.is_object() ? document.find(key) : document.end();
  if (it == document.end() || (array ? !it->is_array() : !it->is_object())) {
    report.errors.push_back(source + ": " + shape);
    return nullptr;
  }
  WarnUnknownKeys(document, key, report, source);
  // Points into the document, so the result is valid only as long as the caller keeps that alive
  // and unmodified.
  return &*it;
}

}  // namespace

const nlohmann::json* SceneFile::SceneRoots(const nlohmann::json& document, FieldReport& report,
                                            const std::string& source) {
  return OnlyMember(document, "roots", true, "a scene file is an object with a \"roots\" array", report, source);
}

const nlohmann::json* SceneFile::TemplateRoot(const nlohmann::json& document, FieldReport& report,
                                              const std::string& source) {
  return OnlyMember(document, "root", false, "a template file is an object with a \"root\" node", report, source);
}

// With a null `externals`, a reference that leaves the tree is written as null with a warning;
// otherwise its target is appended to that list.
std::optional<nlohmann::json> SceneFile::WriteTemplate(const Node& root, FieldReport& report,
                                                       std::vector<std::shared_ptr<Object>>* externals) {
  TreeWriter writer(root, report, externals);
  auto record = writer.Write(root);
  if (!record) return std::nullopt;
  return nlohmann::json{{"root", std::move(*record)}};
}

void SceneFile::Log(const FieldReport& report) {
  // The qualification is needed: inside this function a bare Log names the member function, not
  // the logging class.
  for (const auto& line : report.warnings) engine::Log::Warning(line);
  for (const auto& line : report.errors) engine::Log::Error(line);
}

}  // namespace engine
