#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>

#include "app/scenes/atlas_holder.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace progress {

// One requirement slot of the unlock and upgrade windows: "<held>/<required>", the item's icon, a radial
// fill and a marker once enough is held. The held count shown never exceeds the required one.
class UnlockRequirementView : public engine::Behaviour {
 public:
  static constexpr const char* DelimeterUnit = "/";

  glm::vec4 _progressColor{1.f};
  glm::vec4 _completeColor{1.f};
  engine::Ref<engine::ui::Text> _collectedText;
  engine::Ref<engine::ui::Image> _collectableIcon;
  engine::Ref<engine::ui::Image> _radialProgress;
  engine::Ref<engine::Node> _completeMarker;

  // The collectable group shown, or empty for an item requirement (no information to open).
  const std::string& ItemName() const { return _itemName; }

  // A requirement of 0 counts as held: full fill and the marker.
  void Initialize(std::string itemName, std::int32_t collectedQuantity, std::int32_t requiredQuantity,
                  const std::string& itemIconName, const app::AtlasHolder* atlasHolder);
  bool GetCompleteState() const;

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  std::string _itemName;
};

}  // namespace progress
