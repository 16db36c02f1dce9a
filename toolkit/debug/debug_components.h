#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/field_binder.h"
#include "engine/input.h"
#include "engine/render/colors.h"

namespace toolkit {

// Settings holders that scenes may carry; they do no work in this game.
class ErrorConsole : public engine::Behaviour {
 public:
  engine::Color _textColor = engine::colors::kRed;

 protected:
  void DeclareFields(engine::FieldSink& f) override {
    f("_textColor", _textColor);
    engine::Behaviour::DeclareFields(f);
  }
};

class FPSMeter : public engine::Behaviour {
 public:
  float _scale = 30.f;
  float _minFps = 10.f;
  engine::Color _minFpsColor = engine::colors::kRed;
  float _maxFps = 60.f;
  engine::Color _maxFpsColor = engine::colors::kGreen;

 protected:
  void DeclareFields(engine::FieldSink& f) override {
    f("_scale", _scale);
    f("_minFps", _minFps);
    f("_minFpsColor", _minFpsColor);
    f("_maxFps", _maxFps);
    f("_maxFpsColor", _maxFpsColor);
    engine::Behaviour::DeclareFields(f);
  }
};

class InputCapture : public engine::Behaviour {
 public:
  // Accepts any key and action and keeps neither.
  static void AddHandler(engine::KeyCode, const std::function<void()>&) {}
};

}  // namespace toolkit
