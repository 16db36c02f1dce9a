#pragma once

#include <iterator>
#include <list>

#include "core/generator.h"

namespace core {

class LinkedListExtensions {
 public:
  LinkedListExtensions() = delete;

  // Lazy: yields and removes each matching element while enumerating, walking from the first node (the next
  // node is remembered before a match is removed). The list must outlive the enumeration.
  template <class T, class Predicate>
  static Seq<T> Fetch(std::list<T>& list, Predicate predicate) {
    return Seq<T>([&list, predicate] { return FetchFrom(&list, predicate); });
  }

 private:
  template <class T, class Predicate>
  static Generator<T> FetchFrom(std::list<T>* list, Predicate predicate) {
    for (auto node = list->begin(); node != list->end();) {
      auto next = std::next(node);
      if (predicate(*node)) {
        T element = std::move(*node);
        list->erase(node);
        co_yield std::move(element);
      }
      node = next;
    }
  }
};

}  // namespace core
