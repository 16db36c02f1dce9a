// What entering a walk-in shop costs in the frame of the tap that enters, in the running game: the shop's
// level check, the daily refresh of its tool booths and of its decoration booths (every one due, so each picks
// a new ware), and the set-up of every booth with its ware's template. The interior has 40 booths (10 tool,
// 20 decoration, 10 endless battery), over a catalogue grown to 5,000 items with 300 records in the attic
// storage; the fade that follows runs in later frames and is not timed. Beside it, in the same run, the bare
// template work: one frame template instantiated under each of the 40 booths.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/scene_manager.h"
#include "app/time/current_time_provider.h"
#include "bench/side_by_side.h"
#include "core/time_span.h"
#include "domain/attic/i_attic_mediator.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/preferences.h"
#include "engine/templates.h"
#include "engine/temp_folder.h"
#include "engine/world.h"
#include "shops/shop_3d.h"
#include "shops/shop_slot.h"
#include "shops/shops_manager.h"
#include "shops/shops_slots_model.h"
#include "tests/game/game_run.h"
#include "ui/hud/hud_mediator.h"

namespace {

using nlohmann::json;

// At most one 33.3 ms frame on a phone 20 times slower than this machine.
constexpr double kEnterTargetMs = 33.3 / 20.0;
constexpr int kCatalogue = 5000;
// Numbered copies of the soft frames and vases among the grown items.
constexpr int kDecorCopies = 1000;
constexpr int kToolBooths = 10;
constexpr int kDecorBooths = 20;
constexpr int kEndlessBooths = 10;
constexpr int kBooths = kToolBooths + kDecorBooths + kEndlessBooths;
// Clear of the packaged booth ids, so no other interior's booth answers to one of these.
constexpr int kFirstBooth = 101;
// Frame copies held twice and vase copies once: at the attic's first level each fills its kind's slots, so
// all of them are on the exception list of every decoration pick.
constexpr int kHeldFrames = 100;
constexpr int kHeldVases = 100;
constexpr const char* kInterior = "PhotoShopInterior";

json Shops3DBenchRead(const std::filesystem::path& file) { return json::parse(std::ifstream(file)); }
void Shops3DBenchWrite(const std::filesystem::path& file, const json& document) {
  std::ofstream(file) << document.dump(1);
}

const json* Shops3DBenchComponent(const json& item, std::string_view type) {
  for (const auto& component : item["Components"])
    if (component["$type"].get<std::string>().find(type) != std::string::npos) return &component;
  return nullptr;
}

// The soft frames (kind 0) and vases (kind 1) of the packaged catalogue.
bool IsSoftFrameOrVase(const json& item) {
  const json* decor = Shops3DBenchComponent(item, ".DecorComponent,");
  const json* tradable = Shops3DBenchComponent(item, ".Tradable,");
  return decor && tradable && (*decor)["DecorType"].get<int>() <= 1 && (*tradable)["CurrencyType"].get<int>() == 0;
}

struct GrownDesign {
  std::vector<std::string> frames;
  std::vector<std::string> vases;
};

// The catalogue grown with numbered copies of the soft frames and vases (each with its original's template)
// and of the familiars, up to kCatalogue items.
GrownDesign GrowShopCatalogue(const std::filesystem::path& definitions) {
  json items = Shops3DBenchRead(definitions / "Items.json");
  json prefabs = Shops3DBenchRead(definitions / "ItemPrefabsDB.json");
  std::vector<json> decorations, familiars;
  for (const auto& item : items) {
    if (IsSoftFrameOrVase(item)) decorations.push_back(item);
    if (item["Id"].get<std::string>().starts_with("fam_")) familiars.push_back(item);
  }
  auto templateOf = [&prefabs](const std::string& id) {
    for (const auto& row : prefabs["_prefabs"])
      if (row["ItemID"] == id) return row["Prefab"];
    return prefabs["_defaultPrefab"];
  };
  GrownDesign grown;
  for (int copy = 0; copy < kDecorCopies && !decorations.empty(); ++copy) {
    json item = decorations[static_cast<std::size_t>(copy) % decorations.size()];
    const std::string original = item["Id"];
    item["Id"] = original + "_" + std::to_string(copy);
    prefabs["_prefabs"].push_back({{"ItemID", item["Id"]}, {"Prefab", templateOf(original)}});
    (original.starts_with("frame_") ? grown.frames : grown.vases).push_back(item["Id"].get<std::string>());
    items.push_back(std::move(item));
  }
  for (int copy = 0; static_cast<int>(items.size()) < kCatalogue && !familiars.empty(); ++copy) {
    json item = familiars[static_cast<std::size_t>(copy) % familiars.size()];
    item["Id"] = item["Id"].get<std::string>() + "_" + std::to_string(copy);
    items.push_back(std::move(item));
  }
  Shops3DBenchWrite(definitions / "Items.json", items);
  Shops3DBenchWrite(definitions / "ItemPrefabsDB.json", prefabs);
  return grown;
}

// The photo shop's booths replaced by 40 of every kind but the season's.
void DefineBooths(const std::filesystem::path& definitions) {
  json table = Shops3DBenchRead(definitions / "ShopSlotsDB.json");
  json kept = json::array();
  for (const auto& slot : table["_shopSlots"])
    if (slot["_shopID"] != 1) kept.push_back(slot);
  const char* tools[] = {"Camera", "Sickle", "CameraCharge", "ShovelCharge"};
  const std::string prefix = "Zerv.Tavik.Data.Definition.";
  for (int i = 0; i < kBooths; ++i) {
    json slot = {{"_slotID", kFirstBooth + i}, {"_shopID", 1}, {"_minimalShopLevel", 0}};
    if (i < kToolBooths) {
      slot["$type"] = prefix + "ToolShopSlotDefinition, Tavik.Game";
      slot["_toolType"] = tools[i % 4];
    } else if (i < kToolBooths + kDecorBooths) {
      slot["$type"] = prefix + "DecorShopSlotDefinition, Tavik.Game";
      slot["_decorType"] = i % 2;
      slot["_currencyType"] = 0;
    } else {
      slot["$type"] = prefix + "InfiniteShopSlotDefinition, Tavik.Game";
      slot["_itemID"] = i % 2 ? "battery_small" : "battery_large";
      slot["_stackQuantity"] = 10;
    }
    kept.push_back(std::move(slot));
  }
  table["_shopSlots"] = std::move(kept);
  Shops3DBenchWrite(definitions / "ShopSlotsDB.json", table);
}

json* FindSceneNode(json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (auto children = node.find("children"); children != node.end())
    for (auto& child : *children)
      if (json* found = FindSceneNode(child, name)) return found;
  return nullptr;
}

// The photo interior's booth nodes replaced by one per defined booth, made after its first booth.
void PlaceBooths(const std::filesystem::path& scenes) {
  json city = Shops3DBenchRead(scenes / "LOC_City.scene");
  json* interior = nullptr;
  for (auto& root : city["roots"])
    if (!interior) interior = FindSceneNode(root, kInterior);
  if (!interior) return;
  json* slots = nullptr;
  for (auto& child : (*interior)["children"])
    if (child["name"] == "Slots") slots = &child;
  if (!slots || (*slots)["children"].empty()) return;
  const json model = (*slots)["children"][0];
  json booths = json::array();
  for (int i = 0; i < kBooths; ++i) {
    json booth = model;
    const std::string name = "Slot" + std::to_string(kFirstBooth + i);
    const std::string path = std::string(kInterior) + "/Slots/" + name;
    booth["name"] = name;
    booth["position"] = {-4.0 + 0.8 * (i % 10), 0.5 + 0.8 * (i / 10), 3.0};
    json& fields = booth["components"][0]["fields"];
    fields["_slotID"] = kFirstBooth + i;
    fields["_slotTapZone"] = path + "/Tap";
    fields["_slotCameraPosition"] = path + "/View";
    booths.push_back(std::move(booth));
  }
  (*slots)["children"] = std::move(booths);
  Shops3DBenchWrite(scenes / "LOC_City.scene", city);
}

// A copy of the packaged assets with the grown design data, and no logo to wait for at the start.
struct GrownShopAssets {
  engine::TempFolder folder;
  std::filesystem::path root = folder.Path() / "assets";
  GrownDesign design;

  GrownShopAssets() {
    std::filesystem::copy(app::testing::GameRun::PackagedAssets(), root, std::filesystem::copy_options::recursive);
    std::ofstream(root / "Videos" / "VideoList.json") << R"({"videos": [{"name": "Tolvo_logo_ru.mp4", "duration": 0}]})";
    design = GrowShopCatalogue(root / "Definitions");
    DefineBooths(root / "Definitions");
    PlaceBooths(root / "Scenes");
  }
};

// The running game in the city, its photo interior with the 40 booths, the attic storage filled.
struct ShopInTheCity {
  GrownShopAssets assets;
  engine::TempFolder data;
  engine::ScopedPreferences preferences;
  app::testing::GameRun run{data.Path(), {}, assets.root};
  shops::Shop3D* interior = nullptr;
  std::vector<engine::Ref<engine::Node>> referenceModels;
  std::shared_ptr<engine::Template> referenceTemplate = engine::Template::Load("Prefabs/Items/FrameOak");

  ShopInTheCity() {
    if (!run.RunUntilLogged("OnTeleportComplete TELEPORT_BUSSTOP", 60.f)) return;
    Get<app::ISceneManager>()->LoadScene(app::Teleport::TELEPORT_CITY, "StartPoint");
    if (!run.RunUntil([&] { return !Get<app::ISceneManager>()->IsInLoadProcess(); }, 20.f)) return;
    run.Step();
    auto attic = Get<attic::IAtticMediator>();
    const core::DateTime now = Get<app::ICurrentTimeProvider>()->CurrentTimeUtc();
    for (int i = 0; i < kHeldFrames && i < static_cast<int>(assets.design.frames.size()); ++i)
      for (int copy = 0; copy < 2; ++copy) attic->ReceiveItemAfterBuy(assets.design.frames[static_cast<std::size_t>(i)], now, false);
    for (int i = 0; i < kHeldVases && i < static_cast<int>(assets.design.vases.size()); ++i)
      attic->ReceiveItemAfterBuy(assets.design.vases[static_cast<std::size_t>(i)], now, false);
    engine::Node* node = run.engine.GetWorld().FindNode(kInterior);
    interior = node ? node->GetComponent<shops::Shop3D>() : nullptr;
  }

  template <class T>
  std::shared_ptr<T> Get() {
    return run.Container().Resolve<T>();
  }
  bool CameraOn() const { return interior && interior->ShopCamera()->GetNode().ActiveSelf(); }

  // Out of the shop after the fade, every booth due for its refresh again.
  void LeaveAndMakeDue() {
    auto shops = Get<shops::ShopsManager>();
    if (shops->IsInside()) Get<ui::HUDMediator>()->ShopExitButtonClicked.Raise();
    run.RunUntil([&] { return !CameraOn(); }, 5.f);
    run.Step();
    auto slots = Get<shops::ShopsSlotsModel>();
    const core::DateTime due = Get<app::ICurrentTimeProvider>()->CurrentTimeUtc() - core::TimeSpan::FromDays(1);
    for (int id = kFirstBooth; id < kFirstBooth + kBooths; ++id) {
      if (auto* state = slots->GetToolShopSlotState(id)) state->RefreshTimestamp = due;
      if (auto* state = slots->GetDecorShopSlotState(id)) state->RefreshTimestamp = due;
    }
  }

  int Enter() {
    Get<shops::ShopsManager>()->EnterShop(shops::ShopID::Photo, false);
    return ShownWares();
  }
  int ShownWares() const {
    int shown = 0;
    for (const auto& slot : interior->Slots()) shown += slot.Get() && slot->WareModel() ? 1 : 0;
    return shown;
  }

  // The booths' template work alone: the previous models destroyed, one frame instantiated under each booth.
  int PlaceReferenceModels() {
    for (const auto& model : referenceModels)
      if (engine::Node* node = model.Get()) engine::Destroy(node);
    referenceModels.clear();
    for (const auto& slot : interior->Slots())
      if (shops::ShopSlot* booth = slot.Get())
        referenceModels.push_back(engine::Ref<engine::Node>::FromThis(engine::Instantiate(*referenceTemplate, &booth->GetNode())));
    return static_cast<int>(referenceModels.size());
  }

  std::int64_t Complaints() const {
    return static_cast<std::int64_t>(run.log.Count(engine::LogLevel::Warning) + run.log.Count(engine::LogLevel::Error));
  }
};

void BM_EnterShopWith40Booths(benchmark::State& state) {
  ShopInTheCity shop;
  if (!shop.interior || static_cast<int>(shop.interior->Slots().size()) != kBooths || !shop.referenceTemplate) {
    state.SkipWithError("the city with the 40-booth interior was not reached");
    return;
  }
  shop.LeaveAndMakeDue();
  const std::int64_t complaintsBefore = shop.Complaints();
  int shown = 0;
  bench::SideBySide(
      state, [&shop] { shop.LeaveAndMakeDue(); },
      [&shop, &shown] {
        shown = shop.Enter();
        return shown;
      },
      [&shop] { return shop.PlaceReferenceModels(); });
  const double entries = static_cast<double>(state.iterations());
  state.counters["target_ms"] = kEnterTargetMs;
  state.counters["booths_with_a_ware"] = shown;
  state.counters["setup_log_lines"] = static_cast<double>(complaintsBefore);
  state.counters["log_lines_per_entry"] = static_cast<double>(shop.Complaints() - complaintsBefore) / entries;
}
BENCHMARK(BM_EnterShopWith40Booths)->Unit(benchmark::kMillisecond);

}  // namespace
