/*
 * Casts rays at box, sphere and capsule colliders in a small node world and checks the hit flag,
 * distance, point, normal and collider that come back. Each test builds its scene through the
 * fixture's Shape helper, sets the returned collider's fields directly and queries with no engine
 * step in between, so a cast has to see the current transforms, layers and enabled states.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/colliders.h"
#include "engine/transform.h"
#include "glm_matchers.h"
#include "recorder.h"

namespace engine::testing {
namespace {

struct PhysicsTest : EngineFixture, ::testing::Test {
  // The flag is static, so a test that left it off would make later tests in the same process miss
  // triggers.
  ~PhysicsTest() override { Physics::queriesHitTriggers = true; }

  // The collider keeps its default dimensions until the caller sets them; several expected
  // distances count on a unit box and a sphere radius of 0.5.
  template <class T>
  T* Shape(const char* name, const glm::vec3& position, int layer = 0) {
    Node* node = world.CreateNode(name);
    node->GetTransform().SetPosition(position);
    node->SetLayer(layer);
    return node->AddComponent<T>();
  }
  static Ray Down(float x, float z, float height = 10.f) { return Ray({x, height, z}, {0.f, -1.f, 0.f}); }
};

TEST_F(PhysicsTest, EachShapeIsHitWhereTheRayEntersIt) {
  struct Case {
    const char* label;
    Ray ray;
    float distance;
    glm::vec3 normal;
  };
  auto* box = Shape<BoxCollider>("Box", {0.f, 0.f, 0.f});
  box->size = {2.f, 1.f, 4.f};
  auto* sphere = Shape<SphereCollider>("Sphere", {10.f, 0.f, 0.f});
  sphere->radius = 1.5f;
  auto* capsule = Shape<CapsuleCollider>("Capsule", {20.f, 0.f, 0.f});
  capsule->radius = 0.5f;
  capsule->height = 3.f;
  // Box sizes are full extents: x = 2 puts the side at -1, 4 from a start at -5, and z = 4 puts
  // the end at -2, 8 from -10. The sphere's slanted normal is the hit offset over the radius,
  // (0.9, 1.2) / 1.5 = (0.6, 0.8). The capsule's side is at 20 - 0.5 = 19.5, 4.5 from 15.
  const Case cases[] = {
      // The box's top is at 0.5: 9.5 below a ray from 10.
      {"box from above", Down(0.f, 1.5f), 9.5f, {0.f, 1.f, 0.f}},
      {"box from the side", Ray({-5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}), 4.f, {-1.f, 0.f, 0.f}},
      {"box end on, along z", Ray({0.f, 0.f, -10.f}, {0.f, 0.f, 1.f}), 8.f, {0.f, 0.f, -1.f}},
      {"sphere from above", Down(10.f, 0.f), 8.5f, {0.f, 1.f, 0.f}},
      // Off the centre by 0.9 of a 1.5 radius: the surface is 1.2 above the centre.
      {"sphere off its centre", Down(10.9f, 0.f), 8.8f, {0.6f, 0.8f, 0.f}},
      // The upright capsule's top sphere has its centre at 1 (3 / 2 - 0.5): the top is at 1.5.
      {"capsule cap", Down(20.f, 0.f), 8.5f, {0.f, 1.f, 0.f}},
      {"capsule side", Ray({15.f, 0.2f, 0.f}, {1.f, 0.f, 0.f}), 4.5f, {-1.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.ray, Physics::kInfinity, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // Compared with the ray at the expected distance, not at hit.distance, so the point is checked
    // on its own.
    EXPECT_THAT(hit.point, Near(c.ray.GetPoint(c.distance)));
    EXPECT_THAT(hit.normal, Near(c.normal));
  }
}

TEST_F(PhysicsTest, ScaleAndRotationOfTheNodeShapeTheCollider) {
  auto* box = Shape<BoxCollider>("Box", {0.f, 0.f, 0.f});
  box->GetTransform().SetLocalScale({1.f, 4.f, 1.f});
  box->GetTransform().SetEulerAngles({0.f, 0.f, 90.f});
  // A unit box stretched 4 along its y, turned so that its y lies along world -x: 4 wide, 1 high.
  RaycastHit hit;
  // Half the stretched length is 2, so the face is at x = -2, 8 from the start.
  ASSERT_TRUE(Physics::Raycast(Ray({-10.f, 0.f, 0.f}, {1.f, 0.f, 0.f}), 100.f, -1, hit));
  EXPECT_NEAR(hit.distance, 8.f, 1e-4f);
  EXPECT_THAT(hit.normal, Near(glm::vec3(-1.f, 0.f, 0.f)));
  // x = 1.5 is outside the box unless both the scale and the rotation are applied.
  ASSERT_TRUE(Physics::Raycast(Down(1.5f, 0.f), 100.f, -1, hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  auto* sphere = Shape<SphereCollider>("Sphere", {0.f, 0.f, 20.f});
  sphere->GetTransform().SetLocalScale({1.f, -3.f, 2.f});
  ASSERT_TRUE(Physics::Raycast(Down(0.f, 20.f), 100.f, -1, hit));
  EXPECT_NEAR(hit.distance, 10.f - 1.5f, 1e-4f) << "radius 0.5 times the largest absolute scale, 3";
}

TEST_F(PhysicsTest, TheNearestColliderWinsWithinTheDistanceAndTheMask) {
  auto* near = Shape<BoxCollider>("Near", {0.f, 0.f, 5.f}, 5);
  auto* far = Shape<BoxCollider>("Far", {0.f, 0.f, 150.f}, 5);
  auto* other = Shape<BoxCollider>("OtherLayer", {0.f, 0.f, 2.f}, 8);
  const Ray ray({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, 200.f, 1 << 5, hit));
  EXPECT_EQ(hit.collider, near);
  ASSERT_TRUE(Physics::Raycast(ray, 200.f, -1, hit));
  EXPECT_EQ(hit.collider, other);
  near->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(ray, 200.f, 1 << 5, hit));
  EXPECT_EQ(hit.collider, far);
  // The far box starts at 150 - 0.5 = 149.5, just past this limit.
  EXPECT_FALSE(Physics::Raycast(ray, 149.f, 1 << 5, hit)) << "beyond the distance";
  far->GetNode().SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, Physics::kInfinity, 1 << 5, hit)) << "an inactive node's collider";
  EXPECT_FALSE(Physics::Raycast(ray, Physics::kInfinity, 1 << 3, hit));
  (void)other;
}

TEST_F(PhysicsTest, TriggersFollowTheProjectPolicyAndARayFromInsideMissesItsShape) {
  auto* trigger = Shape<SphereCollider>("Trigger", {0.f, 0.f, 5.f});
  trigger->isTrigger = true;
  const Ray ray({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(ray, 10.f, -1, hit));
  Physics::queriesHitTriggers = false;
  EXPECT_FALSE(Physics::Raycast(ray, 10.f, -1, hit));
  Physics::queriesHitTriggers = true;
  // The second start is about 0.36 off the centre (0.2 and 0.3), within the 0.5 radius. Both rays
  // leave through the far wall, which must not count as a hit.
  for (const glm::vec3& start : {glm::vec3(0.f, 0.f, 5.f), glm::vec3(0.f, 0.2f, 5.3f)})
    EXPECT_FALSE(Physics::Raycast(Ray(start, {0.f, 0.f, 1.f}), 10.f, -1, hit));
  auto* box = Shape<BoxCollider>("Box", {0.f, 0.f, 20.f});
  EXPECT_FALSE(Physics::Raycast(Ray({0.f, 0.f, 20.f}, {1.f, 0.f, 0.f}), 10.f, -1, hit));
  auto* capsule = Shape<CapsuleCollider>("Capsule", {0.f, 0.f, 30.f});
  EXPECT_FALSE(Physics::Raycast(Ray({0.f, 0.8f, 30.f}, {1.f, 0.f, 0.f}), 10.f, -1, hit)) << "inside a cap";
  (void)box;
  (void)capsule;
}

TEST_F(PhysicsTest, ACapsuleLyingAlongXIsHitOnItsSideAndItsEnds) {
  auto* capsule = Shape<CapsuleCollider>("Capsule", {0.f, 0.f, 0.f});
  // Direction 0 is the x axis. The height includes the caps: the tip is at 6 / 2 = 3 and the cap's
  // centre at 3 - 1 = 2, so x = 1.5 below still meets the straight side, 1 high.
  capsule->direction = 0;
  capsule->radius = 1.f;
  capsule->height = 6.f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down(1.5f, 0.f), 100.f, -1, hit));
  EXPECT_NEAR(hit.distance, 9.f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast(Ray({-10.f, 0.f, 0.f}, {1.f, 0.f, 0.f}), 100.f, -1, hit));
  EXPECT_NEAR(hit.distance, 7.f, 1e-4f) << "the end cap reaches x = -3";
  EXPECT_FALSE(Physics::Raycast(Down(3.5f, 0.8f), 100.f, -1, hit)) << "outside the rounded corner";
}

}  // namespace
}  // namespace engine::testing
