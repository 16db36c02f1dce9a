#pragma once

#include "engine/behaviour.h"

namespace toolkit {

// Shows one child of its node at a time.
class ActiveSelector : public engine::Behaviour {
 public:
  int GetActiveIndex() const { return _activeIndex; }
  void SetActiveIndex(int index);
  // Every child off, then the one at `index` on. An index that names no child leaves them all off, with an
  // error line.
  void SetActive(int index);
  void AllOff();
  // The index of the last child (children - 1), not the number of children.
  int Count() const;

 protected:
  void DeclareFields(engine::FieldSink& f) override;

 private:
  int _activeIndex = 0;
};

}  // namespace toolkit
