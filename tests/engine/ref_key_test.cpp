// Handles as keys of maps and sets: a key names its own object for good, also once it is destroyed.

#include "engine/ref_key.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

#include "engine/node.h"
#include "engine/world.h"
#include "recorder.h"

namespace engine {
namespace {

struct RefKeyTest : testing::EngineFixture, ::testing::Test {};

TEST_F(RefKeyTest, AKeyOutlivesItsObjectAndNeverNamesALaterOne) {
  Node* first = world.CreateNode("first");
  const RefKey<Node> key(Ref<Node>::FromThis(first));
  std::unordered_set<RefKey<Node>> blocked{key};
  std::map<RefKey<Node>, int> ordered{{key, 1}};
  world.DestroyImmediate(*first);
  EXPECT_FALSE(key);  // the object is gone...
  EXPECT_TRUE(blocked.contains(key));  // ...the key still finds its entry
  EXPECT_EQ(ordered.at(key), 1);
  Node* later = world.CreateNode("later");  // may take the freed address
  const RefKey<Node> laterKey(Ref<Node>::FromThis(later));
  EXPECT_NE(laterKey, key);
  EXPECT_FALSE(blocked.contains(laterKey));
  EXPECT_LT(key, laterKey);  // ids only grow
  EXPECT_EQ(std::hash<RefKey<Node>>()(RefKey<Node>(Ref<Node>::FromThis(later))), std::hash<RefKey<Node>>()(laterKey));
}

// Keeps the key it makes of itself while it is being destroyed.
struct SelfKey final : Behaviour {
  RefKey<SelfKey>* out = nullptr;
  void OnDestroy() override { *out = RefKey<SelfKey>::Of(this); }
};

TEST_F(RefKeyTest, AnObjectBeingDestroyedStillMakesItsOwnKey) {
  Node* node = world.CreateNode("point");
  auto* self = node->AddComponent<SelfKey>();
  const RefKey<SelfKey> alive = RefKey<SelfKey>::Of(self);
  RefKey<SelfKey> dying;
  self->out = &dying;
  world.DestroyImmediate(*node);
  EXPECT_EQ(dying, alive);
  EXPECT_NE(dying.Id(), 0);
  EXPECT_EQ(RefKey<SelfKey>(Ref<SelfKey>()).Id(), 0);
}

}  // namespace
}  // namespace engine
