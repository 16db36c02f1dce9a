/*
 * Looks up a layer's number and mask together on first use and keeps both.
 */
#include "app/scenes/layers.h"

#include "engine/render/layers.h"
#include "engine/log.h"

namespace app {

void Layer::Init() {
  // Set even if the lookup fails, so the error is logged once per object.
  inited_ = true;
  index_ = engine::LayerTable::NameToLayer(name_);
  mask_ = engine::LayerTable::GetMask({name_});
  if (index_ < 0) engine::Log::Error("No layer specified for " + name_);
}

int Layer::LayerIndex() {
  if (!inited_) Init();
  return index_;
}

int Layer::Mask() {
  if (!inited_) Init();
  return mask_;
}

}  // namespace app
