#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// An interned identifier: texts that differ only in ASCII letter case or in surrounding white space give
// the same identifier, which compares by identity and remembers the text as first given. The registry is
// process-wide, only grows, and is used from the main thread only.
class StringID {
 public:
  struct Entry {
    std::string OrigStr;
    std::string LowcaseStr;
  };

  // The empty identifier.
  StringID();
  // Absent, empty and blank texts all give the empty identifier.
  StringID(std::string_view str);
  StringID(const char* str);
  StringID(const std::string& str) : StringID(std::string_view(str)) {}
  StringID(const std::optional<std::string>& str);

  bool IsEmpty() const;
  bool IsNotEmpty() const { return !IsEmpty(); }

  // The text as first registered, surrounding blanks included.
  const std::string& ToString() const { return entry_->OrigStr; }
  const std::string& ToLowcaseString() const { return entry_->OrigStr; }
  operator const std::string&() const { return entry_->OrigStr; }

  // Orders by the normalised texts.
  int CompareTo(const StringID& other) const;

  std::size_t GetHashCode() const { return std::hash<const Entry*>{}(entry_); }
  friend bool operator==(const StringID& a, const StringID& b) { return a.entry_ == b.entry_; }

  // Registered entries, the empty one included.
  static std::size_t RegistrySize();

 private:
  const Entry* entry_;
};

}  // namespace core

template <>
struct std::hash<core::StringID> {
  std::size_t operator()(const core::StringID& id) const noexcept { return id.GetHashCode(); }
};
