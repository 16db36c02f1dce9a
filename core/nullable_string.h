#pragma once

#include <string>
#include <utility>

namespace core {

// A text that may also be null, as the texts of stored records may be. It is a std::string for every
// reader (a null text reads as ""), and it remembers a null it was read as, so that storing it again
// writes null rather than "". Giving it any text, the empty one included, or growing it ends the null.
class NullableString : public std::string {
 public:
  NullableString() = default;
  NullableString(std::string text) : std::string(std::move(text)) {}
  NullableString(const char* text) : std::string(text) {}

  static NullableString Null() {
    NullableString text;
    text.null_ = true;
    return text;
  }

  NullableString& operator=(std::string text) {
    std::string::operator=(std::move(text));
    null_ = false;
    return *this;
  }
  NullableString& operator=(const char* text) {
    std::string::operator=(text);
    null_ = false;
    return *this;
  }

  bool IsNull() const { return null_ && empty(); }

 private:
  bool null_ = false;
};

}  // namespace core
