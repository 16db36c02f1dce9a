/*
 * Accepts a battery dropped from a slot that still holds some; the view removes its dragged copy
 * before listeners learn which battery arrived.
 */
#include "collecting/battery_acceptor.h"

#include "collecting/battery_view.h"
#include "engine/log.h"
#include "engine/ui/pointer_data.h"

namespace collecting {

void BatteryAcceptor::OnDrop(const engine::ui::PointerData& pointer) {
  engine::Log::Info("Drop");
  engine::Node* dragged = pointer.dragNode.Get();
  BatteryView* view = dragged ? dragged->GetComponent<BatteryView>() : nullptr;
  if (!view || view->Quantity() <= 0) return;
  view->OnAccept();
  BatteryDrop.Raise(view->Battery);
}

}  // namespace collecting
