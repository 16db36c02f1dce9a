#pragma once

#include <memory>

#include "app/scenes/prefabs_provider.h"
#include "core/di/injectable.h"
#include "domain/progress/quest.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "progress/quests_model.h"
#include "ui/gui_panel.h"

namespace online {

// Window UserRating: builds the rating dialogs' object from the UserRating template and asks for a rating
// each time a counting quest leaves the log (not the first tutorial quests). It shows and hides nothing
// itself. Container singleton; main thread only.
class UserRatingMediator : public core::di::Injectable, public ui::IGuiPanel {
 public:
  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<progress::QuestsModel> QuestsModel;

  UserRatingMediator() = default;
  UserRatingMediator(const UserRatingMediator&) = delete;
  UserRatingMediator& operator=(const UserRatingMediator&) = delete;

  ui::GuiPanelID GuiPanelId() const override { return ui::GuiPanelID::UserRating; }
  // Copies the template into its layer slot and follows the passed quests.
  void Initialize(engine::Transform& uiRoot) override;
  void Show() override {}
  void Hide() override {}

  void CheckQuestStatus(std::shared_ptr<progress::IQuest> quest);
  // False for "Tutorial", "Tutorial_park" and "UL_City_ParkGate", and for "Tutorial2" without a first
  // collectible requirement; true for every other quest.
  static bool IsNotStartQuest(const progress::IQuest& quest);

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  bool _listening = false;
  bool _absentReported = false;
};

}  // namespace online
