#pragma once

#include <exception>
#include <optional>
#include <string>

namespace core {

class IConfigTable;

// A failure located in a configuration table. Message() is formatted anew each time it is asked for, from
// the table as it is then, so the table must outlive the exception.
class ConfigValidationException : public std::exception {
 public:
  explicit ConfigValidationException(const IConfigTable& table, int row = -1, int column = -1,
                                     std::optional<std::string> message = std::nullopt);

  const IConfigTable& Table() const { return *_table; }
  int Row() const { return _row; }
  int Column() const { return _column; }
  const std::optional<std::string>& ShortMessage() const { return _message; }
  std::string Message() const;
  const char* what() const noexcept override;

 private:
  const IConfigTable* _table;
  int _row;
  int _column;
  std::optional<std::string> _message;
  mutable std::string what_;
};

}  // namespace core
