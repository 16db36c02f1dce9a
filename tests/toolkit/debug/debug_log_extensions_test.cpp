/*
 * Checks the text that DebugLogExtensions puts in front of a message: five asterisks, the simple
 * class name in brackets and a colon. Two small database classes, one derived from the other, do
 * the logging, so that the run-time class of an object can be told from its static one. LogCapture
 * collects the lines for comparison.
 */
#include "toolkit/debug/debug_log_extensions.h"

#include <gtest/gtest.h>

namespace game {

class ChargeToolsDb {
 public:
  virtual ~ChargeToolsDb() = default;
  // Logs from the base class's own code.
  void Report(int id) const { toolkit::DebugLogExtensions::LogError(*this, "Can't find item with id " + std::to_string(id)); }
};

class SeasonConsumablesDb : public ChargeToolsDb {};

template <class T>
class Holder {};

}  // namespace game

namespace toolkit {
namespace {

using engine::LogCapture;
using engine::LogLevel;

TEST(DebugLogExtensionsTest, WritesTheRunTimeSimpleClassNameAtEachLevel) {
  LogCapture log;
  game::ChargeToolsDb db;
  db.Report(7);
  game::SeasonConsumablesDb sub;
  sub.Report(8);
  // The static type is the base here, yet the line must name SeasonConsumablesDb, the class of the
  // object referred to.
  const game::ChargeToolsDb& asBase = sub;
  DebugLogExtensions::Log(asBase, "info");
  DebugLogExtensions::LogWarning(&sub, std::string("warning"));

  EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{
                             {LogLevel::Error, "***** [ChargeToolsDb] : Can't find item with id 7"},
                             {LogLevel::Error, "***** [SeasonConsumablesDb] : Can't find item with id 8"},
                             {LogLevel::Info, "***** [SeasonConsumablesDb] : info"},
                             {LogLevel::Warning, "***** [SeasonConsumablesDb] : warning"},
                         }));
}

TEST(DebugLogExtensionsTest, ANullMessageWritesNothingAfterTheColon) {
  LogCapture log;
  const char* none = nullptr;
  game::ChargeToolsDb db;
  DebugLogExtensions::Log(db, none);
  // With a null pointer there is no object whose class could be asked, so the name comes from the
  // pointer's declared type.
  const game::ChargeToolsDb* nobody = nullptr;
  DebugLogExtensions::Log(nobody, "pointer");
  EXPECT_EQ(log.Messages(LogLevel::Info),
            (std::vector<std::string>{"***** [ChargeToolsDb] : ", "***** [ChargeToolsDb] : pointer"}));
}

TEST(DebugLogExtensionsTest, TheSimpleNameDropsNamespacesAndTemplateArguments) {
  EXPECT_EQ(DebugLogExtensions::SimpleClassName(typeid(game::Holder<game::ChargeToolsDb>)), "Holder");
  EXPECT_EQ(DebugLogExtensions::SimpleClassName(typeid(int)), "int");
  EXPECT_EQ(DebugLogExtensions::SimpleClassName("(anonymous namespace)::Local"), "Local");
}

}  // namespace
}  // namespace toolkit
