/*
 * Splits a path into name patterns once, then searches the world's node trees for the first active
 * node reached through matching names. The constructor takes off the any-depth prefix and cuts the
 * rest at slashes; FindActive matches one segment per tree level through NameMatches. No result is
 * kept, so each call sees the world as it is then.
 */
#include "engine/input_script/node_path.h"

#include "engine/node.h"
#include "engine/world.h"

namespace engine::script {

NodePath::NodePath(std::string_view path) {
  if (path.starts_with("**/")) {
    anyDepth_ = true;
    path.remove_prefix(3);
  }
  std::size_t start = 0;
  // The bound includes the end of the string, so "A/" gives "A" and an empty segment, and an empty
  // path gives one empty segment; such a segment matches only an empty name.
  while (start <= path.size()) {
    const std::size_t end = path.find('/', start);
    segments_.emplace_back(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

bool NodePath::NameMatches(std::string_view pattern, std::string_view name) {
  // Greedy glob with one backtrack point, the last star seen.
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // Lets the star take one more character and tries again: for "a*bc" against "abbc", the
      // first "b" fits but "c" then fails, so the star takes that "b" and "bc" matches the rest.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

Node* NodePath::FindActive(const World& world) const {
  if (segments_.empty()) return nullptr;
  Node* found = nullptr;
  // The nodes matching the path's last name, reached through a chain of matching names.
  auto walk = [&](auto&& self, Node& node, std::size_t segment) -> bool {
    if (!node.IsAlive() || !NameMatches(segments_[segment], node.GetName())) return false;
    if (segment + 1 == segments_.size()) {
      if (node.ActiveInHierarchy()) {
        found = &node;
        return true;
      }
      // An inactive match does not end the search; a later node with the same names may be active.
      return false;
    }
    for (int i = 0; i < node.GetChildCount(); ++i)
      if (self(self, *node.GetChild(i), segment + 1)) return true;
    return false;
  };
  for (Node* root : world.GetRootNodes(true)) {
    if (!anyDepth_) {
      if (walk(walk, *root, 0)) return found;
      continue;
    }
    // At any depth: every node of the tree may start the chain, in pre-order.
    bool done = false;
    root->VisitPreOrder(
        [&](const Node& candidate) {
          // The visitor hands out const nodes while the result is a mutable pointer, hence the
          // cast.
          done = walk(walk, const_cast<Node&>(candidate), 0);
          return done;
        },
        true);
    if (done) return found;
  }
  return nullptr;
}

}  // namespace engine::script
