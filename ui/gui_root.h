#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/prefabs_provider.h"
#include "core/di/container.h"
#include "core/di/injectable.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "ui/gui_panel.h"

namespace ui {

// The registry of the game's windows by id. Main thread only.
class IGuiRoot {
 public:
  virtual ~IGuiRoot() = default;

  // Builds one full-screen layer slot per id, initialises every registered window, then hides them.
  virtual void ShowAfterVideoFinished() = 0;
  virtual void HideAll() = 0;
  virtual engine::Event<GuiPanelID>& GuiPanelShown() = 0;
  virtual engine::Event<GuiPanelID>& GuiPanelHidden() = 0;
  virtual void Show(GuiPanelID id) = 0;
  virtual void Hide(GuiPanelID id) = 0;
  // Scratch values a caller writes just before Show, for the window being opened.
  virtual const std::string& StringTemp() const = 0;
  virtual void StringTemp(std::string value) = 0;
  virtual int IntTemp() const = 0;
  virtual void IntTemp(int value) = 0;
  virtual bool IsInputEnabled() = 0;
  virtual void IsInputEnabled(bool value) = 0;
};

// Owns the two interface roots (made from the provider's NewGuiRoot and FaderRoot templates on first need,
// kept across scene loads), one layer slot per id under the new-interface root, and the table of window
// mediators. The fader lives under the fader root, every other window under the new-interface root.
//
// Initialize asks the container for each window, in the fixed start-up order, under the key IGuiPanel named
// after the window's id ("Warning"); a window whose class is not registered is left out of the tables, and one
// info line names all of them. A mediator handed over with SetMediator (tests) wins over the container's.
class GuiRoot : public core::di::Injectable, public IGuiRoot, public core::di::IInitializable {
 public:
  static constexpr int kSlotCount = static_cast<int>(GuiPanelID::Count);

  engine::Ref<app::PrefabsProvider> PrefabsProvider;
  std::shared_ptr<core::di::Container> Container;

  // The mediator of a window, in place of the container's.
  void SetMediator(GuiPanelID id, std::shared_ptr<IGuiPanel> mediator);

  void Initialize() override;
  void InitCameraIfNeed();
  // The root a window lives under: the fader root for Fader, else the new-interface root.
  engine::Transform* GetParrent(GuiPanelID id) const;
  void SpawnFakes();

  void ShowAfterVideoFinished() override;
  void HideAll() override;
  engine::Event<GuiPanelID>& GuiPanelShown() override { return guiPanelShown_; }
  engine::Event<GuiPanelID>& GuiPanelHidden() override { return guiPanelHidden_; }
  void Show(GuiPanelID id) override;
  void Hide(GuiPanelID id) override;
  const std::string& StringTemp() const override { return stringTemp_; }
  void StringTemp(std::string value) override { stringTemp_ = std::move(value); }
  int IntTemp() const override { return intTemp_; }
  void IntTemp(int value) override { intTemp_ = value; }
  bool IsInputEnabled() override { return _isInputEnabled; }
  void IsInputEnabled(bool value) override;

  engine::Transform* NewUiParent() const { return _newUiParent.Get(); }
  engine::Transform* FaderRoot() const { return _faderRoot.Get(); }

 protected:
  void DeclareDependencies(core::di::DependencySink& d) override {
    d("PrefabsProvider", PrefabsProvider);
    d("Container", Container);
    core::di::Injectable::DeclareDependencies(d);
  }

 private:
  using PanelTable = std::vector<std::pair<GuiPanelID, std::shared_ptr<IGuiPanel>>>;

  std::shared_ptr<IGuiPanel> Mediator(GuiPanelID id);
  // Show or Hide of the window, then the event; an id without a window only logs.
  void Switch(GuiPanelID id, void (IGuiPanel::*operation)(), engine::Event<GuiPanelID>& done);
  static IGuiPanel* Find(const PanelTable& table, GuiPanelID id);
  static bool Contains(const std::vector<GuiPanelID>& ids, GuiPanelID id);

  engine::Event<GuiPanelID> guiPanelShown_;
  engine::Event<GuiPanelID> guiPanelHidden_;
  engine::Ref<engine::Transform> _newUiParent;
  engine::Ref<engine::Transform> _faderRoot;
  std::vector<GuiPanelID> _nonHidable;
  PanelTable _guiPanelsDic;
  PanelTable _guiPanelsDicLazy;
  std::vector<GuiPanelID> _guidPanelNewUi;
  std::vector<GuiPanelID> _faderPanels;
  bool _isCameraInited = false;
  bool _isInputEnabled = true;
  std::vector<std::pair<GuiPanelID, std::shared_ptr<IGuiPanel>>> handedOver_;
  std::string stringTemp_;
  int intTemp_ = 0;
};

}  // namespace ui
