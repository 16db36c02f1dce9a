/*
 * Stands in for the collaborators of a scene switch so that a test can control its timing and read
 * back what happened. The fader and the attic mediator append text lines to a shared log, while
 * the player, spawn and attic models are plain values that tests set and inspect. No fade ends by
 * itself: the manager stays waiting until the test calls Finish on the fader.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/scenes/scene_manager.h"
#include "app/state/save_controller.h"
#include "domain/attic/i_attic_mediator.h"
#include "domain/ui/ui_types.h"
#include "engine/event.h"

namespace app::testing {

// What the collaborators of a scene switch saw, in order: "save", "fade Scene", "bar 0.3", "hide", ...
struct SwitchLog {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // The lines without the loading-bar ones.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const auto& line : lines) {
      // Searching backwards from position 0 can match only at the start of the line, so this is a
      // prefix test.
      if (line.rfind("bar ", 0) != 0) steps.push_back(line);
    }
    return steps;
  }
  std::vector<float> Bars() const {
    std::vector<float> bars;
    for (const auto& line : lines) {
      // Skips the four characters of the prefix: "bar 0.300000" gives 0.3. The text form keeps six
      // decimals, so smaller differences in progress are lost.
      if (line.rfind("bar ", 0) == 0) bars.push_back(std::stof(line.substr(4)));
    }
    return bars;
  }
};

// A fader whose fades end when the test says so.
class FakeFader {
 public:
  // Keeps a reference, so the log must outlive the fader.
  explicit FakeFader(SwitchLog& log) : log_(log) {}
  void ShowFade(ui::FadeType type) { log_.Add("fade " + std::string(core::EnumName(type))); }
  void HideFade() { log_.Add("hide"); }
  void UpdateLoadingBar(float progress) { log_.Add("bar " + std::to_string(progress)); }
  engine::Event<>& FadeComplete() { return fadeComplete_; }
  // Runs the subscribers before returning, so the effects of a covered screen can be checked
  // straight after the call, without stepping a frame.
  void Finish() { fadeComplete_.Raise(); }

 private:
  SwitchLog& log_;
  engine::Event<> fadeComplete_;
};

// The getter and setter share one name, told apart by the argument, as the manager template calls
// them. Tests write last directly to stand for a stored location.
struct FakePlayerModel {
  Teleport last = Teleport::TELEPORT_BUSSTOP;
  Teleport LastVisitedTeleportName() const { return last; }
  void LastVisitedTeleportName(Teleport value) { last = value; }
};

struct FakePlayerSpawnModel {
  std::string TeleportTo = "StartPoint";
};

// Only SetAtticData leaves a trace, because it is the one call whose place in the switch matters
// here. The rest satisfy the interface with empty results and ignore what they are given.
class FakeAtticMediator final : public attic::IAtticMediator {
 public:
  explicit FakeAtticMediator(SwitchLog& log) : log_(log) {}
  engine::Event<>& OnAtticDataChanged() override { return dataChanged_; }
  engine::Event<std::string>& OnItemRecieved() override { return itemReceived_; }
  void SetAtticData(bool readOnlyMode, std::shared_ptr<attic::IAtticSlots>, std::shared_ptr<attic::IStorage>) override {
    log_.Add(readOnlyMode ? "attic data read-only" : "attic data");
  }
  // Returns a reference to a member, so the empty map stays valid as long as the mediator does.
  const attic::SlotMap& CurrentSlotsByDecorType(shops::DecorType) override { return noSlots_; }
  const attic::SlotMap& CurrentSlotCollectiblesByDecorType(shops::DecorType) override { return noSlots_; }
  std::vector<std::shared_ptr<attic::ICustStorageItem>> CurrentStorage() const override { return {}; }
  void SetCollectableIntoSlot(const std::string&, shops::DecorType, std::int32_t) override {}
  void SetStorageItemIntoSlot(const std::string&, shops::DecorType, std::int32_t) override {}
  bool IsSomeStorageItemInSlot(shops::DecorType, std::int32_t) const override { return false; }
  std::string ReceiveItemAfterBuy(const std::string&, core::DateTime, bool) override { return {}; }
  void DeliverySkip(const std::string&) override {}
  void SetNewMark(const std::string&, bool) override {}
  void RemoveItemFromSlot(shops::DecorType, std::int32_t) override {}
  void ClearCollectibleForSlot(shops::DecorType, std::int32_t) override {}

 private:
  SwitchLog& log_;
  engine::Event<std::string> itemReceived_;
  engine::Event<> dataChanged_;
  attic::SlotMap noSlots_;
};

// An attic whose level a test sets; it has no slots or storage.
class FakeAtticModel final : public attic::IAtticModel {
 public:
  explicit FakeAtticModel(int atticLevel) : level(atticLevel) {}
  // Public and read afresh by Level, so a test can change it in the middle of a switch.
  int level;
  int Level() const override { return level; }
  const std::shared_ptr<attic::IAtticSlots>& AtticSlots() const override { return slots_; }
  const std::shared_ptr<attic::IStorage>& Storage() const override { return storage_; }

 private:
  // Never assigned, so both accessors hand out null pointers.
  std::shared_ptr<attic::IAtticSlots> slots_;
  std::shared_ptr<attic::IStorage> storage_;
};

using TestSceneManager = BasicSceneManager<FakeFader, FakePlayerModel, FakePlayerSpawnModel>;

}  // namespace app::testing
