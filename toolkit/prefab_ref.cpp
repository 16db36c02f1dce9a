/*
 * Swaps a placeholder node for a copy of its template. OnCreate or one of the lookups calls
 * Instantiate, which has CreateInstance make the copy and SetupInstance place it, tells the
 * receivers and then destroys the placeholder. Templates may hold placeholders themselves, so this
 * can recurse through engine::Instantiate, and a shared depth counter bounds it. After a lookup
 * use only the returned node, since the one found may have been destroyed.
 */
#include "toolkit/prefab_ref.h"

#include <exception>
#include <string>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "toolkit/node_extensions.h"
#include "toolkit/transform_extensions.h"

namespace toolkit {

namespace {
// A template that holds a placeholder for itself would otherwise instantiate until the stack runs out.
constexpr int kMaxNesting = 64;
int nesting = 0;

// Lowers the count on scope exit, so an exception out of engine::Instantiate leaves it balanced.
struct NestingScope {
  NestingScope() { ++nesting; }
  ~NestingScope() { --nesting; }
};
}  // namespace

void PrefabRef::DeclareFields(engine::FieldSink& f) {
  f("prefab", prefab);
  f("dontChangeParent", dontChangeParent);
  f("usePrefabPosition", usePrefabPosition);
  f("_instantiated", _instantiated);
  engine::Component::DeclareFields(f);
}

void PrefabRef::OnCreate() {
  if (!_instantiated) Instantiate();
}

engine::Node* PrefabRef::Instantiate() {
  // Set before the copying, so OnCreate does not start a second instance for a placeholder that
  // has begun.
  _instantiated = true;
  engine::Node& placeholder = GetNode();
  const std::string name = placeholder.GetName();
  engine::Node* go = nullptr;
  try {
    go = CreateInstance();
    if (SetupInstance(go)) {
      for (auto* receiver : placeholder.GetComponents<IInstantiateReceiver>()) receiver->OnInstantiate(go);
      engine::Log::Info("<color=#FF9090>Prefab '" + name + "' instantiated</color>");
    }
  } catch (const std::exception& e) {
    // A throw from SetupInstance or a receiver leaves go set, so the copy already made is still
    // returned.
    engine::Log::Error(std::string(e.what()) + " : " + name);
  }
  // Comes last: the receivers sit on this node, and so does this component, so no member may be
  // touched afterwards.
  engine::DestroyImmediate(&placeholder);
  return go;
}

engine::Node* PrefabRef::CreateInstance() {
  engine::Node& placeholder = GetNode();
  engine::Node* go = nullptr;
  // The count is 0 at the outermost placeholder, so 64 levels are copied and the next one is
  // refused; it yields null and the chain ends there.
  if (nesting >= kMaxNesting) {
    engine::Log::Error("Templates nest deeper than " + std::to_string(kMaxNesting) + " placeholders");
  } else if (auto original = prefab.Get()) {
    NestingScope scope;
    const engine::Transform& where = placeholder.GetTransform();
    go = engine::Instantiate(*original, where.GetPosition(), where.GetRotation());
  }
  if (!engine::IsAlive(go)) {
    engine::Log::Error(NodeExtensions::GetPath(placeholder) + " : can't create instance!");
    return nullptr;
  }
  return go;
}

bool PrefabRef::SetupInstance(engine::Node* go) {
  if (!engine::IsAlive(go)) return false;
  engine::Node& placeholder = GetNode();
  engine::Transform& source = placeholder.GetTransform();
  engine::Transform& target = go->GetTransform();
  if (!dontChangeParent) {
    engine::Node* parent = placeholder.GetParent();
    // The parent comes first, because the local values set below are relative to it.
    TransformExtensions::Reparent(target, parent ? &parent->GetTransform() : nullptr);
  }
  go->SetName(placeholder.GetName());
  if (!usePrefabPosition) {
    auto* sourceRect = dynamic_cast<engine::ui::RectTransform*>(&source);
    auto* targetRect = dynamic_cast<engine::ui::RectTransform*>(&target);
    if (sourceRect && targetRect) {
      CopyRectTransformValues(*sourceRect, *targetRect);
    } else {
      target.SetLocalPosition(source.GetLocalPosition());
    }
    target.SetLocalRotation(source.GetLocalRotation());
  }
  // Set even with usePrefabPosition; neither the placeholder's scale nor the template's own is
  // kept.
  target.SetLocalScale(glm::vec3(1.f));
  return true;
}

void PrefabRef::CopyRectTransformValues(const engine::ui::RectTransform& source,
                                        engine::ui::RectTransform& destination) {
  destination.SetPivot(source.GetPivot());
  destination.SetAnchorMax(source.GetAnchorMax());
  destination.SetAnchorMin(source.GetAnchorMin());
  destination.SetOffsetMax(source.GetOffsetMax());
  destination.SetOffsetMin(source.GetOffsetMin());
  destination.SetAnchoredPosition(source.GetAnchoredPosition());
  // The three-dimensional anchored position adds the local depth.
  glm::vec3 local = destination.GetLocalPosition();
  // Only the depth changes: a local position of (40, 25, 0) with a source depth of 3 becomes (40,
  // 25, 3).
  local.z = source.GetLocalPosition().z;
  destination.SetLocalPosition(local);
}

engine::Node* PrefabRef::ReplaceIfPlaceholder(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* ref = node->GetComponent<PrefabRef>()) return ref->Instantiate();
  return node;
}

engine::Node* PrefabRef::Find(std::string_view name) {
  return ReplaceIfPlaceholder(engine::Engine::Current().GetWorld().FindNode(name));
}

engine::Node* PrefabRef::FindChild(engine::Node& root, std::string_view name) {
  return ReplaceIfPlaceholder(NodeExtensions::FindChild(root, name));
}

// Reads the type names in the template's document instead of making an instance. Only the root's
// own component list counts; a missing template, root or list gives false, and a record without a
// text type or with one unknown to the registry is skipped.
bool PrefabRef::TemplateCarries(bool (*test)(const engine::Component&)) const {
  auto original = prefab.Get();
  if (!original) return false;
  const nlohmann::json& document = original->GetDocument();
  const auto root = document.find("root");
  if (root == document.end() || !root->is_object()) return false;
  const auto components = root->find("components");
  if (components == root->end() || !components->is_array()) return false;
  for (const auto& record : *components) {
    const auto type = record.find("type");
    if (type == record.end() || !type->is_string()) continue;
    const auto* entry = engine::ComponentRegistry::Find(type->get<std::string>());
    // A throwaway object, never attached, so that interfaces are recognised as well as classes.
    if (entry && test(*entry->create())) return true;
  }
  return false;
}

}  // namespace toolkit
