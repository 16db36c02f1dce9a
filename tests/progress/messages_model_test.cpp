// The phone messages model over the game state's map and flag: what each change raises, what it leaves read,
// the error lines of bad ids, and one object under the class and the quest-script port.

#include "progress/messages_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/fake_save_controller.h"
#include "core/di/container.h"
#include "engine/log.h"

namespace progress {
namespace {

using engine::LogLevel;
using Status = RecencyStatus;

// The model comes out of a container that holds the fake save controller, and the same controller
// stays in `save`, so a test can act through the model and check the game state directly. The two
// events go into one list of words, which makes their order comparable as well as their number.
class MessagesModelTest : public ::testing::Test {
 protected:
  MessagesModelTest() {
    container_.RegisterInstance<app::ISaveController>(save);
    container_.RegisterSingletonAs<MessagesModel, IMessagesModel>();
    model = container_.Resolve<MessagesModel>();
    model->OnModelChange += [this] { events.push_back("change"); };
    model->OnDataRead += [this] { events.push_back("read"); };
  }

  // Only the id, status and text vary between the tests, so the second constructor argument stays
  // "s".
  static std::shared_ptr<Message> Make(const std::string& id, Status status, const std::string& text = "t") {
    return std::make_shared<Message>(id, "s", status, text);
  }
  app::GameState& State() { return save->state; }
  MessagesModel* Messages() { return model.get(); }
  // Reads through the model's own list and not the state's map, so the result also shows the order
  // in which the model gives its messages.
  std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const auto& message : model->Messages()) ids.push_back(message->Id);
    return ids;
  }
  std::vector<Status> Statuses() {
    std::vector<Status> statuses;
    for (const auto& message : model->Messages()) statuses.push_back(message->Status);
    return statuses;
  }

  // Declared first, so it is built before the model and destroyed after it.
  engine::LogCapture log;
  std::shared_ptr<app::testing::FakeSaveController> save = std::make_shared<app::testing::FakeSaveController>();
  std::shared_ptr<MessagesModel> model;
  std::vector<std::string> events;

 private:
  core::di::Container container_;
};

TEST_F(MessagesModelTest, MessagesKeepTheNewDataFlag) {
  auto message = [](const std::string& id, RecencyStatus status) {
    return std::make_shared<Message>(id, "s", status, "t");
  };
  Messages()->AddMessage(message("a", RecencyStatus::New));
  Messages()->AddMessage(message("b", RecencyStatus::Readed));
  EXPECT_TRUE(State().MessagesHasNewData);
  // The second "b" logs an error but still takes the place of the first. The stored "b" is now
  // New, which is why the flag survives the removal of "a" below and falls only when "b" goes too.
  Messages()->AddMessage(message("b", RecencyStatus::New));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Message with id \"b\" already exists"));
  Messages()->RemoveMessage("a");
  EXPECT_TRUE(State().MessagesHasNewData);
  Messages()->RemoveMessage("b");
  EXPECT_FALSE(State().MessagesHasNewData);
  // An Important message does not hold the flag. Removing "d", the last New one, clears it and
  // turns "c" from Important to Readed.
  Messages()->AddMessage(message("c", RecencyStatus::Important));
  Messages()->AddMessage(message("d", RecencyStatus::New));
  Messages()->RemoveMessage("d");
  EXPECT_FALSE(State().MessagesHasNewData);
  EXPECT_EQ(State().Messages.at("c")->Status, RecencyStatus::Readed);
  // An unknown id removes nothing, so "c" is still the single message.
  Messages()->RemoveMessage("absent");
  ASSERT_EQ(Messages()->Messages().size(), 1u);
}

TEST_F(MessagesModelTest, TheClassAndTheQuestScriptPortAreOneObject) {
  // A second container makes its own model, apart from the fixture's, over the same save
  // controller.
  core::di::Container container;
  container.RegisterInstance<app::ISaveController>(save);
  container.RegisterSingletonAs<MessagesModel, IMessagesModel>();
  auto port = container.Resolve<IMessagesModel>();
  auto messages = container.Resolve<MessagesModel>();
  ASSERT_NE(messages, nullptr);
  // The cast gives the address of the interface part of the object, so the comparison holds only
  // if both resolutions returned the same instance.
  EXPECT_EQ(port.get(), static_cast<IMessagesModel*>(messages.get()));
  port->AddMessage(Make("a", Status::New));
  EXPECT_TRUE(messages->HasNewData());
}

// Each case starts from messages "a" (New) and "b" (Important), the flag cleared and no event yet.
TEST_F(MessagesModelTest, EachChangeRaisesItsEventsAndLeavesTheFlagAndStatuses) {
  // `events` is the exact sequence expected from `change` alone. The flag, ids and statuses
  // describe the state after it, with the statuses in the same order as the ids.
  struct Case {
    const char* name;
    std::function<void(MessagesModel&)> change;
    std::vector<std::string> events;
    bool flag;
    std::vector<std::string> ids;
    std::vector<Status> statuses;
  };
  const std::vector<Case> cases = {
      {"a read message added still sets the flag", [](MessagesModel& m) { m.AddMessage(Make("c", Status::Readed)); },
       {"change"}, true, {"a", "b", "c"}, {Status::New, Status::Important, Status::Readed}},
      {"the last New one removed reads the rest", [](MessagesModel& m) { m.RemoveMessage("a"); },
       {"change", "read"}, false, {"b"}, {Status::Readed}},
      {"another New one left keeps everything",
       [](MessagesModel& m) {
         // "c" has to arrive before "a" leaves. One New message then remains, so the removal
         // raises no "read" and "b" stays Important.
         m.AddMessage(Make("c", Status::New));
         m.RemoveMessage("a");
       },
       {"change", "change"}, true, {"b", "c"}, {Status::Important, Status::New}},
      {"an add undone with no other New one",
       [](MessagesModel& m) {
         // Removing "a" gives "change" and "read" and turns "b" Readed. Setting the flag by hand
         // adds no event, the new "c" adds "change", and removing it, again the last New one, adds
         // "change" and "read", five events in all.
         m.RemoveMessage("a");
         m.HasNewData(true);
         m.AddMessage(Make("c", Status::New));
         m.RemoveMessage("c");
       },
       {"change", "read", "change", "change", "read"}, false, {"b"}, {Status::Readed}},
      {"an absent id removed", [](MessagesModel& m) { m.RemoveMessage("zz"); }, {}, false, {"a", "b"},
       {Status::New, Status::Important}},
      {"a text changed", [](MessagesModel& m) { m.ChangeMessageById("b", "KEY_NEW"); }, {"change"}, true,
       {"a", "b"}, {Status::New, Status::Important}},
      {"a status changed to read still sets the flag",
       [](MessagesModel& m) { m.ChangeMessageStatus(m.Messages()[0], Status::Readed); }, {"change"}, true,
       {"a", "b"}, {Status::Readed, Status::Important}},
      {"the flag set raises nothing", [](MessagesModel& m) { m.HasNewData(true); }, {}, true, {"a", "b"},
       {Status::New, Status::Important}},
      {"the flag cleared reads every message", [](MessagesModel& m) { m.HasNewData(false); }, {"read"}, false,
       {"a", "b"}, {Status::Readed, Status::Readed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the map directly gives each case fresh message objects, since an earlier case may
    // have changed the statuses of the old ones.
    State().Messages.clear();
    model->AddMessage(Make("a", Status::New));
    model->AddMessage(Make("b", Status::Important));
    // The flag is written in the state and not through HasNewData(false), which would also turn
    // "a" and "b" Readed and spoil the starting statuses.
    State().MessagesHasNewData = false;
    // The two additions above have each raised "change", so the list is emptied just before the
    // change under test.
    events.clear();
    c.change(*model);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(model->HasNewData(), c.flag);
    EXPECT_EQ(Ids(), c.ids);
    EXPECT_EQ(Statuses(), c.statuses);
  }
}

TEST_F(MessagesModelTest, BadIdsGiveTheErrorLinesAndChangeWhatTheyShould) {
  // `errors` must match all the error lines of the case, so an empty list means that the call
  // stays silent. The texts are in list order, which shows whether a replaced message kept its
  // place.
  struct Case {
    const char* name;
    std::function<void(MessagesModel&)> change;
    std::vector<std::string> errors;
    std::vector<std::string> events;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"an id added again replaces the message in its place",
       [](MessagesModel& m) { m.AddMessage(Make("a", Status::Readed, "A2")); },
       {"Message with id \"a\" already exists"}, {"change"}, {"A2", "B"}},
      {"an unknown id changed", [](MessagesModel& m) { m.ChangeMessageById("zz", "X"); },
       {"Message with id \"zz\" does not exist"}, {}, {"A", "B"}},
      {"an unknown id removed", [](MessagesModel& m) { m.RemoveMessage("zz"); }, {}, {}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State().Messages.clear();
    model->AddMessage(Make("a", Status::New, "A"));
    model->AddMessage(Make("b", Status::New, "B"));
    State().MessagesHasNewData = false;
    events.clear();
    // The capture lasts for the whole test, so without this the duplicate-id line of the first
    // case would show up in the later ones.
    log.Clear();
    c.change(*model);
    EXPECT_EQ(log.Messages(LogLevel::Error), c.errors);
    EXPECT_EQ(events, c.events);
    std::vector<std::string> texts;
    for (const auto& message : model->Messages()) texts.push_back(message->Text);
    EXPECT_EQ(texts, c.texts);
    // The flag was cleared before the change, so it may be set only where an event was raised: the
    // replaced message sets it, while the two unknown ids leave it down.
    EXPECT_EQ(model->HasNewData(), !c.events.empty());
  }
}

// The model works in place on the game state: what a load puts into the map is what it lists.
TEST_F(MessagesModelTest, TheModelListsTheGameStatesOwnMapInItsOrder) {
  // The ids go in against alphabetical order, so a list sorted by id would give "a", "m", "z" and
  // fail.
  model->AddMessage(Make("z", Status::New));
  model->AddMessage(Make("m", Status::New));
  model->AddMessage(Make("a", Status::New));
  EXPECT_EQ(Ids(), (std::vector<std::string>{"z", "m", "a"}));
  app::GameState loaded;
  // Written straight into the map, past the model, the way loaded data would arrive.
  loaded.Messages.insert_or_assign(std::string("saved"), Make("saved", Status::New));
  loaded.MessagesHasNewData = true;
  // The whole state is replaced without telling the model. A model that kept its own copy of the
  // messages would still list "z", "m", "a".
  save->state = std::move(loaded);
  EXPECT_EQ(Ids(), std::vector<std::string>{"saved"});
  EXPECT_TRUE(model->HasNewData());
  // The write goes the other way too: clearing the flag through the model reads the message that
  // came with the loaded state.
  model->HasNewData(false);
  EXPECT_EQ(save->state.Messages.at("saved")->Status, Status::Readed);
  EXPECT_FALSE(save->state.MessagesHasNewData);
}

}  // namespace
}  // namespace progress
