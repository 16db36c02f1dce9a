#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "core/enum_info.h"
#include "core/nullable_string.h"
#include "core/ordered_map.h"
#include "domain/app/key_value_pair.h"
#include "domain/app/record_info.h"

// The stored form of the game's records. Objects keep the members' declaration order; enumerations are
// integers except as map keys, where their names are used; dates are ISO texts with their kind; "$type" is
// written only where a value's class differs from its member's declared class and is read only from an
// allow-list (PolymorphicSubclasses). Strict reading refuses unknown members and missing data-contract
// members and fills the record it is given in place; plain reading (server saves) skips "$type" and
// unknown members.

namespace app {

struct GameState;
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

// "$type", the member naming a stored class. Asked of every member read, so the first letter decides most.
inline bool IsTypeKey(std::string_view key) { return !key.empty() && key[0] == '$' && key == "$type"; }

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

// What the readers ask of a parsed value. The ordered tree answers below; a current save read straight from
// its text answers through simdjson's document (app/state/fast_json.h).
enum class ValueKind { Null, Object, Array, String, Boolean, Integer, Unsigned, Fraction };

template <class V>
struct ValueOps;

template <>
struct ValueOps<Json> {
  // The tree keeps one member per name; nothing to check.
  static constexpr bool kRepeatsNames = false;
  static ValueKind Kind(const Json& j) {
    switch (j.type()) {
      case Json::value_t::null: return ValueKind::Null;
      case Json::value_t::object: return ValueKind::Object;
      case Json::value_t::array: return ValueKind::Array;
      case Json::value_t::string: return ValueKind::String;
      case Json::value_t::boolean: return ValueKind::Boolean;
      case Json::value_t::number_integer: return ValueKind::Integer;
      case Json::value_t::number_unsigned: return ValueKind::Unsigned;
      default: return ValueKind::Fraction;
    }
  }
  static bool Bool(const Json& j) { return j.get<bool>(); }
  static std::int64_t Int64(const Json& j) { return j.get<std::int64_t>(); }
  static std::uint64_t Uint64(const Json& j) { return j.get<std::uint64_t>(); }
  static double Double(const Json& j) { return j.get<double>(); }
  static std::string_view Text(const Json& j) { return j.get_ref<const std::string&>(); }
  static std::string Dump(const Json& j) { return j.dump(); }
  // The elements of a list or the members of an object.
  static std::size_t Size(const Json& j) { return j.size(); }
  // f(key, value) for each member in stored order.
  template <class F>
  static void Members(const Json& j, F&& f) {
    for (auto it = j.begin(); it != j.end(); ++it) f(std::string_view(it.key()), it.value());
  }
  template <class F>
  static void Elements(const Json& j, F&& f) {
    for (const auto& element : j) f(element);
  }
};

template <class V>
bool IsNull(const V& j) { return ValueOps<V>::Kind(j) == ValueKind::Null; }
template <class V>
bool IsText(const V& j) { return ValueOps<V>::Kind(j) == ValueKind::String; }
template <class V>
bool IsObject(const V& j) { return ValueOps<V>::Kind(j) == ValueKind::Object; }
template <class V>
bool IsNumber(const V& j) {
  const ValueKind kind = ValueOps<V>::Kind(j);
  return kind == ValueKind::Integer || kind == ValueKind::Unsigned || kind == ValueKind::Fraction;
}

std::string KindName(ValueKind kind);
template <class V>
std::string KindName(const V& value) {
  return KindName(ValueOps<V>::Kind(value));
}

// A current save whose text holds a name twice in one object: the tree keeps one member per name, so the
// text is read through the tree instead, which reads it as it always has.
struct RepeatedName {};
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

// The compact text of values, written straight from the codecs with the bytes the tree's dump gives.
class TextWriter {
 public:
  std::string& Out() { return out_; }
  void Null() { out_ += "null"; }
  void Bool(bool v) { out_ += v ? "true" : "false"; }
  void Integer(std::int64_t v);
  void Unsigned(std::uint64_t v);
  // Non-finite numbers are written as 0.0 with a warning, as the tree's writer does.
  void Double(double v);
  void Float(float v);
  // Texts without characters to escape are copied; others (and invalid UTF-8) go through the tree's escaping.
  void String(std::string_view text);
  void Raw(std::string_view text) { out_ += text; }
  // Separators: a comma before every element but the first of its object or list.
  void BeginObject() { out_ += '{'; first_ = true; }
  void Key(std::string_view key) {
    Separate();
    String(key);
    out_ += ':';
    first_ = true;
  }
  void EndObject() { out_ += '}'; first_ = false; }
  void BeginArray() { out_ += '['; first_ = true; }
  void Element() { Separate(); first_ = true; }
  void EndArray() { out_ += ']'; first_ = false; }
  // After a value: the next one in the same object or list needs a comma.
  void Done() { first_ = false; }
  // The member "$type" naming a record's class, noted so that the text can be had without it.
  void TypeName(std::string_view name) {
    const std::size_t begin = out_.size();
    Key("$type");
    String(name);
    Done();
    typeNames_.emplace_back(begin, out_.size());
  }
  std::vector<std::pair<std::size_t, std::size_t>>& TypeNames() { return typeNames_; }

 private:
  void Separate() {
    if (!first_) out_ += ',';
  }
  std::string out_;
  bool first_ = true;
  std::vector<std::pair<std::size_t, std::size_t>> typeNames_;
};

template <class T>
struct Codec;

template <class T>
Json WriteValue(const T& value) {
  return Codec<T>::Write(value);
}
// A codec that only knows the tree form is written through it.
template <class T>
void WriteText(const T& value, TextWriter& w) {
  if constexpr (requires { Codec<T>::Write(value, w); }) {
    Codec<T>::Write(value, w);
  } else {
    w.Raw(Codec<T>::Write(value).dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  w.Done();
}
template <class T, class V>
void ReadValue(T& target, const V& json, ReadContext& ctx) {
  Codec<T>::Read(target, json, ctx);
}

// ---- scalars

template <>
struct Codec<bool> {
  static Json Write(bool v) { return Json(v); }
  static void Write(bool v, TextWriter& w) { w.Bool(v); }
  template <class V>
  static void Read(bool& t, const V& j, ReadContext&) {
    if (ValueOps<V>::Kind(j) != ValueKind::Boolean) Fail("Expected a boolean, found " + KindName(j));
    t = ValueOps<V>::Bool(j);
  }
};

template <class I>
  requires std::is_same_v<I, std::int32_t> || std::is_same_v<I, std::int64_t>
struct Codec<I> {
  static Json Write(I v) { return Json(v); }
  static void Write(I v, TextWriter& w) { w.Integer(v); }
  template <class V>
  static void Read(I& t, const V& j, ReadContext&) {
    using Ops = ValueOps<V>;
    std::optional<std::int64_t> value;
    const ValueKind kind = Ops::Kind(j);
    if (kind == ValueKind::Unsigned) {
      auto u = Ops::Uint64(j);
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) value = static_cast<std::int64_t>(u);
    } else if (kind == ValueKind::Integer) {
      value = Ops::Int64(j);
    } else if (kind == ValueKind::String) {
      // Older saves and the migration store some integers as decimal texts.
      value = ParseInteger(Ops::Text(j));
      if (!value) Fail("Expected an integer, found the text \"" + std::string(Ops::Text(j)) + "\"");
    } else {
      Fail("Expected an integer, found " + KindName(j));
    }
    if (!value || *value < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
        *value > static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
      Fail("Integer out of range: " + Ops::Dump(j));
    }
    t = static_cast<I>(*value);
  }
};

template <>
struct Codec<double> {
  static Json Write(double v) { return WriteDouble(v); }
  static void Write(double v, TextWriter& w) { w.Double(v); }
  template <class V>
  static void Read(double& t, const V& j, ReadContext&) {
    if (!IsNumber(j)) Fail("Expected a number, found " + KindName(j));
    t = ValueOps<V>::Double(j);
  }
};

template <>
struct Codec<float> {
  static Json Write(float v) { return WriteFloat(v); }
  static void Write(float v, TextWriter& w) { w.Float(v); }
  template <class V>
  static void Read(float& t, const V& j, ReadContext&) {
    if (!IsNumber(j)) Fail("Expected a number, found " + KindName(j));
    t = static_cast<float>(ValueOps<V>::Double(j));
  }
};

template <>
struct Codec<std::string> {
  static Json Write(const std::string& v) { return Json(v); }
  static void Write(const std::string& v, TextWriter& w) { w.String(v); }
  // A stored null reads as the empty text.
  template <class V>
  static void Read(std::string& t, const V& j, ReadContext&) {
    if (IsNull(j)) {
      t.clear();
    } else if (IsText(j)) {
      t = ValueOps<V>::Text(j);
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
  static void Write(const core::NullableString& v, TextWriter& w) {
    if (v.IsNull()) {
      w.Null();
    } else {
      w.String(v);
    }
  }
  template <class V>
  static void Read(core::NullableString& t, const V& j, ReadContext&) {
    if (IsNull(j)) {
      t = core::NullableString::Null();
    } else if (IsText(j)) {
      t = std::string(ValueOps<V>::Text(j));
    } else {
      Fail("Expected a text, found " + KindName(j));
    }
  }
};

// Null is a value of its own here (a member that is null in a new record).
template <class T>
struct Codec<std::optional<T>> {
  static Json Write(const std::optional<T>& v) { return v ? WriteValue<T>(*v) : Json(nullptr); }
  static void Write(const std::optional<T>& v, TextWriter& w) {
    if (v) {
      WriteText<T>(*v, w);
    } else {
      w.Null();
    }
  }
  template <class V>
  static void Read(std::optional<T>& t, const V& j, ReadContext& ctx) {
    if (IsNull(j)) {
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
  static void Write(const T& v, TextWriter& w) { w.String(TextForm<T>::Format(v)); }
  template <class V>
  static void Read(T& t, const V& j, ReadContext&) {
    if (!IsText(j)) Fail(std::string("Expected a ") + TextForm<T>::Kind + " text, found " + KindName(j));
    const std::string_view text = ValueOps<V>::Text(j);
    auto parsed = TextForm<T>::Parse(text);
    if (!parsed) Fail(std::string("Not a ") + TextForm<T>::Kind + ": \"" + std::string(text) + "\"");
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
  static void Write(const std::vector<std::uint8_t>& v, TextWriter& w) { w.String(EncodeBase64(v)); }
  template <class V>
  static void Read(std::vector<std::uint8_t>& t, const V& j, ReadContext&) {
    if (IsNull(j)) return;
    if (!IsText(j)) Fail("Expected base64 text, found " + KindName(j));
    auto bytes = DecodeBase64(ValueOps<V>::Text(j));
    if (!bytes) Fail("Not base64 text");
    t = std::move(*bytes);
  }
};

template <core::ReflectedEnum E>
struct Codec<E> {
  static Json Write(E v) { return Json(core::ToInt(v)); }
  static void Write(E v, TextWriter& w) { w.Integer(core::ToInt(v)); }
  template <class V>
  static void Read(E& t, const V& j, ReadContext& ctx) {
    if (IsText(j)) {
      const std::string_view text = ValueOps<V>::Text(j);
      auto parsed = core::EnumParse<E>(text, true);
      if (!parsed) {
        Fail("Not a value of " + std::string(core::EnumMetaOf<E>().Name()) + ": \"" + std::string(text) + "\"");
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
  static std::string Read(std::string_view text) { return std::string(text); }
};

template <>
struct KeyCodec<std::int32_t> {
  static std::string Write(std::int32_t k) { return std::to_string(k); }
  static std::int32_t Read(std::string_view text) {
    auto v = ParseInteger(text);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
      Fail("Not an integer key: \"" + std::string(text) + "\"");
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
  static E Read(std::string_view text) {
    if (auto v = core::EnumFromName<E>(text, false)) return *v;
    if (auto v = core::EnumFromName<E>(text, true)) return *v;
    if (auto v = ParseInteger(text);
        v && *v >= std::numeric_limits<std::int32_t>::min() && *v <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<E>(static_cast<std::int32_t>(*v));
    }
    Fail("Not a key of " + std::string(core::EnumMetaOf<E>().Name()) + ": \"" + std::string(text) + "\"");
  }
};

// ---- records

template <Record T, class V>
void CheckOwnTypeName(const V& value) {
  constexpr auto description = DescriptionOf<T>();
  if (!IsText(value) || !IsPersistedTypeName(ValueOps<V>::Text(value), description.typeName)) {
    Fail("Type not allowed: " + (IsText(value) ? std::string(ValueOps<V>::Text(value)) : ValueOps<V>::Dump(value)));
  }
}

template <class M, class V>
void ReadMember(M& field, const V& value, unsigned flags, ReadContext& ctx, std::string_view name) {
  if (IsNull(value)) {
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

// One row per member of T's description: its name and how it is read from a V. Built once per record type
// and value kind, so finding a member is a walk over names, not a chain of templates.
template <Record T, class V>
struct MemberReaders {
  using Reader = void (*)(T&, const V&, ReadContext&);
  struct Row {
    std::string_view name;
    unsigned flags;
    Reader read;
  };
  static constexpr auto kDescription = DescriptionOf<T>();
  static constexpr std::size_t kCount = std::tuple_size_v<decltype(kDescription.members)>;

  template <std::size_t I>
  static void ReadOne(T& target, const V& value, ReadContext& ctx) {
    constexpr auto member = std::get<I>(kDescription.members);
    ReadMember(target.*(member.pointer), value, member.flags, ctx, member.name);
  }
  template <std::size_t... I>
  static constexpr std::array<Row, kCount> Build(std::index_sequence<I...>) {
    return {Row{std::get<I>(kDescription.members).name, std::get<I>(kDescription.members).flags, &ReadOne<I>}...};
  }
  static constexpr std::array<Row, kCount> kRows = Build(std::make_index_sequence<kCount>());

  // The row of that name, looked for from `hint` on (stored members usually come in declaration order).
  static std::size_t Find(std::string_view key, std::size_t hint) {
    for (std::size_t n = 0; n < kCount; ++n) {
      const std::size_t i = hint + n < kCount ? hint + n : hint + n - kCount;
      if (kRows[i].name == key) return i;
    }
    return kCount;
  }
};

// Fills `target` from `json` by the members of T's description.
template <Record T, class V>
void ReadRecordMembers(T& target, const V& json, ReadContext& ctx, bool typeChecked) {
  using Readers = MemberReaders<T, V>;
  constexpr auto description = Readers::kDescription;
  constexpr std::size_t count = Readers::kCount;
  if (!IsObject(json)) {
    Fail("Expected an object for " + std::string(ShortName(description.typeName)) + ", found " + KindName(json));
  }
  std::bitset<count == 0 ? 1 : count> seen;
  bool first = true;
  bool typeSeen = false;
  std::size_t hint = 0;
  ValueOps<V>::Members(json, [&](std::string_view key, const V& value) {
    const bool wasFirst = first;
    first = false;
    if (IsTypeKey(key)) {
      if constexpr (ValueOps<V>::kRepeatsNames) {
        if (typeSeen) throw RepeatedName{};
        typeSeen = true;
      }
      if (ctx.mode == JsonReadMode::Plain) return;
      if (wasFirst) {
        if (!typeChecked) CheckOwnTypeName<T>(value);
        return;
      }
    }
    const std::size_t index = Readers::Find(key, hint);
    if (index < count) {
      if constexpr (ValueOps<V>::kRepeatsNames) {
        if (seen.test(index)) throw RepeatedName{};
      }
      seen.set(index);
      hint = index + 1 < count ? index + 1 : 0;
      try {
        PathScope scope(ctx, key);
        Readers::kRows[index].read(target, value, ctx);
      } catch (JsonReadError& error) {
        error.PrependPath(key);
        throw;
      }
    } else if (ctx.mode == JsonReadMode::Strict) {
      JsonReadError error("Unknown member \"" + std::string(key) + "\" in " + std::string(ShortName(description.typeName)));
      error.PrependPath(key);
      throw error;
    }
  });
  if (description.kind != RecordKind::DataContract) return;
  for (std::size_t i = 0; i < count; ++i) {
    if (!seen.test(i) && !(Readers::kRows[i].flags & member_flags::Optional)) {
      Fail("Required member \"" + std::string(Readers::kRows[i].name) + "\" of " +
           std::string(ShortName(description.typeName)) + " is missing");
    }
  }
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
void WriteRecordText(const T& value, bool withTypeName, TextWriter& w) {
  constexpr auto description = DescriptionOf<T>();
  w.BeginObject();
  if (withTypeName) w.TypeName(PersistedTypeName(description.typeName));
  std::apply(
      [&](const auto&... member) {
        ((w.Key(member.name), WriteText(value.*(member.pointer), w)), ...);
      },
      description.members);
  w.EndObject();
}

template <Record T>
struct Codec<T> {
  static Json Write(const T& v) { return WriteRecordMembers(v, false); }
  static void Write(const T& v, TextWriter& w) { WriteRecordText(v, false, w); }
  template <class V>
  static void Read(T& t, const V& j, ReadContext& ctx) {
    if (IsNull(j)) Fail("Expected an object for " + std::string(ShortName(DescriptionOf<T>().typeName)) + ", found null");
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

  static void Write(const Base& value, TextWriter& w) {
    if constexpr (sizeof...(Subs) == 0) {
      return WriteRecordText(value, false, w);
    }
    if (typeid(value) == typeid(Base)) {
      if constexpr (!std::is_abstract_v<Base>) return WriteRecordText(value, false, w);
    }
    bool written = false;
    [[maybe_unused]] auto tryWrite = [&]<class Sub>(Sub*) {
      if (!written && typeid(value) == typeid(Sub)) {
        WriteRecordText(static_cast<const Sub&>(value), true, w);
        written = true;
      }
    };
    (tryWrite(static_cast<Subs*>(nullptr)), ...);
    if (!written) throw std::logic_error(std::string("Unregistered subclass of ") + typeid(Base).name());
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
  static std::shared_ptr<Base> Create(std::string_view typeName, bool& typeChecked) {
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

  template <class V>
  static void ReadInto(std::shared_ptr<Base>& target, const V& j, ReadContext& ctx) {
    if constexpr (sizeof...(Subs) == 0) {
      auto created = std::make_shared<Base>();
      ReadRecordMembers<Base>(*created, j, ctx, false);
      target = std::move(created);
    } else {
      ReadAny(target, j, ctx);
    }
  }

  template <class V>
  static void ReadAny(std::shared_ptr<Base>& target, const V& j, ReadContext& ctx) {
    using Ops = ValueOps<V>;
    if (!IsObject(j)) {
      Fail("Expected an object for " + std::string(ShortName(DescriptionOf<Base>().typeName)) + ", found " +
           KindName(j));
    }
    std::shared_ptr<Base> created;
    bool typeChecked = false;
    bool first = true;
    Ops::Members(j, [&](std::string_view key, const V& name) {
      if (!first) return;
      first = false;
      if (key != "$type") return;
      if (IsText(name)) created = Create(Ops::Text(name), typeChecked);
      if (!created && ctx.mode == JsonReadMode::Strict) {
        Fail("Type not allowed: " + (IsText(name) ? std::string(Ops::Text(name)) : Ops::Dump(name)));
      }
    });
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
  static void Write(const std::shared_ptr<T>& v, TextWriter& w) {
    if (v) {
      Poly::Write(*v, w);
    } else {
      w.Null();
    }
  }
  // Null is allowed here (a nullable member); containers refuse null elements before they get here.
  template <class V>
  static void Read(std::shared_ptr<T>& t, const V& j, ReadContext& ctx) {
    if (IsNull(j)) {
      t.reset();
      return;
    }
    Poly::ReadInto(t, j, ctx);
  }
};

template <class T>
constexpr bool IsRecordValue = Record<T> || IsSharedRecord<T>::value;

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
  static void Write(const std::vector<T>& v, TextWriter& w) {
    w.BeginArray();
    for (const auto& element : v) {
      w.Element();
      if constexpr (std::is_same_v<T, bool>) {
        w.Bool(element);
        w.Done();
      } else {
        WriteText<T>(element, w);
      }
    }
    w.EndArray();
  }
  // Appends; also takes the older wrapped form {"$type": ..., "$values": [...]}.
  template <class V>
  static void Read(std::vector<T>& t, const V& j, ReadContext& ctx) {
    using Ops = ValueOps<V>;
    if (IsObject(j)) {
      // The tree's values live in the tree; a document's value handles are copied.
      std::conditional_t<std::is_same_v<V, Json>, const Json*, std::optional<V>> array{};
      Ops::Members(j, [&](std::string_view key, const V& value) {
        if (key == "$values") {
          if constexpr (std::is_same_v<V, Json>) {
            array = &value;
          } else {
            array = value;
          }
        } else if (key != "$type" && ctx.mode == JsonReadMode::Strict) {
          Fail("Unknown member \"" + std::string(key) + "\" in a wrapped list");
        }
      });
      if (!array) Fail("Expected a list, found an object without \"$values\"");
      ReadElements(t, *array, ctx);
    } else {
      ReadElements(t, j, ctx);
    }
  }

  template <class V>
  static void ReadElements(std::vector<T>& t, const V& array, ReadContext& ctx) {
    using Ops = ValueOps<V>;
    if (Ops::Kind(array) != ValueKind::Array) Fail("Expected a list, found " + KindName(array));
    t.reserve(t.size() + Ops::Size(array));
    std::size_t index = 0;
    Ops::Elements(array, [&](const V& element) {
      try {
        PathScope scope(ctx, index);
        // A list keeps its positions, so a null record there is not dropped.
        if constexpr (IsRecordValue<T>) {
          if (IsNull(element)) Fail("A list or map element cannot be null");
        }
        T value{};
        ReadValue(value, element, ctx);
        t.push_back(std::move(value));
      } catch (JsonReadError& error) {
        error.PrependPath(std::to_string(index), true);
        throw;
      }
      ++index;
    });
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
  static void Write(const core::OrderedMap<K, V, H, E>& m, TextWriter& w) {
    w.BeginObject();
    for (const auto& [key, value] : m) {
      w.Key(KeyCodec<K>::Write(key));
      WriteText<V>(value, w);
    }
    w.EndObject();
  }
  // Sets entry by entry: a stored entry replaces the value of its key, other keys keep theirs.
  template <class J>
  static void Read(core::OrderedMap<K, V, H, E>& t, const J& j, ReadContext& ctx) {
    if (!IsObject(j)) Fail("Expected a map object, found " + KindName(j));
    t.reserve(t.size() + ValueOps<J>::Size(j));
    bool first = true;
    bool leadingType = false;
    ValueOps<J>::Members(j, [&](std::string_view name, const J& stored) {
      const bool wasFirst = first;
      first = false;
      // Older forms lead with a type name; nothing is built from it.
      if (IsTypeKey(name)) {
        if (wasFirst) leadingType = true;
        if constexpr (ValueOps<J>::kRepeatsNames) {
          if (!wasFirst && leadingType) throw RepeatedName{};
        }
        if (wasFirst || ctx.mode == JsonReadMode::Plain) return;
      }
      try {
        PathScope scope(ctx, name);
        K key = KeyCodec<K>::Read(name);
        if constexpr (IsRecordValue<V>) {
          if (IsNull(stored)) {
            WarnNullEntryDropped(ctx);
            return;
          }
        }
        V value{};
        ReadValue(value, stored, ctx);
        t.insert_or_assign(std::move(key), std::move(value));
      } catch (JsonReadError& error) {
        error.PrependPath(name);
        throw;
      }
    });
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
  static void Write(const KeyValuePair<K, V>& p, TextWriter& w) {
    w.BeginObject();
    w.Key("Key");
    WriteText<K>(p.Key, w);
    w.Key("Value");
    WriteText<V>(p.Value, w);
    w.EndObject();
  }
  template <class J>
  static void Read(KeyValuePair<K, V>& t, const J& j, ReadContext& ctx) {
    if (!IsObject(j)) Fail("Expected a Key/Value object, found " + KindName(j));
    bool hasKey = false, hasValue = false;
    ValueOps<J>::Members(j, [&](std::string_view name, const J& stored) {
      try {
        PathScope scope(ctx, name);
        if (name == "Key") {
          ReadValue(t.Key, stored, ctx);
          hasKey = true;
        } else if (name == "Value") {
          ReadValue(t.Value, stored, ctx);
          hasValue = true;
        } else if (ctx.mode == JsonReadMode::Strict) {
          Fail("Unknown member \"" + std::string(name) + "\" in a Key/Value pair");
        }
      } catch (JsonReadError& error) {
        error.PrependPath(name);
        throw;
      }
    });
    if (!hasKey || !hasValue) Fail("A Key/Value pair needs both members");
  }
};

}  // namespace json_detail

// A record's stored text and where it names classes: the server's form is the same text without those
// members, had by leaving them out rather than by writing the record again.
struct StoredText {
  std::string text;
  // [begin, end) of every `"$type":"<name>"` member, in text order; each is the first member of its object.
  std::vector<std::pair<std::size_t, std::size_t>> typeNames;

  // The text without type names, as consecutive pieces of `text`.
  std::vector<std::string_view> PiecesWithoutTypeNames() const;
  std::string WithoutTypeNames() const;
};

class JsonUtils {
 public:
  // The tree and the compact text of any value by the stored-form rules.
  template <class T>
  static Json ToTree(const T& value) {
    return json_detail::WriteValue(value);
  }
  // Straight to text, without a tree: the same bytes as Dump(ToTree(value)).
  template <class T>
  static std::string GetJsonString(const T& value) {
    json_detail::TextWriter writer;
    json_detail::WriteText(value, writer);
    return std::move(writer.Out());
  }
  // The same text, with where it names classes.
  template <class T>
  static StoredText GetStoredText(const T& value) {
    json_detail::TextWriter writer;
    json_detail::WriteText(value, writer);
    return StoredText{std::move(writer.Out()), std::move(writer.TypeNames())};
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

  // The whole load of a stored game state into `out`: parse, version check, migration of an older form,
  // strict read. A current save is read straight from its text; every other text, and a current one that
  // only the tree reads as it is, goes through the tree, so the two give the same records and the same
  // errors. False with the reason when the text is unreadable; `out` is then left as it was.
  static bool LoadGameState(std::string_view text, GameState& out, std::string* error = nullptr);
  // The two roads on their own, for the tests and benchmarks that compare them. The straight one gives
  // nothing when the text is not a current save it can take as it is.
  static bool LoadGameStateThroughTree(std::string_view text, GameState& out, std::string* error = nullptr);
  static std::optional<bool> LoadCurrentGameState(std::string_view text, GameState& out, std::string* error = nullptr);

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
