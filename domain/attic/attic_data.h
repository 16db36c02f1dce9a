#pragma once

namespace attic {

// Another player's attic, as a friend visit would receive it.
class IAtticState {
 public:
  virtual ~IAtticState() = default;
};

// The decoration slots of an attic.
class IAtticSlots {
 public:
  virtual ~IAtticSlots() = default;
};

// The decoration storage of an attic.
class IStorage {
 public:
  virtual ~IStorage() = default;
};

}  // namespace attic
