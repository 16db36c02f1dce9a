#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/state/save_controller.h"
#include "app/time/current_time_provider.h"
#include "collecting/charge_tools_db.h"
#include "core/date_time.h"
#include "core/di/scene_object.h"
#include "core/ordered_map.h"
#include "core/time_span.h"
#include "domain/app/currency.h"
#include "domain/collecting/charge_tools_state.h"
#include "domain/shops/i_trade_model.h"
#include "engine/reactive/subscription.h"

namespace collecting {

class ChargeToolsModel;

// The recharge timers of one tool type: the running timer of each variant, absent while none runs.
struct ChargeToolsTimer {
  core::OrderedMap<app::CurrencyType, std::optional<engine::Subscription>> ChargeTimer{
      {app::CurrencyType::Soft, std::nullopt}, {app::CurrencyType::Hard, std::nullopt}};
};

// Recharges the owned tools with time, also while the game is closed: one repeating timer per running variant
// adds the tool's ChargeTimeDelta every TimeSpan of foreground time; the moment the game goes to the
// background or quits is saved, and on return (and at start) the whole periods since then are paid at once.
// It also counts the batteries bought for soft currency per UTC day of the game clock. A component of the
// start scene's "TimeManager", kept for the whole run. Main thread only.
class ChargeToolsTimeManager : public core::di::SceneObject {
 public:
  static constexpr std::int32_t MaxBatteryCountADay = 4;

  std::shared_ptr<app::ICurrentTimeProvider> CurrentTimeProvider;
  std::shared_ptr<app::ISaveController> SaveController;
  std::shared_ptr<collecting::ChargeToolsModel> ChargeToolsModel;
  // Absent until the shops exist: then nothing is bought.
  std::shared_ptr<shops::ITradeModel> TradeModel;

  ChargeToolsTimeManager();

  ChargeToolsState* State();
  // Once, when the component starts: listens to purchases, restarts the timer of every variant whose saved
  // flag says it ran (soft then hard, camera then sickle in each), then catches up. A second call does
  // nothing: it would listen twice and count every battery twice.
  void Init();
  // (Re)starts the variant's timer with its owned tool: the first tick one period from now, then one every
  // period, each adding the tool's ChargeTimeDelta; the saved flag is set. Without an owned tool nothing
  // starts (the flag stays); a tool without a positive period gets no timer.
  void StartTimer(ToolType type, app::CurrencyType currency);
  // A timer of the variant runs now (the saved flag is not read).
  bool IsInited(ToolType toolType, app::CurrencyType currency) const;
  // Pays every running variant the whole periods since OffGameTime (a clock earlier than it takes charge
  // off, down to 0). OffGameTime does not change.
  void UpdateCharge();
  // The charge owed for an interval: whole periods in double times ChargeTimeDelta, truncated; 0 for none.
  std::int32_t GetApplyValue(const ChargeDbItem* tool, core::TimeSpan delta) const;
  // OffGameTime = the game clock's now.
  void SaveTime();
  // Counts bought batteries; those bought for soft currency also count toward the day's allowance.
  void TradeModelOnItemBought(std::string id, std::int32_t quantity, std::int32_t totalPrice,
                              app::CurrencyType currencyType);
  // Soft-currency batteries that may still be bought today after buying `quantity`; negative: over the limit.
  std::int32_t GetAvailableSoftBatteriesCount(std::int32_t quantity);
  // Whether currentDate falls on a later UTC day than oldDate (a later year always does).
  static bool IsCurrentDayIsNext(core::DateTime oldDate, core::DateTime currentDate);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void DeclareDependencies(core::di::DependencySink& d) override;

 private:
  core::DateTime Now() const;
  std::optional<engine::Subscription>* TimerOf(ToolType type, app::CurrencyType currency);
  void CancelAll();

  core::OrderedMap<ToolType, ChargeToolsTimer> _chargeTimer;
  ChargeToolsState* _state = nullptr;
  bool _initialized = false;
};

}  // namespace collecting
