#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Animator;
class ClipPlayer;
class Engine;

// Advances the active and enabled animators and legacy clip players of one engine in the frame's
// animation phase, in the order they became active: all animators, then all clip players. Created with
// the engine's first animated component; lives as long as the engine's frame hooks.
class AnimationSystem {
 public:
  explicit AnimationSystem(Engine& engine);
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static std::shared_ptr<AnimationSystem> Of(Engine& engine);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(ClipPlayer& player);
  void Remove(ClipPlayer& player);
  std::size_t AnimatorCount() const;
  std::size_t ClipPlayerCount() const;

 private:
  template <class T>
  struct List {
    std::vector<T*> items;
    std::size_t tombstones = 0;
    void Add(T& item);
    void Remove(T& item);
    void Compact();
    std::size_t Count() const { return items.size() - tombstones; }
  };

  void Run();

  Engine& engine_;
  List<Animator> animators_;
  List<ClipPlayer> players_;
  bool running_ = false;
};

}  // namespace engine
