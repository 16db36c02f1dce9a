#pragma once

#include <memory>
#include <optional>

#include "core/di/container.h"
#include "core/di/scene_object.h"
#include "domain/ui/gui_control_id.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/tween/tween.h"
#include "online/purchases/in_app_purchases.h"
#include "progress/daily_quest_model.h"
#include "progress/messages_model.h"
#include "progress/quests_model.h"
#include "toolkit/audio/sound.h"
#include "ui/gui_controls_manager.h"

namespace ui {

// The badges on the object that opens the phone: one for unread messages (hidden while the phone's messages
// button is switched off), one for news in the quest log, one for the daily quests (new data or a chest to
// open). They mirror the models' new-data flags on every change of those models, each refresh that finds a
// badge up plays its sound again, and with _jumpIfActive the object bounces every half second while the
// message or the daily badge is up. Until the first change the badges show what the template shows.
//
// The two scene components below share this implementation; they differ only in the order of their fields
// and in how Vibrate treats a template without both bouncing badges.
class MobileNotificationsBase : public core::di::SceneObject, public core::di::IDependent {
 public:
  static constexpr float kBounceHeight = 15.f;
  // One way; the yo-yo's two loops come back within twice this.
  static constexpr float kBounceDuration = 0.25f;
  static constexpr float kFirstBounce = 1.f;
  static constexpr float kBouncePeriod = 0.5f;

  engine::Ref<engine::Node> _messageIcon;
  engine::Ref<engine::Node> _questIcon;
  engine::Ref<engine::Node> _dailyQuestIcon;
  // Shown as the template has it; nothing here drives it.
  engine::Ref<engine::Node> _adsQuestIcon;
  bool _forcedMsgIconHide = false;
  bool _jumpIfActive = false;

  std::shared_ptr<progress::DailyQuestModel> DailyQuestModel;
  std::shared_ptr<progress::QuestsModel> QuestsModel;
  std::shared_ptr<progress::MessagesModel> MessagesModel;
  std::shared_ptr<GuiControlsManager> ControlsManager;
  std::shared_ptr<online::IInAppPurchases> InAppPurchases;
  // The main camera is rebuilt in every location while the badges stay: it is asked for at each sound.
  std::shared_ptr<core::di::Container> Container;

  // Reads the messages switch, follows the models and the switch, and starts the bouncing when asked to.
  void OnInjected() override;
  void UpdateView();
  void OnGuiStateChanged(GuiControlID id, bool toTrue);
  // One bounce up and back while the message or the daily badge is up. A bounce still running is first
  // completed, so every bounce starts and ends at the height the first one found.
  void Vibrate();

  // The height bounces return to; none before the first bounce.
  std::optional<float> RestHeight() const { return restHeight_; }
  bool IsBouncing() const { return bounce_.IsActive(); }

 protected:
  void OnDestroy() override;
  void DeclareDependencies(core::di::DependencySink& d) override;
  // The icon fields, in the order both versions share.
  void DeclareIconFields(engine::FieldSink& f);
  // Whether this version may bounce with the icons its template gave it.
  virtual bool CanVibrate() const { return true; }

 private:
  void Subscribe(bool subscribe);
  void PlayNotification(toolkit::Sound sound);
  void StopBounce();

  engine::Tween bounce_;
  std::optional<float> restHeight_;
  bool listening_ = false;
};

// The older version: _jumpIfActive before _forcedMsgIconHide, and a template that bounces must give both the
// message and the daily badge.
class MobileNotifications final : public MobileNotificationsBase {
 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

// Bounces only when its template gives both the message and the daily badge.
class MobileNotificationsNew final : public MobileNotificationsBase {
 protected:
  void DeclareFields(engine::FieldSink& f) override;
  bool CanVibrate() const override { return _messageIcon.Get() && _dailyQuestIcon.Get(); }
};

}  // namespace ui
