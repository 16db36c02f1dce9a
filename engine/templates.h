#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/object.h"

namespace engine {

class Node;

// An object template: a node tree in a template file ({"root": {...}}, see docs/ARCHITECTURE.md), checked
// when loaded, from which live copies are made. An asset: hold it as std::shared_ptr<Template> or
// AssetRef<Template>.
class Template final : public Object {
  struct Key {};

 public:
  Template(Key, nlohmann::json document, std::string source);

  // Through Assets: the same path gives the same template while anyone holds it. Null, with an error line,
  // when the file is missing, is not valid JSON, or is refused (an unknown component type, a bad value or
  // reference).
  static std::shared_ptr<Template> Load(std::string_view path);
  // Reads the file anew (Assets calls this).
  static std::shared_ptr<Template> LoadAsset(std::string_view path);
  // A template from a document in memory; `source` names it in messages.
  static std::shared_ptr<Template> FromJson(nlohmann::json document, std::string source);

  // The root node's name; copies are named "<name>(Clone)".
  const std::string& GetName() const { return name_; }
  const std::string& GetSource() const { return source_; }
  const nlohmann::json& GetDocument() const { return document_; }

 private:
  nlohmann::json document_;
  std::string source_;
  std::string name_;
};

// A copy of the template named "<name>(Clone)", under `parent` with the template root's local values, or a
// root of the active scene. The creation hooks of the whole copy run before this returns (one creation
// batch: by execution order of the types, then parent-first pre-order, components in order); an inactive
// copy or parent defers them to the first activation. Null, with an error line, when the parent is
// destroyed. The copy may already be destroyed when one of its own hooks destroyed it.
Node* Instantiate(const Template& original, Node* parent = nullptr);
// The same, then placed at a world position and rotation.
Node* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                  Node* parent = nullptr);
// A copy of a live node and its subtree through the field binders of its components (every component type
// must be registered). References inside the subtree point to the copies, others to the same objects; asset
// references share the asset. Under `parent` the copy keeps the original's local values; without one it is
// a root of the active scene at the original's world position and rotation. Null, with an error line, when
// a component type is not registered or the original or parent is destroyed.
Node* Instantiate(const Node& original, Node* parent = nullptr);

}  // namespace engine
