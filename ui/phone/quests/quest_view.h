#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/definitions/npc_db.h"
#include "app/items/collectable_groups_db.h"
#include "app/items/item_db.h"
#include "app/items/items_database.h"
#include "app/scenes/atlas_holder.h"
#include "core/di/scene_object.h"
#include "domain/progress/quest.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "toolkit/ui/widget_wrappers.h"
#include "ui/hud/quest_collectable_item_new.h"
#include "ui/phone/quests/quest_cool_down_view.h"
#include "ui/phone/quests/quest_view_coloration.h"
#include "world/interactive_objects_db.h"

namespace ui {

// One entry of the quest log: the giver's portrait, the title and description, and either the requirement
// widgets or the countdown of a waiting quest; the mark button asks to track the quest, the about button
// folds the details, a tapped requirement is named.
class QuestView : public core::di::SceneObject {
 public:
  engine::Ref<QuestViewColoration> _questColoration;
  engine::Ref<QuestCoolDownView> _questCoolDown;
  engine::Ref<toolkit::UILabelWrapper> _nameQuest;
  engine::Ref<toolkit::UILabelWrapper> _questText;
  engine::Ref<toolkit::UiTextureWrapper> _logoNPC;
  engine::Ref<engine::ui::Button> _markButton;
  engine::Ref<engine::ui::Button> _aboutButton;
  engine::Ref<engine::Node> _aboutGo;
  // Fixed in the template: an entry shows at most this many requirements.
  std::vector<engine::Ref<QuestCollectableItemNew>> _items;

  std::shared_ptr<app::ItemDB> ItemDB;
  std::shared_ptr<app::NpcDB> NpcDB;
  std::shared_ptr<app::AtlasHolder> AtlasHolder;
  std::shared_ptr<app::ItemsDatabase> ItemsDatabase;
  // Tells an unlock's or upgrade's giver; without it every giver's own record is used.
  std::shared_ptr<world::InteractiveObjectsDB> InteractiveObjectsDB;
  std::shared_ptr<app::CollectableGroupsDB> CollectableGroupsDB;

  engine::Event<std::string> QuestCollectItemNameClicked;
  engine::Event<std::shared_ptr<progress::IQuest>> MarkButtonClicked;

  void BuildItem(std::shared_ptr<progress::IQuest> quest);
  void ActivateCoolDown();
  // Requirement i on widget i, as far as the widgets go (one warning per quest beyond them); the widgets
  // left over are hidden.
  void ShowAbout();
  void ActivateCollectableObject(QuestCollectableItemNew& widget,
                                 std::shared_ptr<const progress::CollectibleParam> requirement);
  // Folds or unfolds the details, turning the about button half a turn.
  void AboutObject();
  void OnMarkButtonClick() { MarkButtonClicked.Raise(_quest); }
  void OnCollectItemClick(std::string itemName) { QuestCollectItemNameClicked.Raise(itemName); }

  const std::shared_ptr<progress::IQuest>& Quest() const { return _quest; }
  // The quests already warned about, shared by the entries of one log so a rebuild does not warn again;
  // without it each build warns.
  void ShareOversizeReports(std::set<std::string>* reported) { oversizeReported_ = reported; }

 protected:
  // At creation: an entry may be tapped before its first frame.
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  void Listen(bool subscribe);
  void ShowPortrait(world::InteractiveObjectID giver);
  std::string TextureOf(const std::string& collectItemName) const;

  std::shared_ptr<progress::IQuest> _quest;
  std::set<std::string>* oversizeReported_ = nullptr;
  bool listening_ = false;
};

}  // namespace ui
