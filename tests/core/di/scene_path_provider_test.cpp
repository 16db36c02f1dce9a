/*
 * Checks how scene objects registered by node path are resolved from a container: by type alone,
 * by type and name, or through an interface. The fixture's constructor makes the registrations
 * before a test adds its nodes; the test then builds a scene, whole or node by node, and resolves
 * against it. The cases follow a lookup through success, loss of a cached object, the unload of a
 * scene, and a missing node or component. CameraUser covers the other route, where a service
 * receives its scene objects as weak handles while it is being built.
 */
#include "core/di/scene_path_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/di/scene_object.h"
#include "core/di/scene_object_builder.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/type_name.h"
#include "container_error.h"
#include "scene_fixture.h"

namespace core::di {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::ContainerErrorOf;

struct PathCamera : engine::Component {};
struct Server : engine::Component {};
struct Stats : engine::Component {};

struct ITaskManager {
  virtual ~ITaskManager() = default;
};
// A scene component behind an interface; counts its own build-ups.
struct TaskManager : SceneObject, ITaskManager, IDependent {
  int injected = 0;
  void OnInjected() override { ++injected; }
};

// A service holding scene objects through weak handles.
struct CameraUser : Injectable {
  engine::Ref<PathCamera> MainCamera;
  engine::Ref<PathCamera> UiCamera;
  engine::Ref<ITaskManager> Tasks;

 protected:
  void DeclareDependencies(DependencySink& d) override {
    d("MainCamera", MainCamera);
    // The third argument selects the registration named "UICamera"; the other two slots take the
    // unnamed registration of their type. The first argument is the slot name that the build-up's
    // error messages print after the type.
    d("UiCamera", UiCamera, "UICamera");
    d("Tasks", Tasks);
    Injectable::DeclareDependencies(d);
  }
};

struct ScenePathProviderTest : testing::SceneFixture, ::testing::Test {
  // Two registrations share the type PathCamera, so the second carries a name to stay distinct
  // from the first. No node has to exist at this point, because the paths are looked up when
  // something is resolved.
  ScenePathProviderTest() {
    container.RegisterSceneObject<PathCamera>("Main Camera")
        .RegisterSceneObject<PathCamera>("UI Root/Camera", "UICamera")
        .RegisterSceneObject<ITaskManager>("TaskManager")
        .RegisterSingleton<CameraUser>();
  }

  // The scene every registration above finds; a second call builds the same paths again (the next scene).
  void BuildScene() {
    mainCamera = Node("Main Camera")->AddComponent<PathCamera>();
    uiCamera = Node("Camera", Node("UI Root"))->AddComponent<PathCamera>();
    tasks = Node("TaskManager")->AddComponent<TaskManager>();
  }

  SceneObjectBuilder container;
  // Each BuildScene call overwrites these pointers, so after a second call they refer to the new
  // scene's components.
  PathCamera* mainCamera = nullptr;
  PathCamera* uiCamera = nullptr;
  TaskManager* tasks = nullptr;
};

TEST_F(ScenePathProviderTest, GivesTheNodeItsTransformOrItsFirstComponentOfTheType) {
  engine::Node* server = Node("Server", Node("Singletones"));
  // The first of two components of the same type is kept for the comparison, so a lookup that
  // returned the later one would fail.
  Server* first = server->AddComponent<Server>();
  server->AddComponent<Server>();
  Stats* stats = server->AddComponent<Stats>();
  // All four registrations share one path and differ by type alone, which decides whether the
  // node, its transform or a component is given.
  container.RegisterSceneObject<engine::Node>("Singletones/Server")
      .RegisterSceneObject<engine::Transform>("Singletones/Server")
      .RegisterSceneObject<Server>("Singletones/Server")
      .RegisterSceneObject<Stats>("Singletones/Server");

  EXPECT_EQ(container.Resolve<engine::Node>().get(), server);
  EXPECT_EQ(container.Resolve<engine::Transform>().get(), &server->GetTransform());
  EXPECT_EQ(container.Resolve<Server>().get(), first);
  EXPECT_EQ(container.Resolve<Stats>().get(), stats);
}

TEST_F(ScenePathProviderTest, NamedAndInterfaceRegistrationsGiveTheirComponentsUnchanged) {
  BuildScene();
  ASSERT_EQ(tasks->injected, 1) << "built up by its own creation hook";
  EXPECT_EQ(container.Resolve<PathCamera>().get(), mainCamera);
  EXPECT_EQ(container.Resolve<PathCamera>("UICamera").get(), uiCamera);
  EXPECT_EQ(container.Resolve<ITaskManager>().get(), static_cast<ITaskManager*>(tasks));
  // Resolved a second time so that a repeated answer is compared too. A build-up by the container
  // in either call would raise the count below from 1 to 2.
  EXPECT_EQ(container.Resolve<ITaskManager>().get(), static_cast<ITaskManager*>(tasks));
  EXPECT_EQ(tasks->injected, 1) << "the container does not build a scene object up again";
}

TEST_F(ScenePathProviderTest, ADestroyedCachedObjectIsFoundAgainAlsoBehindAnInterface) {
  BuildScene();
  // Both objects are resolved before they are destroyed, so that the container has already handed
  // them out once when it must look again.
  ASSERT_EQ(container.Resolve<ITaskManager>().get(), static_cast<ITaskManager*>(tasks));
  ASSERT_EQ(container.Resolve<PathCamera>().get(), mainCamera);
  // Taken while the camera is still alive. Only the component is destroyed, so its node stays at
  // the registered path and receives the replacement.
  engine::Node& cameraNode = mainCamera->GetNode();
  // Deferred: pending destruction already counts as destroyed, for a node and for a lone component.
  world.Destroy(tasks->GetNode());
  world.Destroy(*mainCamera);
  // This adds a second node of the same name while the old one is still pending, so the lookup has
  // to pass over the old one.
  TaskManager* nextTasks = Node("TaskManager")->AddComponent<TaskManager>();
  PathCamera* nextCamera = cameraNode.AddComponent<PathCamera>();
  EXPECT_EQ(container.Resolve<ITaskManager>().get(), static_cast<ITaskManager*>(nextTasks));
  EXPECT_EQ(container.Resolve<PathCamera>().get(), nextCamera);
}

TEST_F(ScenePathProviderTest, AfterASceneUnloadTheNextScenesObjectsAreFound) {
  // The scene is created before BuildScene so that the nodes belong to it and go away when it is
  // unloaded.
  engine::Scene* first = world.CreateScene("First");
  BuildScene();
  // The service is held across the unload, which lets its handles be examined after their objects
  // are gone.
  auto user = container.Resolve<CameraUser>();
  ASSERT_EQ(user->UiCamera.Get(), uiCamera);
  ASSERT_EQ(user->Tasks.Get(), static_cast<ITaskManager*>(tasks));

  world.UnloadScene(first);
  EXPECT_FALSE(user->MainCamera) << "weak handles read absent once the scene is gone";
  EXPECT_FALSE(user->UiCamera);
  EXPECT_FALSE(user->Tasks);
  // WasAssigned tells a handle whose object has gone from one that was never filled: it stays true
  // here, but is false for the unfilled slot in the build-up test below.
  EXPECT_TRUE(user->UiCamera.WasAssigned());
  EXPECT_THROW(user->UiCamera->GetName(), engine::MissingObjectError);

  world.CreateScene("Second");
  BuildScene();
  EXPECT_EQ(container.Resolve<PathCamera>().get(), mainCamera);
  EXPECT_EQ(container.Resolve<PathCamera>("UICamera").get(), uiCamera);
  EXPECT_EQ(container.Resolve<ITaskManager>().get(), static_cast<ITaskManager*>(tasks));
}

TEST_F(ScenePathProviderTest, MissingNodesAndComponentsThrowAndAreLookedForAgain) {
  // Sets up two different failures: "UI Root" exists without its "Camera" child, and "Main Camera"
  // exists without a PathCamera component.
  Node("UI Root");
  Node("Main Camera");
  container.RegisterSceneObject<PathCamera>("Main Camera", "bare");
  EXPECT_EQ(ContainerErrorOf([&] { container.Resolve<PathCamera>("UICamera"); }),
            "Can't find game object \"/UI Root/Camera\"");
  {
    // Asked every frame by callers that wait for a scene to load: none, with nothing thrown or logged.
    LogCapture log;
    EXPECT_EQ(container.TryResolve<ITaskManager>(), nullptr);
    EXPECT_EQ(container.TryResolve<PathCamera>("bare"), nullptr) << "a node without the component";
    EXPECT_TRUE(log.Lines().empty());
  }
  EXPECT_EQ(ContainerErrorOf([&] { container.Resolve<PathCamera>("bare"); }),
            "Can't find component \"" + engine::TypeName<PathCamera>() + "\" of game object \"Main Camera\"");

  // The same registration threw above, so finding the late camera shows that a failed lookup is
  // not remembered.
  PathCamera* late = Node("Camera", world.FindNode("UI Root"))->AddComponent<PathCamera>();
  EXPECT_EQ(container.Resolve<PathCamera>("UICamera").get(), late);
}

TEST_F(ScenePathProviderTest, ABuildUpLogsAMissingSceneObjectAndLeavesItsSlotAbsent) {
  mainCamera = Node("Main Camera")->AddComponent<PathCamera>();
  LogCapture log;
  // Resolving the service succeeds although two of its three slots cannot be filled; a direct
  // Resolve of a missing object throws instead.
  auto user = container.Resolve<CameraUser>();
  EXPECT_EQ(user->MainCamera.Get(), mainCamera);
  EXPECT_FALSE(user->UiCamera.WasAssigned());
  // One error per unfilled slot, in the order the slots are declared. "UI Root" is itself missing
  // here, and the message names that node rather than the whole path "UI Root/Camera".
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{
                "Can't find game object \"UI Root\" for " + engine::TypeName<CameraUser>() + ".UiCamera",
                "Can't find game object \"TaskManager\" for " + engine::TypeName<CameraUser>() + ".Tasks"}));
}

}  // namespace
}  // namespace core::di
