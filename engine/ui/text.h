#pragma once

#include <string>
#include <utility>

#include "engine/ui/graphic.h"

namespace engine::ui {

// A graphic that shows a plain string (localisation happens before it gets here).
class Text : public Graphic {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine::ui
