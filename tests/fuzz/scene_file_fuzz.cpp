// Scene and template files: a document read, built with every component type the game registers, run for
// two frames and destroyed, each in a fresh engine. A scene is {"roots": [...]}, a template {"root": {...}}.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/date_time.h"
#include "core/time_span.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/scene_file.h"
#include "engine/templates.h"
#include "engine/world.h"
#include "fuzz/fuzz_support.h"
#include "game/game_components.h"

namespace {

// A run never connects anywhere: server addresses of the document are blanked.
void BlankServerAddresses(nlohmann::json& value) {
  if (value.is_object()) {
    if (auto host = value.find("_host"); host != value.end() && host->is_string()) *host = "";
    for (auto& [key, member] : value.items()) BlankServerAddresses(member);
  } else if (value.is_array()) {
    for (auto& element : value) BlankServerAddresses(element);
  }
}

void BuildAndRun(const nlohmann::json& document) {
  // The same input runs the same way: a set device clock and random seed.
  core::ScopedDeviceClock clock(core::DateTime(2024, 5, 1, 10, 0, 0, 0, core::DateTimeKind::Utc), core::TimeSpan());
  engine::Engine engine(std::make_unique<engine::ManualClock>());
  engine.GetRandom().SetSeed(1);
  engine::World& world = engine.GetWorld();
  app::RegisterGameComponents(world);
  world.SetActiveScene(world.CreateScene("Fuzz"));
  // Handles: a node that destroys itself in a frame reads as absent afterwards.
  std::vector<engine::Ref<engine::Node>> tops;
  if (document.contains("root")) {
    const auto original = engine::Template::FromJson(document, "fuzz.template");
    if (!original) return;
    tops.push_back(engine::Ref<engine::Node>::FromThis(engine::Instantiate(*original)));
  } else {
    engine::FieldReport report;
    const nlohmann::json* roots = engine::SceneFile::SceneRoots(document, report, "fuzz.scene");
    if (!roots) return;
    auto tree = engine::PreparedTree::Read(roots->get_ref<const nlohmann::json::array_t&>(), {}, report, "fuzz.scene");
    if (!tree) return;
    for (engine::Node* top : tree->Build(world, nullptr)) tops.push_back(engine::Ref<engine::Node>::FromThis(top));
  }
  engine.RunFrames(2, 0.02f);
  for (const auto& top : tops) engine::Destroy(top);
  engine.Step(0.02f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  nlohmann::json document = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
  if (document.is_discarded() || !document.is_object()) return 0;
  BlankServerAddresses(document);
  BuildAndRun(document);
  return 0;
}
