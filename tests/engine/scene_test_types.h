#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/color.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "engine/templates.h"
#include "engine/transform.h"
#include "recorder.h"

// Component types that scene and template tests read from files.
namespace engine::testing {

enum class Mode { Idle = 0, Loop = 1, Bounce = 7 };
inline constexpr EnumName<Mode> kModeNames[] = {{"Idle", Mode::Idle}, {"Loop", Mode::Loop}, {"Bounce", Mode::Bounce}};
inline std::span<const EnumName<Mode>> FieldEnumNames(Mode*) { return kModeNames; }

// An enumeration without a name table: numbers only.
enum class Size : int { Small = 1, Large = 2 };

struct Settings {
  int level = 0;
  std::string title;
  std::vector<int> steps;
  bool operator==(const Settings&) const = default;
  void DeclareFields(FieldSink& f) {
    f("level", level);
    f("title", title);
    f("steps", steps);
  }
};

// Where the probes write their hooks; tests point it at their journal.
inline Journal*& ProbeJournal() {
  static Journal* journal = nullptr;
  return journal;
}

class Probe : public Behaviour {
  void DeclareFields(FieldSink& f) override {
    f("label", label);
    f("speed", speed);
    f("count", count);
    f("flag", flag);
    f("mode", mode);
    f("size", size);
    f("offset", offset);
    f("turn", turn);
    f("tint", tint);
    f("tags", tags);
    f("flags", flags);
    f("settings", settings);
    f("history", history);
    f("target", target);
    f("buddy", buddy);
    f("others", others);
    f("prefab", prefab);
    f("text", text);
    Behaviour::DeclareFields(f);
  }

 public:
  std::string label;
  float speed = 1.f;
  int count = 0;
  bool flag = false;
  Mode mode = Mode::Idle;
  Size size = Size::Small;
  glm::vec3 offset{0.f};
  glm::quat turn{1.f, 0.f, 0.f, 0.f};
  Color tint;
  std::vector<std::string> tags;
  std::vector<bool> flags;
  Settings settings;
  std::vector<Settings> history;
  Ref<Node> target;
  Ref<Probe> buddy;
  std::vector<Ref<Node>> others;
  AssetRef<Template> prefab;
  AssetRef<TextAsset> text;

  // What OnCreate saw, to prove that references and names are in place before the hooks run.
  std::string seenAtCreate;

 protected:
  void OnCreate() override {
    seenAtCreate = GetName() + (target ? " -> " + target->GetName() : std::string());
    Write("OnCreate");
  }
  void OnEnable() override { Write("OnEnable"); }
  void OnStart() override { Write("OnStart"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const char* hook) {
    if (ProbeJournal()) ProbeJournal()->Add((label.empty() ? GetName() : label) + "." + hook);
  }
};

// A second probe type, so that tests can give two types different execution orders.
class EarlyProbe final : public Probe {};

// A component that is not a behaviour.
class Marker final : public Component {
  void DeclareFields(FieldSink& f) override { f("value", value); }

 public:
  int value = 0;
};

// A stand-in transform with a field of its own.
class PanelTransform final : public Transform {
  void DeclareFields(FieldSink& f) override { f("width", width); }

 public:
  float width = 0.f;
};

// Registered with no factory use in files: for the "not registered" copy case.
class Unlisted final : public Component {};

class TestData final : public DataAsset {
  void DeclareFields(FieldSink& f) override {
    f("title", title);
    f("limits", limits);
    f("icon", icon);
  }

 public:
  std::string title;
  std::vector<int> limits;
  AssetRef<TextAsset> icon;
};

inline void RegisterTestComponents() {
  ComponentRegistry::Register<Probe>("Probe");
  ComponentRegistry::Register<EarlyProbe>("EarlyProbe");
  ComponentRegistry::Register<Marker>("Marker");
  ComponentRegistry::Register<PanelTransform>("PanelTransform");
}

// An engine on a manual clock over a resource root of its own, with the test types registered and the log
// captured.
struct SceneFixture : EngineFixture {
  SceneFixture() {
    RegisterTestComponents();
    ProbeJournal() = &journal;
  }
  ~SceneFixture() { ProbeJournal() = nullptr; }

  void Put(const std::filesystem::path& relative, std::string_view content) {
    const auto path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }

  TempFolder folder;
  ScopedResourceRoot root{folder.Path()};
  LogCapture log;
};

}  // namespace engine::testing
