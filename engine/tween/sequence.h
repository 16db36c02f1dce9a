#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

namespace detail {

// A timeline of tweens, intervals and callbacks. Its children are driven by its own (linear unless eased)
// time: moving forward, children run in the order they were added and callbacks fire when the time passes
// them; moving backward (a yoyo loop), children run in reverse order and callbacks stay silent.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  bool Append(const std::shared_ptr<TweenCore>& tween);
  bool Join(const std::shared_ptr<TweenCore>& tween);
  bool AppendInterval(float seconds);
  bool AppendCallback(std::function<void()> callback);
  std::size_t ItemCount() const { return items_.size(); }

 protected:
  void Begin() override;
  void Render(int cycle, float eased) override;
  void OnRewind() override;
  void OnEnded() override;
  void OnRelease() override;

 private:
  struct Item {
    float start;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
  };

  bool CanChange() const;
  bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
  void Insert(const std::shared_ptr<TweenCore>& tween, float start);
  void MoveTo(float time);
  void RewindChildren();

  std::vector<Item> items_;
  float lastAppendStart_ = 0.f;
  float time_ = 0.f;
  int cycle_ = 0;
  // Callbacks at the very time the timeline starts from fire too (the first move, and after a restart).
  bool fresh_ = true;
};

}  // namespace detail

// A handle to a sequence (TweenManager::NewSequence). Its items can only be added before it starts, that is
// in the frame it was made; a tween added to it must not have started either and is then driven by the
// sequence alone (killing or completing it on its own handle is refused).
class Sequence : public Tween {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence& Append(const Tween& tween);
  // Together with the last appended tween (at its start); at the start when nothing was appended.
  Sequence& Join(const Tween& tween);
  // A pause after everything added so far.
  Sequence& AppendInterval(float seconds);
  // A call when the sequence reaches the end of everything added so far.
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  friend class TweenManager;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);
  detail::SequenceCore* Core() const { return static_cast<detail::SequenceCore*>(core_.get()); }
};

}  // namespace engine
