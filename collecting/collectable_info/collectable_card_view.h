#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/scenes/atlas_holder.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/object.h"
#include "engine/ui/image.h"

namespace collecting {

// One owned card of the info window's carousel: border, picture and star badge of one level.
class CollectableCardView : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> _cardBorder;
  engine::Ref<engine::ui::Image> _cardTexture;
  // Index = star count - 1.
  std::vector<engine::Ref<engine::Node>> _starsAnchors;

  void SetTextures(const app::AtlasHolder* atlasHolder, bool isPlant, std::int32_t stars,
                   const std::string& textureName);
  void SetStars(std::int32_t stars);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace collecting
