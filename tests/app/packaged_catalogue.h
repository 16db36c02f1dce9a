#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/items/item_db.h"

namespace app::testing {

// The packaged item catalogue, read anew for each call.
inline std::shared_ptr<ItemDB> PackagedCatalogue() {
  auto db = std::make_shared<ItemDB>();
  std::ifstream file(std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets/Definitions/Items.json");
  std::stringstream text;
  text << file.rdbuf();
  db->LoadFromText(text.str());
  return db;
}

}  // namespace app::testing
