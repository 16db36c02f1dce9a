// The attic mediator over real slots and storage: hand-overs and their relay, the guarded operations, the
// delivery of received items, and the HUD's attic rules.

#include "attic/attic_mediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/fake_save_controller.h"
#include "app/time/time_fixture.h"
#include "attic/attic_slots.h"
#include "attic/storage.h"
#include "engine/log.h"
#include "ui/fake_hud_mediator.h"
#include "world/fake_scene_manager.h"

namespace attic {
namespace {

using shops::DecorType;
// The fixture's clock starts at this moment. ParseIso yields an optional that is dereferenced
// unchecked, so the literal must stay well formed.
const core::DateTime kNow = *core::DateTime::ParseIso("2026-05-01T12:00:00Z");

// Wires a mediator to real slots and storage that work directly on the fake save's state, so a
// test can act through the mediator and read the result from save->state. The order matters:
// collaborators are set before each OnInjected, and the counter is attached after the first
// hand-over, which would otherwise leave changes at 1 instead of 0.
struct MediatorFixture {
  MediatorFixture() {
    controls->SaveController = save;
    controls->OnInjected();
    mediator.CurrentTimeProvider = clock;
    mediator.HUDMediator = hud;
    mediator.SceneManager = scenes;
    mediator.GuiControlsManager = controls;
    mediator.OnInjected();
    mediator.SetAtticData(false, slots, storage);
    mediator.OnAtticDataChanged() += [this] { ++changes; };
  }
  // The bound is inclusive: an item due at exactly the current time counts as delivered. An id
  // that is not in the state makes at() throw.
  bool Delivered(const std::string& id) const {
    return save->state.StorageItems.at(id)->DeliverTime <= clock->CurrentTimeUtc();
  }

  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<app::testing::SteppedClock> clock = std::make_shared<app::testing::SteppedClock>(kNow);
  std::shared_ptr<ui::testing::FakeHudMediator> hud = std::make_shared<ui::testing::FakeHudMediator>();
  std::shared_ptr<world::testing::FakeSceneManager> scenes = std::make_shared<world::testing::FakeSceneManager>();
  std::shared_ptr<ui::GuiControlsManager> controls = std::make_shared<ui::GuiControlsManager>();
  // Valid indexes are therefore 0 and 1 for frames and 0 for vases, while a kind that is not
  // listed has no slots. Members are built in declaration order, so save and counts must stay
  // above slots, whose initializer takes their addresses.
  SlotCounts counts{{DecorType::Frame, 2}, {DecorType::Vase, 1}};
  std::shared_ptr<AtticSlots> slots =
      std::make_shared<AtticSlots>(&save->state.SlotItems, &counts, &save->state.SlotCollectiblesSet);
  std::shared_ptr<Storage> storage = std::make_shared<Storage>(save->state.StorageItems);
  AtticMediator mediator;
  int changes = 0;
};

TEST(AtticMediatorTest, ReceivedItemsAreAnnouncedFirstThenStoredNewAndDeliveredOnTheirTime) {
  MediatorFixture f;
  std::vector<std::string> journal;
  // The size is read while the event is being raised, so the 0 in "received frame_oak 0" proves
  // that the announcement comes before the item is stored. The change handler below finds it
  // already in the state.
  f.mediator.OnItemRecieved() += [&](std::string itemId) {
    journal.push_back("received " + itemId + " " + std::to_string(f.mediator.CurrentStorage().size()));
  };
  f.mediator.OnAtticDataChanged() += [&] { journal.push_back("changed " + std::to_string(f.save->state.StorageItems.size())); };
  const core::DateTime due = kNow + core::TimeSpan::FromSeconds(90);
  const std::string first = f.mediator.ReceiveItemAfterBuy("frame_oak", due, false);
  // Same item and same due time as the first purchase, so the two records can differ by their
  // generated ids alone.
  const std::string second = f.mediator.ReceiveItemAfterBuy("frame_oak", due, false);
  EXPECT_EQ(journal, (std::vector<std::string>{"received frame_oak 0", "changed 1", "received frame_oak 1", "changed 2"}));
  EXPECT_NE(first, second);
  for (const auto& id : {first, second}) {
    EXPECT_TRUE(std::regex_match(id, std::regex("^[a-z0-9]{8}\\.[a-z0-9]{3}$"))) << id;
    // The mark is set although both purchases passed false as the last argument.
    EXPECT_TRUE(f.save->state.StorageItems.at(id)->HasNewMark);
  }
  // The item is due at 90 seconds: at 89 it is still on its way, and one more second reaches the
  // inclusive bound.
  f.clock->Advance(core::TimeSpan::FromSeconds(89));
  EXPECT_FALSE(f.Delivered(first));
  f.clock->Advance(core::TimeSpan::FromSeconds(1));
  EXPECT_TRUE(f.Delivered(first));

  // Turning the clock back makes the second item undelivered again, 90 seconds ahead, so only the
  // skip can make it count as delivered.
  f.clock->Set(kNow);
  f.changes = 0;
  f.mediator.DeliverySkip(second);
  EXPECT_TRUE(f.Delivered(second));
  EXPECT_EQ(f.changes, 1);
  // An unknown id neither throws nor raises a change, so the counter stays at 1.
  f.mediator.DeliverySkip("unknown.id");
  EXPECT_EQ(f.changes, 1);
}

TEST(AtticMediatorTest, AHandOverRelaysOnceAndAMissingArgumentKeepsTheOldObjectsWithoutRelay) {
  engine::LogCapture log;
  MediatorFixture f;
  // Hands over the same objects a second time. That raises one change itself, and the old relay
  // must be dropped first: with two relays attached, the AddItem below would count 2.
  f.mediator.SetAtticData(false, f.slots, f.storage);
  EXPECT_EQ(f.changes, 1);
  f.changes = 0;
  f.storage->AddItem("vase_blue", kNow, true);
  EXPECT_EQ(f.changes, 1);

  // A hand-over with a null argument logs one error and stops the relay, but the mediator keeps
  // the objects it had.
  f.mediator.SetAtticData(false, f.slots, nullptr);
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"SetAtticData arg is null"});
  f.changes = 0;
  f.storage->AddItem("vase_blue", kNow, true);
  f.slots->SetStorageItemInSlot(DecorType::Vase, 0, "a");
  EXPECT_EQ(f.changes, 0);
  // One vase was added before the failed hand-over and one after it, so a size of 2 shows that the
  // mediator still reads the old storage live.
  EXPECT_EQ(f.mediator.CurrentStorage().size(), 2u);
  EXPECT_EQ(f.mediator.Storage(), f.storage);
}

TEST(AtticMediatorTest, PlacementsCardsAndMarksFollowTheirGuards) {
  // One guarded call and its expected outcome. A null error means that nothing may be logged at
  // error level.
  struct Case {
    const char* what;
    bool readOnly;
    std::function<void(AtticMediator&, const std::string& stored)> call;
    const char* frame0;  // the storage id or card in frame slot 0 after the call; "-" for none
    // Selects the map that frame0 is looked up in: the cards when true, the stored items when
    // false.
    bool cardsInsteadOfItems;
    const char* error;
    bool markStays;
  };
  // Item placements with a bad index or id are refused silently. A card index past the end is
  // refused with an error naming the highest valid index, count minus one: 2 - 1 = 1 for frames, 0
  // - 1 = -1 for a kind without slots. Read-only mode blocks item placements and mark changes but
  // lets cards through.
  const std::vector<Case> cases = {
      {"placement", false, [](AtticMediator& m, const std::string& id) { m.SetStorageItemIntoSlot(id, DecorType::Frame, 0); },
       "stored", false, nullptr, true},
      {"placement in read-only mode", true,
       [](AtticMediator& m, const std::string& id) { m.SetStorageItemIntoSlot(id, DecorType::Frame, 0); }, "-", false,
       nullptr, true},
      {"placement at the count", false,
       [](AtticMediator& m, const std::string& id) { m.SetStorageItemIntoSlot(id, DecorType::Frame, 2); }, "-", false,
       nullptr, true},
      {"placement at -1", false,
       [](AtticMediator& m, const std::string& id) { m.SetStorageItemIntoSlot(id, DecorType::Frame, -1); }, "-", false,
       nullptr, true},
      {"placement of an empty id", false,
       [](AtticMediator& m, const std::string&) { m.SetStorageItemIntoSlot("", DecorType::Frame, 0); }, "-", false,
       nullptr, true},
      {"card in read-only mode", true,
       [](AtticMediator& m, const std::string&) { m.SetCollectableIntoSlot("card_owl", DecorType::Frame, 0); },
       "card_owl", true, nullptr, true},
      {"card on a kind without slots", false,
       [](AtticMediator& m, const std::string&) { m.SetCollectableIntoSlot("card_owl", DecorType::Chargable, 2); }, "-",
       true, "slot index is wrong 2 MaxAllowed is = -1", true},
      {"card beyond the count", false,
       [](AtticMediator& m, const std::string&) { m.SetCollectableIntoSlot("card_owl", DecorType::Frame, 2); }, "-",
       true, "slot index is wrong 2 MaxAllowed is = 1", true},
      {"card at -1 or unnamed", false,
       [](AtticMediator& m, const std::string&) {
         // Both calls share one row because both are refused without an error, unlike an index
         // beyond the count.
         m.SetCollectableIntoSlot("card_owl", DecorType::Frame, -1);
         m.SetCollectableIntoSlot("", DecorType::Frame, 0);
       },
       "-", true, nullptr, true},
      {"mark cleared", false, [](AtticMediator& m, const std::string& id) { m.SetNewMark(id, false); }, "-", false,
       nullptr, false},
      {"mark in read-only mode", true, [](AtticMediator& m, const std::string& id) { m.SetNewMark(id, false); }, "-",
       false, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    MediatorFixture f;
    const std::string stored = f.storage->AddItem("frame_oak", kNow, true);
    // Read-only mode is a property of the hand-over, so the row's mode is applied by handing over
    // the same objects again.
    f.mediator.SetAtticData(c.readOnly, f.slots, f.storage);
    c.call(f.mediator, stored);
    const SlotMap& map = c.cardsInsteadOfItems ? f.mediator.CurrentSlotCollectiblesByDecorType(DecorType::Frame)
                                               : f.mediator.CurrentSlotsByDecorType(DecorType::Frame);
    // Storage ids are generated at run time, so the table writes "stored" and the real id is put
    // in here.
    const std::string expected = std::string(c.frame0) == "stored" ? stored : c.frame0;
    EXPECT_EQ(map.contains(0) ? map.at(0) : "-", expected);
    EXPECT_EQ(f.save->state.StorageItems.at(stored)->HasNewMark, c.markStays);
    if (c.error) {
      EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.error});
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
  }
}

TEST(AtticMediatorTest, PassThroughsWorkInReadOnlyMode) {
  MediatorFixture f;
  const std::string stored = f.storage->AddItem("frame_oak", kNow, true);
  // The item has to be placed while the mediator is still writable, since read-only mode would
  // refuse it.
  f.mediator.SetStorageItemIntoSlot(stored, DecorType::Frame, 1);
  f.mediator.SetCollectableIntoSlot("card_owl", DecorType::Frame, 0);
  f.mediator.SetAtticData(true, f.slots, f.storage);
  EXPECT_TRUE(f.mediator.IsSomeStorageItemInSlot(DecorType::Frame, 1));
  // The placement and the hand-over have raised changes of their own; from here the two removals
  // account for one each.
  f.changes = 0;
  f.mediator.ClearCollectibleForSlot(DecorType::Frame, 0);
  f.mediator.RemoveItemFromSlot(DecorType::Frame, 1);
  EXPECT_EQ(f.changes, 2);
  EXPECT_FALSE(f.mediator.IsSomeStorageItemInSlot(DecorType::Frame, 1));
  EXPECT_TRUE(f.mediator.CurrentSlotCollectiblesByDecorType(DecorType::Frame).empty());
}

TEST(AtticMediatorTest, WithoutAnyDataReadsAreEmptyAndWritesSaySo) {
  engine::LogCapture log;
  // This mediator has no collaborators, no hand-over and no attic model to fall back on.
  AtticMediator mediator;
  EXPECT_TRUE(mediator.CurrentStorage().empty());
  EXPECT_TRUE(mediator.CurrentSlotsByDecorType(DecorType::Frame).empty());
  EXPECT_FALSE(mediator.IsSomeStorageItemInSlot(DecorType::Frame, 0));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  int received = 0;
  mediator.OnItemRecieved() += [&](std::string) { ++received; };
  // Without data the purchase returns an empty id and does not raise the received event, so
  // callers must be ready for an empty id.
  EXPECT_EQ(mediator.ReceiveItemAfterBuy("frame_oak", kNow, true), "");
  mediator.RemoveItemFromSlot(DecorType::Frame, 0);
  EXPECT_EQ(received, 0);
  // One error per attempted write; the reads above logged none.
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), (std::vector<std::string>{"[Attic] No attic data", "[Attic] No attic data"}));
}

TEST(AtticMediatorTest, TheAtticHidesTheChargeButtonsAndShowsItsExitOnlyWhenItsSwitchIsOn) {
  // The active list holds the control updates in the order they are raised, and hud holds the
  // calls the HUD received. In the attic with the switch off the HUD gets no call at all, not an
  // "off", while arriving elsewhere turns the exit off whatever the switch says.
  struct Case {
    const char* what;
    app::Teleport to;
    bool exitSwitch;
    std::vector<std::string> active;
    std::vector<std::string> hud;
  };
  const std::vector<Case> cases = {
      {"attic, switch off", app::Teleport::TELEPORT_ATTIC, false, {"ToolChargeButton off", "CameraChargeButton off"}, {}},
      {"attic, switch on", app::Teleport::TELEPORT_ATTIC, true, {"ToolChargeButton off", "CameraChargeButton off"},
       {"attic exit on"}},
      {"city", app::Teleport::TELEPORT_CITY, true, {"ToolChargeButton on", "CameraChargeButton on"}, {"attic exit off"}},
      {"bus stop", app::Teleport::TELEPORT_BUSSTOP, false, {"ToolChargeButton on", "CameraChargeButton on"},
       {"attic exit off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MediatorFixture f;
    f.controls->SetGuiControlState(ui::GuiControlID::AtticExitButton, c.exitSwitch);
    std::vector<std::string> active;
    // Subscribed after the switch is set, so the list holds only what the arrival causes.
    f.controls->ActiveUpdated() += [&](ui::GuiControlID id, bool on) {
      active.push_back(core::EnumToString(id) + (on ? " on" : " off"));
    };
    f.scenes->Arrive(c.to);
    EXPECT_EQ(active, c.active);
    EXPECT_EQ(f.hud->Take(), c.hud);
  }
}

TEST(AtticMediatorTest, TheExitTapLeadsToTheCityAtTheAtticEntranceAndWithoutAHudArrivalsOnlyWarn) {
  MediatorFixture f;
  f.hud->AtticExitButtonClicked().Raise();
  EXPECT_EQ(f.scenes->loads, (std::vector<std::pair<app::Teleport, std::string>>{{app::Teleport::TELEPORT_CITY, "AtticEntrance"}}));

  engine::LogCapture log;
  // Has a scene manager but no HUD, controls manager or attic data. The fixture's mediator hears
  // the same arrivals but has its HUD, so the two warnings, one per arrival, belong to this one.
  AtticMediator alone;
  alone.SceneManager = f.scenes;
  alone.OnInjected();
  f.scenes->Arrive(app::Teleport::TELEPORT_ATTIC);
  f.scenes->Arrive(app::Teleport::TELEPORT_CITY);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace attic
