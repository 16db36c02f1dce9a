#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/world.h"

namespace app::testing {

// A headless engine on a manual clock (the current one) over a resource root of the test's own.
struct SceneFixture {
  engine::TempFolder folder;
  engine::ScopedResourceRoot resources{folder.Path()};
  engine::Engine engine{std::make_unique<engine::ManualClock>()};
  engine::World& world = engine.GetWorld();

  // Writes a packaged resource file ("Prefabs/Hud.template").
  void Put(const std::string& file, const std::string& content) {
    const auto path = folder.Path() / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // A template whose root node carries the given name.
  void PutTemplate(const std::string& path, const std::string& rootName) {
    Put(path + ".template", R"({"root": {"name": ")" + rootName + R"("}})");
  }
};

}  // namespace app::testing
