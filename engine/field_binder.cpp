/*
 * Looks up JSON members, words the messages and parses rotations and references for the templated
 * field readers. Each declared member goes through Take, and WarnUnknown then compares the
 * recorded names with the object's members, so it must run after the whole field table. Problems
 * collect as text in the shared report and reading carries on.
 */
#include "engine/field_binder.h"

#include <algorithm>

namespace engine {

// The name is recorded even when the member is absent. The returned pointer refers into the input
// object, so it lasts only as long as that object.
const nlohmann::json* FieldSink::Take(std::string_view name) {
  taken_.emplace_back(name);
  auto it = in_->find(std::string(name));
  return it == in_->end() ? nullptr : &*it;
}

void FieldSink::WarnUnknown() {
  for (const auto& [key, value] : in_->items()) {
    if (std::find(taken_.begin(), taken_.end(), key) != taken_.end()) continue;
    const std::string field = where_.empty() ? key : where_ + "." + key;
    report_.warnings.push_back(context_ + ": no field '" + field + "' to set; ignored");
  }
}

std::string FieldSink::Where() const { return "field '" + where_ + "'"; }

void FieldSink::Fail(std::string_view problem) {
  std::string line = context_;
  line += ", ";
  line += Where();
  line += ": ";
  line += problem;
  report_.errors.push_back(std::move(line));
}

bool FieldSink::AllNumbers(const nlohmann::json& array) {
  return std::all_of(array.begin(), array.end(), [](const nlohmann::json& v) { return v.is_number(); });
}

void FieldSink::ReadRotation(const nlohmann::json& v, glm::quat& out) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4) || !AllNumbers(v))
    return Fail("expected [x, y, z, w] or Euler degrees [x, y, z]");
  float c[4] = {0.f, 0.f, 0.f, 0.f};
  for (std::size_t i = 0; i < v.size(); ++i) ReadValue(v[i], c[i]);
  // The file puts w last but this glm constructor takes it first: [0, 0, 0, 1] becomes quat(1, 0,
  // 0, 0), no rotation.
  out = v.size() == 3 ? Euler(c[0], c[1], c[2]) : glm::quat(c[3], c[0], c[1], c[2]);
}

bool FieldSink::ReadRefTarget(const nlohmann::json& v, FieldRefTarget& target) {
  if (v.is_string()) {
    target.path = v.get<std::string>();
    if (target.path.empty()) {
      Fail("an empty node path");
      return false;
    }
    return true;
  }
  // An unsigned value too large for int64 turns negative in the conversion, so the lower bound
  // refuses it.
  auto whole = [](const nlohmann::json& n) { return n.is_number_integer() && n.get<std::int64_t>() >= 0 &&
                                                    n.get<std::int64_t>() <= std::numeric_limits<int>::max(); };
  if (v.is_object()) {
    const auto node = v.find("node");
    const auto id = v.find("id");
    const auto component = v.find("component");
    const auto external = v.find("external");
    const int forms = (node != v.end()) + (id != v.end()) + (external != v.end());
    // The size check catches stray members: {"id": 4, "component": 1} has one form and size 2 and
    // passes, while {"id": 4, "x": 1} would need size 1 and fails.
    bool ok = forms == 1 && v.size() == static_cast<std::size_t>(1 + (component != v.end()));
    if (ok && node != v.end()) ok = node->is_string() && !node->get_ref<const std::string&>().empty();
    if (ok && id != v.end()) ok = whole(*id);
    if (ok && external != v.end()) ok = whole(*external) && component == v.end();
    if (ok && component != v.end()) ok = whole(*component);
    if (ok) {
      if (node != v.end()) target.path = node->get<std::string>();
      if (id != v.end()) target.id = id->get<int>();
      if (external != v.end()) target.external = external->get<int>();
      if (component != v.end()) target.component = component->get<int>();
      return true;
    }
  }
  Fail("expected a node path, {\"node\": path} or {\"id\": n}, with an optional \"component\" index");
  return false;
}

}  // namespace engine
