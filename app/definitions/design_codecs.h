#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/scenes/runtime_cache_link.h"
#include "app/state/json_utils.h"
#include "engine/color.h"

// Stored forms of the design data's small value types: vectors [x, y, z], colours [r, g, b] or
// [r, g, b, a], curve keys [time, value, inTangent, outTangent] and cache links {"_resourcePath": "..."}.

namespace app {

// One key of an animation curve.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  bool operator==(const Keyframe&) const = default;
};

namespace json_detail {

// The numbers of a fixed-size array of floats, at least `min` and at most `values.size()` of them.
inline void ReadFloats(const Json& j, std::vector<float*> values, std::size_t min, const char* what) {
  if (!j.is_array() || j.size() < min || j.size() > values.size()) {
    Fail(std::string("Expected ") + what + ", found " + j.dump());
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) Fail(std::string("Expected ") + what + ", found " + j.dump());
    *values[i] = static_cast<float>(j[i].get<double>());
  }
}

template <>
struct Codec<glm::vec3> {
  static Json Write(const glm::vec3& v) { return Json::array({WriteFloat(v.x), WriteFloat(v.y), WriteFloat(v.z)}); }
  static void Read(glm::vec3& t, const Json& j, ReadContext&) { ReadFloats(j, {&t.x, &t.y, &t.z}, 3, "[x, y, z]"); }
};

template <>
struct Codec<engine::Color> {
  static Json Write(const engine::Color& c) {
    return Json::array({WriteFloat(c.r), WriteFloat(c.g), WriteFloat(c.b), WriteFloat(c.a)});
  }
  static void Read(engine::Color& t, const Json& j, ReadContext&) {
    engine::Color c;
    ReadFloats(j, {&c.r, &c.g, &c.b, &c.a}, 3, "[r, g, b] or [r, g, b, a]");
    t = c;
  }
};

template <>
struct Codec<Keyframe> {
  static Json Write(const Keyframe& k) {
    return Json::array({WriteFloat(k.time), WriteFloat(k.value), WriteFloat(k.inTangent), WriteFloat(k.outTangent)});
  }
  static void Read(Keyframe& t, const Json& j, ReadContext&) {
    ReadFloats(j, {&t.time, &t.value, &t.inTangent, &t.outTangent}, 4, "[time, value, inTangent, outTangent]");
  }
};

template <class T>
struct Codec<RuntimeCacheLink<T>> {
  static Json Write(const RuntimeCacheLink<T>& link) {
    Json object = Json::object();
    object["_resourcePath"] = link.ResourcePath();
    return object;
  }
  static void Read(RuntimeCacheLink<T>& t, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) Fail("Expected a link {\"_resourcePath\": ...}, found " + KindName(j));
    std::string path;
    bool found = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "_resourcePath") {
        Codec<std::string>::Read(path, it.value(), ctx);
        found = true;
      } else if (ctx.mode == JsonReadMode::Strict) {
        Fail("Unknown member \"" + it.key() + "\" in a link");
      }
    }
    if (!found) Fail("A link needs its \"_resourcePath\"");
    t = RuntimeCacheLink<T>(std::move(path));
  }
};

}  // namespace json_detail
}  // namespace app
