// The input script reader: any text parses to a script or to one error, never a throw or a crash. An error
// names a line of the text and says what is wrong; the commands of a script come in the order of their lines.

#include <algorithm>
#include <string>
#include <variant>

#include "engine/input_script/input_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  const std::string_view text = fuzz::AsText(data, size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  const auto parsed = engine::script::InputScript::Parse(text);
  if (const auto* error = std::get_if<engine::script::ScriptError>(&parsed)) {
    if (error->line < 1 || error->line > lines) fuzz::Fail("an error names no line of the text", error->message);
    if (error->message.empty()) fuzz::Fail("an error without its reason", std::to_string(error->line));
    return 0;
  }
  int previous = 0;
  for (const auto& command : std::get<engine::script::InputScript>(parsed).Commands()) {
    if (command.line <= previous || command.line > lines)
      fuzz::Fail("a command out of the order of its lines", std::to_string(command.line));
    previous = command.line;
  }
  return 0;
}
