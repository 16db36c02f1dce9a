#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/items/item_component.h"
#include "domain/app/record_info.h"

namespace app {

// Anything the player can hold, buy, sell, receive or place: an id (exact, case-sensitive) and a bag of typed
// components, at most one of each class.
class Item {
 public:
  std::string Id;
  std::vector<std::shared_ptr<ItemComponent>> Components;

  // A new T with default fields, appended; null, with the error "<T> already added", when the item already
  // has a component that is a T.
  template <class T>
    requires std::is_base_of_v<ItemComponent, T>
  T* AddComponent() {
    if (GetComponent<T>()) {
      LogAlreadyAdded(ClassName<T>());
      return nullptr;
    }
    auto component = std::make_shared<T>();
    T* raw = component.get();
    Components.push_back(std::move(component));
    return raw;
  }

  // The first component that is a T, or null.
  template <class T>
    requires std::is_base_of_v<ItemComponent, T>
  T* GetComponent() const {
    for (const auto& component : Components)
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
  }

  // Removes the first component that is a T, if any.
  template <class T>
    requires std::is_base_of_v<ItemComponent, T>
  void RemoveComponent() {
    for (auto it = Components.begin(); it != Components.end(); ++it) {
      if (dynamic_cast<T*>(it->get())) {
        Components.erase(it);
        return;
      }
    }
  }

  GLIMMER_RECORD(Item, "Zerv.Tavik.Items.Item", Plain, GLIMMER_FIELD(Id), GLIMMER_FIELD(Components))

 private:
  template <class T>
  static std::string_view ClassName() {
    constexpr std::string_view full = DescriptionOf<T>().typeName;
    return full.substr(full.rfind('.') + 1);
  }
  static void LogAlreadyAdded(std::string_view className);
};

struct ItemExtensions {
  // The TextureName of the item's Inventoriable, or "" when it has none.
  static std::string GetTextureName(const Item& item);
};

struct ItemExtentions {
  // The Star of its FamiliarComponent, else of its PlantComponent, else 0.
  static std::int32_t GetStarsIfExists(const Item& item);
};

}  // namespace app
