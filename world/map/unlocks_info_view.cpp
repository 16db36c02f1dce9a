/*
 * Fills the unlock overview of one area: a title, a counter and one row per unlock with its
 * familiar, plant and upgrade icons. UnlocksInfoView::SetView splits each record into three icon
 * lists and hands them to a row's UnlockInfoElement, which passes single icons on to
 * CollectableUnlockObject. Rows and slots come from the template and are reused on each call,
 * never created here, so a call also has to deal with those left over from a longer list.
 */
#include "world/map/unlocks_info_view.h"

#include <algorithm>

#include "collecting/atlas_sprite.h"
#include "engine/delegate.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/set_active.h"
#include "ui/localize.h"

namespace world {
namespace {

using engine::SetActive;

// Slot i is on exactly while i < entries; the slots on show their entries.
void FillSlots(const std::vector<engine::Ref<CollectableUnlockObject>>& slots,
               const std::vector<CollectableUnlockObjectData>& entries, const app::AtlasHolder* atlas) {
  // With 4 slots and 2 entries, slots 0 and 1 are filled and slots 2 and 3 switched off. Entries
  // beyond the last slot are not shown, and nothing is logged for them.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    SetActive(slots[i], i < entries.size());
    if (i < entries.size())
      if (CollectableUnlockObject* slot = slots[i].Get())
        slot->SetView(atlas, entries[i].SpriteName, entries[i].BackgroundColor, entries[i].Done);
  }
}

bool AllDone(const std::vector<CollectableUnlockObjectData>& entries) {
  // An empty list gives true, since no entry fails the test.
  return std::ranges::all_of(entries, [](const CollectableUnlockObjectData& e) { return e.Done; });
}

}  // namespace

void CollectableUnlockObject::DeclareFields(engine::FieldSink& f) {
  f("_sprite", _sprite);
  f("_backgroundColor", _backgroundColor);
  f("_checkMark", _checkMark);
  engine::Behaviour::DeclareFields(f);
}

void CollectableUnlockObject::SetView(const app::AtlasHolder* atlas, const std::string& spriteName,
                                      const glm::vec4& backgroundColor, bool done) {
  collecting::ShowAtlasSprite(_sprite.Get(), atlas, spriteName);
  if (engine::ui::Graphic* background = _backgroundColor.Get()) background->SetColor(backgroundColor);
  // The flag drives the check mark alone; the matching background colour is chosen by the caller.
  SetActive(_checkMark, done);
}

void GradeUnlockObject::DeclareFields(engine::FieldSink& f) {
  f("_grades", _grades);
  engine::Behaviour::DeclareFields(f);
}

void UnlockInfoElement::DeclareFields(engine::FieldSink& f) {
  f("_unlockName", _unlockName);
  f("_familiars", _familiars);
  f("_plants", _plants);
  f("_grades", _grades);
  f("_familiarStar", _familiarStar);
  f("_plantsStar", _plantsStar);
  f("_gradesStar", _gradesStar);
  f("_enabledUnlock", _enabledUnlock);
  f("_disabledUnlock", _disabledUnlock);
  engine::Behaviour::DeclareFields(f);
}

void UnlockInfoElement::SetView(const app::AtlasHolder* atlas, const std::string& unlockName,
                                const std::vector<CollectableUnlockObjectData>& familiars,
                                const std::vector<CollectableUnlockObjectData>& plants,
                                const std::vector<CollectableUnlockObjectData>& grades, bool familiarStar,
                                bool plantsStar, bool gradesStar, bool unlockFinished) {
  SetActive(_enabledUnlock, unlockFinished);
  SetActive(_disabledUnlock, !unlockFinished);
  if (engine::ui::Text* name = _unlockName.Get()) name->SetText(ui::Localize(unlockName));
  FillSlots(_familiars, familiars, atlas);
  FillSlots(_plants, plants, atlas);

  // Group k holds the icons of a row with k + 1 upgrades; a row with more takes the last group's slots.
  const std::size_t n = grades.size();
  // With 3 groups, 2 upgrades pick group 1 and 5 upgrades pick group 2. No upgrades, or no groups,
  // gives the size of the list, an index no group has, so the loop below switches them all off.
  // Testing for empty first also keeps the "- 1" from wrapping round below zero.
  const std::size_t group = n == 0 || _grades.empty() ? _grades.size() : std::min(n, _grades.size()) - 1;
  for (std::size_t k = 0; k < _grades.size(); ++k) SetActive(_grades[k], k == group);
  GradeUnlockObject* icons = group < _grades.size() ? _grades[group].Get() : nullptr;
  const std::size_t slots = icons ? icons->_grades.size() : 0;
  // Also true when the chosen group is not bound, because slots is then 0.
  if (n > slots)
    engine::Log::Warning("[UnlocksInfoView] " + std::to_string(n) + " upgrades, " + std::to_string(_grades.size()) +
                             " grade groups for " + unlockName,
                         this);
  // The smaller bound keeps the index inside both lists. When icons is null slots is 0, so the
  // loop does not run and the pointer is not used.
  for (std::size_t i = 0; i < std::min(n, slots); ++i)
    if (CollectableUnlockObject* slot = icons->_grades[i].Get())
      slot->SetView(atlas, grades[i].SpriteName, grades[i].BackgroundColor, grades[i].Done);
  SetActive(_familiarStar, familiarStar);
  SetActive(_plantsStar, plantsStar);
  SetActive(_gradesStar, gradesStar);
}

void UnlockInfoElement::SetViewAsEmpty() {
  // The row's own node is left as it is: a spare row appears nameless and in its disabled state
  // instead of vanishing.
  if (engine::ui::Text* name = _unlockName.Get()) name->SetText("");
  SetActive(_enabledUnlock, false);
  SetActive(_disabledUnlock, true);
}

void UnlocksInfoView::DeclareFields(engine::FieldSink& f) {
  f("_backButton", _backButton);
  f("_unlocks", _unlocks);
  f("_locationName", _locationName);
  f("_enabledColor", _enabledColor);
  f("_disabledColor", _disabledColor);
  f("_upgradeCounter", _upgradeCounter);
  engine::Behaviour::DeclareFields(f);
}

void UnlocksInfoView::OnCreate() {
  if (ui::NewActionUIButton* back = _backButton.Get())
    back->OnClicked.Subscribe(engine::MakeDelegate(this, &UnlocksInfoView::Hide));
}

void UnlocksInfoView::OnDestroy() {
  if (ui::NewActionUIButton* back = _backButton.Get())
    back->OnClicked.Unsubscribe(engine::MakeDelegate(this, &UnlocksInfoView::Hide));
}

// Serves as the back button's handler and switches off this view's node only; bringing the map
// picture back is not done here.
void UnlocksInfoView::Hide() { GetNode().SetActive(false); }

void UnlocksInfoView::SetView(const std::string& locationName, const std::vector<UnlockInfo>& unlocks,
                              const app::AtlasHolder* atlas) {
  if (engine::ui::Text* title = _locationName.Get()) title->SetText(ui::Localize(locationName));
  // With 2 of 5 unlocks enabled the counter reads "(2/5)". The total is the number of unlocks
  // handed in, not the number of rows in the template.
  const auto enabled = std::ranges::count_if(unlocks, [](const UnlockInfo& u) { return u.IsEnabled; });
  if (engine::ui::Text* counter = _upgradeCounter.Get()) {
    // Appended piece by piece: GCC 12 warns falsely about a literal prepended to a temporary string.
    std::string text = "(";
    text += std::to_string(enabled);
    text += '/';
    text += std::to_string(unlocks.size());
    text += ')';
    counter->SetText(text);
  }
  // Runs over the template's rows, so unlocks beyond the last row are counted above but not shown.
  for (std::size_t i = 0; i < _unlocks.size(); ++i) {
    UnlockInfoElement* row = _unlocks[i].Get();
    if (!row) continue;
    if (i >= unlocks.size()) {
      row->SetViewAsEmpty();
      continue;
    }
    const UnlockInfo& info = unlocks[i];
    row->GetNode().SetActive(true);
    std::vector<CollectableUnlockObjectData> familiars, plants, grades;
    for (const auto& [group, found] : info.UnlockObjects) {
      if (!group) continue;
      // The one flag sets both the colour and the check mark, so the two cannot disagree.
      CollectableUnlockObjectData data{group->GroupSprite, found ? _enabledColor : _disabledColor, found};
      // A group of any other type gets no icon in the row.
      if (group->GroupType == app::CollectibleGroupType::Familiars) familiars.push_back(data);
      if (group->GroupType == app::CollectibleGroupType::Plants) plants.push_back(data);
    }
    for (const auto& [upgrade, complete] : info.Upgrades)
      if (upgrade) grades.push_back({upgrade->TextureName, complete ? _enabledColor : _disabledColor, complete});
    row->SetView(atlas, info.UnlockName, familiars, plants, grades, AllDone(familiars), AllDone(plants), AllDone(grades),
                 info.IsEnabled);
  }
}

}  // namespace world
