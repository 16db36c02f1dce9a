/*
 * Fills the inherited _actions list in playing order and then starts it. The commands are built up
 * front, so texts, messages and targets are read from the quest record when the chain is built and
 * not when a step runs. AddDialogue and AddUpgradeStage append the repeated runs of commands,
 * while MessageOf and Description fetch their text through Entry, which tolerates an index the
 * record lacks.
 */
#include "scenarios/new_year_quest_chain.h"

#include "core/enum_info.h"
#include "engine/log.h"

namespace scenarios {
namespace {

using progress::LocationUpgradeState;

// The date the finished chain waits for.
core::DateTime FinalDate() { return core::DateTime(2017, 1, 26, 0, 0, 0, core::DateTimeKind::Utc); }

}  // namespace

// The base is initialised before the member, so it copies the pointer while quest is still filled;
// only then is it moved into quest_.
NewYearQuestChain::NewYearQuestChain(std::shared_ptr<NewYearQuest> quest)
    : QuestScenarioChain(quest), quest_(std::move(quest)) {}

void NewYearQuestChain::Initilize() {
  const NewYearQuest& q = *quest_;
  const commands::CommandsFactory& f = Factory;
  Add(f.SetVisibleInteractiveObjectCommand(kTree, true));
  Add(f.AddMessageToPlayer(MessageOf(0)));
  Add(f.AddTextQuestCommand(q.QuestId, q.QuestTitles, Description(0), kTree));
  Add(f.WaitForNpcClick(kTree));
  Add(f.RemoveMessageFromPlayer(q.QuestId));
  AddDialogue(q.FirstDialog);
  // A stage uses three descriptions from the given index: 1 to 3 here, then 4 to 6 and 7 to 9.
  // With index 0 for the introduction, a full record has ten descriptions and four messages.
  AddUpgradeStage(q.FirstUpgrade, 1, 1, LocationUpgradeState::Ready);
  AddDialogue(q.SecondDialog);
  AddUpgradeStage(q.SecondUpgrade, 4, 2, LocationUpgradeState::Ready);
  AddDialogue(q.ThirdDialog);
  // The earlier stages wait for Ready and this one for Complete. Both listen to the same event, so
  // the difference is which present state lets the wait end at once.
  AddUpgradeStage(q.ThirdUpgrade, 7, 3, LocationUpgradeState::Complete);
  Add(f.RemoveQuestCommand(q.QuestId));
  AddDialogue(q.FinalDialog);
  Add(f.GiveRewardCommand(q.Reward));
  Add(f.SetVisibleInteractiveObjectCommand(kTree, false));
  Add(f.WaitForDateTimeCommand(FinalDate()));
  Execute();
}

void NewYearQuestChain::AddDialogue(const std::vector<ui::DialogData>& lines) {
  for (const ui::DialogData& line : lines)
    Add(Factory.ShowDialogCommand(line.Text, line.IsSelfMessage, line.IsPhoneMessage, line.Id));
}

void NewYearQuestChain::AddUpgradeStage(const std::vector<std::shared_ptr<progress::CollectibleParam>>& targets,
                                        std::size_t firstDescription, std::size_t message,
                                        LocationUpgradeState levelDone) {
  const NewYearQuest& q = *quest_;
  const commands::CommandsFactory& f = Factory;
  Add(f.SetLocationUgradeViewCommand(kTree, true));
  Add(f.ShowGuiCommand(ui::GuiPanelID::LocationUpgrade));
  // Only this step passes the collect targets; the two later changes in the stage pass a new
  // description without any.
  Add(f.ChangeQuestCommand(q.QuestId, q.QuestTitles, Description(firstDescription), kTree, targets));
  Add(f.WaitingForStateUpgradeCommand(kTreeUpgrade, LocationUpgradeState::InProgress));
  Add(f.ChangeQuestCommand(q.QuestId, q.QuestTitles, Description(firstDescription + 1), kTree));
  Add(f.WaitingForStateUpgradeCommand(kTreeUpgrade, LocationUpgradeState::Finished));
  Add(f.ChangeQuestCommand(q.QuestId, q.QuestTitles, Description(firstDescription + 2), kTree));
  Add(f.AddMessageToPlayer(MessageOf(message)));
  Add(f.WaitingForStateUpgradeCommand(kTreeUpgrade, levelDone));
  // Removal goes by quest id, which MessageOf gives to each message it builds, so no handle to the
  // added message is kept.
  Add(f.RemoveMessageFromPlayer(q.QuestId));
}

std::shared_ptr<progress::Message> NewYearQuestChain::MessageOf(std::size_t index) const {
  return std::make_shared<progress::Message>(quest_->QuestId, std::string(core::EnumName(kTree)),
                                             progress::RecencyStatus::New, Entry(quest_->Messages, index, "Messages"));
}

const std::string& NewYearQuestChain::Description(std::size_t index) const {
  return Entry(quest_->QuestDescriptions, index, "QuestDescriptions");
}

const std::string& NewYearQuestChain::Entry(const std::vector<std::string>& list, std::size_t index,
                                            const char* name) const {
  // Static, so that the reference returned for a missing entry stays valid after the call.
  static const std::string kEmpty;
  if (index < list.size()) return list[index];
  engine::Log::Error("[NewYearQuest] The saved chain \"" + quest_->QuestScenarioId + "\" has no " + name + "[" +
                     std::to_string(index) + "]");
  return kEmpty;
}

// Run directly and not added to _actions; the command does its work within Execute, so it need not
// outlive this statement.
void NewYearQuestChain::ExtraAbortOperations() { Factory.SetUpgradeAsCompleteCommand(kTreeUpgrade)->Execute(); }

}  // namespace scenarios
