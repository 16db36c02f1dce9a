#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::script {

// One line of an input script. Numbers are seconds or normalised screen units (0..1 from the bottom left).
struct ScriptCommand {
  enum class Kind {
    Wait,             // wait S
    WaitUntilActive,  // wait-until active PATH [S]
    WaitUntilLog,     // wait-until log "TEXT" [S]   (S in real seconds: see InputScriptRunner)
    Tap,              // tap PATH
    TapWorld,         // tap-world PATH
    ExpectActive,     // expect active PATH
    ExpectInactive,   // expect inactive PATH
    ExpectLog,        // expect log "TEXT"
    ExpectMoved,      // expect moved PATH MIN [MAX]
    ExpectOnNavMesh,  // expect on-navmesh PATH
    Mark,             // mark PATH
    Drag,             // drag X0 Y0 X1 Y1 S
    Pinch,            // pinch X Y D0 D1 S
    Quit,             // quit
  };

  Kind kind = Kind::Wait;
  // 1-based, for the messages.
  int line = 0;
  std::string path;
  std::string text;
  std::vector<float> numbers;
};

// A parse failure: the line and what is wrong with it.
struct ScriptError {
  int line = 0;
  std::string message;
};

// A script of gestures and checks, one command per line; "#" starts a comment, blank lines are skipped.
// Words are separated by blanks; a word with blanks in it (a node named "Main Camera") is written in double
// quotes. A PATH is node names separated by "/", with "*" inside a name matching any run of characters and a
// leading "**/" matching at any depth (see NodePath).
class InputScript {
 public:
  // The script, or the first line that cannot be read. Nothing of a faulty script is kept.
  static std::variant<InputScript, ScriptError> Parse(std::string_view text);
  // The file read whole and parsed; line 0 names a file that cannot be read.
  static std::variant<InputScript, ScriptError> Load(const std::filesystem::path& file);

  const std::vector<ScriptCommand>& Commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace engine::script
