#include "ui/phone/quests/quest_list_view.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/event_wiring.h"
#include "engine/field_binder.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/world.h"
#include "ui/phone/quests/quest_view.h"
#include "ui/root_extension.h"

namespace ui {

void QuestListView::DeclareFields(engine::FieldSink& f) {
  f("_content", _content);
  f("_backButton", _backButton);
  core::di::SceneObject::DeclareFields(f);
}

void QuestListView::DeclareDependencies(core::di::DependencySink& d) {
  d("QuestsModel", QuestsModel);
  d("PrefabsProvider", PrefabsProvider);
  d("Container", Container);
  core::di::SceneObject::DeclareDependencies(d);
}

void QuestListView::OnCreate() {
  if (!_content.Get()) engine::Log::Error("[QuestListView] The tab has no _content", this);
  if (!_backButton.Get()) engine::Log::Error("[QuestListView] The tab has no _backButton", this);
  if (auto* back = _backButton.Get()) {
    back->onClick.Subscribe(engine::MakeDelegate(this, &QuestListView::OnBack));
    listeningToBack_ = true;
  }
  core::di::SceneObject::OnCreate();
}

void QuestListView::OnInjected() {
  if (QuestsModel && !listeningToModel_) {
    _questList.emplace(QuestsModel->GetUnPassedQuests());
    QuestsModel->QuestModelChanged().Subscribe(engine::MakeDelegate(this, &QuestListView::OnQuestModelChanged));
    QuestsModel->MarkedQuestChanged().Subscribe(engine::MakeDelegate(this, &QuestListView::MarkedQuestChanged));
    listeningToModel_ = true;
  }
  Refresh();
}

void QuestListView::OnEnable() {
  if (QuestsModel) QuestsModel->HasNewData(false);
  if (stale_) BuildView();
}

void QuestListView::Refresh() {
  if (GetNode().ActiveInHierarchy())
    BuildView();
  else
    stale_ = true;
}

void QuestListView::OnDestroy() {
  if (listeningToModel_ && QuestsModel) {
    QuestsModel->QuestModelChanged().Unsubscribe(engine::MakeDelegate(this, &QuestListView::OnQuestModelChanged));
    QuestsModel->MarkedQuestChanged().Unsubscribe(engine::MakeDelegate(this, &QuestListView::MarkedQuestChanged));
  }
  listeningToModel_ = false;
  if (listeningToBack_)
    if (auto* back = _backButton.Get()) back->onClick.Unsubscribe(engine::MakeDelegate(this, &QuestListView::OnBack));
  listeningToBack_ = false;
}

void QuestListView::ListenToEntry(QuestView& entry, bool subscribe) {
  const engine::EventWiring wire(subscribe);
  wire(entry.MarkButtonClicked, engine::MakeDelegate(this, &QuestListView::OnQuestMarkClicked));
  wire(entry.QuestCollectItemNameClicked, engine::MakeDelegate(this, &QuestListView::OnCollectItemClick));
}

void QuestListView::ClearView() {
  engine::Transform* content = _content.Get();
  if (!content) return;
  while (content->GetChildCount() > 0) {
    engine::Transform* child = content->GetChild(0);
    engine::Node& node = child->GetNode();
    if (auto* entry = node.GetComponent<QuestView>()) ListenToEntry(*entry, false);
    node.SetActive(false);
    child->SetParent(nullptr);
    engine::Destroy(&node);
  }
}

void QuestListView::BuildView() {
  stale_ = false;
  ClearView();
  if (GetNode().ActiveInHierarchy() && QuestsModel) QuestsModel->HasNewData(false);
  engine::Transform* content = _content.Get();
  if (!_questList || !content) return;
  std::vector<std::shared_ptr<progress::IQuest>> quests;
  for (const auto& quest : *_questList)
    if (quest) quests.push_back(quest);
  if (quests.empty()) return;
  std::stable_sort(quests.begin(), quests.end(),
                   [](const auto& a, const auto& b) { return a->GetMark() && !b->GetMark(); });
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  const std::shared_ptr<engine::Template> entryTemplate = provider ? provider->QuestItem.Value() : nullptr;
  if (!entryTemplate) {
    if (!templateReported_) engine::Log::Error("[QuestListView] No entry template QuestItem", this);
    templateReported_ = true;
    return;
  }
  for (const auto& quest : quests) {
    engine::Node* node = RootExtension::AddChild(&content->GetNode(), *entryTemplate);
    QuestView* entry = node ? node->GetComponent<QuestView>() : nullptr;
    if (!entry) {
      if (!templateReported_) engine::Log::Error("[QuestListView] The entry template QuestItem has no QuestView", this);
      templateReported_ = true;
      if (node) engine::Destroy(node);
      continue;
    }
    entry->ShareOversizeReports(&oversizeReported_);
    entry->BuildItem(quest);
    ListenToEntry(*entry, true);
  }
}

void QuestListView::MarkedQuestChanged(std::shared_ptr<progress::IQuest>) { Refresh(); }

void QuestListView::OnQuestMarkClicked(std::shared_ptr<progress::IQuest> quest) {
  if (!quest || !QuestsModel) return;
  const std::shared_ptr<progress::IQuest> marked = QuestsModel->GetMarkedQuest();
  if (marked && (marked == quest || marked->GetId() == quest->GetId())) return;
  QuestsModel->ChangeMarkedQuest(quest->GetId());
  BuildView();
}

void QuestListView::OnCollectItemClick(std::string itemName) {
  if (auto* info = collectableInfo_.Get(Container.get())) info->ShowCollectableInfo(itemName);
}

void QuestListView::Show() { GetNode().SetActive(true); }

void QuestListView::Hide() { GetNode().SetActive(false); }

}  // namespace ui
