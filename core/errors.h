#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace core {

// The failure of a reader that reports why through an optional out-parameter: writes `reason` there when
// the caller asked for it, and converts to an empty result of any optional type.
inline std::nullopt_t NoResult(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

// Malformed text handed to a parser.
class FormatError : public std::invalid_argument {
 public:
  explicit FormatError(const std::string& message = "Input string was not in a correct format.")
      : std::invalid_argument(message) {}
};

// A number that does not fit the type it is read into.
class OverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// A key that a dictionary does not hold.
class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// An argument outside what an operation accepts.
class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A required argument that was absent.
class ArgumentNullError : public ArgumentError {
 public:
  explicit ArgumentNullError(const std::string& paramName)
      : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')"), paramName_(paramName) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// An operation that a type deliberately does not offer.
class NotSupportedError : public std::logic_error {
 public:
  explicit NotSupportedError(const std::string& message = "Specified method is not supported.")
      : std::logic_error(message) {}
};

// An operation that a type declares but does not implement.
class NotImplementedError : public std::logic_error {
 public:
  explicit NotImplementedError(const std::string& message = "The method or operation is not implemented.")
      : std::logic_error(message) {}
};

}  // namespace core
