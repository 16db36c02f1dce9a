// The packaged interface templates read without a warning, and the views find every part they name.

#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "app/scene_components.h"
#include "core/di/scene_object_builder.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/world.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "toolkit/ui/button_listener.h"
#include "ui/alerts/warning_base_view.h"
#include "ui/back_key/exit_button.h"
#include "ui/dialogues/dialogue_views.h"
#include "ui/mentor/mentor_view_new.h"
#include "ui/scene_components.h"

namespace ui {
namespace {

// Loads the templates by name, then instantiates the two whose views have many named parts and
// checks each reference. ASSERT guards the pointers that are dereferenced next, while EXPECT lets
// the remaining parts be reported in the same run.
TEST(WindowTemplatesTest, EveryWindowTemplateLoadsCleanlyWithAllItsParts) {
  engine::ScopedResourceRoot resources{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  engine::Engine engine;
  // Both registrations come before the first template is read, since a component named in a
  // template is looked up in the registry by that name.
  RegisterSceneComponents();
  app::RegisterSceneComponents();
  // The back buttons inside the windows are built up against the back key's object.
  core::di::SceneObjectBuilder builder;
  engine::Node* singletons = engine.GetWorld().CreateNode("Singletones");
  engine.GetWorld().CreateNode("ExitButton", singletons)->AddComponent<ExitButton>();
  // The path must match the two node names created just above, because the object is looked up
  // through the scene.
  builder.RegisterSceneObject<ExitButton>("Singletones/ExitButton");
  // Capture begins after the setup, so the counts at the end cover loading, instantiating and the
  // lookups, but no message from registration.
  engine::LogCapture log;
  for (const char* name : {"NewGuiRoot", "FaderRoot", "Fader", "Loader", "Alert", "Dialogue", "ToolTip",
                           "MentorUiWindow"})
    EXPECT_NE(engine::Template::Load(std::string("Prefabs/UI/") + name), nullptr) << name;

  auto alert = engine::Template::Load("Prefabs/UI/Alert");
  ASSERT_NE(alert, nullptr);
  // The view is expected on the root of the instance; one placed on a child would give null here
  // and end the test.
  auto* view = engine::Instantiate(*alert)->GetComponent<WarningBaseView>();
  ASSERT_NE(view, nullptr);
  for (const auto* part : {&view->_redView, &view->_redHero, &view->_crystal}) EXPECT_TRUE(part->Get());
  for (const auto* button : {&view->_oneButton, &view->_confirmButton, &view->_closeButton, &view->_faderButton})
    EXPECT_TRUE(button->Get());
  for (const auto* label : {&view->_oneButtonLabel, &view->_warningLabel, &view->_confirmButtonLabel,
                            &view->_closeButtonLabel})
    EXPECT_TRUE(label->Get());

  auto dialogue = engine::Template::Load("Prefabs/UI/Dialogue");
  ASSERT_NE(dialogue, nullptr);
  auto* main = engine::Instantiate(*dialogue)->GetComponent<DialogueMainViewNew>();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->_blockingPanel.Get());
  // The player's and the other speaker's boxes are separate objects of one type, so both are
  // walked: a part missing from one would not show in the other.
  for (const auto* box : {&main->PcMessageView, &main->NpcMessageView}) {
    ASSERT_TRUE(box->Get());
    DialogueMessageViewNew& b = *box->Get();
    EXPECT_TRUE(b.Name.Get() && b.Portrait.Get() && b.MessageText.Get() && b.Typewriter.Get() && b.ContinueButton.Get());
  }
  // The press-and-hold button of the toolkit, by the plain name the interface templates use.
  const auto* listener = engine::ComponentRegistry::Find("ButtonListener");
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->type, std::type_index(typeid(toolkit::ButtonListener)));

  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // Repeats the check line by line so that a failure prints the message itself, where the counts
  // above give just a number. It also catches a level other than Info that the two counts do not
  // cover.
  for (const auto& line : log.Lines())
    if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.message;
}

}  // namespace
}  // namespace ui
