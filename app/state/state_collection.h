#pragma once

#include <memory>
#include <string>
#include <vector>

namespace app {

// A named collection of state records (T derives StateBase) kept in one list, stored as "_list".
template <class T>
class StateCollection {
 public:
  // The first element of that name (exact comparison), or null.
  std::shared_ptr<T> Get(const std::string& name) const {
    for (const auto& element : _list) {
      if (element->Name == name) return element;
    }
    return nullptr;
  }
  std::size_t Count() const { return _list.size(); }
  void Clear() { _list.clear(); }

  auto begin() const { return _list.cbegin(); }
  auto end() const { return _list.cend(); }

 protected:
  std::vector<std::shared_ptr<T>> _list;
};

// A collection that creates (with T's name constructor) and appends the element a Get asks for.
template <class T>
class AutoCollection : public StateCollection<T> {
 public:
  std::shared_ptr<T> Get(const std::string& name) {
    if (auto found = StateCollection<T>::Get(name)) return found;
    auto created = std::make_shared<T>(name);
    this->_list.push_back(created);
    return created;
  }
};

}  // namespace app
