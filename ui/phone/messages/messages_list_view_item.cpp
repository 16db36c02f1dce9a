/*
 * Puts a message's localised text on its row's label; a row without a label is left as it is.
 */
#include "ui/phone/messages/messages_list_view_item.h"

#include "engine/field_binder.h"
#include "ui/localize.h"

namespace ui {

void MessagesListViewItem::DeclareFields(engine::FieldSink& f) {
  f("_textLabel", _textLabel);
  engine::Behaviour::DeclareFields(f);
}

void MessagesListViewItem::SetData(const progress::Message& msg) {
  if (auto* label = _textLabel.Get()) label->text(Localize(msg.Text));
}

}  // namespace ui
