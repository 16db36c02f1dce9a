#pragma once

#include <string_view>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/node.h"
#include "engine/templates.h"
#include "toolkit/node_utils.h"

namespace engine::ui {
class RectTransform;
}

namespace toolkit {

// Components on a placeholder's node that want to hear of the instance that replaced it ("OnInstantiate").
class IInstantiateReceiver {
 public:
  virtual ~IInstantiateReceiver() = default;
  virtual void OnInstantiate(engine::Node* instance) = 0;
};

// A placeholder that replaces itself, in the frame it is created, by an instance of its template placed
// where the placeholder was; the placeholder node is destroyed at once.
class PrefabRef : public engine::Component {
 public:
  engine::AssetRef<engine::Template> prefab;
  // The instance stays at the scene root.
  bool dontChangeParent = false;
  // The placeholder's local position and rotation are not copied to the instance.
  bool usePrefabPosition = false;
  bool _instantiated = false;

  // Creates and places the instance, then destroys the placeholder node in every case; null when the
  // instance could not be made.
  engine::Node* Instantiate();
  // The template copied at the placeholder's world position and rotation, as a scene root.
  virtual engine::Node* CreateInstance();
  bool SetupInstance(engine::Node* go);

  static void CopyRectTransformValues(const engine::ui::RectTransform& source,
                                      engine::ui::RectTransform& destination);
  // The active node of that name or path; a placeholder found there is replaced and its instance returned.
  static engine::Node* Find(std::string_view name);
  // The same for a node found by name or path under root.
  static engine::Node* FindChild(engine::Node& root, std::string_view name);
  // The first T from root down (pre-order, root included); else the instance of the first placeholder on
  // that walk whose template carries a T on its root, and that instance's T.
  template <class T>
  static T* FindComponentInChildren(engine::Node& root) {
    const auto carriesT = [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    for (engine::Node* node : NodeUtils::FindObjects(root, [](engine::Node& n) { return n.GetComponent<T>() != nullptr; }))
      return node->GetComponent<T>();
    for (engine::Node* node : NodeUtils::FindObjects(root, [](engine::Node& n) { return n.GetComponent<PrefabRef>() != nullptr; })) {
      for (PrefabRef* ref : node->GetComponents<PrefabRef>()) {
        if (!ref->TemplateCarries(carriesT)) continue;
        engine::Node* instance = ref->Instantiate();
        return instance ? instance->GetComponent<T>() : nullptr;
      }
    }
    return nullptr;
  }

 protected:
  void OnCreate() override;
  void DeclareFields(engine::FieldSink& f) override;

 private:
  // Whether a component on the template's root passes the test.
  bool TemplateCarries(bool (*test)(const engine::Component&)) const;
  static engine::Node* ReplaceIfPlaceholder(engine::Node* node);
};

}  // namespace toolkit
