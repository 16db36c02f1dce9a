#pragma once

#include <typeindex>
#include <unordered_map>

namespace engine {

// Component type -> execution order. Within one creation batch (a scene or template load) creation hooks run
// by ascending order, then in tree order; unlisted types have order 0. Per-frame calls follow creation
// order, so they follow the same ranking within a load.
class ExecutionOrder {
 public:
  template <class T>
  void Set(int order) {
    Set(std::type_index(typeid(T)), order);
  }
  void Set(std::type_index type, int order) { orders_[type] = order; }
  int Get(std::type_index type) const {
    auto it = orders_.find(type);
    return it == orders_.end() ? 0 : it->second;
  }
  template <class T>
  int Get() const {
    return Get(std::type_index(typeid(T)));
  }
  void Clear() { orders_.clear(); }

 private:
  std::unordered_map<std::type_index, int> orders_;
};

}  // namespace engine
