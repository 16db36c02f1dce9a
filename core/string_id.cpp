/*
 * Maps each text to one permanent registry entry, so that equality of identifiers is a pointer
 * comparison. Constructors build a lower-cased, trimmed key and intern it; the first text seen for
 * a key supplies the stored original.
 */
#include "core/string_id.h"

#include <memory>
#include <unordered_map>

#include "core/text.h"

namespace core {
namespace {

class Registry {
 public:
  // Registering "" first fixes the empty entry, which later blank texts find because their key is
  // also "".
  Registry() { null_ = Intern("", ""); }

  const StringID::Entry* Null() const { return null_; }
  std::size_t Size() const { return entries_.size(); }

  const StringID::Entry* Intern(std::string_view original, std::string key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second.get();
    // The key is copied here because the map takes it by move below. Holding the entry through
    // unique_ptr keeps its address valid when the map rehashes.
    auto entry = std::make_unique<StringID::Entry>(StringID::Entry{std::string(original), key});
    const StringID::Entry* raw = entry.get();
    entries_.emplace(std::move(key), std::move(entry));
    return raw;
  }

 private:
  std::unordered_map<std::string, std::unique_ptr<StringID::Entry>> entries_;
  const StringID::Entry* null_ = nullptr;
};

Registry& TheRegistry() {
  // Built on first use, so identifiers created during static initialisation find a ready registry.
  static Registry registry;
  return registry;
}

// Lower first, then trim.
std::string KeyOf(std::string_view text) { return std::string(TrimWhiteSpace(ToLowerInvariant(text))); }

}  // namespace

StringID::StringID() : entry_(TheRegistry().Null()) {}

StringID::StringID(std::string_view str) : entry_(TheRegistry().Intern(str, KeyOf(str))) {}

StringID::StringID(const char* str) : StringID(str ? std::string_view(str) : std::string_view()) {}

StringID::StringID(const std::optional<std::string>& str) : StringID(str ? std::string_view(*str) : std::string_view()) {}

bool StringID::IsEmpty() const { return entry_ == TheRegistry().Null(); }

int StringID::CompareTo(const StringID& other) const {
  int c = ToLowerInvariant(entry_->LowcaseStr).compare(ToLowerInvariant(other.entry_->LowcaseStr));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::size_t StringID::RegistrySize() { return TheRegistry().Size(); }

}  // namespace core
