/*
 * Fills one quest log entry from a quest and passes its taps on as events. BuildItem is the way
 * in: it stores the quest, sets the portrait and the texts, fills either the countdown or the
 * requirement widgets, and paints the colours last. The stored quest is shared state, since
 * ShowAbout reads it and the mark button's event carries it. Listen connects the handlers at
 * creation and disconnects them at destruction.
 */
#include "ui/phone/quests/quest_view.h"

#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "app/items/item.h"
#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/set_active.h"
#include "ui/localize.h"

namespace ui {

void QuestView::DeclareFields(engine::FieldSink& f) {
  f("_questColoration", _questColoration);
  f("_questCoolDown", _questCoolDown);
  f("_nameQuest", _nameQuest);
  f("_questText", _questText);
  f("_logoNPC", _logoNPC);
  f("_markButton", _markButton);
  f("_aboutButton", _aboutButton);
  f("_aboutGo", _aboutGo);
  f("_items", _items);
  core::di::SceneObject::DeclareFields(f);
}

void QuestView::DeclareDependencies(core::di::DependencySink& d) {
  d("ItemDB", ItemDB);
  d("NpcDB", NpcDB);
  d("AtlasHolder", AtlasHolder);
  d("ItemsDatabase", ItemsDatabase);
  d("InteractiveObjectsDB", InteractiveObjectsDB);
  d("CollectableGroupsDB", CollectableGroupsDB);
  core::di::SceneObject::DeclareDependencies(d);
}

void QuestView::OnCreate() {
  core::di::SceneObject::OnCreate();
  Listen(true);
}

void QuestView::OnDestroy() { Listen(false); }

void QuestView::Listen(bool subscribe) {
  // A repeated call with the same value returns before touching any event, so the handlers are
  // wired once per change of state.
  if (listening_ == subscribe) return;
  listening_ = subscribe;
  // The same wiring lines serve both directions, so a handler added below is also covered when the
  // entry is destroyed.
  const engine::EventWiring wire(subscribe);
  if (auto* about = _aboutButton.Get()) wire(about->onClick, engine::MakeDelegate(this, &QuestView::AboutObject));
  if (auto* mark = _markButton.Get()) wire(mark->onClick, engine::MakeDelegate(this, &QuestView::OnMarkButtonClick));
  for (const auto& item : _items)
    wire(item, &QuestCollectableItemNew::QuestCollectItemNameClicked,
         engine::MakeDelegate(this, &QuestView::OnCollectItemClick));
}

void QuestView::BuildItem(std::shared_ptr<progress::IQuest> quest) {
  _quest = std::move(quest);
  // A null quest is still stored: Quest() then returns null and the mark event carries null, while
  // the widgets keep what they showed.
  if (!_quest) return;
  ShowPortrait(_quest->GetInteractiveObjectID());
  if (auto* title = _nameQuest.Get()) title->SetText(Localize(_quest->GetQuestTitle()));
  if (auto* text = _questText.Get()) text->SetText(Localize(_quest->GetQuestDescription()));
  // The body is chosen by the quest's type, but the colours painted at the end go by its status;
  // the two are separate questions.
  if (_quest->GetQuestType() == progress::QuestType::WaitTime) {
    ActivateCoolDown();
    if (auto* coolDown = _questCoolDown.Get()) coolDown->BuildCoolDown(_quest);
  } else {
    ShowAbout();
  }
  if (auto* coloration = _questColoration.Get()) coloration->PaintItem(*_quest);
}

void QuestView::ShowPortrait(world::InteractiveObjectID giver) {
  if (!NpcDB) return;
  // Without the database the kind falls back to Npc, which leads to the giver's own id. With it, a
  // LocationUpgrade giver is looked up as NPC_UnlockNPC instead.
  const world::InteractiveObjectType kind =
      InteractiveObjectsDB ? InteractiveObjectsDB->GetInteractiveObjectType(giver) : world::InteractiveObjectType::Npc;
  const bool unlockGiver =
      kind == world::InteractiveObjectType::Unlock || kind == world::InteractiveObjectType::LocationUpgrade;
  const app::NpcDef* record = NpcDB->Get(unlockGiver ? world::InteractiveObjectID::NPC_UnlockNPC : giver);
  // No record, or a record whose picture does not load: the template's portrait stays.
  std::shared_ptr<engine::ui::Texture> portrait = record ? record->RegularPortrait() : nullptr;
  if (auto* logo = _logoNPC.Get(); logo && portrait) logo->mainTexture(portrait);
}

void QuestView::ActivateCoolDown() {
  engine::SetActive(_questCoolDown, true);
  engine::SetActive(_aboutButton, false);
}

void QuestView::ShowAbout() {
  if (!_quest) return;
  const auto& requirements = _quest->GetCollectibleParams();
  // The id is inserted just when there are too many requirements, and insert reports true for a
  // new id alone. With 3 widgets and 5 requirements the first build warns, later ones stay quiet,
  // and the last 2 are not shown.
  if (requirements.size() > _items.size() && (!oversizeReported_ || oversizeReported_->insert(_quest->GetId()).second))
    engine::Log::Warning("[QuestView] Quest " + _quest->GetId() + " has " + std::to_string(requirements.size()) +
                         " items; the entry shows " + std::to_string(_items.size()));
  for (std::size_t i = 0; i < _items.size(); ++i) {
    QuestCollectableItemNew* widget = _items[i].Get();
    if (!widget) continue;
    // With 5 widgets and 3 requirements, widgets 0 to 2 are filled and 3 and 4 hidden. A null
    // requirement hides its own widget without shifting the ones after it.
    if (i < requirements.size() && requirements[i]) {
      ActivateCollectableObject(*widget, requirements[i]);
    } else {
      widget->GetNode().SetActive(false);
    }
  }
}

std::string QuestView::TextureOf(const std::string& collectItemName) const {
  if (CollectableGroupsDB) {
    // Groups are tried first. Once a group matches there is no fall back to the item table, even
    // when the icon name comes out empty for lack of ItemsDatabase.
    if (const app::CollectibleGroup* group = CollectableGroupsDB->GetByID(collectItemName))
      return ItemsDatabase ? ItemsDatabase->GetGroupIconName(group->Name) : std::string();
  }
  return ItemDB ? app::ItemExtensions::GetTextureName(*ItemDB->GetById(collectItemName)) : std::string();
}

void QuestView::ActivateCollectableObject(QuestCollectableItemNew& widget,
                                          std::shared_ptr<const progress::CollectibleParam> requirement) {
  widget.GetNode().SetActive(true);
  // The texture is worked out before the call below because that call moves the requirement away.
  const std::string texture = requirement ? TextureOf(requirement->CollectItemName) : std::string();
  widget.BuildItem(std::move(requirement), texture, AtlasHolder.get());
}

void QuestView::AboutObject() {
  engine::Node* details = _aboutGo.Get();
  if (!details) return;
  const bool folding = details->ActiveSelf();
  details->SetActive(!folding);
  if (auto* about = _aboutButton.Get()) {
    engine::Transform& turned = about->GetNode().GetTransform();
    // The turn is multiplied onto the present rotation, so it adds up: unfolding gives -180 and
    // folding +180, which brings the button back to where it began.
    const float degrees = folding ? 180.f : -180.f;
    turned.SetLocalRotation(turned.GetLocalRotation() *
                            glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f)));
  }
}

}  // namespace ui
