/*
 * Runs the permission scene with scripted answers and checks that it hands over to the version
 * check. A dialog explains the request before the system asks; a first refusal brings a second
 * explanation and request, and a final message follows when access stays refused. A refusal for
 * good is stored in the preferences, and later runs then skip both dialogs and requests. The alert
 * plugin, permissions and preferences are reached as shared current objects, so queued answers
 * must be in place before the frames that use them.
 */
#include "app/startup/ask_for_permissions.h"

#include <string>
#include <vector>

#include "app/localization/device_locale.h"
#include "app/startup/android_alert_main.h"
#include "app/startup/startup_fixture.h"

namespace app {
namespace {

using engine::RuntimePermissions;
using Answer = RuntimePermissions::Answer;

class AskForPermissionsTest : public StartupFixture {
 protected:
  AskForPermissionsTest() {
    Put("Scenes/_Permissions.scene", R"({"roots": [{"name": "Permissions", "components": [
        {"type": "AskForPermissions"}]}]})");
    // The destination needs a file of its own, or the hand-over could not load it.
    PutEmptyScene("_CheckVersion");
  }

  void Run() {
    UseBuildList(R"(["Scenes/_Permissions", "Scenes/_CheckVersion"])");
    ASSERT_TRUE(engine_.GetSceneLoader().LoadScene("_Permissions"));
    // Each dialog and each system request answers on the next frame.
    Frames(12);
  }

  // The message texts of the dialogs shown, in order.
  std::vector<std::string> Dialogs() const {
    std::vector<std::string> texts;
    for (const auto& call : engine::NativeAlerts::Current().Calls()) {
      // These are EXPECT checks because GoogleTest's ASSERT macros return without a value and
      // cannot be used in a function that returns one.
      EXPECT_EQ(call.className, AndroidAlertMain::PackageClassName);
      EXPECT_EQ(call.method, "ShowAlertOk");
      EXPECT_EQ(call.arguments.size(), 4u);
      // A failed EXPECT does not stop the function, so the size is tested again before indexing.
      if (call.arguments.size() == 4u) {
        EXPECT_EQ(call.arguments[0], AskForPermissions::MessageTitle());
        EXPECT_EQ(call.arguments[2], "Ok");
        EXPECT_EQ(call.arguments[3], engine::NativeAlerts::kActivity);
        texts.push_back(call.arguments[1]);
      }
    }
    return texts;
  }
};

TEST_F(AskForPermissionsTest, EveryPathEndsInTheVersionCheck) {
  const std::string t1(AskForPermissions::MessageText1());
  const std::string t2(AskForPermissions::MessageText2());
  const std::string t3(AskForPermissions::MessageText3());
  struct Case {
    const char* what;
    bool granted;
    int neverAskStored;
    // Each answer is a pair: whether access was granted, and whether the refusal is for good.
    std::vector<Answer> answers;
    std::vector<std::string> dialogs;
    int requests;
    int neverAskAfter;
  };
  // In the last case the single answer {false, true} ends the asking: text 1, one request, then
  // text 3 at once, with the preference set to 1. With {false, false} twice, text 2 and a second
  // request come in between, and the preference stays 0.
  const std::vector<Case> cases = {
      {"already granted", true, 0, {}, {}, 0, 0},
      {"refused for good before", false, 1, {}, {}, 0, 1},
      {"granted at the first request", false, 0, {{true, false}}, {t1}, 1, 0},
      {"granted at the second request", false, 0, {{false, false}, {true, false}}, {t1, t2}, 2, 0},
      {"refused twice", false, 0, {{false, false}, {false, false}}, {t1, t2, t3}, 2, 0},
      {"refused, then for good", false, 0, {{false, false}, {false, true}}, {t1, t2, t3}, 2, 1},
      {"refused for good at once", false, 0, {{false, true}}, {t1, t3}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the recorded calls, answers and request count must be reset
    // or they would add up from case to case.
    engine::NativeAlerts::Current().Reset();
    RuntimePermissions& permissions = RuntimePermissions::Current();
    permissions.Reset();
    permissions.SetGranted(engine::Permission::ExternalStorageWrite, c.granted);
    for (const Answer& answer : c.answers) permissions.QueueAnswer(answer);
    // Written for every case, zeros included, because an earlier case may have left a 1 behind.
    engine::Preferences::Current().SetInt(AskForPermissions::NeverAskPreference, c.neverAskStored);
    Run();
    EXPECT_EQ(ActiveScene(), "_CheckVersion");
    EXPECT_EQ(Dialogs(), c.dialogs);
    EXPECT_EQ(permissions.RequestCount(), c.requests);
    EXPECT_EQ(engine::Preferences::Current().GetInt(AskForPermissions::NeverAskPreference), c.neverAskAfter);
  }
}

TEST_F(AskForPermissionsTest, AFinalRefusalIsSavedToDisk) {
  RuntimePermissions::Current().SetGranted(engine::Permission::ExternalStorageWrite, false);
  RuntimePermissions::Current().QueueAnswer({false, true});
  Run();
  // A second object reads the file again, so the value must have reached the disk and not just the
  // memory of the current preferences.
  engine::Preferences reopened(preferences_.Folder() / engine::Preferences::kFileName);
  EXPECT_EQ(reopened.GetInt(AskForPermissions::NeverAskPreference), 1);
}

TEST_F(AskForPermissionsTest, TheSceneWaitsForTheDialog) {
  RuntimePermissions::Current().SetGranted(engine::Permission::ExternalStorageWrite, false);
  // Without a default answer the dialog stays open, so the frames in Run pass without a system
  // request.
  engine::NativeAlerts::Current().SetDefaultAnswer(std::nullopt);
  Run();
  EXPECT_EQ(ActiveScene(), "_Permissions");
  EXPECT_EQ(RuntimePermissions::Current().RequestCount(), 0);
  RuntimePermissions::Current().QueueAnswer({true, false});
  // Presses the button by calling the handler directly, in place of an answer from the plugin. The
  // permission answer is queued first because the request that follows consumes it.
  AndroidAlertMain::Instance().OnOkButtonPressed();
  Frames(2);
  EXPECT_EQ(RuntimePermissions::Current().RequestCount(), 1);
  EXPECT_EQ(ActiveScene(), "_CheckVersion");
}

TEST(AskForPermissionsTextTest, TextsFollowTheSystemLanguage) {
  {
    // The inner block ends this locale before the German one is set up, so the two overrides do
    // not overlap.
    ScopedDeviceLocale russian(SystemLanguage::Russian, "RU", "ru");
    EXPECT_TRUE(AskForPermissions::IsRussian());
    EXPECT_EQ(AskForPermissions::MessageTitle(), "Внимание!");
    EXPECT_EQ(AskForPermissions::MessageText2(),
              "Если вы не разрешите доступ к внешней памяти, на некоторых устройствах игра не сможет запуститься");
  }
  ScopedDeviceLocale german(SystemLanguage::German, "DE", "de");
  // German has no texts of its own here and gets the English ones.
  EXPECT_FALSE(AskForPermissions::IsRussian());
  EXPECT_EQ(AskForPermissions::MessageTitle(), "Permission request");
  EXPECT_EQ(AskForPermissions::MessageText3(),
            "The game cannot operate fully without access permission. You can allow access to the device storage "
            "in the application settings");
  EXPECT_EQ(AskForPermissions::Ok(), "Ok");
}

}  // namespace
}  // namespace app
