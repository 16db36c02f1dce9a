#pragma once

#include <memory>
#include <string>

#include "attic/room/attic_slot_types.h"
#include "domain/shops/shop_states.h"
#include "engine/event.h"

namespace attic {

class AtticView;

// The bridge between the decoration screen and the 3D attic room: what every frame and vase slot shows,
// kept across scene loads and replayed into each attic scene's view, the decoration mode, and the view's slot
// taps and zoom notices passed on.
class IAttic3DController {
 public:
  virtual ~IAttic3DController() = default;
  virtual void SetState(bool isActive) = 0;
  virtual void SetModel(shops::DecorType decorType, int slotIndex, const std::string& itemID) = 0;
  virtual void SetView(shops::DecorType decorType, const SlotNames& slotModels) = 0;
  // Frames only: slot index -> card sprite name.
  virtual void SetTextures(shops::DecorType decorType, const SlotNames& slotTextures) = 0;
  // Vases only: slot index -> card texture.
  virtual void SetTextures(shops::DecorType decorType, const SlotTextures& slotTextures) = 0;
  virtual void ClearModel(int slotIndex, shops::DecorType decorType) = 0;
  virtual void SetTexture(shops::DecorType decorType, int slotIndex, const std::string& itemID) = 0;
  virtual void SetTexture(shops::DecorType decorType, int slotIndex,
                          const std::shared_ptr<engine::ui::Texture>& texture) = 0;
  virtual void ZoomOut(int slotIndex, shops::DecorType decorType) = 0;
  virtual void InitializeView(AtticView& atticView) = 0;
  virtual void DisposeView(AtticView& atticView) = 0;
  // The camera has zoomed onto a tapped slot: its index and type.
  virtual engine::Event<int, shops::DecorType>& SlotClicked() = 0;
  virtual engine::Event<>& OnStartZoom() = 0;
  virtual engine::Event<>& OnFinishZoomOut() = 0;
};

}  // namespace attic
