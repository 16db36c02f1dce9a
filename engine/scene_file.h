#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/field_binder.h"

namespace engine {

class Node;
class Transform;
class World;

// A node tree read from a scene or template document (the format is in docs/ARCHITECTURE.md): every node's
// values, every component made by its registered factory with its fields set, every reference checked and
// those to components assigned. Nothing is in the world yet, so a refused document leaves no trace.
class PreparedTree {
 public:
  // Reads the top node records. `externals` are the objects a live copy refers to outside itself
  // ({"external": k}); documents from files have none. Null when anything is refused (see `report`).
  static std::unique_ptr<PreparedTree> Read(std::span<const nlohmann::json> tops,
                                            std::span<const std::shared_ptr<Object>> externals, FieldReport& report,
                                            const std::string& source);

  ~PreparedTree();
  PreparedTree(const PreparedTree&) = delete;
  PreparedTree& operator=(const PreparedTree&) = delete;

  // Creates the nodes in `world` (the top nodes under `parent`, or as roots of the active scene) in one
  // creation batch, and assigns the node references. `place` runs on the top nodes before the batch closes,
  // so that the creation hooks, which run at the close, see its changes. Call once; `parent` must be alive.
  std::vector<Node*> Build(World& world, Node* parent,
                           const std::function<void(std::span<Node* const> tops)>& place = nullptr);

 private:
  struct PreparedNode;
  struct NodeAssignment;
  class Reader;

  PreparedTree();

  std::vector<PreparedNode> nodes_;
  std::vector<NodeAssignment> nodeAssignments_;
};

// The document level: scene files ({"roots": [...]}) and template files ({"root": {...}}).
class SceneFile {
 public:
  // The top node records of a document, or null (with the error in `report`) when it has the wrong shape.
  static const nlohmann::json* SceneRoots(const nlohmann::json& document, FieldReport& report, const std::string& source);
  static const nlohmann::json* TemplateRoot(const nlohmann::json& document, FieldReport& report,
                                            const std::string& source);

  // A template document of a live node and its subtree, written through the field binders. References to
  // objects outside the subtree go to `externals` when given ({"external": k}), else are written as null with
  // a warning. Absent when a component's type is not registered (reported).
  static std::optional<nlohmann::json> WriteTemplate(const Node& root, FieldReport& report,
                                                     std::vector<std::shared_ptr<Object>>* externals = nullptr);

  // Logs a report's lines: warnings, then errors.
  static void Log(const FieldReport& report);
};

}  // namespace engine
