#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_name.h"
#include "engine/vector_math.h"

namespace engine {

class DataAsset;
class Node;
template <class T>
class AssetRef;

// One named value of an enumeration, for fields that files write by name.
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

// An enumeration gets its default name table from a function found by argument-dependent lookup:
//   std::span<const engine::EnumName<Mode>> FieldEnumNames(Mode*);
// Without one, its fields read and write numbers only.
template <class E>
concept HasFieldEnumNames = std::is_enum_v<E> && requires(E* p) {
  { FieldEnumNames(p) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

// Where a reference in a file points: a node by path of names from the file's top ("Root/Arm/Hand") or by the
// node's "id", optionally one of its components by index (0 is the transform; without an index the first
// component of the field's type); or, in a live copy only, an object outside the copied tree.
struct FieldRefTarget {
  std::string path;
  int id = -1;
  int component = -1;
  int external = -1;
};

// A reference field that was read; resolved by the tree reader once the whole tree is read.
struct FieldRefRequest {
  FieldRefTarget target;
  // "field 'target'" and the like, for messages.
  std::string where;
  std::string typeName;
  bool wantsNode = false;
  bool (*matches)(const Component&) = nullptr;
  std::function<void(const std::shared_ptr<Object>&)> assign;
};

// The reference side of a read or write, implemented by the tree reader and writer.
class FieldReferences {
 public:
  virtual ~FieldReferences() = default;
  virtual void Request(FieldRefRequest request) = 0;
  // The JSON form of a reference to `target`, or null when it cannot be written (the reason is a warning).
  virtual nlohmann::json Describe(const Object& target, bool (*matches)(const Component&),
                                  std::string_view where) = 0;
};

// What one read or write found wrong: errors refuse the file, warnings do not.
struct FieldReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  bool Ok() const { return errors.empty(); }
};

// The field binder: one class's DeclareFields table, read from or written to a JSON object. Supported field
// types: bool, integers, floats, std::string, enumerations (by name or number), glm vectors, glm::quat
// ([x, y, z, w], or [x, y, z] Euler degrees), Color ([r, g, b] or [r, g, b, a]), std::vector of any of these,
// plain records with their own DeclareFields (JSON objects), Ref<Node> and Ref<T> to components (references,
// resolved after the whole tree exists), AssetRef<T> (resource paths, loaded on first use) and nlohmann::json
// (taken as it is).
//
//   class Spinner : public engine::Behaviour {
//     void DeclareFields(engine::FieldSink& f) override {
//       f("speed", speed);
//       f("target", target);
//       f("mode", mode, kModeNames);
//       engine::Behaviour::DeclareFields(f);
//     }
//    public:
//     float speed = 1.f;
//     engine::Ref<engine::Node> target;
//     Mode mode = Mode::Loop;
//   };
//
// A value of the wrong kind is an error and leaves the field as it was; a missing member keeps the default;
// a member that no field declares is a warning.
class FieldSink {
 public:
  FieldSink(const FieldSink&) = delete;
  FieldSink& operator=(const FieldSink&) = delete;

  bool IsReading() const { return in_ != nullptr; }

  template <class T>
  void operator()(std::string_view name, T& field) {
    Scope scope(*this, name);
    if (in_) {
      if (const nlohmann::json* value = Take(name)) ReadValue(*value, field);
    } else {
      WriteValue((*out_)[std::string(name)], field);
    }
  }

  template <class E>
    requires std::is_enum_v<E>
  void operator()(std::string_view name, E& field, std::span<const EnumName<E>> names) {
    Scope scope(*this, name);
    if (in_) {
      if (const nlohmann::json* value = Take(name)) ReadEnum(*value, field, names);
    } else {
      (*out_)[std::string(name)] = WriteEnum(field, names);
    }
  }

  // Reads the fields of `target` (a component, a data asset or a record) from a JSON object. `context`
  // starts every message ("node 'Coin', component Spinner"). False when anything was refused.
  template <class T>
  static bool Read(const nlohmann::json& object, T& target, FieldReferences* refs, FieldReport& report,
                   std::string context) {
    const std::size_t errors = report.errors.size();
    FieldSink sink(&object, nullptr, refs, report, std::move(context));
    if (!object.is_object()) {
      sink.Fail("expected an object of fields");
      return false;
    }
    sink.Declare(target);
    sink.WarnUnknown();
    return report.errors.size() == errors;
  }

  template <class T>
  static nlohmann::json Write(T& target, FieldReferences* refs, FieldReport& report, std::string context) {
    nlohmann::json object = nlohmann::json::object();
    FieldSink sink(nullptr, &object, refs, report, std::move(context));
    sink.Declare(target);
    return object;
  }

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct IsGlmVec : std::false_type {};
  template <glm::length_t L, class T, glm::qualifier Q>
  struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};
  template <class T>
  struct IsRef : std::false_type {};
  template <class T>
  struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
  };
  template <class T>
  struct IsAssetRef : std::false_type {};
  template <class T>
  struct IsAssetRef<AssetRef<T>> : std::true_type {};
  template <class>
  static constexpr bool kUnsupported = false;

  // Appends a name (or an index) to the field path for messages while it lives.
  class Scope {
   public:
    Scope(FieldSink& sink, std::string_view name) : sink_(sink), length_(sink.where_.size()) {
      if (!sink.where_.empty()) sink.where_ += '.';
      sink.where_ += name;
    }
    Scope(FieldSink& sink, std::size_t index) : sink_(sink), length_(sink.where_.size()) {
      sink.where_ += '[' + std::to_string(index) + ']';
    }
    ~Scope() { sink_.where_.resize(length_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FieldSink& sink_;
    std::size_t length_;
  };

  FieldSink(const nlohmann::json* in, nlohmann::json* out, FieldReferences* refs, FieldReport& report,
            std::string context)
      : in_(in), out_(out), refs_(refs), report_(report), context_(std::move(context)) {}
  // A nested record shares the outer sink's references, report and field path.
  FieldSink(const nlohmann::json* in, nlohmann::json* out, FieldSink& outer)
      : in_(in), out_(out), refs_(outer.refs_), report_(outer.report_), context_(outer.context_),
        where_(outer.where_) {}

  template <class T>
  void Declare(T& target) {
    if constexpr (std::is_base_of_v<Component, T>) {
      static_cast<Component&>(target).DeclareFields(*this);
    } else if constexpr (std::is_base_of_v<DataAsset, T>) {
      // Dependent on T, so that DataAsset need only be complete where a data asset is read.
      using Base = std::conditional_t<std::is_base_of_v<DataAsset, T>, DataAsset, T>;
      static_cast<Base&>(target).DeclareFields(*this);
    } else {
      target.DeclareFields(*this);
    }
  }

  const nlohmann::json* Take(std::string_view name);
  void WarnUnknown();
  void Fail(std::string_view problem);
  std::string Where() const;

  template <class T>
  void ReadValue(const nlohmann::json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!v.is_boolean()) return Fail("expected true or false");
      out = v.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      ReadInteger(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!v.is_number()) return Fail("expected a number");
      const double d = v.get<double>();
      if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        return Fail("the number is out of range");
      out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!v.is_string()) return Fail("expected a string");
      out = v.get<std::string>();
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
      out = v;
    } else if constexpr (std::is_enum_v<T>) {
      if constexpr (HasFieldEnumNames<T>) {
        ReadEnum(v, out, std::span<const EnumName<T>>(FieldEnumNames(static_cast<T*>(nullptr))));
      } else {
        ReadEnum(v, out, std::span<const EnumName<T>>());
      }
    } else if constexpr (IsGlmVec<T>::value) {
      if (!v.is_array() || v.size() != static_cast<std::size_t>(T::length()))
        return Fail("expected an array of " + std::to_string(T::length()) + " numbers");
      for (glm::length_t i = 0; i < T::length(); ++i) {
        Scope scope(*this, static_cast<std::size_t>(i));
        ReadValue(v[static_cast<std::size_t>(i)], out[i]);
      }
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      ReadRotation(v, out);
    } else if constexpr (std::is_same_v<T, Color>) {
      if (!v.is_array() || (v.size() != 3 && v.size() != 4) || !AllNumbers(v))
        return Fail("expected an array of 3 or 4 numbers");
      float c[4] = {0.f, 0.f, 0.f, 1.f};
      for (std::size_t i = 0; i < v.size(); ++i) ReadValue(v[i], c[i]);
      out = Color{c[0], c[1], c[2], c[3]};
    } else if constexpr (IsVector<T>::value) {
      if (!v.is_array()) return Fail("expected an array");
      // In place: references in the elements are assigned later through their addresses.
      out.clear();
      out.resize(v.size());
      for (std::size_t i = 0; i < v.size(); ++i) {
        Scope scope(*this, i);
        if constexpr (std::is_same_v<typename T::value_type, bool>) {
          bool element = false;
          ReadValue(v[i], element);
          out[i] = element;
        } else {
          ReadValue(v[i], out[i]);
        }
      }
    } else if constexpr (IsRef<T>::value) {
      ReadRef(v, out);
    } else if constexpr (IsAssetRef<T>::value) {
      if (v.is_null()) {
        out = T();
      } else if (v.is_string()) {
        out = T(v.get<std::string>());
      } else {
        Fail("expected a resource path");
      }
    } else if constexpr (requires(T& t, FieldSink& f) { t.DeclareFields(f); }) {
      if (!v.is_object()) return Fail("expected an object");
      FieldSink nested(&v, nullptr, *this);
      nested.Declare(out);
      nested.WarnUnknown();
    } else {
      static_assert(kUnsupported<T>, "this field type has no file form");
    }
  }

  template <class T>
  void WriteValue(nlohmann::json& v, T& in) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, nlohmann::json>) {
      v = in;
    } else if constexpr (std::is_floating_point_v<T>) {
      // Widened exactly, so that reading it back gives the same value.
      v = static_cast<double>(in);
    } else if constexpr (std::is_enum_v<T>) {
      if constexpr (HasFieldEnumNames<T>) {
        v = WriteEnum(in, std::span<const EnumName<T>>(FieldEnumNames(static_cast<T*>(nullptr))));
      } else {
        v = WriteEnum(in, std::span<const EnumName<T>>());
      }
    } else if constexpr (IsGlmVec<T>::value) {
      v = nlohmann::json::array();
      for (glm::length_t i = 0; i < T::length(); ++i) WriteValue(v.emplace_back(), in[i]);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      v = nlohmann::json::array({static_cast<double>(in.x), static_cast<double>(in.y), static_cast<double>(in.z),
                                 static_cast<double>(in.w)});
    } else if constexpr (std::is_same_v<T, Color>) {
      v = nlohmann::json::array({static_cast<double>(in.r), static_cast<double>(in.g), static_cast<double>(in.b),
                                 static_cast<double>(in.a)});
    } else if constexpr (IsVector<T>::value) {
      v = nlohmann::json::array();
      for (std::size_t i = 0; i < in.size(); ++i) {
        Scope scope(*this, i);
        if constexpr (std::is_same_v<typename T::value_type, bool>) {
          v.push_back(static_cast<bool>(in[i]));
        } else {
          WriteValue(v.emplace_back(), in[i]);
        }
      }
    } else if constexpr (IsRef<T>::value) {
      WriteRef(v, in);
    } else if constexpr (IsAssetRef<T>::value) {
      v = in.Path().empty() ? nlohmann::json(nullptr) : nlohmann::json(in.Path());
    } else if constexpr (requires(T& t, FieldSink& f) { t.DeclareFields(f); }) {
      v = nlohmann::json::object();
      FieldSink nested(nullptr, &v, *this);
      nested.Declare(in);
    } else {
      static_assert(kUnsupported<T>, "this field type has no file form");
    }
  }

  template <class T>
  void ReadInteger(const nlohmann::json& v, T& out) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (!std::in_range<T>(u)) return Fail("the number is out of range");
      out = static_cast<T>(u);
    } else if (v.is_number_integer()) {
      const auto i = v.get<std::int64_t>();
      if (!std::in_range<T>(i)) return Fail("the number is out of range");
      out = static_cast<T>(i);
    } else {
      Fail("expected a whole number");
    }
  }

  template <class E>
  void ReadEnum(const nlohmann::json& v, E& out, std::span<const EnumName<E>> names) {
    using U = std::underlying_type_t<E>;
    if (v.is_string()) {
      const auto& text = v.get_ref<const std::string&>();
      for (const auto& n : names)
        if (n.name == text) {
          out = n.value;
          return;
        }
      return Fail("'" + text + "' is not a value of " + TypeName<E>());
    }
    U raw{};
    const std::size_t errors = report_.errors.size();
    ReadInteger(v, raw);
    if (report_.errors.size() == errors) out = static_cast<E>(raw);
  }

  template <class E>
  static nlohmann::json WriteEnum(E value, std::span<const EnumName<E>> names) {
    for (const auto& n : names)
      if (n.value == value) return std::string(n.name);
    return static_cast<std::underlying_type_t<E>>(value);
  }

  static bool AllNumbers(const nlohmann::json& array);
  void ReadRotation(const nlohmann::json& v, glm::quat& out);
  // The target of a reference in its file form (a path string or an object); false after a Fail.
  bool ReadRefTarget(const nlohmann::json& v, FieldRefTarget& target);

  template <class T>
  void ReadRef(const nlohmann::json& v, Ref<T>& out) {
    static_assert(std::is_same_v<T, Node> || !std::is_base_of_v<Object, T> || std::is_base_of_v<Component, T>,
                  "references point to nodes and components");
    if (v.is_null()) {
      out = Ref<T>();
      return;
    }
    FieldRefRequest request;
    if (!ReadRefTarget(v, request.target)) return;
    if (!refs_) return Fail("references are not allowed here");
    request.where = Where();
    request.typeName = TypeName<T>();
    request.wantsNode = std::is_same_v<T, Node>;
    if constexpr (!std::is_same_v<T, Node>)
      request.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    request.assign = [&out](const std::shared_ptr<Object>& object) { out = Ref<T>(std::dynamic_pointer_cast<T>(object)); };
    refs_->Request(std::move(request));
  }

  template <class T>
  void WriteRef(nlohmann::json& v, const Ref<T>& in) {
    v = nullptr;
    T* target = in.Get();
    if (!target || !refs_) return;
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = target;
    } else {
      object = dynamic_cast<const Object*>(target);
    }
    if (!object) return;
    bool (*matches)(const Component&) = nullptr;
    if constexpr (!std::is_same_v<T, Node>)
      matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    v = refs_->Describe(*object, matches, Where());
  }

  const nlohmann::json* in_;
  nlohmann::json* out_;
  FieldReferences* refs_;
  FieldReport& report_;
  std::string context_;
  std::string where_;
  std::vector<std::string> taken_;
};

}  // namespace engine
