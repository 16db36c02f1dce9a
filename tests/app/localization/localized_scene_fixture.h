#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/localization/localization.h"
#include "app/scene_components.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/stand_in_components.h"
#include "engine/temp_folder.h"
#include "engine/templates.h"
#include "engine/time.h"
#include "engine/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/app/localization/text_bytes.h"

namespace app {

// A resource folder, a fresh preference store and text table, the application's scene components, and an
// engine on a stepped clock, for the localised components.
class LocalizedSceneFixture : public ::testing::Test {
 protected:
  // English is the first column, so it is what a missing Russian text falls back to.
  static constexpr std::string_view kTable =
      "KEY,English,Russian\n"
      "HELLO,Hi,Privet\n"
      "SCORE,{p} of {p},{p} iz {p}\n"
      "ONLY_EN,Only English,\n"
      "FLAG,flag_en,flag_ru\n"
      "INTRO,Intro_en.mp4,Intro_ru.mp4\n";

  LocalizedSceneFixture() {
    std::filesystem::create_directories(folder_ / "assets");
    engine::FileSystem::SetPersistentDataPath(folder_ / "data");
    EXPECT_TRUE(Localization::LoadCSV(testing::Bytes(kTable)));
    Localization::language("English");
    RegisterSceneComponents();
    engine::RegisterStandInComponents();
    engine::ComponentRegistry::Register<engine::ui::RectTransform>("RectTransform");
    engine::ComponentRegistry::Register<engine::ui::Text>("Text");
    engine::ComponentRegistry::Register<engine::ui::Image>("Image");
  }

  void Put(const std::filesystem::path& relative, std::string_view content) {
    const auto path = folder_ / "assets" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

  // A copy of a template document (its hooks have run); fails the test when the document is refused.
  engine::Node* Build(const nlohmann::json& root) {
    auto source = engine::Template::FromJson(nlohmann::json{{"root", root}}, "test template");
    EXPECT_NE(source, nullptr);
    return source ? engine::Instantiate(*source) : nullptr;
  }

  // An inactive interface node, so that components added to it wait for SetActive(true) to be created.
  engine::Node& MakeInactiveNode(std::string name = "Label") {
    engine::Node* node = engine::ui::RectTransform::CreateNode(std::move(name), nullptr);
    node->SetActive(false);
    return *node;
  }
  // The same with a text element showing `shown`.
  engine::ui::Text& MakeInactiveText(std::string_view shown = "") {
    auto* text = MakeInactiveNode().AddComponent<engine::ui::Text>();
    text->SetText(std::string(shown));
    return *text;
  }

  void Frame() { engine_.Step(0.1f); }

  engine::TempFolder folder_;
  engine::ScopedResourceRoot resources_{folder_ / "assets"};
  engine::ScopedPreferences preferences_;
  ScopedLocalization localization_;
  engine::Engine engine_{std::make_unique<engine::ManualClock>()};
};

}  // namespace app
