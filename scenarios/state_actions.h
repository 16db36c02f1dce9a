#pragma once

namespace scenarios {

// The enumeration name under which scenario templates name ScenarioType.
inline constexpr const char* kScenarioTypeEnumName = "ScenarioType";

// Registers the game's state actions and the enumerations their templates name with the state-machine
// package. Safe to call again.
void RegisterStateActions();

}  // namespace scenarios
