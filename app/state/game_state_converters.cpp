/*
 * Rewrites a stored state tree in place, one version step at a time, with one Convert per step.
 * Each Convert hands its body to Guarded, so an exception from a helper or a codec ends the step,
 * while the changes made before it stay in the tree. The bodies share small helpers that look
 * members up by pointer, treat a missing member as null and throw when a node has the wrong kind.
 * JSonVersion carries control between the steps: a caller picks the next step by it, so where a
 * body raises it decides whether a failed step is chosen again. Lists may come plain or wrapped in
 * an object with "$values", and several steps accept just one of the two forms.
 */
#include "app/state/game_state_converters.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "app/state/pedia_collection.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/collecting/collectable_type.h"
#include "domain/progress/location_states.h"
#include "domain/scenarios/scenario_save.h"
#include "engine/log.h"

namespace app {
namespace {

// Thrown by the helpers below when the tree has a shape the step cannot work with. Guarded catches
// it as a std::exception, so it does not leave Convert.
class JsonTreeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message) { throw JsonTreeError(message); }

constexpr const char* kZeroDate = "0001-01-01T00:00:00";
// An object stored under one of these names is taken as proof that the player got past
// Unlock1_Tutorial, whatever the tutorial's own record says or lacks.
constexpr const char* kLaterUnlockScenarios[] = {"Unlock2_Busstop", "Unlock3_Labyrinth", "Unlock4_Skatepark",
                                                 "Unlock5_Hauntedhouse", "Unlock6_Watermansmanor"};

// A null pointer is accepted, so the result of Member can be tested directly.
bool IsObject(const Json* node) { return node && node->is_object(); }
bool IsArray(const Json* node) { return node && node->is_array(); }

// An array or object with at least one element; absent, null and scalars count as empty.
bool ExistsAndNotEmpty(const Json* node) { return node && (node->is_array() || node->is_object()) && !node->empty(); }

// The member of an object, or null when the object lacks it (or there is no node). Asking a list or a scalar
// for a member is an error.
Json* Member(Json* node, const std::string& key) {
  // A null pointer passes through, so lookups can be nested: a missing outer member gives null for
  // the inner one too. A stored JSON null is a node that is not an object, and it fails on the
  // next line.
  if (!node) return nullptr;
  if (!node->is_object()) Fail("Cannot read the member \"" + key + "\" of " + json_detail::KindName(*node));
  auto it = node->find(key);
  // The pointer leads into the object's own storage. Adding or erasing members of that same object
  // can move them, so look the member up again afterwards.
  return it == node->end() ? nullptr : &*it;
}

// Hands the node back so that the check can stand inside another call; `what` names the list in
// the error text.
Json& RequireObject(Json& node, const char* what) {
  if (!node.is_object()) Fail(std::string("An element of ") + what + " is " + json_detail::KindName(node));
  return node;
}

// A new member goes to the end of its object.
void Set(Json& object, const std::string& key, Json value) {
  if (!object.is_object()) Fail("Cannot set the member \"" + key + "\" of " + json_detail::KindName(object));
  // An existing member keeps its position and only its value changes.
  object[key] = std::move(value);
}

// Unlike Set, refuses to replace a member: a duplicate ends the step instead of overwriting a
// stored value.
void Add(Json& object, const std::string& key, Json value) {
  if (!object.is_object()) Fail("Cannot add the member \"" + key + "\" to " + json_detail::KindName(object));
  if (object.contains(key)) Fail("The member \"" + key + "\" already exists");
  object[key] = std::move(value);
}

void Remove(Json& object, const std::string& key) {
  // A missing member or a node that is not an object is passed over silently, where Set and Add
  // would fail.
  if (object.is_object()) object.erase(key);
}

// The reader honours "$type" only as the first member.
void SetTypeNameFirst(Json& object, const std::string& typeName) {
  if (object.contains("$type")) {
    object["$type"] = typeName;
    return;
  }
  // Assigning a new member appends it, so the type name can lead only if the object is built
  // again. {"A":1} becomes {"$type":"...","A":1}, with the other members moved over in their old
  // order.
  Json rebuilt = Json::object();
  rebuilt["$type"] = typeName;
  for (auto it = object.begin(); it != object.end(); ++it) rebuilt[it.key()] = std::move(it.value());
  object = std::move(rebuilt);
}

// The match is exact and case-sensitive. Elements that are not texts are skipped, and a null
// pointer or a node that is not a list gives false.
bool HoldsText(const Json* list, const std::string& text) {
  if (!IsArray(list)) return false;
  for (const auto& element : *list) {
    if (element.is_string() && element.get_ref<const std::string&>() == text) return true;
  }
  return false;
}

// The saves must be an object, or Member throws; the callers check that first. A name stored with
// null or a scalar does not count.
bool LaterUnlockScenarioExists(Json& saves) {
  for (const char* name : kLaterUnlockScenarios) {
    if (IsObject(Member(&saves, name))) return true;
  }
  return false;
}

// The "$values" list of the tutorial's ExecutedActions in the older wrapped form, or null.
Json* WrappedExecutedActions(Json* tutorial) {
  Json* executed = Member(tutorial, "ExecutedActions");
  // An ExecutedActions stored as a plain list also gives null here, which HoldsText then answers
  // with false.
  if (!IsObject(executed)) return nullptr;
  Json* values = Member(executed, "$values");
  return IsArray(values) ? values : nullptr;
}

// Whether the tutorial ran a state; the executed list may be plain or wrapped.
bool TutorialPassed(Json& tree, const std::string& state) {
  Json* saves = Member(&tree, "ScenarioSaves");
  if (!IsObject(saves)) return false;
  // Decides before the tutorial's own list is looked at: with an Unlock3_Labyrinth object present,
  // "State 31" and "State 128" both count as passed even if neither is listed.
  if (LaterUnlockScenarioExists(*saves)) return true;
  Json* tutorial = Member(saves, "Unlock1_Tutorial");
  if (!IsObject(tutorial)) return false;
  Json* executed = Member(tutorial, "ExecutedActions");
  if (IsArray(executed)) return HoldsText(executed, state);
  if (IsObject(executed)) return HoldsText(Member(executed, "$values"), state);
  return false;
}

// "true" in any letter case; any other text is false.
bool ReadFlagText(Json& offer, const std::string& key) {
  Json* value = Member(&offer, key);
  if (!value) Fail("An offer lacks \"" + key + "\"");
  // dump() turns a stored boolean into the same word as its text form, so true, "true" and "True"
  // all give true. A stored 1 becomes "1" and gives false.
  std::string text = value->is_string() ? value->get<std::string>() : value->dump();
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text == "true";
}

// Stricter than ReadFlagText: integers count as true unless 0, texts must spell true or false in
// any letter case, and null, fractions, lists and objects are errors.
bool BooleanValue(const Json& value, const std::string& what) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer()) return value.get<std::int64_t>() != 0;
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (text == "true") return true;
    if (text == "false") return false;
  }
  Fail("\"" + what + "\" is not a boolean");
}

// Built as a record and passed through ToTree, so the new entry has the members and formats that
// the current record description gives.
Json NewScenarioSave(const std::string& name, std::optional<std::string> savedStateName) {
  scenarios::ScenarioSave save;
  save.ScenarioName = name;
  save.TimePointer = "";
  save.SavedStateName = std::move(savedStateName);
  save.ExecutedActions.emplace();
  return JsonUtils::ToTree(save);
}

// The entry that step 0 appends to LocationUpgrades: the attic, ready at level 1 of 3. ToTree
// stores its enumeration values as integers.
Json AtticUpgrade() {
  progress::LocationUpgradesState upgrade;
  upgrade.ID = progress::LocationUpgradeID::UP_Attic_Attic;
  upgrade.LocationUpgradeState = progress::LocationUpgradeState::Ready;
  upgrade.Level = 1;
  upgrade.MaxLevel = 3;
  upgrade.UnlockId = UnlockID::UL_Attic;
  upgrade.SceneUnlockId = UnlockID::UL_Attic;
  return JsonUtils::ToTree(upgrade);
}

// Runs a step's body and turns any std::exception into log lines. Nothing is rolled back: the tree
// returned is the one passed in, with whatever the body had changed before the error.
template <class Body>
Json& Guarded(const char* step, Json& tree, Body body) {
  try {
    body(tree);
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    engine::Log::Error(std::string("[") + step + "] Conversion stopped: " + error.what());
  }
  return tree;
}

void ConvertFrom0(Json& tree) {
  if (Json* pedia = Member(&tree, "Pedia"); ExistsAndNotEmpty(pedia)) {
    // An error here or in the shop and offer blocks comes before the version is raised, so the
    // tree still counts as version 0.
    if (pedia->is_array()) Fail("Pedia is a list");
    SetTypeNameFirst(*pedia, PersistedTypeName(DescriptionOf<PediaCollection>().typeName));
  }
  if (Json* shops = Member(&tree, "ShopStates"); ExistsAndNotEmpty(shops)) {
    // Only the wrapped form is converted. A non-empty plain list makes Member throw, which ends
    // the step.
    if (Json* values = Member(shops, "$values"); IsArray(values)) {
      for (Json& shop : *values) {
        RequireObject(shop, "ShopStates");
        // The old date carries over as the next refresh date, replacing one already stored. A shop
        // without CompleteDateTime gets no new member.
        if (Json* complete = Member(&shop, "CompleteDateTime")) {
          Json date = *complete;
          Set(shop, "NextRefreshDateTime", std::move(date));
        }
        Remove(shop, "CompleteDateTime");
        Remove(shop, "InProgress");
      }
    }
  }
  if (Json* offers = Member(&tree, "OffersQueue"); ExistsAndNotEmpty(offers)) {
    if (Json* values = Member(offers, "$values"); IsArray(values)) {
      for (Json& offer : *values) Add(RequireObject(offer, "OffersQueue"), "PurchaseTime", kZeroDate);
    }
  }
  Remove(tree, "SpellActiveBook");
  // Whatever spells were stored are dropped. ConvertFrom4 later insists that this member exists
  // and is a plain list.
  Set(tree, "SpellsList", Json::array());
  Remove(tree, "Version");
  // From here on an error leaves the tree at version 1, so the caller goes on with the next step
  // instead of choosing this one again.
  Set(tree, "JSonVersion", 1);

  if (Json* saves = Member(&tree, "ScenarioSaves"); IsObject(saves)) {
    Json* tutorial = Member(saves, "Unlock1_Tutorial");
    // While the tutorial record exists, its own list decides; without it, a later unlock scenario
    // does. A tutorial that lists "State 26" adds the attic tutorial, and so does a missing
    // tutorial next to Unlock2_Busstop.
    bool addAtticTutorial = IsObject(tutorial) ? HoldsText(WrappedExecutedActions(tutorial), "State 26")
                                               : LaterUnlockScenarioExists(*saves);
    if (addAtticTutorial) Add(*saves, "Attic_tutor", NewScenarioSave("Attic_tutor", ""));
  }
  if (Json* messages = Member(&tree, "Messages"); IsObject(messages)) Remove(*messages, "Upgrade_forest_bridge_0-1");
  Remove(tree, "AtticState");

  Json* generators = Member(&tree, "DailyQuestGeneratorActivate");
  Json* generatorValues = IsObject(generators) ? Member(generators, "$values") : nullptr;
  // Appends at most one flag. Without a tutorial record it is true if a later unlock scenario
  // exists, and otherwise nothing is added; with a wrapped executed list it tells whether "State
  // 127" ran.
  if (Json* saves = Member(&tree, "ScenarioSaves"); IsArray(generatorValues) && IsObject(saves)) {
    Json* tutorial = Member(saves, "Unlock1_Tutorial");
    if (!IsObject(tutorial)) {
      if (LaterUnlockScenarioExists(*saves)) generatorValues->push_back(true);
    } else if (Json* executed = WrappedExecutedActions(tutorial)) {
      generatorValues->push_back(HoldsText(executed, "State 127"));
    }
  }
  // Comes after the last use of the pointers found above, since a new member can move the tree's
  // other members. The block below looks ScenarioSaves up afresh.
  Add(tree, "VKRewardReceived", false);

  if (Json* saves = Member(&tree, "ScenarioSaves"); IsObject(saves)) {
    Json* tutorial = Member(saves, "Unlock1_Tutorial");
    // Same rule as for the attic tutorial, but with "State 46", so a player can receive the
    // tutorial entry without the upgrade.
    bool addAtticUpgrade = IsObject(tutorial) ? HoldsText(WrappedExecutedActions(tutorial), "State 46")
                                              : LaterUnlockScenarioExists(*saves);
    if (addAtticUpgrade) {
      if (Json* upgrades = Member(&tree, "LocationUpgrades")) {
        if (Json* values = Member(upgrades, "$values"); IsArray(values)) values->push_back(AtticUpgrade());
      }
    }
  }
}

void ConvertFrom2(Json& tree) {
  // Raised first, so an error further down still leaves the tree at version 3 and the next step
  // follows.
  Set(tree, "JSonVersion", 3);
  if (Json* offers = Member(&tree, "OffersQueue"); ExistsAndNotEmpty(offers)) {
    // Unlike step 0, takes the plain list as well as the wrapped one.
    Json* list = offers->is_array() ? offers : Member(offers, "$values");
    if (IsArray(list)) {
      for (Json& offer : *list) {
        RequireObject(offer, "OffersQueue");
        Add(offer, "OfferStatus", 0);
        // Both flags must be present; a missing one throws and ends the step with this offer half
        // converted.
        const bool currentActive = ReadFlagText(offer, "IsCurrentActive");
        const bool active = ReadFlagText(offer, "IsActive");
        // IsActive true gives 1 when IsCurrentActive is also true and 0 when it is not; IsActive
        // false gives 3 in either case.
        if (currentActive) offer["OfferStatus"] = 1;
        // Applied after, so it wins.
        if (!active) offer["OfferStatus"] = 3;
        Remove(offer, "IsCurrentActive");
        Remove(offer, "IsActive");
      }
    }
  }
  Set(tree, "IsMusicEnabled", true);
  if (Json* controls = Member(&tree, "GuiControlsState")) {
    bool atticUpgrade = false;
    // A missing AtticUpgrade counts as false. Visibility is written only when both
    // GuiControlsState and InteractiveObjectsIsVisible exist.
    if (Json* value = Member(controls, "AtticUpgrade")) atticUpgrade = BooleanValue(*value, "AtticUpgrade");
    if (Json* visible = Member(&tree, "InteractiveObjectsIsVisible")) Set(*visible, "UP_Attic_Attic", atticUpgrade);
  }
}

void ConvertFrom3(Json& tree) {
  Set(tree, "JSonVersion", 4);
  // The control and its two buttons depend on different states: a tutorial that ran "State 31" but
  // not "State 128" gets MagicControl true and both buttons false.
  const bool magic = TutorialPassed(tree, "State 31");
  const bool magicButtons = TutorialPassed(tree, "State 128");
  if (Json* controls = Member(&tree, "GuiControlsState")) {
    Set(*controls, "MagicControl", magic);
    Set(*controls, "BlueMagicButtonInMagicPanel", magicButtons);
    Set(*controls, "RedMagicButtonInMagicPanel", magicButtons);
  }
  // These two are temporary for a tree that reaches the current version:
  // GameStateActualizer::CompleteOlderTree erases them after the last step, together with
  // HatsDatas.
  Set(tree, "ClothesDatas", Json::object());
  Set(tree, "PurchasedClothes", Json::array());
}

void ConvertFrom4(Json& tree) {
  Set(tree, "JSonVersion", 5);
  if (Json* saves = Member(&tree, "ScenarioSaves"); IsObject(saves)) {
    // A save without the tutorial's progress counts as a tutorial that ran no state yet.
    Json* executed = Member(Member(saves, "Unlock1_Tutorial"), "ExecutedActions");
    const bool tools = HoldsText(executed, "State 121");
    const bool camera = HoldsText(executed, "State 65");
    // At most one tutorial is added, and tools win: a list with both "State 121" and "State 65"
    // gets only New_Tools_Tutorial.
    if (tools) {
      Add(*saves, "New_Tools_Tutorial", NewScenarioSave("New_Tools_Tutorial", std::nullopt));
    } else if (camera) {
      Add(*saves, "New_ToolCamera_Tutorial", NewScenarioSave("New_ToolCamera_Tutorial", std::nullopt));
    }
  }
  Set(tree, "ChargeToolsState", JsonUtils::ToTree(collecting::ChargeToolsState()));
  // Enumeration map keys are stored by name, so this becomes an object with the members Familiar
  // and Plant, both false.
  Set(tree, "IsFirstTaken",
      JsonUtils::ToTree(core::OrderedMap<collecting::CollectableType, bool>{
          {collecting::CollectableType::Familiar, false}, {collecting::CollectableType::Plant, false}}));
  Set(tree, "AchievementTotalCollected", Json::object());
  Set(tree, "AchievementCurrentStages", Json::object());
  Set(tree, "SeasonConsumablesState", Json::object());
  // Read back later as the number 0.
  Set(tree, "HighestLeagueBorder", "0");
  Set(tree, "HatsDatas", Json::object());
  Remove(tree, "LastVKUserIdUsed");
  // Looked up after the members above were set, because growing the tree could have left an
  // earlier pointer dangling.
  Json* spells = Member(&tree, "SpellsList");
  if (!spells) Fail("The member \"SpellsList\" is missing");
  if (!spells->is_array()) Fail("\"SpellsList\" is " + json_detail::KindName(*spells) + ", not a list");
  for (Json& spell : *spells) {
    if (!spell.is_object() || spell.empty()) Fail("An element of SpellsList is not an object with members");
    // Stored as text, which the integer reader accepts as the number 0. A spell that already has
    // this member ends the step.
    Add(spell, "LastAppliedEffect", "0");
  }
}

}  // namespace

Json& GameState0To1Converter::Convert(Json& tree) const { return Guarded("GameState0To1Converter", tree, ConvertFrom0); }

// Raises the version and changes nothing else, which keeps the chain of steps unbroken from 1 to
// 2.
Json& GameState1To2Converter::Convert(Json& tree) const {
  return Guarded("GameState1To2Converter", tree, [](Json& t) { Set(t, "JSonVersion", 2); });
}

Json& GameState2To3Converter::Convert(Json& tree) const { return Guarded("GameState2To3Converter", tree, ConvertFrom2); }

Json& GameState3To4Converter::Convert(Json& tree) const { return Guarded("GameState3To4Converter", tree, ConvertFrom3); }

Json& GameState4To5Converter::Convert(Json& tree) const { return Guarded("GameState4To5Converter", tree, ConvertFrom4); }

}  // namespace app
