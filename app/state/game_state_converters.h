#pragma once

#include <cstdint>

#include "app/state/json_utils.h"

namespace app {

// One step of bringing an older stored game state up to date. A step never fails: an error inside it is
// logged and the tree is returned as far as the step got.
class IDataConverter {
 public:
  virtual ~IDataConverter() = default;
  // The version the step accepts.
  virtual std::int32_t FromVersion() const = 0;
  virtual Json& Convert(Json& tree) const = 0;
};

// Pedia type name, shop refresh dates, offer purchase times, spells reset, attic tutorial and upgrade.
class GameState0To1Converter : public IDataConverter {
 public:
  std::int32_t FromVersion() const override { return 0; }
  Json& Convert(Json& tree) const override;
};

class GameState1To2Converter : public IDataConverter {
 public:
  std::int32_t FromVersion() const override { return 1; }
  Json& Convert(Json& tree) const override;
};

// Offer status from the older flags, music on, attic upgrade visibility.
class GameState2To3Converter : public IDataConverter {
 public:
  std::int32_t FromVersion() const override { return 2; }
  Json& Convert(Json& tree) const override;
};

// Magic panel controls from the tutorial's progress.
class GameState3To4Converter : public IDataConverter {
 public:
  std::int32_t FromVersion() const override { return 3; }
  Json& Convert(Json& tree) const override;
};

// Tool tutorials, new charge tools, achievements, season consumables and spell effects.
class GameState4To5Converter : public IDataConverter {
 public:
  std::int32_t FromVersion() const override { return 4; }
  Json& Convert(Json& tree) const override;
};

}  // namespace app
