/*
 * Parses a line-based text script into a list of commands, stopping at the first bad line with its
 * number and a reason. Load reads a file and hands the text to Parse, which cuts it into lines;
 * Words splits each line and Command checks the words and builds the command. Nothing is executed
 * here, and whether a node path exists is not checked.
 */
#include "engine/input_script/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine::script {
namespace {

using Kind = ScriptCommand::Kind;

// The line's words; a double-quoted word keeps its blanks (a backslash escapes a quote or a backslash).
std::optional<std::vector<std::string>> Words(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    // The carriage return counts as a blank, so files with CRLF line ends parse the same.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    // Checked only where a word would start: "a#b" is one word, while "a #b" leaves just "a".
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // The backslash is dropped and the next character taken as it stands, so an escaped quote
        // does not close the word.
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        word += line[i++];
      }
      if (!closed) {
        error = "a quoted word is not closed";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // A closing quote ends the word even without a blank after it. An empty pair of quotes yields
    // an empty word, which Command has to refuse where a path or text is needed.
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<float> Number(const std::string& word) {
  float value = 0.f;
  const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be consumed, so "5s" fails. from_chars also accepts "inf" and "nan", which
  // the last test turns away.
  if (failure != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The command of one line's words; the reason in `error` when they are wrong.
std::optional<ScriptCommand> Command(const std::vector<std::string>& w, std::string& error) {
  // `w` must hold at least one word, since w[0] is read unconditionally; Parse skips blank lines
  // for this reason.
  ScriptCommand c;
  // Reads all words from `first` to the end as numbers, after checking how many there are. This
  // also catches surplus words: "tap A B" calls it with (2, 0, 0), finds one word too many and
  // fails. "drag 1 2 3 4" has 4 where 5 are due and fails as well.
  auto numbers = [&](std::size_t first, std::size_t least, std::size_t most) {
    const std::size_t count = w.size() > first ? w.size() - first : 0;
    if (count < least || count > most) {
      error = "\"" + w[0] + "\" takes " + (least == most ? std::to_string(least) : std::to_string(least) + " or " +
                                                                                      std::to_string(most)) +
              " numbers";
      return false;
    }
    for (std::size_t i = first; i < w.size(); ++i) {
      const auto value = Number(w[i]);
      if (!value) {
        error = "\"" + w[i] + "\" is not a number";
        return false;
      }
      c.numbers.push_back(*value);
    }
    return true;
  };
  auto path = [&](std::size_t index) {
    if (w.size() <= index || w[index].empty()) {
      error = "\"" + w[0] + "\" needs a node path";
      return false;
    }
    c.path = w[index];
    return true;
  };
  const std::string& verb = w[0];
  if (verb == "wait") {
    c.kind = Kind::Wait;
    if (!numbers(1, 1, 1)) return std::nullopt;
  } else if (verb == "wait-until") {
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "active") {
      c.kind = Kind::WaitUntilActive;
      // The path is word 2 and the optional time word 3, so "wait-until active Menu 2" gives the
      // path "Menu" and the numbers {2}.
      if (!path(2) || !numbers(3, 0, 1)) return std::nullopt;
    } else if (what == "log") {
      c.kind = Kind::WaitUntilLog;
      if (w.size() < 3 || w[2].empty()) {
        error = "\"wait-until log\" takes one quoted text and a time";
        return std::nullopt;
      }
      c.text = w[2];
      if (!numbers(3, 0, 1)) return std::nullopt;
    } else {
      error = "\"wait-until\" knows \"active PATH [S]\" and \"log \"TEXT\" [S]\"";
      return std::nullopt;
    }
  } else if (verb == "tap" || verb == "tap-world" || verb == "mark") {
    c.kind = verb == "tap" ? Kind::Tap : verb == "mark" ? Kind::Mark : Kind::TapWorld;
    if (!path(1) || !numbers(2, 0, 0)) return std::nullopt;
  } else if (verb == "expect") {
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "active" || what == "inactive" || what == "on-navmesh") {
      c.kind = what == "active" ? Kind::ExpectActive : what == "inactive" ? Kind::ExpectInactive : Kind::ExpectOnNavMesh;
      if (!path(2) || !numbers(3, 0, 0)) return std::nullopt;
    } else if (what == "log") {
      c.kind = Kind::ExpectLog;
      // Exactly three words, as no time may follow here, unlike in "wait-until log".
      if (w.size() != 3 || w[2].empty()) {
        error = "\"expect log\" takes one quoted text";
        return std::nullopt;
      }
      c.text = w[2];
    } else if (what == "moved") {
      c.kind = Kind::ExpectMoved;
      if (!path(2) || !numbers(3, 1, 2)) return std::nullopt;
    } else {
      error = "\"expect\" knows active, inactive, log, moved and on-navmesh, not \"" + what + "\"";
      return std::nullopt;
    }
  } else if (verb == "drag" || verb == "pinch") {
    c.kind = verb == "drag" ? Kind::Drag : Kind::Pinch;
    if (!numbers(1, 5, 5)) return std::nullopt;
  } else if (verb == "quit") {
    c.kind = Kind::Quit;
    if (!numbers(1, 0, 0)) return std::nullopt;
  } else {
    error = "unknown command \"" + verb + "\"";
    return std::nullopt;
  }
  // Drag and pinch are left out of this check, so their numbers may be negative apart from the
  // duration below.
  for (float n : c.numbers) {
    if ((c.kind == Kind::Wait || c.kind == Kind::WaitUntilActive || c.kind == Kind::WaitUntilLog ||
         c.kind == Kind::ExpectMoved) &&
        n < 0.f) {
      error = "\"" + verb + "\" takes no negative number";
      return std::nullopt;
    }
  }
  // The duration is the fifth number. Index 4 exists because numbers(1, 5, 5) has already passed
  // for both kinds.
  if ((c.kind == Kind::Drag || c.kind == Kind::Pinch) && c.numbers[4] <= 0.f) {
    error = "\"" + verb + "\" needs a positive duration";
    return std::nullopt;
  }
  return c;
}

}  // namespace

std::variant<InputScript, ScriptError> InputScript::Parse(std::string_view text) {
  InputScript script;
  int number = 0;
  std::size_t start = 0;
  // With <= an empty text still counts as one blank line and gives an empty script. After a final
  // newline, `start` equals the size and one last blank line is read before the break.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Blank and comment lines count too, so the number matches what an editor shows, starting at
    // 1.
    ++number;
    std::string error;
    const auto words = Words(line, error);
    if (!words) return ScriptError{number, error};
    if (!words->empty()) {
      auto command = Command(*words, error);
      if (!command) return ScriptError{number, error};
      // Command does not know its line, so it is filled in here.
      command->line = number;
      script.commands_.push_back(std::move(*command));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return script;
}

std::variant<InputScript, ScriptError> InputScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return ScriptError{0, "can't read the script \"" + file.string() + "\""};
  std::ostringstream text;
  // An empty file puts only `text` in a failed state, not `in`, so it parses to an empty script.
  text << in.rdbuf();
  if (in.bad()) return ScriptError{0, "can't read the script \"" + file.string() + "\""};
  return Parse(text.str());
}

}  // namespace engine::script
