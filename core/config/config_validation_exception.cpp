/*
 * Stores where a failure happened and builds its text only on request. what() keeps that text in a
 * mutable member, so the returned pointer stays usable until the next call or the exception's
 * destruction.
 */
#include "core/config/config_validation_exception.h"

#include "core/config/config_validation_message.h"

namespace core {

ConfigValidationException::ConfigValidationException(const IConfigTable& table, int row, int column,
                                                     std::optional<std::string> message)
    : _table(&table), _row(row), _column(column), _message(std::move(message)) {}

std::string ConfigValidationException::Message() const {
  return ConfigValidationMessage::Format(*_table, _row, _column, _message);
}

const char* ConfigValidationException::what() const noexcept {
  try {
    what_ = Message();
  } catch (...) {
    // Keep the text of the last successful read.
  }
  return what_.c_str();
}

}  // namespace core
