/*
 * Shows native alerts through a node that is created on first use, and checks both the calls that
 * reach the plugin and the button events that come back. Answers are queued on the plugin in
 * advance and delivered on a later frame, in the order in which the alerts were shown.
 */
#include "app/startup/android_alert_main.h"

#include "app/startup/startup_fixture.h"
#include "engine/node.h"

namespace app {
namespace {

class AndroidAlertMainTest : public StartupFixture {};

TEST_F(AndroidAlertMainTest, InstanceMakesTheNodeOnceAndFindsItAfterwards) {
  EXPECT_EQ(engine_.GetWorld().FindNode(AndroidAlertMain::NodeName), nullptr);
  AndroidAlertMain& first = AndroidAlertMain::Instance();
  EXPECT_EQ(first.GetNode().GetName(), "AndroidAlert");
  EXPECT_EQ(&AndroidAlertMain::Instance(), &first);
}

TEST_F(AndroidAlertMainTest, CallsThePluginAndRaisesThePressedButtonOnALaterFrame) {
  AndroidAlertMain& alert = AndroidAlertMain::Instance();
  std::vector<std::string> pressed;
  struct Recorder {
    std::vector<std::string>* out;
    void Ok() { out->push_back("ok"); }
    void Cancel() { out->push_back("cancel"); }
    void Neutral() { out->push_back("neutral"); }
  } recorder{&pressed};
  // The delegates point at a local object, which must outlive the frame that raises the events.
  alert.OkButtonPressed += engine::MakeDelegate(&recorder, &Recorder::Ok);
  alert.CancelButtonPressed += engine::MakeDelegate(&recorder, &Recorder::Cancel);
  alert.NeutralButtonPressed += engine::MakeDelegate(&recorder, &Recorder::Neutral);

  auto& plugin = engine::NativeAlerts::Current();
  // Two answers serve three alerts: the first two take Cancel and Neutral, and the third finds the
  // queue empty and gets the default, which comes out as ok.
  plugin.QueueAnswer(engine::AlertButton::Cancel);
  plugin.QueueAnswer(engine::AlertButton::Neutral);
  alert.ShowAlertOkCancel("T", "M", "Yes", "No");
  alert.ShowAlertOkCancelNeutral("T", "M", "Yes", "No", "Later");
  alert.ShowAlertOk("T", "M", "Fine");
  // Still empty, because showing an alert does not answer it within the same call.
  EXPECT_TRUE(pressed.empty());
  Frames(1);
  EXPECT_EQ(pressed, (std::vector<std::string>{"cancel", "neutral", "ok"}));

  using Call = engine::NativeAlerts::Call;
  const std::string cls = AndroidAlertMain::PackageClassName;
  EXPECT_EQ(plugin.Calls(), (std::vector<Call>{
                                {cls, "ShowAlertOkCancel", {"T", "M", "Yes", "No", "activity"}},
                                {cls, "ShowAlertOkCancelNeutral", {"T", "M", "Yes", "No", "Later", "activity"}},
                                {cls, "ShowAlertOk", {"T", "M", "Fine", "activity"}},
                            }));
  // A message name that the node does not handle is reported back as false.
  EXPECT_FALSE(alert.ReceiveMessage("OnSomethingElse"));
}

}  // namespace
}  // namespace app
