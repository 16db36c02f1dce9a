/*
 * Turns the models' new-data flags into badges, sounds and a bounce. OnInjected subscribes
 * UpdateView to the models' events and, if asked, starts a repeating Vibrate; those events carry
 * no data, so UpdateView reads the flags afresh. Vibrate looks at the badge nodes, not at the
 * models. Its tween moves the object itself, and StopBounce puts it back at the height kept in
 * restHeight_. OnDestroy undoes the subscriptions, the timer and the tween.
 */
#include "ui/phone/mobile_notifications.h"

#include <glm/vec3.hpp>

#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/field_binder.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "toolkit/audio/sound_extensions.h"

namespace ui {
namespace {

bool BadgeIconUp(const engine::Ref<engine::Node>& icon) {
  const engine::Node* node = icon.Get();
  return node && node->ActiveSelf();
}

void SetBadgeButtonHeight(engine::Transform& transform, float y) {
  glm::vec3 position = transform.GetLocalPosition();
  position.y = y;
  transform.SetLocalPosition(position);
}

}  // namespace

void MobileNotificationsBase::DeclareIconFields(engine::FieldSink& f) {
  f("_messageIcon", _messageIcon);
  f("_questIcon", _questIcon);
  f("_dailyQuestIcon", _dailyQuestIcon);
  f("_adsQuestIcon", _adsQuestIcon);
}

void MobileNotifications::DeclareFields(engine::FieldSink& f) {
  DeclareIconFields(f);
  f("_jumpIfActive", _jumpIfActive);
  f("_forcedMsgIconHide", _forcedMsgIconHide);
  core::di::SceneObject::DeclareFields(f);
}

void MobileNotificationsNew::DeclareFields(engine::FieldSink& f) {
  DeclareIconFields(f);
  f("_forcedMsgIconHide", _forcedMsgIconHide);
  f("_jumpIfActive", _jumpIfActive);
  core::di::SceneObject::DeclareFields(f);
}

void MobileNotificationsBase::DeclareDependencies(core::di::DependencySink& d) {
  d("DailyQuestModel", DailyQuestModel);
  d("QuestsModel", QuestsModel);
  d("MessagesModel", MessagesModel);
  d("ControlsManager", ControlsManager);
  d("InAppPurchases", InAppPurchases);
  d("Container", Container);
  core::di::SceneObject::DeclareDependencies(d);
}

void MobileNotificationsBase::OnInjected() {
  // Only the flag is taken here; the message badge itself keeps its state until the next
  // UpdateView.
  if (ControlsManager) _forcedMsgIconHide = !ControlsManager->GetGuiControlState(GuiControlID::MessagesButton);
  Subscribe(true);
  if (_jumpIfActive) InvokeRepeating([this] { Vibrate(); }, kFirstBounce, kBouncePeriod, "Vibrate");
}

void MobileNotificationsBase::OnDestroy() {
  Subscribe(false);
  CancelInvokes("Vibrate");
  StopBounce();
}

void MobileNotificationsBase::Subscribe(bool subscribe) {
  // Called with true on injection and false on destruction; listening_ turns a repeated call into
  // nothing, so no event gets the delegate twice.
  if (subscribe == listening_) return;
  listening_ = subscribe;
  const auto update = engine::MakeDelegate(this, &MobileNotificationsBase::UpdateView);
  const auto follow = [&](engine::Event<>& event) {
    if (subscribe)
      event.Subscribe(update);
    else
      event.Unsubscribe(update);
  };
  if (ControlsManager) {
    const auto state = engine::MakeDelegate(this, &MobileNotificationsBase::OnGuiStateChanged);
    if (subscribe)
      ControlsManager->StateUpdated().Subscribe(state);
    else
      ControlsManager->StateUpdated().Unsubscribe(state);
  }
  if (DailyQuestModel) {
    follow(DailyQuestModel->OnDataChange);
    follow(DailyQuestModel->OnDataRead);
  }
  if (QuestsModel) {
    follow(QuestsModel->QuestModelChanged());
    follow(QuestsModel->OnDataRead);
  }
  if (MessagesModel) {
    follow(MessagesModel->OnModelChange);
    follow(MessagesModel->OnDataRead);
  }
  // UpdateView reads nothing from the purchases; the end of their initialisation merely triggers
  // another refresh.
  if (InAppPurchases) follow(InAppPurchases->InitFinished());
}

void MobileNotificationsBase::OnGuiStateChanged(GuiControlID id, bool toTrue) {
  if (id != GuiControlID::MessagesButton) return;
  _forcedMsgIconHide = !toTrue;
  UpdateView();
}

void MobileNotificationsBase::UpdateView() {
  if (engine::Node* icon = _messageIcon.Get()) {
    // The message badge needs the switch on, a model and new data in it. With the switch off it
    // goes down without a sound even if there is new data; the other two badges do not heed the
    // switch.
    const bool up = !_forcedMsgIconHide && MessagesModel && MessagesModel->HasNewData();
    icon->SetActive(up);
    if (up) PlayNotification(toolkit::Sound::NewMessageNotification);
  }
  if (engine::Node* icon = _questIcon.Get()) {
    const bool up = QuestsModel && QuestsModel->HasNewData();
    icon->SetActive(up);
    if (up) PlayNotification(toolkit::Sound::QuestNotification);
  }
  if (engine::Node* icon = _dailyQuestIcon.Get()) {
    const bool up = DailyQuestModel && DailyQuestModel->HasNewData();
    icon->SetActive(up);
    if (up) PlayNotification(toolkit::Sound::DailyQuestNotification);
  }
}

void MobileNotificationsBase::PlayNotification(toolkit::Sound sound) {
  // Without a container or a resolvable camera the sound is still played, only without a transform
  // to place it at.
  std::shared_ptr<engine::Camera> camera = Container ? Container->TryResolve<engine::Camera>() : nullptr;
  if (camera)
    toolkit::SoundExtensions::Play(sound, camera->GetNode().GetTransform());
  else
    toolkit::SoundExtensions::Play(sound);
}

void MobileNotificationsBase::Vibrate() {
  // News in the quest log alone does not bounce the object: only the message and daily badges
  // count.
  if (!CanVibrate() || !(BadgeIconUp(_messageIcon) || BadgeIconUp(_dailyQuestIcon))) return;
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) return;
  engine::Transform& transform = GetTransform();
  // A tick can land before the last bounce has come back; starting from there would creep upwards.
  StopBounce();
  // Read once and kept. From a rest height of 40 the object rises to 55 in 0.25 s and is back at
  // 40 after 0.5 s, just when the next tick is due.
  if (!restHeight_) restHeight_ = transform.GetLocalPosition().y;
  bounce_ = engine->GetTweens()
                .LocalMoveY(transform, *restHeight_ + kBounceHeight, kBounceDuration)
                .SetLoops(2, engine::LoopType::Yoyo);
}

// Also runs before the first bounce: restHeight_ is then empty and the object's position is left
// alone.
void MobileNotificationsBase::StopBounce() {
  if (bounce_.IsActive()) bounce_.Kill();
  bounce_ = engine::Tween();
  if (restHeight_) SetBadgeButtonHeight(GetTransform(), *restHeight_);
}

}  // namespace ui
