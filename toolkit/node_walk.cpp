/*
 * Walks node trees with an explicit stack of frames instead of recursion, so it can pause after a
 * match. begin() collects the roots and pulls the first match; each ++ calls Advance, which leaves
 * the next match in current or sets done. Copies of an iterator share one State, so advancing one
 * moves them all.
 */
#include "toolkit/node_walk.h"

namespace toolkit {

struct NodeWalk::Iterator::State {
  struct Frame {
    engine::Ref<engine::Node> node;
    int next = 0;
    int count = 0;
  };

  Predicate predicate;
  std::vector<engine::Ref<engine::Node>> roots;
  std::size_t nextRoot = 0;
  std::vector<Frame> frames;
  engine::Node* current = nullptr;
  // The node yielded last: its children are entered on the next step.
  engine::Ref<engine::Node> yielded;
  bool done = false;

  void Enter(engine::Node& node) {
    frames.push_back({engine::Ref<engine::Node>::FromThis(&node), 0, node.GetChildCount()});
  }

  void Advance() {
    current = nullptr;
    // The yielded node's children are counted only now, so changes the caller made to them are
    // seen; if the node was destroyed, its subtree is skipped.
    if (engine::Node* last = yielded.Get()) Enter(*last);
    yielded.Reset();
    while (true) {
      engine::Node* candidate = nullptr;
      if (frames.empty()) {
        if (nextRoot >= roots.size()) {
          done = true;
          return;
        }
        candidate = roots[nextRoot++].Get();
      } else {
        Frame& frame = frames.back();
        engine::Node* parent = frame.node.Get();
        // A parent that went away, or lost children since its count was read, ends its part of the walk.
        if (!parent || frame.next >= frame.count || frame.next >= parent->GetChildCount()) {
          frames.pop_back();
          continue;
        }
        // next moves on before the child is entered, because the push_back in Enter may invalidate
        // frame.
        candidate = parent->GetChild(frame.next++);
      }
      if (!candidate || !candidate->IsAlive()) continue;
      if (predicate(*candidate)) {
        current = candidate;
        yielded = engine::Ref<engine::Node>::FromThis(candidate);
        return;
      }
      // A rejected node still has its children walked: rejecting A with accepted children B and C
      // yields B, then C.
      Enter(*candidate);
    }
  }
};

engine::Node* NodeWalk::Iterator::operator*() const { return state_->current; }

NodeWalk::Iterator& NodeWalk::Iterator::operator++() {
  state_->Advance();
  return *this;
}

// A default-constructed iterator has no state and counts as finished.
bool NodeWalk::Iterator::operator==(std::default_sentinel_t) const { return !state_ || state_->done; }

NodeWalk::Iterator NodeWalk::begin() const {
  auto state = std::make_shared<Iterator::State>();
  state->predicate = predicate_;
  for (engine::Node* root : roots_()) state->roots.push_back(engine::Ref<engine::Node>::FromThis(root));
  state->Advance();
  return Iterator(std::move(state));
}

}  // namespace toolkit
