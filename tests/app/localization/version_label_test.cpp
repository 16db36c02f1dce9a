/*
 * Checks that a label shows the packaged version number inside a localised string. The fixture
 * sets up a temporary resource folder and a one-line language table, and each test decides whether
 * Version.txt exists before it creates the label. The label fills its text while it is being added
 * to the node, so the file must be written first.
 */
#include "app/localization/version_label.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "app/localization/localization.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/app/localization/text_bytes.h"

namespace app {
namespace {

using testing::Bytes;

class VersionLabelTest : public ::testing::Test {
 protected:
  VersionLabelTest() {
    std::filesystem::create_directories(folder_ / "assets");
    engine::FileSystem::SetPersistentDataPath(folder_ / "data");
    EXPECT_TRUE(Localization::LoadCSV(Bytes("KEY,English\nSETTINGS_VERSION,Version {0}\n")));
  }

  // A label node with a text element, created after the resource folder is set up.
  engine::ui::Text& MakeLabel() {
    engine::Node* node = engine::ui::RectTransform::CreateNode("Label", nullptr);
    auto* text = node->AddComponent<engine::ui::Text>();
    // Added after the text element, because the label looks for it at once; the tests read the
    // text without running a frame.
    node->AddComponent<VersionLabel>();
    return *text;
  }

  // Declared first because resources_ is built from its path. Members are destroyed in reverse
  // order, so the folder also outlives the engine and the resource root.
  engine::TempFolder folder_;
  engine::ScopedResourceRoot resources_{folder_ / "assets"};
  engine::ScopedPreferences preferences_;
  ScopedLocalization localization_;
  engine::Engine engine_{std::make_unique<engine::ManualClock>()};
};

TEST_F(VersionLabelTest, ShowsThePackagedVersionInTheLocalisedText) {
  // The trailing line break in the file must not reach the label.
  ASSERT_TRUE(engine::FileSystem::WriteAtomic(folder_ / "assets" / "Version.txt", "1.4.2\n"));
  EXPECT_EQ(MakeLabel().GetText(), "Version 1.4.2");
}

TEST_F(VersionLabelTest, MissingVersionFileWarnsAndShowsZero) {
  engine::LogCapture log;
  EXPECT_EQ(MakeLabel().GetText(), "Version 0");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[ZervBuildUtils: VersionLabel] Can't find version file"));
}

}  // namespace
}  // namespace app
