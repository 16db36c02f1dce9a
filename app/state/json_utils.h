#pragma once

#include <bitset>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/state/key_value_pair.h"
#include "app/state/record_info.h"
#include "core/date_time.h"
#include "core/enum_info.h"
#include "core/nullable_string.h"
#include "core/ordered_map.h"

// The stored form of the game's records. Objects keep the members' declaration order; enumerations are
// integers except as map keys, where their names are used; dates are ISO texts with their kind; "$type" is
// written only where a value's class differs from its member's declared class and is read only from an
// allow-list (PolymorphicSubclasses). Strict reading refuses unknown members and missing data-contract
// members and fills the record it is given in place; plain reading (server saves) skips "$type" and
// unknown members.

namespace app {

using Json = nlohmann::ordered_json;

enum class JsonReadMode { Strict, Plain };

// The module part of every persisted type name: "<namespace>.<Class>, <module>".
inline constexpr std::string_view kPersistedModuleName = "Tavik.Game";
std::string PersistedTypeName(std::string_view fullName);
bool IsPersistedTypeName(std::string_view text, std::string_view fullName);

// An unreadable text; what() holds the reason and the path of the offending value.
class JsonReadError : public std::exception {
 public:
  explicit JsonReadError(std::string reason);
  void PrependPath(std::string_view segment, bool isIndex = false);
  std::string Message() const;
  const char* what() const noexcept override;

 private:
  std::string reason_;
  std::string path_;
  mutable std::string full_;
};

namespace json_detail {

// Where a reader stands in the text: one frame per member, map key or list index, on the reader's stack.
struct PathFrame {
  const PathFrame* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;
  bool isIndex = false;
};

struct ReadContext {
  JsonReadMode mode = JsonReadMode::Strict;
  const PathFrame* path = nullptr;
};

// Enters a member, map key or list index for as long as it lives.
class PathScope {
 public:
  PathScope(ReadContext& ctx, std::string_view key) : ctx_(ctx), frame_{ctx.path, key, 0, false} {
    ctx.path = &frame_;
  }
  PathScope(ReadContext& ctx, std::size_t index) : ctx_(ctx), frame_{ctx.path, {}, index, true} {
    ctx.path = &frame_;
  }
  ~PathScope() { ctx_.path = frame_.parent; }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  ReadContext& ctx_;
  PathFrame frame_;
};

// "$.ScenarioSaves['Unlock 2']", as error messages write paths.
std::string PathText(const PathFrame* frame);
// A map entry that is null holds no record: it is left out, with a warning naming where it stood.
void WarnNullEntryDropped(const ReadContext& ctx);

[[noreturn]] void Fail(std::string reason);
std::string KindName(const Json& value);
Json WriteDouble(double value);
Json WriteFloat(float value);
std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);
std::optional<std::int64_t> ParseInteger(std::string_view text);
void WarnNullKeptFresh(std::string_view member);
std::string_view ShortName(std::string_view fullName);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V, class H, class E>
struct IsOrderedMap<core::OrderedMap<K, V, H, E>> : std::true_type {};

template <class T>
struct IsSharedRecord : std::false_type {};
template <class T>
struct IsSharedRecord<std::shared_ptr<T>> : std::true_type {};

template <class T>
constexpr bool IsContainer = IsVector<T>::value || IsOrderedMap<T>::value;

template <class T>
struct Codec;

template <class T>
Json WriteValue(const T& value) {
  return Codec<T>::Write(value);
}
template <class T>
void ReadValue(T& target, const Json& json, ReadContext& ctx) {
  Codec<T>::Read(target, json, ctx);
}

// ---- scalars

template <>
struct Codec<bool> {
  static Json Write(bool v) { return Json(v); }
  static void Read(bool& t, const Json& j, ReadContext&) {
    if (!j.is_boolean()) Fail("Expected a boolean, found " + KindName(j));
    t = j.get<bool>();
  }
};

template <class I>
  requires std::is_same_v<I, std::int32_t> || std::is_same_v<I, std::int64_t>
struct Codec<I> {
  static Json Write(I v) { return Json(v); }
  static void Read(I& t, const Json& j, ReadContext&) {
    std::optional<std::int64_t> value;
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) value = static_cast<std::int64_t>(u);
    } else if (j.is_number_integer()) {
      value = j.get<std::int64_t>();
    } else if (j.is_string()) {
      // Older saves and the migration store some integers as decimal texts.
      value = ParseInteger(j.get_ref<const std::string&>());
      if (!value) Fail("Expected an integer, found the text \"" + j.get<std::string>() + "\"");
    } else {
      Fail("Expected an integer, found " + KindName(j));
    }
    if (!value || *value < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
        *value > static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
      Fail("Integer out of range: " + j.dump());
    }
    t = static_cast<I>(*value);
  }
};

template <>
struct Codec<double> {
  static Json Write(double v) { return WriteDouble(v); }
  static void Read(double& t, const Json& j, ReadContext&) {
    if (!j.is_number()) Fail("Expected a number, found " + KindName(j));
    t = j.get<double>();
  }
};

template <>
struct Codec<float> {
  static Json Write(float v) { return WriteFloat(v); }
  static void Read(float& t, const Json& j, ReadContext&) {
    if (!j.is_number()) Fail("Expected a number, found " + KindName(j));
    t = static_cast<float>(j.get<double>());
  }
};

template <>
struct Codec<std::string> {
  static Json Write(const std::string& v) { return Json(v); }
  // A stored null reads as the empty text.
  static void Read(std::string& t, const Json& j, ReadContext&) {
    if (j.is_null()) {
      t.clear();
    } else if (j.is_string()) {
      t = j.get_ref<const std::string&>();
    } else {
      Fail("Expected a text, found " + KindName(j));
    }
  }
};

// The texts of stored records: a stored null stays null, so that writing what was read gives what was stored.
template <>
struct Codec<core::NullableString> {
  static Json Write(const core::NullableString& v) {
    return v.IsNull() ? Json(nullptr) : Json(static_cast<const std::string&>(v));
  }
  static void Read(core::NullableString& t, const Json& j, ReadContext&) {
    if (j.is_null()) {
      t = core::NullableString::Null();
    } else if (j.is_string()) {
      t = j.get_ref<const std::string&>();
    } else {
      Fail("Expected a text, found " + KindName(j));
    }
  }
};

// Null is a value of its own here (a member that is null in a new record).
template <class T>
struct Codec<std::optional<T>> {
  static Json Write(const std::optional<T>& v) { return v ? WriteValue<T>(*v) : Json(nullptr); }
  static void Read(std::optional<T>& t, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
      t.reset();
      return;
    }
    T value{};
    ReadValue(value, j, ctx);
    t = std::move(value);
  }
};

// Values stored as their text form.
template <class T>
struct TextForm;
template <>
struct TextForm<core::DateTime> {
  static constexpr const char* Kind = "date-time";
  static std::string Format(const core::DateTime& v) { return v.ToIsoString(); }
  static std::optional<core::DateTime> Parse(std::string_view text) { return core::DateTime::ParseIso(text); }
};
template <>
struct TextForm<core::TimeSpan> {
  static constexpr const char* Kind = "time span";
  static std::string Format(const core::TimeSpan& v) { return v.ToString(); }
  static std::optional<core::TimeSpan> Parse(std::string_view text) { return core::TimeSpan::TryParseExact(text); }
};

template <class T>
  requires requires { TextForm<T>::Kind; }
struct Codec<T> {
  static Json Write(const T& v) { return Json(TextForm<T>::Format(v)); }
  static void Read(T& t, const Json& j, ReadContext&) {
    if (!j.is_string()) Fail(std::string("Expected a ") + TextForm<T>::Kind + " text, found " + KindName(j));
    auto parsed = TextForm<T>::Parse(j.get_ref<const std::string&>());
    if (!parsed) Fail(std::string("Not a ") + TextForm<T>::Kind + ": \"" + j.get<std::string>() + "\"");
    t = *parsed;
  }
};

template <>
struct Codec<Json> {
  static Json Write(const Json& v) { return v; }
  static void Read(Json& t, const Json& j, ReadContext&) { t = j; }
};

template <>
struct Codec<std::vector<std::uint8_t>> {
  static Json Write(const std::vector<std::uint8_t>& v) { return Json(EncodeBase64(v)); }
  static void Read(std::vector<std::uint8_t>& t, const Json& j, ReadContext&) {
    if (j.is_null()) return;
    if (!j.is_string()) Fail("Expected base64 text, found " + KindName(j));
    auto bytes = DecodeBase64(j.get_ref<const std::string&>());
    if (!bytes) Fail("Not base64 text");
    t = std::move(*bytes);
  }
};

template <core::ReflectedEnum E>
struct Codec<E> {
  static Json Write(E v) { return Json(core::ToInt(v)); }
  static void Read(E& t, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
      auto parsed = core::EnumParse<E>(j.get_ref<const std::string&>(), true);
      if (!parsed) {
        Fail("Not a value of " + std::string(core::EnumMetaOf<E>().Name()) + ": \"" + j.get<std::string>() + "\"");
      }
      t = *parsed;
      return;
    }
    std::int32_t raw = 0;
    Codec<std::int32_t>::Read(raw, j, ctx);
    t = static_cast<E>(raw);
  }
};

// ---- map keys

template <class K>
struct KeyCodec;

template <>
struct KeyCodec<std::string> {
  static std::string Write(const std::string& k) { return k; }
  static std::string Read(const std::string& text) { return text; }
};

template <>
struct KeyCodec<std::int32_t> {
  static std::string Write(std::int32_t k) { return std::to_string(k); }
  static std::int32_t Read(const std::string& text) {
    auto v = ParseInteger(text);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) Fail("Not an integer key: \"" + text + "\"");
    return static_cast<std::int32_t>(*v);
  }
};

template <core::ReflectedEnum E>
struct KeyCodec<E> {
  // A value without a name is written as its number.
  static std::string Write(E k) {
    auto name = core::EnumName(k);
    return name.empty() ? std::to_string(core::ToInt(k)) : std::string(name);
  }
  static E Read(const std::string& text) {
    if (auto v = core::EnumFromName<E>(text, false)) return *v;
    if (auto v = core::EnumFromName<E>(text, true)) return *v;
    if (auto v = ParseInteger(text);
        v && *v >= std::numeric_limits<std::int32_t>::min() && *v <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<E>(static_cast<std::int32_t>(*v));
    }
    Fail("Not a key of " + std::string(core::EnumMetaOf<E>().Name()) + ": \"" + text + "\"");
  }
};

// ---- records

template <Record T>
void CheckOwnTypeName(const Json& value) {
  constexpr auto description = DescriptionOf<T>();
  if (!value.is_string() || !IsPersistedTypeName(value.get_ref<const std::string&>(), description.typeName)) {
    Fail("Type not allowed: " + (value.is_string() ? value.get<std::string>() : value.dump()));
  }
}

template <class M>
void ReadMember(M& field, const Json& value, unsigned flags, ReadContext& ctx, std::string_view name) {
  if (value.is_null()) {
    // A list, map or nested record cannot be null here: keep the fresh value.
    if constexpr (IsContainer<M>) {
      return;
    } else if constexpr (Record<M>) {
      WarnNullKeptFresh(name);
      return;
    }
  }
  if constexpr (IsVector<M>::value) {
    if (flags & member_flags::Array) field.clear();
  }
  ReadValue(field, value, ctx);
}

// Fills `target` from `json` by the members of T's description.
template <Record T>
void ReadRecordMembers(T& target, const Json& json, ReadContext& ctx, bool typeChecked) {
  constexpr auto description = DescriptionOf<T>();
  constexpr std::size_t count = std::tuple_size_v<decltype(description.members)>;
  if (!json.is_object()) {
    Fail("Expected an object for " + std::string(ShortName(description.typeName)) + ", found " + KindName(json));
  }
  std::bitset<count == 0 ? 1 : count> seen;
  bool first = true;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    const bool wasFirst = first;
    first = false;
    if (key == "$type") {
      if (ctx.mode == JsonReadMode::Plain) continue;
      if (wasFirst) {
        if (!typeChecked) CheckOwnTypeName<T>(it.value());
        continue;
      }
    }
    bool found = false;
    try {
      PathScope scope(ctx, key);
      std::apply(
          [&](const auto&... member) {
            std::size_t index = 0;
            auto visit = [&](const auto& m) {
              if (!found && m.name == key) {
                found = true;
                seen.set(index);
                ReadMember(target.*(m.pointer), it.value(), m.flags, ctx, m.name);
              }
              ++index;
            };
            (visit(member), ...);
          },
          description.members);
    } catch (JsonReadError& error) {
      error.PrependPath(key);
      throw;
    }
    if (!found && ctx.mode == JsonReadMode::Strict) {
      JsonReadError error("Unknown member \"" + key + "\" in " + std::string(ShortName(description.typeName)));
      error.PrependPath(key);
      throw error;
    }
  }
  if (description.kind != RecordKind::DataContract) return;
  std::apply(
      [&](const auto&... member) {
        std::size_t index = 0;
        auto check = [&](const auto& m) {
          if (!seen.test(index) && !(m.flags & member_flags::Optional)) {
            Fail("Required member \"" + std::string(m.name) + "\" of " +
                 std::string(ShortName(description.typeName)) + " is missing");
          }
          ++index;
        };
        (check(member), ...);
      },
      description.members);
}

template <Record T>
Json WriteRecordMembers(const T& value, bool withTypeName) {
  constexpr auto description = DescriptionOf<T>();
  Json object = Json::object();
  auto& members = object.get_ref<Json::object_t&>();
  members.reserve(std::tuple_size_v<decltype(description.members)> + (withTypeName ? 1 : 0));
  if (withTypeName) members.emplace_back("$type", PersistedTypeName(description.typeName));
  std::apply(
      [&](const auto&... member) {
        (members.emplace_back(std::string(member.name), WriteValue(value.*(member.pointer))), ...);
      },
      description.members);
  return object;
}

template <Record T>
struct Codec<T> {
  static Json Write(const T& v) { return WriteRecordMembers(v, false); }
  static void Read(T& t, const Json& j, ReadContext& ctx) {
    if (j.is_null()) Fail("Expected an object for " + std::string(ShortName(DescriptionOf<T>().typeName)) + ", found null");
    ReadRecordMembers(t, j, ctx, false);
  }
};

// ---- owned records, possibly of a subclass named by "$type"

template <class Base, class List>
struct Polymorphic;

template <class Base, class... Subs>
struct Polymorphic<Base, TypeList<Subs...>> {
  static Json Write(const Base& value) {
    if constexpr (sizeof...(Subs) == 0) {
      return WriteRecordMembers(value, false);
    } else {
      return WriteAny(value);
    }
  }

  static Json WriteAny(const Base& value) {
    if (typeid(value) == typeid(Base)) {
      if constexpr (!std::is_abstract_v<Base>) return WriteRecordMembers(value, false);
    }
    Json result;
    bool written = false;
    [[maybe_unused]] auto tryWrite = [&]<class Sub>(Sub*) {
      if (!written && typeid(value) == typeid(Sub)) {
        result = WriteRecordMembers(static_cast<const Sub&>(value), true);
        written = true;
      }
    };
    (tryWrite(static_cast<Subs*>(nullptr)), ...);
    if (!written) throw std::logic_error(std::string("Unregistered subclass of ") + typeid(Base).name());
    return result;
  }

  // A new object of the class that `typeName` names, or null when no allowed class has that name.
  static std::shared_ptr<Base> Create(const std::string& typeName, bool& typeChecked) {
    std::shared_ptr<Base> created;
    typeChecked = true;
    if constexpr (!std::is_abstract_v<Base>) {
      if (IsPersistedTypeName(typeName, DescriptionOf<Base>().typeName)) created = std::make_shared<Base>();
    }
    [[maybe_unused]] auto tryCreate = [&]<class Sub>(Sub*) {
      if (!created && IsPersistedTypeName(typeName, DescriptionOf<Sub>().typeName)) {
        created = std::make_shared<Sub>();
      }
    };
    (tryCreate(static_cast<Subs*>(nullptr)), ...);
    return created;
  }

  // Without a usable type name: the declared class, or, in plain mode, the one concrete subclass of an
  // abstract declared class (server saves carry no type names).
  static std::shared_ptr<Base> CreateDeclared(ReadContext& ctx) {
    if constexpr (!std::is_abstract_v<Base>) {
      return std::make_shared<Base>();
    } else if constexpr (sizeof...(Subs) == 1) {
      if (ctx.mode == JsonReadMode::Plain) return std::make_shared<Subs...>();
    }
    Fail("Cannot create the abstract class " + std::string(ShortName(DescriptionOf<Base>().typeName)) +
         " without a type name");
  }

  static void ReadInto(std::shared_ptr<Base>& target, const Json& j, ReadContext& ctx) {
    if constexpr (sizeof...(Subs) == 0) {
      auto created = std::make_shared<Base>();
      ReadRecordMembers<Base>(*created, j, ctx, false);
      target = std::move(created);
    } else {
      ReadAny(target, j, ctx);
    }
  }

  static void ReadAny(std::shared_ptr<Base>& target, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
      Fail("Expected an object for " + std::string(ShortName(DescriptionOf<Base>().typeName)) + ", found " +
           KindName(j));
    }
    std::shared_ptr<Base> created;
    bool typeChecked = false;
    auto first = j.begin();
    if (first != j.end() && first.key() == "$type") {
      const Json& name = first.value();
      if (name.is_string()) created = Create(name.get_ref<const std::string&>(), typeChecked);
      if (!created && ctx.mode == JsonReadMode::Strict) {
        Fail("Type not allowed: " + (name.is_string() ? name.get<std::string>() : name.dump()));
      }
    }
    if (!created) created = CreateDeclared(ctx);
    if (typeid(*created) == typeid(Base)) {
      if constexpr (!std::is_abstract_v<Base>) ReadRecordMembers<Base>(*created, j, ctx, typeChecked);
    } else {
      bool done = false;
      [[maybe_unused]] auto tryRead = [&]<class Sub>(Sub*) {
        if (!done && typeid(*created) == typeid(Sub)) {
          ReadRecordMembers<Sub>(static_cast<Sub&>(*created), j, ctx, typeChecked);
          done = true;
        }
      };
      (tryRead(static_cast<Subs*>(nullptr)), ...);
    }
    target = std::move(created);
  }
};

template <Record T>
struct Codec<std::shared_ptr<T>> {
  using Poly = Polymorphic<T, typename PolymorphicSubclasses<T>::type>;
  static Json Write(const std::shared_ptr<T>& v) { return v ? Poly::Write(*v) : Json(nullptr); }
  // Null is allowed here (a nullable member); containers refuse null elements before they get here.
  static void Read(std::shared_ptr<T>& t, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
      t.reset();
      return;
    }
    Poly::ReadInto(t, j, ctx);
  }
};

// A list keeps its positions, so a null record there is not dropped.
template <class T>
void RefuseNullRecord(const Json& j) {
  if constexpr (Record<T> || IsSharedRecord<T>::value) {
    if (j.is_null()) Fail("A list or map element cannot be null");
  }
}

// ---- containers

template <class T>
struct Codec<std::vector<T>> {
  static Json Write(const std::vector<T>& v) {
    Json array = Json::array();
    auto& elements = array.get_ref<Json::array_t&>();
    elements.reserve(v.size());
    for (const auto& element : v) elements.push_back(WriteValue<T>(element));
    return array;
  }
  // Appends; also takes the older wrapped form {"$type": ..., "$values": [...]}.
  static void Read(std::vector<T>& t, const Json& j, ReadContext& ctx) {
    const Json* array = &j;
    if (j.is_object()) {
      array = nullptr;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "$values") {
          array = &it.value();
        } else if (it.key() != "$type" && ctx.mode == JsonReadMode::Strict) {
          Fail("Unknown member \"" + it.key() + "\" in a wrapped list");
        }
      }
      if (!array) Fail("Expected a list, found an object without \"$values\"");
    }
    if (!array->is_array()) Fail("Expected a list, found " + KindName(*array));
    t.reserve(t.size() + array->size());
    std::size_t index = 0;
    for (const auto& element : *array) {
      try {
        PathScope scope(ctx, index);
        RefuseNullRecord<T>(element);
        T value{};
        ReadValue(value, element, ctx);
        t.push_back(std::move(value));
      } catch (JsonReadError& error) {
        error.PrependPath(std::to_string(index), true);
        throw;
      }
      ++index;
    }
  }
};

template <class K, class V, class H, class E>
struct Codec<core::OrderedMap<K, V, H, E>> {
  static Json Write(const core::OrderedMap<K, V, H, E>& m) {
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    members.reserve(m.size());
    for (const auto& [key, value] : m) members.emplace_back(KeyCodec<K>::Write(key), WriteValue<V>(value));
    return object;
  }
  // Sets entry by entry: a stored entry replaces the value of its key, other keys keep theirs.
  static void Read(core::OrderedMap<K, V, H, E>& t, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) Fail("Expected a map object, found " + KindName(j));
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const bool wasFirst = first;
      first = false;
      // Older forms lead with a type name; nothing is built from it.
      if (it.key() == "$type" && (wasFirst || ctx.mode == JsonReadMode::Plain)) continue;
      try {
        PathScope scope(ctx, it.key());
        K key = KeyCodec<K>::Read(it.key());
        if constexpr (Record<V> || IsSharedRecord<V>::value) {
          if (it.value().is_null()) {
            WarnNullEntryDropped(ctx);
            continue;
          }
        }
        V value{};
        ReadValue(value, it.value(), ctx);
        t.insert_or_assign(key, std::move(value));
      } catch (JsonReadError& error) {
        error.PrependPath(it.key());
        throw;
      }
    }
  }
};

template <class K, class V>
struct Codec<KeyValuePair<K, V>> {
  static Json Write(const KeyValuePair<K, V>& p) {
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    members.emplace_back("Key", WriteValue<K>(p.Key));
    members.emplace_back("Value", WriteValue<V>(p.Value));
    return object;
  }
  static void Read(KeyValuePair<K, V>& t, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) Fail("Expected a Key/Value object, found " + KindName(j));
    bool hasKey = false, hasValue = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      try {
        PathScope scope(ctx, it.key());
        if (it.key() == "Key") {
          ReadValue(t.Key, it.value(), ctx);
          hasKey = true;
        } else if (it.key() == "Value") {
          ReadValue(t.Value, it.value(), ctx);
          hasValue = true;
        } else if (ctx.mode == JsonReadMode::Strict) {
          Fail("Unknown member \"" + it.key() + "\" in a Key/Value pair");
        }
      } catch (JsonReadError& error) {
        error.PrependPath(it.key());
        throw;
      }
    }
    if (!hasKey || !hasValue) Fail("A Key/Value pair needs both members");
  }
};

}  // namespace json_detail

class JsonUtils {
 public:
  // The tree and the compact text of any value by the stored-form rules.
  template <class T>
  static Json ToTree(const T& value) {
    return json_detail::WriteValue(value);
  }
  template <class T>
  static std::string GetJsonString(const T& value) {
    return Dump(ToTree(value));
  }

  // Compact text; invalid UTF-8 in a text is replaced rather than failing every later save.
  static std::string Dump(const Json& tree);
  static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

  // Fills `target` (a fresh object) from the tree; false with the reason when the tree is unreadable, in
  // which case `target` may be partly filled.
  template <class T>
  static bool FillFromTree(T& target, const Json& tree, JsonReadMode mode = JsonReadMode::Strict,
                           std::string* error = nullptr) {
    json_detail::ReadContext ctx{mode};
    try {
      json_detail::ReadValue(target, tree, ctx);
      return true;
    } catch (const JsonReadError& e) {
      if (error) *error = e.Message();
      return false;
    }
  }

  template <class T>
  static bool FillFromJson(T& target, std::string_view text, JsonReadMode mode = JsonReadMode::Strict,
                           std::string* error = nullptr) {
    auto tree = Parse(text, error);
    return tree && FillFromTree(target, *tree, mode, error);
  }

  // A new T read from the text, or nothing (with the reason) when the text is unreadable.
  template <class T>
  static std::optional<T> GetObjectFromJson(std::string_view text, JsonReadMode mode = JsonReadMode::Strict,
                                            std::string* error = nullptr) {
    std::optional<T> result(std::in_place);
    if (!FillFromJson(*result, text, mode, error)) return std::nullopt;
    return result;
  }
};

}  // namespace app
