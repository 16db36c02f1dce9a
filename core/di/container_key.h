#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace core::di {

// A registration key: a type and an optional name. No name and the empty name "" are different keys.
class ContainerKey {
 public:
  explicit ContainerKey(std::type_index type) : type_(type) {}
  ContainerKey(std::type_index type, std::optional<std::string> name) : type_(type), name_(std::move(name)) {}

  template <class T>
  static ContainerKey Of(std::optional<std::string> name = std::nullopt) {
    return ContainerKey(std::type_index(typeid(T)), std::move(name));
  }

  std::type_index Type() const { return type_; }
  const std::optional<std::string>& Name() const { return name_; }

  // Exact: same type, and names equal by ordinal comparison (no name equals only no name).
  bool operator==(const ContainerKey&) const = default;

  // (type hash * 397) ^ name hash, in 32-bit arithmetic; an absent name hashes to 0.
  std::int32_t Hash() const;

 private:
  std::type_index type_;
  std::optional<std::string> name_;
};

struct ContainerKeyHash {
  std::size_t operator()(const ContainerKey& key) const noexcept {
    return static_cast<std::uint32_t>(key.Hash());
  }
};

}  // namespace core::di
