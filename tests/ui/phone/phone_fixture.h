#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/definitions/definition_asset.h"
#include "app/time/current_time_provider.h"
#include "app/time/runtime_timer.h"
#include "collecting/i_encyclopedia_mediator.h"
#include "core/date_time.h"
#include "domain/collecting/i_magic_mediator.h"
#include "engine/store/store.h"
#include "engine/url_handler.h"
#include "online/i_bank_mediator.h"
#include "online/purchases/in_app_purchases.h"
#include "online/purchases/in_app_settings.h"
#include "online/purchases/purchase_components.h"
#include "progress/i_achievement_mediator.h"
#include "ui/inventory/inventory_fixture.h"
#include "ui/loader_mediator.h"
#include "ui/phone/mobile_mediator.h"
#include "ui/phone/options/mobile_options.h"
#include "world/day_light_controller.h"
#include "world/music_controller.h"
#include "world/nature_controller.h"

namespace ui::testing {

// The game clock following the device's clock.
struct DeviceGameClock final : app::ICurrentTimeProvider {
  core::DateTime CurrentTimeUtc() override { return core::DeviceClock::UtcNow(); }
};

// The windows the phone opens that are not built yet, and the spell system, writing into one journal.
struct PhoneBank final : online::IBankMediator {
  explicit PhoneBank(std::vector<std::string>& journal) : calls(journal) {}
  std::vector<std::string>& calls;
  engine::Event<> hidden;
  engine::Event<> purchased;
  void SetStartTabs(app::CurrencyType) override { calls.push_back("bank tab"); }
  void Show() override { calls.push_back("bank"); }
  engine::Event<>& OnHide() override { return hidden; }
  engine::Event<>& PurchaseCompleteSuccess() override { return purchased; }
};
struct PhoneEncyclopedia final : collecting::IEncyclopediaMediator {
  explicit PhoneEncyclopedia(std::vector<std::string>& journal) : calls(journal) {}
  std::vector<std::string>& calls;
  void Show() override { calls.push_back("encyclopedia"); }
};
struct PhoneAchievements final : progress::IAchievementMediator {
  explicit PhoneAchievements(std::vector<std::string>& journal) : calls(journal) {}
  std::vector<std::string>& calls;
  void ShowCompletedAchievement() override { calls.push_back("completed achievement"); }
  void Show() override { calls.push_back("achievements"); }
  engine::Event<>& Closed() override { return closed; }
  engine::Event<> closed;
};
struct PhoneMagic final : collecting::IMagicMediator {
  engine::Event<const std::map<collecting::SpellType, collecting::SpellEffect>&> invoked;
  engine::Event<> teleportStarted;
  engine::Event<const std::map<collecting::SpellType, collecting::SpellEffect>&>& OnActiveSpellsInvoked() override {
    return invoked;
  }
  float TeleportCoolDownValue() override { return 0.f; }
  engine::Event<>& OnTeleportAnimationStarted() override { return teleportStarted; }
  void DEBUG_SkipCoolDown() override {}
};
// The map's window as the registry holds it.
struct PhoneMap final : IGuiPanel {
  explicit PhoneMap(std::vector<std::string>& journal) : calls(journal) {}
  std::vector<std::string>& calls;
  GuiPanelID GuiPanelId() const override { return GuiPanelID::Map; }
  void Initialize(engine::Transform&) override {}
  void Show() override { calls.push_back("map"); }
  void Hide() override {}
};

// The phone over the packaged templates on top of the inventory window's fixture, with the real light and
// weather controllers (their phase and weather set by the test), the switches, the loader, the music
// switches, the purchases over the engine's store stand-in, a recording HUD and map, and the device (and so
// the game) clock at 04:05 UTC on 3 February 2025 in a zone 3 hours east. The bank, encyclopedia,
// achievements and spell system are absent unless AddNeighbours is called before Start.
struct PhoneFixture : InventoryFixture {
  static constexpr const char* kPhone = "NewGuiRoot(Clone)/Mobile/Mobile";

  core::ScopedDeviceClock deviceClock{core::DateTime(2025, 2, 3, 4, 5, 0, core::DateTimeKind::Utc),
                                      core::TimeSpan::FromHours(3)};
  std::vector<std::string> calls;
  std::shared_ptr<world::DayLightController> dayLight = std::make_shared<world::DayLightController>();
  std::shared_ptr<world::NatureController> nature = std::make_shared<world::NatureController>();
  std::shared_ptr<PhoneMap> map = std::make_shared<PhoneMap>(calls);
  std::shared_ptr<PhoneBank> bank = std::make_shared<PhoneBank>(calls);
  std::shared_ptr<PhoneMagic> magic = std::make_shared<PhoneMagic>();
  engine::Store& store = engine::Store::Current();

  PhoneFixture() {
    store.Reset();
    engine::UrlHandler::Clear();
    online::RegisterPurchaseComponents();
    provider->Mobile = app::NodeCacheLink("Prefabs/UI/Mobile");
    provider->Loader = app::NodeCacheLink("Prefabs/UI/Loader");
    provider->IapPurchases = app::NodeCacheLink("Prefabs/IapPurchases");
    dayLight->LightCycle(app::LightCycle::Afternoon);
    nature->Weather(app::Weather::Clear);
    container.RegisterInstance(dayLight);
    container.RegisterInstance(nature);
    container.RegisterInstance<IGuiPanel, PhoneMap>(map, "Map");
    container.RegisterInstance<app::ICurrentTimeProvider>(std::make_shared<DeviceGameClock>());
    container.RegisterSingleton<app::IRuntimeTimer, app::RuntimeTimer>();
    container.RegisterInstance(app::DefinitionAsset::Load<online::InAppSettings>("Definitions/InAppSettings"));
    container.RegisterSingleton<online::IInAppPurchases, online::InAppPurchases>();
    container.RegisterSingleton<world::MusicController>();
    RegisterPanel<LoaderMediator>(container, GuiPanelID::Loader);
    RegisterPanel<MobileMediator>(container, GuiPanelID::Mobile);
  }
  ~PhoneFixture() {
    store.Reset();
    engine::UrlHandler::Clear();
  }

  void AddNeighbours() {
    container.RegisterInstance<online::IBankMediator>(bank);
    container.RegisterInstance<collecting::IEncyclopediaMediator>(std::make_shared<PhoneEncyclopedia>(calls));
    container.RegisterInstance<progress::IAchievementMediator>(std::make_shared<PhoneAchievements>(calls));
    container.RegisterInstance<collecting::IMagicMediator>(magic);
  }

  MobileMediator& Phone() { return Get<MobileMediator>(); }
  MobileView& PhoneView() { return *Phone().View(); }
  MobileOptions& Options() { return *Find(Path("Options"))->GetComponent<MobileOptions>(); }
  GuiControlsManager& Controls() { return Get<GuiControlsManager>(); }
  app::GameState& State() { return *save->GetGameState(); }
  std::string Path(const char* part) { return std::string(kPhone) + "/" + part; }
  std::string Label(const char* part) {
    return Find(Path(part))->GetComponent<toolkit::UILabelWrapper>()->text();
  }
  bool LoaderShown() {
    engine::Node* loader = Get<LoaderMediator>().View();
    return loader && loader->ActiveInHierarchy();
  }
  // The currency panel requests the HUD got since the last call.
  std::vector<std::string> Currency() {
    std::vector<std::string> requests;
    for (const auto& call : hud->Take())
      if (call.starts_with("currency")) requests.push_back(call);
    return requests;
  }
};

}  // namespace ui::testing
