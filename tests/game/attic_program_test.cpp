// The attic through the real program: on a save prepared by tools/make-attic-save (the bus stop, the attic's
// exit switch on, a delivered frame and vase, the frame in its slot, Ebrith in her bought summer costume) the
// input script walks through the attic door into the attic and out to the city. The walk logs no error, and
// the stored attic and wardrobe are as they were, with what the start adds to them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/temp_folder.h"
#include "game/program_process.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using AtticStoredJson = nlohmann::ordered_json;

TEST(AtticProgramTest, TheHeroineWalksIntoTheAtticAndBackToTheCityAndTheAtticIsKept) {
  engine::TempFolder folder;
  const fs::path data = folder.Path() / "device";
  const auto prepared = testing_support::RunTool("make-attic-save", {GLIMMER_PROGRAM, data.string()},
                                                 folder.Path() / "prepared.json");
  ASSERT_EQ(prepared.exitCode, 0) << prepared.log;
  const AtticStoredJson before = testing_support::StoredGameState(data);
  ASSERT_EQ(before["StorageItems"].size(), 2u);

  const std::string script = std::string(GLIMMER_SOURCE_DIR) + "/tests/attic/attic_enter_exit.script";
  const auto walk =
      testing_support::RunProgram(data, {"--seed", "1", "--fixed-dt", "0.0333", "--input-script", script});
  ASSERT_EQ(walk.exitCode, 0) << walk.log;
  // The start still logs the errors of subsystems not built yet; from the bus stop on, nothing is an error.
  const auto busStop = walk.log.find("Loaded scene 'LOC_BusStop'");
  ASSERT_NE(busStop, std::string::npos) << walk.log;
  EXPECT_EQ(testing_support::Lines(walk.log.substr(busStop), "[E] "), std::vector<std::string>{});

  const AtticStoredJson after = testing_support::StoredGameState(data);
  // The same records, ids, dates and order.
  EXPECT_EQ(after["StorageItems"].dump(), before["StorageItems"].dump());
  const std::string frame = before["SlotItems"]["Frame"]["0"];
  EXPECT_EQ(after["SlotItems"]["Frame"], AtticStoredJson({{"0", frame}}));
  for (const auto& [type, slots] : after["SlotItems"].items())
    if (type != "Frame") EXPECT_EQ(slots, AtticStoredJson::object()) << type << " was only read";
  for (const auto& [type, cards] : after["SlotCollectiblesSet"].items())
    EXPECT_EQ(cards, AtticStoredJson::object()) << type << " holds no card";
  for (const char* heroine : {"Tirelle", "Ebrith", "Olvane", "Idrel"}) {
    SCOPED_TRACE(heroine);
    for (const char* part : {"_Costume_Default", "_Hat_Default"})
      EXPECT_EQ(after["ClothesState"][std::string(heroine) + part], 1) << "a default is owned";
    for (const char* part : {"_Costume_Gold", "_Hat_Gold"})
      EXPECT_EQ(after["ClothesState"][std::string(heroine) + part], 2) << "a league item is locked";
  }
  EXPECT_EQ(after["ClothesState"]["Ebrith_Costume_Summer"], 1);
  EXPECT_EQ(after["CurrentClothesData"]["Ebrith"], "Ebrith_Costume_Summer");
}

}  // namespace
}  // namespace app
