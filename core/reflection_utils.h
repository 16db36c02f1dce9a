#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/enum_info.h"
#include "core/number_text.h"
#include "core/text.h"
#include "core/text_form.h"

namespace core {

// Which members a name-keyed operation visits.
enum class BindingFlags : unsigned { None = 0, Instance = 1, Static = 2, Public = 4, NonPublic = 8 };
constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
  return static_cast<BindingFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(BindingFlags flags, BindingFlags flag) {
  return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

// One named member of a class T, as the name-keyed operations see it.
template <class T>
struct MemberInfo {
  std::string Name;
  bool IsField = true;
  bool IsStatic = false;
  bool IsPublic = true;
  bool NonSerialized = false;
  bool IsConst = false;
  bool CanRead = true;
  bool CanWrite = true;
  // Converts the text to the member's type by the rules of ReflectionUtils and stores the result.
  std::function<void(T* object, std::optional<std::string_view> text)> AssignFromText;
  // The member value's text form, or absent for an absent value.
  std::function<std::optional<std::string>(const T* object)> ReadText;
};

// The member table of a class, declared once in the class as
//   static const core::TypeMembers<Foo>& Members();
// Fields are visited before properties, each in declaration order.
template <class T>
class TypeMembers {
 public:
  struct Options {
    bool IsPublic = true;
    bool NonSerialized = false;
    bool IsConst = false;
  };

  template <class M>
  TypeMembers& Field(std::string name, M T::*member, Options options = {}) {
    MemberInfo<T> info = Base(std::move(name), true, false, options);
    info.AssignFromText = [member](T* object, std::optional<std::string_view> text) {
      object->*member = ConvertForMember<M>(text);
    };
    info.ReadText = [member](const T* object) { return ToOptionalText(object->*member); };
    fields_.push_back(std::move(info));
    return *this;
  }

  template <class M>
  TypeMembers& StaticField(std::string name, M* member, Options options = {}) {
    MemberInfo<T> info = Base(std::move(name), true, true, options);
    info.AssignFromText = [member](T*, std::optional<std::string_view> text) { *member = ConvertForMember<M>(text); };
    info.ReadText = [member](const T*) { return ToOptionalText(*member); };
    fields_.push_back(std::move(info));
    return *this;
  }

  // A property with a getter and a setter; pass nullptr for a missing one (such a property is not visited).
  template <class M>
  TypeMembers& Property(std::string name, std::function<M(const T&)> getter, std::function<void(T&, M)> setter,
                        Options options = {}) {
    MemberInfo<T> info = Base(std::move(name), false, false, options);
    info.CanRead = static_cast<bool>(getter);
    info.CanWrite = static_cast<bool>(setter);
    if (setter)
      info.AssignFromText = [setter](T* object, std::optional<std::string_view> text) {
        setter(*object, ConvertForMember<M>(text));
      };
    if (getter) info.ReadText = [getter](const T* object) { return ToOptionalText(getter(*object)); };
    properties_.push_back(std::move(info));
    return *this;
  }

  // Fields first, then properties.
  std::vector<MemberInfo<T>> All() const {
    std::vector<MemberInfo<T>> all = fields_;
    all.insert(all.end(), properties_.begin(), properties_.end());
    return all;
  }

  // The value a member of type M gets from a text: its type's default, then the text converted into it
  // (enumerations by name ignoring case, other types by the standard conversion); a failed conversion leaves
  // the default.
  template <class M>
  static M ConvertForMember(std::optional<std::string_view> text);

 private:
  static MemberInfo<T> Base(std::string name, bool isField, bool isStatic, const Options& options) {
    MemberInfo<T> info;
    info.Name = std::move(name);
    info.IsField = isField;
    info.IsStatic = isStatic;
    info.IsPublic = options.IsPublic;
    info.NonSerialized = options.NonSerialized;
    info.IsConst = options.IsConst;
    return info;
  }

  std::vector<MemberInfo<T>> fields_;
  std::vector<MemberInfo<T>> properties_;
};

// Copies between named members of an object and a dictionary of texts.
class ReflectionUtils {
 public:
  ReflectionUtils() = delete;

  // The empty text for strings, otherwise the type's default value.
  template <class T>
  static T CreateTypeInstance() {
    return T{};
  }

  // `text` as a member name of the enumeration (a decimal number gives that value); false, leaving
  // `variable` unchanged, when it is none.
  template <ReflectedEnum E>
  static bool TryParseEnum(E& variable, std::string_view text, bool ignoreCase = false) {
    auto parsed = EnumParse<E>(text, ignoreCase);
    if (!parsed) return false;
    variable = *parsed;
    return true;
  }

  // Converts `from` to the type of `to` by the standard conversion from text: numbers with a '.' decimal
  // point (no group separators), booleans "True"/"False" in any case, a char from a one-character text,
  // text as it is. True and unchanged for an absent `from`; false and unchanged when it does not convert.
  template <class T>
  static bool TryConvertType(std::optional<std::string_view> from, T& to) {
    if (!from) return true;
    std::string_view text = *from;
    if constexpr (std::is_same_v<T, std::string>) {
      to = std::string(text);
      return true;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      to = std::string(text);
      return true;
    } else if constexpr (std::is_same_v<T, bool>) {
      std::string_view trimmed = TrimWhiteSpace(text);
      if (EqualsIgnoreCaseAscii(trimmed, "true")) to = true;
      else if (EqualsIgnoreCaseAscii(trimmed, "false")) to = false;
      else return false;
      return true;
    } else if constexpr (std::is_same_v<T, char>) {
      if (text.size() != 1) return false;
      to = text[0];
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      T value{};
      if (ParseInteger(text, value) != NumberParseStatus::Ok) return false;
      to = value;
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      T value{};
      if (ParseFloating(text, value) != NumberParseStatus::Ok) return false;
      to = value;
      return true;
    } else {
      // No standard conversion from text to this type (enumerations go through TryParseEnum).
      return false;
    }
  }

  // For every visited member of T named by a key of `dictionary`: the converted value of its text is stored
  // (see TypeMembers::ConvertForMember). T declares its table as `static const TypeMembers<T>& Members()`.
  // With a static selection `object` may be null.
  template <class T, class Map>
  static void InitObjectFromDictionary(T* object, const Map& dictionary,
                                       BindingFlags flags = BindingFlags::Public | BindingFlags::Instance) {
    for (const auto& member : T::Members().All()) {
      if (!Visits(member, flags) || !member.CanWrite) continue;
      auto it = dictionary.find(member.Name);
      if (it == dictionary.end()) continue;
      member.AssignFromText(object, TextOf(it->second));
    }
  }
  template <class T, class Map>
  static void InitObjectFromDictionary(T& object, const Map& dictionary) {
    InitObjectFromDictionary(&object, dictionary);
  }

  // Sets the entry of every visited member to the text of its value (absent for an absent value).
  template <class T, class Map>
  static void DumpObjectToDictionary(const T* object, Map& dictionary,
                                     BindingFlags flags = BindingFlags::Public | BindingFlags::Instance) {
    for (const auto& member : T::Members().All()) {
      if (!Visits(member, flags) || !member.CanRead || !member.CanWrite) continue;
      dictionary.insert_or_assign(member.Name, member.ReadText(object));
    }
  }
  template <class T, class Map>
  static void DumpObjectToDictionary(const T& object, Map& dictionary) {
    DumpObjectToDictionary(&object, dictionary);
  }

 private:
  template <class T>
  static bool Visits(const MemberInfo<T>& member, BindingFlags flags) {
    if (member.IsField && (member.IsConst || member.NonSerialized)) return false;
    bool scope = member.IsStatic ? HasFlag(flags, BindingFlags::Static) : HasFlag(flags, BindingFlags::Instance);
    bool access = member.IsPublic ? HasFlag(flags, BindingFlags::Public) : HasFlag(flags, BindingFlags::NonPublic);
    return scope && access;
  }

  static std::optional<std::string_view> TextOf(const std::string& text) { return text; }
  static std::optional<std::string_view> TextOf(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
  }
};

template <class T>
template <class M>
M TypeMembers<T>::ConvertForMember(std::optional<std::string_view> text) {
  M value = ReflectionUtils::CreateTypeInstance<M>();
  if constexpr (ReflectedEnum<M>) {
    if (text) ReflectionUtils::TryParseEnum(value, *text, true);
  } else {
    ReflectionUtils::TryConvertType(text, value);
  }
  return value;
}

}  // namespace core
