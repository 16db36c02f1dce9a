#pragma once

namespace engine::ui {

struct PointerData;

// Handler interfaces of the event system. A component implements the ones it wants; an event goes to the
// first node, from the one under the pointer up through its ancestors, that has an enabled component
// implementing the interface, and to every such component of that node, in component order.

class IPointerDown {
 public:
  virtual ~IPointerDown() = default;
  virtual void OnPointerDown(const PointerData& pointer) = 0;
};

class IPointerUp {
 public:
  virtual ~IPointerUp() = default;
  // To the node that took the pointer down, at the release (or when a drag on another node starts).
  virtual void OnPointerUp(const PointerData& pointer) = 0;
};

class IPointerClick {
 public:
  virtual ~IPointerClick() = default;
  // Released over the same click handler it was pressed on, without dragging.
  virtual void OnPointerClick(const PointerData& pointer) = 0;
};

class IBeginDrag {
 public:
  virtual ~IBeginDrag() = default;
  // The pointer moved the drag threshold away from the press.
  virtual void OnBeginDrag(const PointerData& pointer) = 0;
};

class IDrag {
 public:
  virtual ~IDrag() = default;
  // Every movement while dragging, the first one included; implementing it makes a node a drag handler.
  virtual void OnDrag(const PointerData& pointer) = 0;
};

class IEndDrag {
 public:
  virtual ~IEndDrag() = default;
  // At the release, after the drop.
  virtual void OnEndDrag(const PointerData& pointer) = 0;
};

class IDrop {
 public:
  virtual ~IDrop() = default;
  // A drag was released over this node; `pointer.dragNode` is what was dragged.
  virtual void OnDrop(const PointerData& pointer) = 0;
};

class ISubmit {
 public:
  virtual ~ISubmit() = default;
  // The node is asked to act as if pressed (the back key sends it to the button on top).
  virtual void OnSubmit() = 0;
};

}  // namespace engine::ui
