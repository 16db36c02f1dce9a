#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/reactive/observable.h"

namespace engine {

// An observable that its owner feeds: every value goes to the present subscribers in subscription order
// (over a snapshot, so that subscribers added meanwhile wait for the next value and disposed ones get
// nothing more). An error or completion ends it: later values are ignored and a later subscriber gets the
// end at once. Callbacks run synchronously on the caller's thread; exceptions from them reach the caller.
template <class T>
class Subject final : public Observable<T> {
 public:
  Subject() : state_(std::make_shared<State>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) {
    if (state_->stopped) return;
    const auto snapshot = state_->entries;
    if (!snapshot) return;
    for (const Entry& entry : *snapshot)
      if (!entry.subscription.IsDisposed()) entry.observer->Next(value);
  }
  void OnError(std::exception_ptr error) { End(std::move(error)); }
  void OnCompleted() { End(nullptr); }

  bool HasObservers() const { return state_->entries && !state_->entries->empty(); }
  bool IsStopped() const { return state_->stopped; }

 protected:
  Subscription OnSubscribe(Observer<T> observer) override {
    if (state_->stopped) {
      if (state_->error) {
        observer.Error(state_->error);
      } else {
        observer.Completed();
      }
      return {};
    }
    const std::uint64_t id = ++state_->nextId;
    Subscription subscription([weak = std::weak_ptr<State>(state_), id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
    auto next = std::make_shared<std::vector<Entry>>(state_->entries ? *state_->entries : std::vector<Entry>{});
    next->push_back({id, std::make_shared<const Observer<T>>(std::move(observer)), subscription});
    state_->entries = std::move(next);
    return subscription;
  }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<const Observer<T>> observer;
    Subscription subscription;
  };
  struct State {
    // Copy-on-write, so that delivering never copies the list.
    std::shared_ptr<const std::vector<Entry>> entries;
    std::uint64_t nextId = 0;
    bool stopped = false;
    std::exception_ptr error;

    void Remove(std::uint64_t id) {
      if (!entries) return;
      auto next = std::make_shared<std::vector<Entry>>(*entries);
      std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
      entries = next->empty() ? nullptr : std::shared_ptr<const std::vector<Entry>>(std::move(next));
    }
  };

  void End(std::exception_ptr error) {
    if (state_->stopped) return;
    state_->stopped = true;
    state_->error = error;
    const auto snapshot = std::exchange(state_->entries, nullptr);
    if (!snapshot) return;
    for (const Entry& entry : *snapshot) {
      if (entry.subscription.IsDisposed()) continue;
      if (error) {
        entry.observer->Error(error);
      } else {
        entry.observer->Completed();
      }
    }
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine
