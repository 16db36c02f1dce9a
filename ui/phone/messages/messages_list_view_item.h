#pragma once

#include "domain/progress/message.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "toolkit/ui/widget_wrappers.h"

namespace ui {

// One row of the phone's message list: the message's text.
class MessagesListViewItem : public engine::Behaviour {
 public:
  engine::Ref<toolkit::UILabelWrapper> _textLabel;

  // The text is a localisation key: looked up, never formatted.
  void SetData(const progress::Message& msg);

 protected:
  void DeclareFields(engine::FieldSink& f) override;
};

}  // namespace ui
