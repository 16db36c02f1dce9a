#pragma once

#include <string>
#include <vector>

#include "core/enum_info.h"
#include "domain/app/record_info.h"

namespace scenarios {

// The tutorial's hints, each shown with the text the text table gives it.
#define GLIMMER_TUTORIAL_MESSAGE(X)                                                                           \
  X(FirstPhoto, 0) X(ParkUnlock, 1) X(ParkUnlockConfirm, 2) X(FirstRun, 3) X(QuestLogOpened, 4)             \
  X(InventoryOpened, 5) X(PediaOpened, 6) X(ShopEntered, 7) X(ShopCountSelect, 8) X(GirlsInAtticChange, 9) \
  X(MessagesOpened, 10) X(DailyQuestOpened, 11) X(ParkUnlockBoost, 12) X(AtticCustomsPressCustButton, 13)  \
  X(AtticCustomsPress3dFrame, 14) X(AtticCustomsPressConcreteFrameInStorage, 15)                           \
  X(AtticCustomsPressConcretePhotoStack, 16) X(AtticCustomsPressConcretePhotoItem, 17)                     \
  X(AtticCustomsApplyChanges, 18) X(AtticCustomizationEndTip, 19)
GLIMMER_ENUM(TutorialMessage, GLIMMER_TUTORIAL_MESSAGE)

struct TutorialMessageDefinition {
  TutorialMessage MessageType{};
  // A localisation key.
  std::string MessageText;

  GLIMMER_RECORD(TutorialMessageDefinition, "Zerv.Tavik.Tutorial.TutorialMessageDefinition", DataContract,
                 GLIMMER_FIELD(MessageType), GLIMMER_FIELD(MessageText))
};

// The tutorial text table, a data asset: which localisation key each hint shows.
class TextDB {
 public:
  const std::vector<TutorialMessageDefinition>& AllTutorialMessages() const { return _tutorialMessages; }
  // The first definition of that hint; an empty one (FirstPhoto, no text) when the table has none.
  TutorialMessageDefinition GetMessageData(TutorialMessage messageType) const;

 private:
  std::vector<TutorialMessageDefinition> _tutorialMessages;

 public:
  GLIMMER_RECORD(TextDB, "Zerv.Tavik.Tutorial.TextDB", DataContract, GLIMMER_FIELD_FLAGS(_tutorialMessages, Array))
};

}  // namespace scenarios
