/*
 * Checks how command line arguments become either a MainOptions or an error text. Parse hands a
 * list of arguments to ParseMainOptions, and the tests look at which side of the variant comes
 * back. The first test takes accepted input through std::get, which throws if an error came back
 * instead, and so fails the test. The second walks a table of refused arguments and compares the
 * whole message, so a change of wording in the parser has to be made here too.
 */
#include "game/main_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

std::variant<MainOptions, std::string> Parse(std::vector<const char*> args) { return ParseMainOptions(args); }

TEST(MainOptionsTest, DefaultsAndEveryOptionInBothForms) {
  const auto defaults = std::get<MainOptions>(Parse({}));
  EXPECT_EQ(defaults.assets, "assets");
  EXPECT_FALSE(defaults.dataDir);
  // -1 stands for a limit that was not given; it can't be typed, since --frames refuses "-1" in
  // the table below.
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_FALSE(defaults.fixedDt);
  EXPECT_TRUE(defaults.scene.empty());
  EXPECT_FALSE(defaults.seed);
  EXPECT_FALSE(defaults.inputScript);
  EXPECT_FALSE(defaults.help);
  EXPECT_FALSE(defaults.gameServer) << "offline unless asked";

  // Both spellings, the value as the next argument and the value after an equals sign, have to
  // give the same options.
  for (const auto& args : {std::vector<const char*>{"--assets", "a/b", "--data-dir", "/tmp/d", "--frames", "60",
                                                    "--fixed-dt", "0.0333", "--scene", "LOC_Park", "--seed", "7",
                                                    "--input-script", "tests/walk.script"},
                           std::vector<const char*>{"--assets=a/b", "--data-dir=/tmp/d", "--frames=60",
                                                    "--fixed-dt=0.0333", "--scene=LOC_Park", "--seed=7",
                                                    "--input-script=tests/walk.script"}}) {
    const auto options = std::get<MainOptions>(Parse(args));
    EXPECT_EQ(options.assets, "a/b");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.frames, 60);
    // An exact comparison holds because the text 0.0333 has to parse to the same float as the
    // literal.
    EXPECT_EQ(options.fixedDt, 0.0333f);
    EXPECT_EQ(options.scene, "LOC_Park");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.inputScript, "tests/walk.script");
  }
  EXPECT_EQ(std::get<MainOptions>(Parse({"--fixed-dt", "3600"})).fixedDt, 3600.f) << "an hour is the longest step";
  EXPECT_EQ(std::get<MainOptions>(Parse({"--seed", "4294967295"})).seed, 4294967295u);
  // Ports 1 and 65535 are the two ends of the range; 0 and 65536 are refused in the next test. The
  // address is kept as typed, capitals included.
  for (const char* address : {"127.0.0.1:1", "game-1.example.org:65535", "LOCALHOST:9000"})
    EXPECT_EQ(std::get<MainOptions>(Parse({"--game-server", address})).gameServer, address);
  EXPECT_TRUE(std::get<MainOptions>(Parse({"--help"})).help);
  EXPECT_TRUE(std::get<MainOptions>(Parse({"--frames", "0", "-h"})).help);
}

TEST(MainOptionsTest, WrongArgumentsAreRefusedWithAReason) {
  // The number cases sit at the edges: 3600.5 is just past the longest step, 1e38 still fits a
  // float while 1e39 doesn't, and 4294967296 is one more than 32 bits hold. Each gets the ordinary
  // range message, with the argument quoted as typed.
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"run"}, "unknown option 'run'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--assets="}, "--assets needs a value"},
      {{"--frames", "-1"}, "--frames takes a whole number >= 0, not '-1'"},
      {{"--frames", "6x"}, "--frames takes a whole number >= 0, not '6x'"},
      {{"--fixed-dt", "0"}, "--fixed-dt takes a number of seconds > 0 and <= 3600, not '0'"},
      {{"--fixed-dt", "inf"}, "--fixed-dt takes a number of seconds > 0 and <= 3600, not 'inf'"},
      {{"--fixed-dt=abc"}, "--fixed-dt takes a number of seconds > 0 and <= 3600, not 'abc'"},
      {{"--fixed-dt", "3600.5"}, "--fixed-dt takes a number of seconds > 0 and <= 3600, not '3600.5'"},
      {{"--fixed-dt", "1e38"}, "--fixed-dt takes a number of seconds > 0 and <= 3600, not '1e38'"},
      {{"--fixed-dt", "1e39"}, "--fixed-dt takes a number of seconds > 0 and <= 3600, not '1e39'"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
      {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--seed", "1.5"}, "--seed takes a whole number from 0 to 4294967295, not '1.5'"},
      {{"--input-script", "walk.script"}, "--input-script needs --fixed-dt: a script is played on a stepped clock"},
      {{"--seed=3x"}, "--seed takes a whole number from 0 to 4294967295, not '3x'"},
      {{"--game-server", "127.0.0.1"}, "--game-server takes HOST:PORT, not '127.0.0.1'"},
      {{"--game-server", "127.0.0.1:"}, "--game-server takes HOST:PORT, not '127.0.0.1:'"},
      {{"--game-server", ":80"}, "--game-server takes HOST:PORT, not ':80'"},
      {{"--game-server", "host:0"}, "--game-server takes HOST:PORT, not 'host:0'"},
      {{"--game-server", "host:65536"}, "--game-server takes HOST:PORT, not 'host:65536'"},
      {{"--game-server", "host:-1"}, "--game-server takes HOST:PORT, not 'host:-1'"},
      {{"--game-server", "ho st:80"}, "--game-server takes HOST:PORT, not 'ho st:80'"},
      {{"--game-server", "a/b:80"}, "--game-server takes HOST:PORT, not 'a/b:80'"},
      {{"--game-server", "[::1]:80"}, "--game-server takes HOST:PORT, not '[::1]:80'"},
  };
  for (const auto& [args, error] : cases) {
    const auto parsed = Parse(args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << error;
    EXPECT_EQ(std::get<std::string>(parsed), error);
  }
  // A host of 253 characters is the longest accepted, and one more is refused. tooLong is built
  // from longest, so longest has to be declared first; both are named strings because Parse gets
  // bare pointers into them.
  const std::string longest = std::string(253, 'h') + ":80", tooLong = "h" + longest;
  EXPECT_TRUE(std::holds_alternative<MainOptions>(Parse({"--game-server", longest.c_str()})));
  EXPECT_EQ(std::get<std::string>(Parse({"--game-server", tooLong.c_str()})),
            "--game-server takes HOST:PORT, not '" + tooLong + "'");
}

}  // namespace
}  // namespace app
