/*
 * Binds the slot's public fields to names for the field sink, then lets the base class add its
 * own.
 */
#include "collecting/battery_inventory_slot_view.h"

#include "engine/field_binder.h"

namespace collecting {

void BatteryInventorySlotView::DeclareFields(engine::FieldSink& f) {
  f("Open", Open);
  f("SlotType", SlotType);
  f("Button", Button);
  f("TargetImage", TargetImage);
  f("OpenSlotSprite", OpenSlotSprite);
  f("CloseSlotSprite", CloseSlotSprite);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace collecting
