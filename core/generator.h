#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace core {

// A single-pass lazy sequence written as a coroutine: `co_yield` hands out the next element, and nothing
// runs before the first element is asked for. Write generator functions with parameters taken by value:
// a reference parameter would outlive what it refers to.
template <class T>
class Generator {
 public:
  struct promise_type {
    std::optional<T> current;
    std::exception_ptr error;

    Generator get_return_object() { return Generator(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    template <class U = T>
      requires std::convertible_to<U&&, T>
    std::suspend_always yield_value(U&& value) {
      current.emplace(std::forward<U>(value));
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = T&;

    iterator() = default;
    explicit iterator(Generator* owner) : owner_(owner) {}
    T& operator*() const { return *owner_->handle_.promise().current; }
    T* operator->() const { return &**this; }
    iterator& operator++() {
      owner_->Advance();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !owner_ || owner_->Done(); }

   private:
    Generator* owner_ = nullptr;
  };

  Generator() = default;
  Generator(Generator&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Generator& operator=(Generator&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Generator() { Destroy(); }

  // Runs to the next element; false at the end. An exception from the body is rethrown here.
  bool Next() {
    Advance();
    return !Done();
  }
  T& Value() { return *handle_.promise().current; }

  // Starts the generator (only once per generator: it is single-pass).
  iterator begin() {
    Advance();
    return iterator(this);
  }
  std::default_sentinel_t end() const { return {}; }

 private:
  explicit Generator(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

  bool Done() const { return !handle_ || handle_.done(); }
  void Advance() {
    if (Done()) return;
    handle_.promise().current.reset();
    handle_.resume();
    if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
  }
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  std::coroutine_handle<promise_type> handle_;
};

// A lazy sequence that can be enumerated again: every `begin()` starts a fresh generator, so each
// enumeration pulls its elements one at a time from the start.
template <class T>
class Seq {
 public:
  using value_type = T;

  // A generator iterator that also keeps its generator alive.
  class iterator : public Generator<T>::iterator {
   public:
    iterator() = default;
    explicit iterator(std::shared_ptr<Generator<T>> generator)
        : Generator<T>::iterator(generator->begin()), generator_(std::move(generator)) {}
    iterator& operator++() {
      Generator<T>::iterator::operator++();
      return *this;
    }
    void operator++(int) { ++*this; }

   private:
    std::shared_ptr<Generator<T>> generator_;
  };

  explicit Seq(std::function<Generator<T>()> make) : make_(std::move(make)) {}

  iterator begin() const { return iterator(std::make_shared<Generator<T>>(make_())); }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::function<Generator<T>()> make_;
};

// How a lazy operation holds its source: an lvalue by reference (the caller keeps it alive, as with views),
// an rvalue by shared ownership.
template <class R>
class SourceRef {
 public:
  using Range = std::remove_cvref_t<R>;

  explicit SourceRef(R&& source) {
    if constexpr (std::is_lvalue_reference_v<R>) {
      ptr_ = std::shared_ptr<const Range>(std::shared_ptr<const Range>{}, &source);
    } else {
      ptr_ = std::make_shared<const Range>(std::move(source));
    }
  }
  const Range& Get() const { return *ptr_; }

 private:
  std::shared_ptr<const Range> ptr_;
};

template <class R>
SourceRef<R> HoldSource(R&& source) {
  return SourceRef<R>(std::forward<R>(source));
}

}  // namespace core
