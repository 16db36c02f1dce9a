#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/object.h"

namespace toolkit {

// A lazy pre-order walk over node trees that yields the nodes a predicate accepts. Nothing is visited until
// an element is pulled; each begin() starts over (the roots are taken then). Active flags are ignored; nodes
// pending destruction are skipped with their subtrees. A node's child count is read once, when the walk first
// steps below that node (after the node itself was yielded), and the walk holds weak handles only, so it may
// be pulled across frames while the scene changes.
class NodeWalk {
 public:
  using Predicate = std::function<bool(engine::Node&)>;
  using Roots = std::function<std::vector<engine::Node*>()>;

  NodeWalk(Roots roots, Predicate predicate) : roots_(std::move(roots)), predicate_(std::move(predicate)) {}

  class Iterator {
   public:
    using value_type = engine::Node*;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::input_iterator_tag;

    Iterator() = default;
    engine::Node* operator*() const;
    Iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const;

   private:
    friend class NodeWalk;
    struct State;
    explicit Iterator(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  Iterator begin() const;
  std::default_sentinel_t end() const { return {}; }

 private:
  Roots roots_;
  Predicate predicate_;
};

// The components that are a T on the nodes of a walk, node by node, each node's in component order.
template <class T>
class ComponentWalk {
 public:
  explicit ComponentWalk(NodeWalk nodes) : nodes_(std::move(nodes)) {}

  class Iterator {
   public:
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::input_iterator_tag;

    Iterator() = default;
    T* operator*() const { return state_->buffer[state_->index]; }
    Iterator& operator++() {
      ++state_->index;
      Fill();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !state_ || state_->index >= state_->buffer.size(); }

   private:
    friend class ComponentWalk;
    struct State {
      NodeWalk::Iterator node;
      std::vector<T*> buffer;
      std::size_t index = 0;
    };
    explicit Iterator(NodeWalk::Iterator node) : state_(std::make_shared<State>()) {
      state_->node = std::move(node);
      Fill(true);
    }
    // Moves on to the next node with a T once the current node's are used up.
    void Fill(bool first = false) {
      auto& s = *state_;
      bool advance = !first;
      while (s.index >= s.buffer.size()) {
        if (advance) ++s.node;
        advance = true;
        if (s.node == std::default_sentinel) return;
        (*s.node)->GetComponents(s.buffer);
        s.index = 0;
      }
    }
    std::shared_ptr<State> state_;
  };

  Iterator begin() const { return Iterator(nodes_.begin()); }
  std::default_sentinel_t end() const { return {}; }

 private:
  NodeWalk nodes_;
};

}  // namespace toolkit
