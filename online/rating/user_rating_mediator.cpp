/*
 * Links quest progress to the rating prompt. Initialize places the dialogs' object in the
 * interface and subscribes to passed quests; CheckQuestStatus then filters each quest and passes
 * the request to the UserRatingMain instance, which decides whether to show anything.
 */
#include "online/rating/user_rating_mediator.h"

#include "engine/delegate.h"
#include "engine/log.h"
#include "online/rating/user_rating_main.h"
#include "ui/root_extension.h"

namespace online {

void UserRatingMediator::DeclareDependencies(core::di::DependencySink& d) {
  d("PrefabsProvider", PrefabsProvider);
  d("QuestsModel", QuestsModel);
  core::di::Injectable::DeclareDependencies(d);
}

void UserRatingMediator::Initialize(engine::Transform& uiRoot) {
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  // A missing provider and an empty template field end in the same error. The quest subscription
  // below is made even then.
  const auto prefab = provider ? provider->UserRating.Value() : nullptr;
  if (prefab) {
    ui::RootExtension::AddChild(&uiRoot.GetNode(), *prefab, ui::GuiPanelID::UserRating);
  } else {
    engine::Log::Error("[UserRatingMediator] No window template UserRating");
  }
  // The flag keeps a repeated Initialize from subscribing twice, which would ask twice for one
  // quest.
  if (QuestsModel && !_listening) {
    QuestsModel->OnQuestPassed.Subscribe(engine::MakeDelegate(this, &UserRatingMediator::CheckQuestStatus));
    _listening = true;
  }
}

void UserRatingMediator::CheckQuestStatus(std::shared_ptr<progress::IQuest> quest) {
  if (!quest || !IsNotStartQuest(*quest)) return;
  if (UserRatingMain* rating = UserRatingMain::Instance()) {
    rating->TryToShow();
  } else if (!_absentReported) {
    // Reported once; later quests pass silently while there is no instance.
    _absentReported = true;
    engine::Log::Warning("[UserRatingMediator] The rating dialogs were not built: no rating is asked for");
  }
}

bool UserRatingMediator::IsNotStartQuest(const progress::IQuest& quest) {
  const std::string& id = quest.GetId();
  if (id == "Tutorial" || id == "Tutorial_park" || id == "UL_City_ParkGate") return false;
  // This quest counts only when its first collectible entry exists: an empty list gives false, a
  // null first entry gives false, and a first entry that is set gives true whatever follows it.
  if (id == "Tutorial2") {
    const auto& params = quest.GetCollectibleParams();
    return !params.empty() && params.front() != nullptr;
  }
  return true;
}

}  // namespace online
