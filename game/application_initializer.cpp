/*
 * Each start stage arms the trigger of the next: OnInjected subscribes InitApp to the end of the
 * video, and InitApp asks the runtime timer for InitStageTwo. The injected members must therefore
 * be filled before OnInjected runs. InitAppHandler builds the same delegate for the subscription
 * and for both places that remove it.
 */
#include "game/application_initializer.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"
#include "game/app_listener.h"
#include "scenarios/quest_scenario_manager.h"
#include "scenarios/quest_scenario_runner.h"
#include "scenarios/season_quests_manager.h"
#include "toolkit/debug/debug_draw.h"

namespace app {

ApplicationInitializer::~ApplicationInitializer() {
  // VideoCamera is still empty if the object dies before injection; otherwise this keeps a video
  // that ends later from calling a destroyed object.
  if (VideoCamera) VideoCamera->VideoFinished.Unsubscribe(InitAppHandler());
}

void ApplicationInitializer::OnInjected() {
  // Subscribed before playback is requested, so that a finish or failure raised inside
  // PlayVideoByName still reaches InitApp.
  VideoCamera->VideoFinished.Subscribe(InitAppHandler());
  IGuiRoot->IsInputEnabled(false);
  engine::Log::Info("[ApplicationInitializer] Input off, playing the logo");
  VideoCamera->PlayVideoByName(kLogoVideo, true);
}

void ApplicationInitializer::InitApp() {
  IGuiRoot->ShowAfterVideoFinished();
  Container->Resolve<scenarios::SeasonQuestsManager>();
  Container->Resolve<scenarios::QuestScenarioManager>();
  // InitApp must run once: another video finishing on this camera would otherwise create a second
  // listener node and start stage two again.
  VideoCamera->VideoFinished.Unsubscribe(InitAppHandler());
  IGuiRoot->IsInputEnabled(true);
  engine::Log::Info("[ApplicationInitializer] Interface built, input on");
  engine::World& world = engine::World::Current();
  engine::Node* node = world.CreateNode(kAppListenerNode);
  world.KeepAcrossSceneLoads(*node);
  _appListener = engine::Ref<engine::Node>::FromThis(node);
  node->AddComponent<AppListener>();
  RuntimeTimer->Invoke(engine::MakeDelegate(this, &ApplicationInitializer::InitStageTwo), kStageTwoDelay);
}

void ApplicationInitializer::InitStageTwo() {
  toolkit::DebugDraw& debugDraw = toolkit::DebugDraw::Instance();
  debugDraw.SetRendererType(toolkit::RendererType::DEBUG);
  debugDraw.SetDepthTest(true);
  debugDraw.SetDuration(kDebugDrawDuration);
  engine::Engine::Current().GetApplication().SetTargetFrameRate(kTargetFrameRate);
  engine::Log::Info("[ApplicationInitializer] Starting the scenarios and the last visited location");
  QuestScenarioRunner->Initialize();
  ISceneManager->LoadLastPlayerScene();
}

void ApplicationInitializer::DeclareDependencies(core::di::DependencySink& d) {
  d("IGuiRoot", IGuiRoot);
  d("QuestScenarioRunner", QuestScenarioRunner);
  d("ISceneManager", ISceneManager);
  d("VideoCamera", VideoCamera);
  d("RuntimeTimer", RuntimeTimer);
  d("Container", Container);
  core::di::Injectable::DeclareDependencies(d);
}

}  // namespace app
