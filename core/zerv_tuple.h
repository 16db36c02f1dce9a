#pragma once

#include <utility>

namespace core {

// A mutable pair or triple. It has no equality of its own: two tuples are the same only when they are the
// same object (compare addresses).
template <class... T>
class ZervTuple;

template <class T1, class T2>
class ZervTuple<T1, T2> {
 public:
  ZervTuple() = default;
  ZervTuple(T1 item1, T2 item2) : First(std::move(item1)), Second(std::move(item2)) {}

  T1 First{};
  T2 Second{};
};

template <class T1, class T2, class T3>
class ZervTuple<T1, T2, T3> {
 public:
  ZervTuple() = default;
  ZervTuple(T1 item1, T2 item2, T3 item3)
      : First(std::move(item1)), Second(std::move(item2)), Third(std::move(item3)) {}

  T1 First{};
  T2 Second{};
  T3 Third{};
};

// ZervTuple<>::New(a, b) makes the pair or triple with the argument types.
template <>
class ZervTuple<> {
 public:
  ZervTuple() = delete;

  template <class T1, class T2>
  static ZervTuple<T1, T2> New(T1 item1, T2 item2) {
    return ZervTuple<T1, T2>(std::move(item1), std::move(item2));
  }
  template <class T1, class T2, class T3>
  static ZervTuple<T1, T2, T3> New(T1 item1, T2 item2, T3 item3) {
    return ZervTuple<T1, T2, T3>(std::move(item1), std::move(item2), std::move(item3));
  }
};

template <class T1, class T2>
ZervTuple(T1, T2) -> ZervTuple<T1, T2>;
template <class T1, class T2, class T3>
ZervTuple(T1, T2, T3) -> ZervTuple<T1, T2, T3>;

}  // namespace core
