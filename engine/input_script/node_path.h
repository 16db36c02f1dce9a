#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class World;
}  // namespace engine

namespace engine::script {

// A path of node names over every loaded scene and the kept-across-loads scene: "Root/Child/Grandchild"
// starts at a root node; a leading "**/" lets the first name match at any depth; "*" inside a name matches any
// run of characters ("Tirelle*" matches "Tirelle(Clone)"). Nodes are visited in tree order (the kept scene's
// roots first, then each loaded scene's), inactive ones included, so both an active and an inactive match can
// be asked for.
class NodePath {
 public:
  explicit NodePath(std::string_view path);

  // The first match that is active in the hierarchy, or null.
  Node* FindActive(const World& world) const;
  // Whether the glob matches the name ("*" for any run of characters).
  static bool NameMatches(std::string_view pattern, std::string_view name);

 private:
  std::vector<std::string> segments_;
  bool anyDepth_ = false;
};

}  // namespace engine::script
