// The spell definitions' check at start: the packaged ones pass, and each kind of fault is named.

#include "collecting/magic/magic_data_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/definitions/definition_asset.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace collecting {
namespace {

struct MagicDataCheckTest : ::testing::Test {
  // Must stay above the database member: members are initialised in declaration order, and the
  // load below needs the resource root in place.
  engine::ScopedResourceRoot resources{std::string(GLIMMER_SOURCE_DIR) + "/assets"};
  std::shared_ptr<app::MagicDB> packaged = app::DefinitionAsset::Load<app::MagicDB>("Definitions/MagicDB");
};

TEST_F(MagicDataCheckTest, ThePackagedSpellsPassWithinTheTimerLimit) {
  ASSERT_NE(packaged, nullptr);
  // Starts after the load, so the error count covers the check alone.
  engine::LogCapture log;
  EXPECT_EQ(MagicDataCheck::Spells(*packaged), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // The panel's timer shows minutes and seconds only.
  for (const app::MagicDef& def : packaged->MagicDefs) EXPECT_LE(def.TimeRechage, 3600) << def.SpellMovie;
}

TEST_F(MagicDataCheckTest, EachFaultIsAnErrorNamingTheSpell) {
  ASSERT_NE(packaged, nullptr);
  struct Case {
    const char* expected;
    std::function<void(app::MagicDB&)> spoil;
  };
  // The faults address spells by position, so the packaged list must keep its order: NatureChange,
  // FamiliarShow, TimeChange, Teleport. Each case spoils a single thing, which is why one fault is
  // expected in return.
  const Case cases[] = {
      {"[MagicMediator] The spell FamiliarShow has no definition",
       [](app::MagicDB& db) { db.MagicDefs.erase(db.MagicDefs.begin() + 1); }},
      {"[MagicMediator] The spell NatureChange has a negative active or cooldown time",
       [](app::MagicDB& db) { db.MagicDefs[0].TimeRechage = -1; }},
      {"[MagicMediator] The spell TimeChange names an unknown speaker 99",
       [](app::MagicDB& db) { db.MagicDefs[2].NativePlayer = static_cast<world::InteractiveObjectID>(99); }},
      {"[MagicMediator] The spell Teleport plays a video the videos list does not hold: spell_missing.mp4",
       [](app::MagicDB& db) { db.MagicDefs[3].SpellMovie = "spell_missing.mp4"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A fresh copy per case keeps the faults apart. Spoiling the packaged database itself would
    // let them pile up, and the second case would count two.
    app::MagicDB db = *packaged;
    c.spoil(db);
    engine::LogCapture log;
    EXPECT_EQ(MagicDataCheck::Spells(db), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expected));
  }
}

}  // namespace
}  // namespace collecting
