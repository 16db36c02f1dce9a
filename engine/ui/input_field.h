#pragma once

#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {


// An editable line of text. A click (or a submit) focuses it while it can react; typed characters then go to
// the end of the text and Backspace removes the last character; Return ends the edit, which raises
// `onEndEdit` with the text. Every change of the text raises `onValueChanged`. The text is mirrored into the
// text component, when one is set; the placeholder (a hint) shows only while the text is empty. Both are
// stored fields ("textComponent", "placeholder").
class InputField : public Selectable, public IPointerClick, public ISubmit {
 public:
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  Text* GetTextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* GetPlaceholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit of a focused field (raises onEndEdit).
  void DeactivateInputField();
  // Characters typed on the keyboard; ignored unless focused. Returns whether they were taken.
  bool Type(std::string_view characters);

  void OnPointerClick(const PointerData& pointer) override;
  void OnSubmit() override;

 protected:
  void DeclareFields(FieldSink& f) override;
  void OnCreate() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Store(std::string text, bool notify);
  void ShowPlaceholder();

  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace engine::ui
