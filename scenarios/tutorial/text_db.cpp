/*
 * Finds a hint's text by scanning the table in order and returns a copy.
 */
#include "scenarios/tutorial/text_db.h"

namespace scenarios {

TutorialMessageDefinition TextDB::GetMessageData(TutorialMessage messageType) const {
  for (const auto& definition : _tutorialMessages)
    if (definition.MessageType == messageType) return definition;
  return {};
}

}  // namespace scenarios
