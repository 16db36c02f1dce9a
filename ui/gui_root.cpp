/*
 * Makes the two interface roots, gathers the window mediators into a table and passes start-up,
 * show and hide calls on to them. Initialize has to come first, because it fills the tables and
 * parent lists that the other steps search; ShowAfterVideoFinished then adds the layer slots,
 * initialises the windows under their roots and hides those that may be hidden. After that Show
 * and Hide go by id through Switch, which raises the matching event. The table takes its order
 * from kPanelOrder, which so fixes the order of initialisation and of hiding.
 */
#include "ui/gui_root.h"

#include <algorithm>
#include <string>

#include "core/enum_info.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/templates.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "ui/root_extension.h"

namespace ui {
namespace {

using ID = GuiPanelID;

// The order of start-up initialisation and of HideAll.
constexpr ID kPanelOrder[] = {
    ID::Fader,       ID::Hud,          ID::ChargeTools,     ID::CutPlant,       ID::AtticCustomization,
    ID::Mobile,      ID::UserRating,   ID::Shop2D,          ID::ChoosePanel,    ID::GameInput,
    ID::HardShop,    ID::ShopTransaction, ID::Dialogue,     ID::ToolTip,        ID::Unlock,
    ID::LocationUpgrade, ID::Inventory, ID::RatingSeason,   ID::RatingProfile,  ID::Offer,
    ID::Familiarpedia, ID::CollectableInfo, ID::Achievement, ID::Bank,          ID::Reward,
    ID::MentorView,  ID::PhotoSliderbar, ID::Warning,       ID::Debug,          ID::Loader,
    ID::Map,         ID::ParentalControl,
};
// These ids are in kPanelOrder too, so the lazy table shares its mediators with the main one, and
// start-up still follows kPanelOrder.
constexpr ID kLazyOrder[] = {ID::GameInput, ID::Fader,   ID::Hud,       ID::ChargeTools,
                             ID::Dialogue,  ID::ToolTip, ID::AtticCustomization};

engine::Ref<engine::Transform> MakeRoot(const engine::AssetRef<engine::Template>& prefab) {
  auto original = prefab.Get();
  if (!original) return {};
  engine::Node* node = engine::Instantiate(*original);
  if (!node) return {};
  node->GetWorld().KeepAcrossSceneLoads(*node);
  return engine::Ref<engine::Transform>::FromThis(&node->GetTransform());
}

}  // namespace

void GuiRoot::SetMediator(GuiPanelID id, std::shared_ptr<IGuiPanel> mediator) {
  for (auto& [key, value] : handedOver_) {
    if (key == id) {
      value = std::move(mediator);
      return;
    }
  }
  handedOver_.emplace_back(id, std::move(mediator));
}

std::shared_ptr<IGuiPanel> GuiRoot::Mediator(GuiPanelID id) {
  // A handed-over entry ends the search even when its pointer is null, which leaves the window out
  // without asking the container.
  for (const auto& [key, value] : handedOver_) {
    if (key == id) return value;
  }
  return Container ? Container->TryResolve<IGuiPanel>(core::EnumToString(id)) : nullptr;
}

void GuiRoot::Initialize() {
  InitCameraIfNeed();
  _nonHidable = {ID::GameInput, ID::Fader, ID::CutPlant, ID::Hud};
  _guiPanelsDic.clear();
  std::string missing;
  for (ID id : kPanelOrder) {
    if (auto mediator = Mediator(id)) {
      _guiPanelsDic.emplace_back(id, std::move(mediator));
    } else {
      if (!missing.empty()) missing += ", ";
      missing += core::EnumToString(id);
    }
  }
  if (!missing.empty()) engine::Log::Info("[GuiRoot] Windows not built yet: " + missing);
  // The lazily built windows, as the main table holds them.
  _guiPanelsDicLazy.clear();
  for (ID id : kLazyOrder) {
    for (const auto& entry : _guiPanelsDic)
      if (entry.first == id) _guiPanelsDicLazy.push_back(entry);
  }
  _guidPanelNewUi.clear();
  for (ID id : core::EnumValues<ID>()) {
    if (id != ID::Fader && id != ID::Count) _guidPanelNewUi.push_back(id);
  }
  _faderPanels = {ID::Fader};
}

void GuiRoot::InitCameraIfNeed() {
  if (_isCameraInited) return;
  // Set before the provider is checked, so the roots are attempted once and a missing provider is
  // logged once, however many calls follow.
  _isCameraInited = true;
  app::PrefabsProvider* provider = PrefabsProvider.Get();
  if (!provider) {
    engine::Log::Error("[GuiRoot] No PrefabsProvider: the interface roots cannot be made");
    return;
  }
  _newUiParent = MakeRoot(provider->NewGuiRoot);
  _faderRoot = MakeRoot(provider->FaderRoot);
}

engine::Transform* GuiRoot::GetParrent(GuiPanelID id) const {
  // An id in neither list, such as Count, falls to the new-interface root; so does Fader until
  // Initialize has filled the lists.
  if (Contains(_guidPanelNewUi, id) || !Contains(_faderPanels, id)) return _newUiParent.Get();
  return _faderRoot.Get();
}

void GuiRoot::SpawnFakes() {
  engine::Transform* root = _newUiParent.Get();
  if (!root) return;
  engine::Node& rootNode = root->GetNode();
  // Count is 33, so this makes slots 0 to 32, in ascending order.
  for (int i = 0; i < kSlotCount; ++i) {
    engine::Node* slot = RootExtension::InitChild(
        &rootNode, engine::ui::RectTransform::CreateNode(core::EnumToString(static_cast<ID>(i)), &rootNode));
    slot->GetTransform().SetLocalScale(glm::vec3(1.f));
    auto* rect = engine::ui::RectTransform::Of(*slot);
    // Anchors at opposite corners with no size delta stretch the slot over its parent: under a
    // 1920 by 1080 root it is 1920 by 1080, and it follows a resize.
    rect->SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
    rect->SetAnchoredPosition(glm::vec2(0.f));
    rect->SetSizeDelta(glm::vec2(0.f));
  }
}

void GuiRoot::ShowAfterVideoFinished() {
  // The slots come before any window is initialised, so the new-interface root already holds them
  // when a window receives it.
  SpawnFakes();
  for (const auto& [id, mediator] : _guiPanelsDic) {
    IGuiPanel* panel = Find(_guiPanelsDicLazy, id);
    if (!panel) panel = mediator.get();
    if (engine::Transform* parent = GetParrent(id)) panel->Initialize(*parent);
  }
  HideAll();
}

void GuiRoot::HideAll() {
  InitCameraIfNeed();
  for (const auto& [id, mediator] : _guiPanelsDic) {
    // This calls the mediator itself, so GuiPanelHidden is not raised here as it is by Hide(id).
    if (!Contains(_nonHidable, id)) mediator->Hide();
  }
}

void GuiRoot::Show(GuiPanelID id) { Switch(id, &IGuiPanel::Show, guiPanelShown_); }

void GuiRoot::Hide(GuiPanelID id) { Switch(id, &IGuiPanel::Hide, guiPanelHidden_); }

void GuiRoot::Switch(GuiPanelID id, void (IGuiPanel::*operation)(), engine::Event<GuiPanelID>& done) {
  InitCameraIfNeed();
  if (IGuiPanel* panel = Find(_guiPanelsDic, id)) {
    (panel->*operation)();
    // Raised after the operation, so a listener runs when the window's own Show or Hide has
    // returned.
    done.Raise(id);
    return;
  }
  engine::Log::Error("Can't find GuiPanel with ID = " + core::EnumToString(id));
}

void GuiRoot::IsInputEnabled(bool value) {
  InitCameraIfNeed();
  _isInputEnabled = value;
}

IGuiPanel* GuiRoot::Find(const PanelTable& table, GuiPanelID id) {
  for (const auto& [key, mediator] : table) {
    if (key == id) return mediator.get();
  }
  return nullptr;
}

bool GuiRoot::Contains(const std::vector<GuiPanelID>& ids, GuiPanelID id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace ui
