/*
 * Turns text into numbers by handing it to status-returning parsers and converting a bad status
 * into an exception, so callers get either a value or an error. Floating-point text first has its
 * commas replaced; integer text goes through unchanged.
 */
#include "core/parse.h"

namespace core {
namespace {

// Commas become points, so both separators read the same way under any locale.
std::string WithPointSeparator(std::string_view s) {
  std::string text(s);
  // Every comma is replaced, so one meant to group thousands is read as a decimal point: "1,234"
  // gives 1.234.
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

}  // namespace

void Parse::ThrowOnFailure(NumberParseStatus status, std::string_view typeName) {
  switch (status) {
    case NumberParseStatus::Ok: return;
    case NumberParseStatus::Format: throw FormatError();
    case NumberParseStatus::Overflow:
      throw OverflowError("Value was either too large or too small for " + std::string(typeName) + ".");
  }
}

float Parse::ToFloat(std::string_view s) {
  float value = 0;
  ThrowOnFailure(ParseFloating(WithPointSeparator(s), value), "a Single");
  return value;
}

double Parse::ToDouble(std::string_view s) {
  double value = 0;
  ThrowOnFailure(ParseFloating(WithPointSeparator(s), value), "a Double");
  return value;
}

int Parse::ToInt(std::string_view s) {
  int value = 0;
  ThrowOnFailure(ParseInteger(s, value), "an Int32");
  return value;
}

}  // namespace core
