/*
 * Builds one node from a JSON template that lists seven component types, then checks that the
 * fields written in the JSON reach the live components. The fixture constructor registers the
 * types, which has to happen before the template is parsed, because a record with an unregistered
 * type is refused. The test follows the data twice: from JSON through Template to a node, and from
 * that live node to a second copy.
 */
#include "engine/stand_in_components.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_manager.h"
#include "engine/colliders.h"
#include "engine/particles.h"
#include "engine/recorder.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/templates.h"

namespace engine::testing {
namespace {

struct StandInComponentsTest : EngineFixture, ::testing::Test {
  StandInComponentsTest() { RegisterStandInComponents(); }
};

TEST_F(StandInComponentsTest, TemplatesCarryTheStandInsAndTheirFields) {
  // The sound configuration is a path below this root, so the root has to be in place before
  // Instantiate creates the manager and stay until the live copy has been made. The macro must
  // expand to a string literal, since it is joined to "/assets" by literal concatenation.
  ScopedResourceRoot root(GLIMMER_SOURCE_DIR "/assets");
  auto original = Template::FromJson(nlohmann::json::parse(R"({"root": {"name": "Torch", "components": [
      {"type": "ParticleSystem", "fields": {"duration": 2.5, "loop": true, "startLifetime": 0.5,
                                            "playOnAwake": true, "simulationSpeed": 2}},
      {"type": "Camera", "fields": {"cullingMask": 32, "depth": -1}},
      {"type": "Renderer"},
      {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 2, 2]}},
      {"type": "SphereCollider", "fields": {"radius": 3}},
      {"type": "CapsuleCollider", "fields": {"height": 4, "direction": 2}},
      {"type": "SoundManager", "fields": {"configuration": "Audio/SoundGroups"}}]}})"),
                                     "Torch");
  ASSERT_TRUE(original);
  Node* torch = Instantiate(*original);
  ASSERT_TRUE(torch);
  auto* particles = torch->GetComponent<ParticleSystem>();
  EXPECT_EQ(particles->duration, 2.5f);
  EXPECT_TRUE(particles->loop);
  EXPECT_EQ(particles->simulationSpeed, 2.f);
  EXPECT_TRUE(particles->IsPlaying());
  EXPECT_EQ(torch->GetComponent<Camera>()->cullingMask, 32);
  EXPECT_EQ(torch->GetComponent<BoxCollider>()->size, glm::vec3(2.f));
  EXPECT_EQ(torch->GetComponent<SphereCollider>()->radius, 3.f);
  EXPECT_EQ(torch->GetComponent<CapsuleCollider>()->direction, 2);
  // The manager loads its configuration when it is created.
  EXPECT_EQ(torch->GetComponent<SoundManager>()->GetGroups().size(), 21u);

  // A live copy carries the same values.
  Node* copy = Instantiate(*torch);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<ParticleSystem>()->startLifetime, 0.5f);
  EXPECT_EQ(copy->GetComponent<Camera>()->depth, -1.f);
  // The Renderer record has no fields, so its presence is the thing to check.
  EXPECT_NE(copy->GetComponent<Renderer>(), nullptr);
}

}  // namespace
}  // namespace engine::testing
