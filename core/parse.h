#pragma once

#include <string>
#include <string_view>

#include "core/enum_info.h"
#include "core/errors.h"
#include "core/number_text.h"

namespace core {

// Number and enumeration parsers for configuration text. They never depend on the process locale.
class Parse {
 public:
  Parse() = delete;

  // Either '.' or ',' is the decimal separator; leading and trailing white space, a sign and an exponent are
  // allowed, group separators are not. Malformed text throws FormatError, a value beyond the type OverflowError.
  static float ToFloat(std::string_view s);
  static double ToDouble(std::string_view s);
  // A decimal integer with optional sign and white space. FormatError or OverflowError.
  static int ToInt(std::string_view s);

  // The member named `s`, ignoring letter case; a decimal number gives that value. ArgumentError otherwise.
  template <ReflectedEnum T>
  static T ToEnum(std::string_view s) {
    if (auto value = EnumParse<T>(s, true)) return *value;
    throw ArgumentError("Requested value '" + std::string(s) + "' was not found.");
  }

  // The value with the number `s`, whether or not a member has it.
  template <class T>
    requires std::is_enum_v<T>
  static T ToEnumFromInt(std::string_view s) {
    return static_cast<T>(ToInt(s));
  }

  // Throws the error that a parse status stands for (nothing for Ok); `typeName` names the target in the
  // overflow message.
  static void ThrowOnFailure(NumberParseStatus status, std::string_view typeName);
};

}  // namespace core
