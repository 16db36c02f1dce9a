#pragma once

#include <memory>
#include <string>

#include "core/di/scene_object.h"
#include "domain/progress/daily_quest.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progress/daily_quest_model.h"

namespace ui {

// One row of the daily quests tab: the quest's title, its progress as a bar and "added/target", its coins, and
// the claim button once it can be passed. A row claims its quest once: the row lives until the end of the
// frame, so a second press in that frame is ignored.
class DailyQuestListViewItem : public core::di::SceneObject {
 public:
  engine::Ref<engine::ui::Text> _headerName;
  engine::Ref<engine::ui::Text> _result;
  engine::Ref<engine::ui::Text> _reward;
  engine::Ref<engine::Node> _inProgressView;
  engine::Ref<engine::Node> _doneView;
  engine::Ref<engine::ui::Image> _progress;
  engine::Ref<engine::ui::Button> _gainRewardButton;
  // Carried by the template; read by nothing.
  std::string _keyName;

  std::shared_ptr<progress::DailyQuestModel> DailyQuestModel;

  void SetData(std::shared_ptr<progress::DailyQuest> dailyQuest);
  void SetView(const progress::DailyQuest& dailyQuest);
  void PassDailyQuest();

  // The title: every "SCRIPTABLE..." key of the name localised, each followed by one space. Text before the
  // first key (a name without any) is localised as one key.
  static std::string HeaderOf(const std::string& name);
  const std::shared_ptr<progress::DailyQuest>& Quest() const { return _DailyQuest; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void DeclareFields(engine::FieldSink& f) override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  std::shared_ptr<progress::DailyQuest> _DailyQuest;
  bool _claimed = false;
};

}  // namespace ui
