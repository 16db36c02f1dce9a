/*
 * Binds the window's two buttons by field name, then the base class's fields.
 */
#include "online/permanent_offer_window.h"

#include "engine/field_binder.h"

namespace online {

void PermanentOfferWindow::DeclareFields(engine::FieldSink& f) {
  f("_backButton", _backButton);
  f("_toBankButton", _toBankButton);
  engine::Behaviour::DeclareFields(f);
}

}  // namespace online
