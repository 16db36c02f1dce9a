/*
 * Copies templates, optionally under a parent, and builds node walks that look up their roots only
 * when begun, not when built.
 */
#include "toolkit/node_utils.h"

#include "engine/type_name.h"
#include "engine/log.h"
#include "engine/world.h"
#include "toolkit/transform_extensions.h"

namespace toolkit {

namespace {

engine::Node* Reparented(engine::Node* copy, engine::Transform* parent) {
  // A failed copy passes through as null, and a null parent leaves the copy where it was created.
  if (copy && parent) TransformExtensions::Reparent(copy->GetTransform(), parent);
  return copy;
}

}  // namespace

engine::Node* NodeUtils::InstantiateTemplate(const engine::Template& original) { return engine::Instantiate(original); }

engine::Node* NodeUtils::InstantiateTemplate(const engine::Node& original) { return engine::Instantiate(original); }

engine::Node* NodeUtils::InstantiateTemplate(const engine::Template& original, engine::Transform* parent) {
  return Reparented(InstantiateTemplate(original), parent);
}

engine::Node* NodeUtils::InstantiateTemplate(const engine::Node& original, engine::Transform* parent) {
  return Reparented(InstantiateTemplate(original), parent);
}

void NodeUtils::ReportMissingComponent(const std::string& typeName, const std::string& templateName) {
  engine::Log::Error("Couldn't find any components of type \"" + std::string(engine::SimpleTypeName(typeName)) +
                     "\" on \"" + templateName + "\"!");
}

NodeWalk NodeUtils::FindObjects(engine::Node& root, Predicate predicate) {
  // The lambda may run long after this call, so it holds a handle instead of the reference; a root
  // gone by then gives an empty walk.
  auto handle = engine::Ref<engine::Node>::FromThis(&root);
  return NodeWalk(
      [handle] {
        engine::Node* node = handle.Get();
        return node ? std::vector<engine::Node*>{node} : std::vector<engine::Node*>{};
      },
      std::move(predicate));
}

NodeWalk NodeUtils::FindObjectsInScene(Predicate predicate) {
  // Current() is asked inside the lambda, so each begin() takes the roots of the world current at
  // that moment.
  return NodeWalk([] { return engine::World::Current().GetRootNodes(false); }, std::move(predicate));
}

}  // namespace toolkit
