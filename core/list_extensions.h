#pragma once

#include <cstddef>
#include <vector>

#include "core/array_extensions.h"
#include "core/generator.h"

namespace core {

class ListExtensions {
 public:
  ListExtensions() = delete;

  // Every existing position gets `value` (or a generated value); the length does not change.
  template <class T, class F>
  static void Fill(std::vector<T>& list, const F& valueOrGenerator) {
    ArrayExtensions::Fill(list, valueOrGenerator);
  }

  template <class List>
  static bool IsEmpty(const List& list) {
    return std::size(list) == 0;
  }

  // Lazy: yields each element that matches and removes it from the list while enumerating. After a removal
  // the walk stays at the same index, so nothing is skipped; elements after the point where the consumer
  // stops stay in the list. The list must outlive the enumeration.
  template <class T, class Predicate>
  static Seq<T> Fetch(std::vector<T>& list, Predicate predicate) {
    return Seq<T>([&list, predicate] { return FetchFrom(&list, predicate); });
  }

  template <class T>
  static void Shuffle(std::vector<T>& list) {
    ArrayExtensions::Shuffle(list);
  }
  template <class T>
  static void Shuffle(std::vector<T>& list, int startIndex, int endIndex) {
    ArrayExtensions::Shuffle(list, startIndex, endIndex);
  }

 private:
  template <class T, class Predicate>
  static Generator<T> FetchFrom(std::vector<T>* list, Predicate predicate) {
    for (std::size_t i = 0; i < list->size();) {
      if (predicate((*list)[i])) {
        T element = std::move((*list)[i]);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        co_yield std::move(element);
      } else {
        ++i;
      }
    }
  }
};

}  // namespace core
