#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/templates.h"
#include "engine/world.h"
#include "progress/messages_model.h"
#include "ui/phone/messages/messages_list_view.h"
#include "ui/windows_fixture.h"

namespace ui::testing {

// The phone's messages tab from the packaged phone template, built alone under a bare copy of the phone's
// root (the phone's own parts are not part of it), over the real messages model and a fresh game state.
struct MessagesTabFixture : WindowsFixture {
  MessagesTabFixture() { container.RegisterSingletonAs<progress::MessagesModel, progress::IMessagesModel>(); }
  // The copies go before the container that owns the model they listen to.
  ~MessagesTabFixture() {
    for (const auto& copy : copies_)
      if (copy) engine::DestroyImmediate(copy);
  }

  // A copy of the tab, inactive as the template has it; `edit` may change the tab's node first.
  MessagesListView* Build(const std::function<void(nlohmann::json& tab)>& edit = {}) {
    auto phone = engine::Template::Load("Prefabs/UI/Mobile");
    if (!phone) return nullptr;
    nlohmann::json document = phone->GetDocument();
    nlohmann::json& root = document["root"];
    root["components"] = nlohmann::json::array({{{"type", "RectTransform"}}});
    nlohmann::json tabs = nlohmann::json::array();
    for (const auto& child : root["children"])
      if (child.value("name", "") == "Messages") tabs.push_back(child);
    if (tabs.size() != 1) return nullptr;
    if (edit) edit(tabs[0]);
    root["children"] = tabs;
    tabTemplate_ = engine::Template::FromJson(document, "Mobile messages tab");
    engine::Node* copy = tabTemplate_ ? engine::Instantiate(*tabTemplate_) : nullptr;
    if (copy) copies_.push_back(engine::Ref<engine::Node>::FromThis(copy));
    engine::Node* tab = copy ? copy->Find("Messages") : nullptr;
    return tab ? tab->GetComponent<MessagesListView>() : nullptr;
  }

  progress::MessagesModel& Model() { return Get<progress::MessagesModel>(); }
  void Add(const std::string& id, const std::string& text, progress::RecencyStatus status = progress::RecencyStatus::New) {
    Model().AddMessage(std::make_shared<progress::Message>(id, "Girls", status, text));
  }
  std::vector<progress::RecencyStatus> Statuses() {
    std::vector<progress::RecencyStatus> statuses;
    for (const auto& message : Model().Messages()) statuses.push_back(message->Status);
    return statuses;
  }

  // The rows under the tab's table, in order, as name and text.
  static std::vector<std::string> RowNames(MessagesListView& tab) {
    std::vector<std::string> names;
    for (MessagesListViewItem* row : Rows(tab)) names.push_back(row ? row->GetNode().GetName() : "?");
    return names;
  }
  static std::vector<std::string> RowTexts(MessagesListView& tab) {
    std::vector<std::string> texts;
    for (MessagesListViewItem* row : Rows(tab))
      texts.push_back(row && row->_textLabel.Get() ? row->_textLabel->text() : "?");
    return texts;
  }
  static std::vector<MessagesListViewItem*> Rows(MessagesListView& tab) {
    std::vector<MessagesListViewItem*> rows;
    if (!tab._table.Get()) return rows;
    engine::Transform& table = tab._table->GetTransform();
    for (int i = 0; i < table.GetChildCount(); ++i)
      rows.push_back(table.GetChild(i)->GetNode().GetComponent<MessagesListViewItem>());
    return rows;
  }

 private:
  std::shared_ptr<engine::Template> tabTemplate_;
  std::vector<engine::Ref<engine::Node>> copies_;
};

}  // namespace ui::testing
