/*
 * Settles a collect quest in three steps: copy the quest's targets into a list of amounts still
 * owed, sort the held cards of those groups into star levels, then take cards from stack after
 * stack until the amounts are used up. A shortfall is not an error: it takes what is there and
 * still raises Done.
 */
#include "scenarios/commands/pass_quest.h"

#include <algorithm>
#include <vector>

#include "app/definitions/item_requirement_definition.h"
#include "app/time/injected.h"

namespace scenarios::commands {

PassQuest::PassQuest(std::string id) : _id(std::move(id)) {}

void PassQuest::Execute() {
  TakeCards();
  RaiseDone();
}

void PassQuest::TakeCards() {
  std::vector<app::ItemRequirementDefinition> requirements;
  // An unknown quest id leaves the list empty, so no card passes the filter below and nothing is
  // taken.
  if (const auto quest = app::Injected(QuestsModel, "PassQuest", "QuestsModel").GetQuestById(_id)) {
    for (const auto& target : quest->GetCollectibleParams()) {
      if (!target) continue;
      app::ItemRequirementDefinition requirement;
      requirement.ItemName = target->CollectItemName;
      // A working copy: the loop at the end counts it down, and the quest's own target keeps its
      // full number.
      requirement.Quantity = target->NeedToCollect;
      requirements.push_back(std::move(requirement));
    }
  }
  const auto& groups = app::Injected(CollectableGroupsDb, "PassQuest", "CollectableGroupsDb");
  const auto& items = app::Injected(ItemDb, "PassQuest", "ItemDb");
  app::ILimitedItemCollection& inventory = app::Injected(PlayerItemsModel, "PassQuest", "PlayerItemsModel").Inventory();
  // Returns an iterator into requirements, so a caller can lower the amount in place; end() means
  // that the quest does not ask for this group.
  const auto requirementOf = [&](const app::CollectibleGroup& group) {
    return std::ranges::find_if(requirements, [&](const auto& r) { return r.ItemName == group.Name; });
  };

  // The held cards of the asked groups, grouped by star level in the order a level first occurs.
  struct StarGroup {
    std::int32_t stars;
    std::vector<std::string> ids;
  };
  std::vector<StarGroup> byStars;
  for (const std::string& id : inventory.GetInventoryIdsExist()) {
    const app::CollectibleGroup* group = groups.GetByItemID(id);
    if (!group || requirementOf(*group) == requirements.end()) continue;
    // The item is dereferenced directly, so each held id that belongs to an asked group must also
    // exist in ItemDb.
    const std::int32_t stars = app::ItemExtentions::GetStarsIfExists(*items.GetById(id));
    auto level = std::ranges::find_if(byStars, [&](const StarGroup& g) { return g.stars == stars; });
    // Takes the iterator insert returns, because growing the vector can invalidate the old one.
    if (level == byStars.end()) level = byStars.insert(byStars.end(), StarGroup{stars, {}});
    level->ids.push_back(id);
  }
  for (auto level = byStars.rbegin(); level != byStars.rend(); ++level) {
    for (const std::string& id : level->ids) {
      // Needs no end() check: only ids whose group has a requirement were put into byStars.
      auto requirement = requirementOf(*groups.GetByItemID(id));
      // Cards of one group share one amount. With 5 owed, a stack of 3 gives 3 and leaves 2, a
      // following stack of 4 gives 2, and later stacks give 0. The lower bound turns a negative
      // amount into 0.
      const std::int32_t take = std::clamp(requirement->Quantity, 0, inventory.GetQuantity(id));
      requirement->Quantity -= take;
      inventory.Remove(id, take);
    }
  }
}

void PassQuest::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  d("PlayerItemsModel", PlayerItemsModel);
  d("CollectableGroupsDb", CollectableGroupsDb);
  d("ItemDb", ItemDb);
  Injectable::DeclareDependencies(d);
}

}  // namespace scenarios::commands
