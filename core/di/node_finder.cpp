/*
 * Turns a textual path into a node in two stages: the path is split and checked, then a start node
 * is chosen and the remaining segments are followed downwards child by child. Both MaskFinder
 * searches share the splitting and following, and differ in where the start comes from and how
 * many segments it uses up. DefaultFinder leaves the lookup to the engine and only adds the
 * exception for a miss.
 */
#include "core/di/node_finder.h"

#include <string>
#include <vector>

#include "core/di/container_exception.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/world.h"

namespace core::di {
namespace {

SceneObjectMissing NotFound(std::string_view what) {
  return SceneObjectMissing("Can't find game object \"" + std::string(what) + "\"");
}

// Splits at every separator, keeping empty segments, and refuses what the syntax does not allow. `whole` is
// the path as the caller gave it, for the message.
std::vector<std::string_view> Segments(std::string_view whole, std::string_view rest) {
  // Gets at least one segment even from empty text, so front() below is valid. "A//B" gives "A",
  // "", "B" and is refused for the empty one; "/" alone is refused too, since the text after it is
  // empty.
  std::vector<std::string_view> segments;
  for (std::size_t start = 0;;) {
    const std::size_t end = rest.find(MaskFinder::PathSeparator, start);
    segments.push_back(rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + MaskFinder::PathSeparator.size();
  }
  for (std::string_view segment : segments)
    if (segment.empty()) throw ContainerException("Invalid path: " + std::string(whole));
  if (segments.front() == MaskFinder::AnyActiveMask)
    throw ContainerException("Path can't start with symbol \"" + std::string(MaskFinder::AnyActiveMask) + "\"!");
  return segments;
}

// Tests a node before its children and takes them in index order; a node that is no longer alive
// hides its whole subtree.
engine::Node* FindInSubtree(engine::Node& node, std::string_view name) {
  if (!node.IsAlive()) return nullptr;
  if (node.GetName() == name) return &node;
  for (int i = 0; i < node.GetChildCount(); ++i)
    if (engine::Node* found = FindInSubtree(*node.GetChild(i), name)) return found;
  return nullptr;
}

engine::Node* FirstActiveChild(const engine::Node& node) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    engine::Node* child = node.GetChild(i);
    if (child->IsAlive() && child->ActiveInHierarchy()) return child;
  }
  return nullptr;
}

// `first` is 1 when the start already matched segment 0, and 0 when the start was given by the
// caller. For "A/B/C" with first 1, it goes from A to B to C.
engine::Node& Follow(engine::Node& start, const std::vector<std::string_view>& segments, std::size_t first) {
  engine::Node* current = &start;
  for (std::size_t i = first; i < segments.size(); ++i) {
    engine::Node* next =
        segments[i] == MaskFinder::AnyActiveMask ? FirstActiveChild(*current) : current->FindChild(segments[i]);
    // current is still the last node reached, so the message shows how far the path matched.
    if (!next) throw NotFound(current->GetPath() + std::string(MaskFinder::PathSeparator) + std::string(segments[i]));
    current = next;
  }
  return *current;
}

}  // namespace

engine::Ref<engine::Node> MaskFinder::Find(std::string_view path) {
  const bool rootSearch = path.starts_with(PathSeparator);
  const auto segments = Segments(path, rootSearch ? path.substr(PathSeparator.size()) : path);
  const std::string_view first = segments.front();

  engine::Node* start = nullptr;
  if (engine::Engine* engine = engine::Engine::TryCurrent()) {
    for (engine::Node* root : engine->GetWorld().GetRootNodes()) {
      start = rootSearch ? (root->GetName() == first ? root : nullptr) : FindInSubtree(*root, first);
      if (start) break;
    }
  }
  // A missing engine ends here as well, reported like a missing node.
  if (!start) throw NotFound(rootSearch ? std::string(PathSeparator) + std::string(first) : std::string(first));
  return engine::Ref<engine::Node>::FromThis(&Follow(*start, segments, 1));
}

engine::Ref<engine::Node> MaskFinder::Find(std::string_view path, engine::Node& startingFrom) {
  // Checked before splitting, because "/A" would yield an empty first segment and the less helpful
  // "Invalid path" message.
  if (path.starts_with(PathSeparator)) throw ContainerException("Remove first '/' to search from definite object");
  return engine::Ref<engine::Node>::FromThis(&Follow(startingFrom, Segments(path, path), 0));
}

engine::Ref<engine::Node> DefaultFinder::Find(std::string_view path) {
  engine::Engine* engine = engine::Engine::TryCurrent();
  engine::Node* node = engine ? engine->GetWorld().FindNode(path) : nullptr;
  if (!node) throw NotFound(path);
  return engine::Ref<engine::Node>::FromThis(node);
}

}  // namespace core::di
