#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

// The one description of a stored record: its persisted type name, whether every member is required, and
// its members in declaration order (base-class members first). Writing, strict reading and plain reading
// are all driven from it (app/state/json_utils.h), so the three cannot drift apart.
//
//   struct DiscountState {
//     std::string ID; std::int32_t Level = 0;
//     GLIMMER_RECORD(DiscountState, "Zerv.Tavik.Data.State.DiscountState", DataContract,
//                    GLIMMER_FIELD(ID), GLIMMER_FIELD(Level))
//   };

namespace app {

enum class RecordKind {
  // Every member is required when read.
  DataContract,
  // Absent members keep the values the constructor gave them.
  Plain,
};

namespace member_flags {
inline constexpr unsigned None = 0;
// May be absent from a stored data contract.
inline constexpr unsigned Optional = 1;
// An array: a stored value replaces it whole (lists are appended to).
inline constexpr unsigned Array = 2;
}  // namespace member_flags

template <class Owner, class M>
struct MemberDef {
  using Type = M;
  std::string_view name;
  M Owner::*pointer;
  unsigned flags;
};

template <class T, class Members>
struct RecordDescription {
  using Type = T;
  std::string_view typeName;
  RecordKind kind;
  Members members;
};

template <class Owner, class M>
constexpr MemberDef<Owner, M> MakeMember(std::string_view name, M Owner::*pointer,
                                         unsigned flags = member_flags::None) {
  return {name, pointer, flags};
}

template <class T, class... Ms>
constexpr auto MakeRecord(std::string_view typeName, RecordKind kind, Ms... members) {
  return RecordDescription<T, std::tuple<Ms...>>{typeName, kind, std::tuple<Ms...>{members...}};
}

template <class T, class BaseDescription, class... Ms>
constexpr auto MakeDerivedRecord(const BaseDescription& base, std::string_view typeName, RecordKind kind,
                                 Ms... members) {
  auto all = std::tuple_cat(base.members, std::tuple<Ms...>{members...});
  return RecordDescription<T, decltype(all)>{typeName, kind, all};
}

// A type with its own description (a derived class does not inherit its base's).
template <class T>
concept Record = requires(const T* p) {
  DescribeRecord(p);
  requires std::is_same_v<typename decltype(DescribeRecord(p))::Type, T>;
};

template <Record T>
constexpr auto DescriptionOf() {
  return DescribeRecord(static_cast<const T*>(nullptr));
}

// The allow-list of the concrete classes a stored "$type" may name for a member declared as Base.
template <class... Ts>
struct TypeList {};
template <class Base>
struct PolymorphicSubclasses {
  using type = TypeList<>;
};

}  // namespace app

#define GLIMMER_FIELD(name) ::app::MakeMember(#name, &Self_::name)
#define GLIMMER_FIELD_FLAGS(name, flags) ::app::MakeMember(#name, &Self_::name, ::app::member_flags::flags)

#define GLIMMER_RECORD(Type, typeName, kind, ...)                                          \
  using Self_ = Type;                                                                      \
  friend constexpr auto DescribeRecord(const Type*) {                                      \
    return ::app::MakeRecord<Type>(typeName, ::app::RecordKind::kind __VA_OPT__(, ) __VA_ARGS__); \
  }

#define GLIMMER_DERIVED_RECORD(Type, Base, typeName, kind, ...)                                     \
  using Self_ = Type;                                                                               \
  friend constexpr auto DescribeRecord(const Type*) {                                               \
    return ::app::MakeDerivedRecord<Type>(::app::DescriptionOf<Base>(), typeName,                   \
                                          ::app::RecordKind::kind __VA_OPT__(, ) __VA_ARGS__);      \
  }
