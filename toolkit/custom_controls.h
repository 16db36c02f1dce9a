/*
 * Provides popup-style selection controls that work without drawing. PopupSearch records the
 * caller's choice in a PopupSearchState and reads the selection back from it, while Popup leaves a
 * label in EditorGui and returns a value directly. EditorGui keeps a single label shared by all
 * callers, so each Label call replaces the one before.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "toolkit/popup_search_state.h"

namespace toolkit {

struct GuiLayoutOption {
  enum class Kind { Width, Height, MinWidth, MaxWidth, ExpandWidth, ExpandHeight };
  Kind kind = Kind::Width;
  float value = 0;
  friend bool operator==(const GuiLayoutOption&, const GuiLayoutOption&) = default;
};

struct GuiLabel {
  std::string text;
  std::vector<GuiLayoutOption> options;
};

// Headless stand-in for the editor's drawing: it keeps the last label shown, so nothing grows.
class EditorGui {
 public:
  static void Label(std::string_view text, std::span<const GuiLayoutOption> options);
  // Refers to the shared slot itself, so its contents change with the next Label or Clear; copy
  // the label to keep it.
  static const std::optional<GuiLabel>& LastLabel();
  static void Clear();
};

// Immediate-mode editor controls. Outside the editor they only choose values; nothing is drawn.
class CustomControls {
 public:
  static constexpr std::string_view kEmptyListText = "Список пустой";
  static constexpr std::string_view kEditorOnlyText = "Попап работает только в эдиторе";

  template <class T>
  static T PopupSearch(std::string_view label, const T& selectedItem, PopupSearchState<T>* state) {
    if (!state) {
      engine::Log::Error("[CustomControls] state is null");
      return selectedItem;
    }
    // Defaults are filled in only when the state has no list at all; an empty list is left as it
    // is.
    if (!state->DisplayedOptions())
      state->SetDisplayedOptions(std::make_shared<std::vector<T>>(PopupDefaultOptions<T>()));
    const auto& options = *state->DisplayedOptions();
    auto found = std::find(options.begin(), options.end(), selectedItem);
    // With options a, b, c, selecting b stores 1, and an item not in the list stores -1. Among
    // duplicates the first match wins.
    state->SetSelectedIndex(found == options.end() ? -1 : static_cast<std::int32_t>(found - options.begin()));
    PopupSearch(label, *state);
    return state->SelectedItem();
  }

  static std::int32_t PopupSearch(std::string_view label, std::int32_t selectedIndex,
                                  PopupSearchState<std::string>* state);

  // The search box and list are drawn only by the editor.
  template <class T>
  static void PopupSearch(std::string_view, PopupSearchState<T>&) {}

  template <class T>
  static T Popup(std::string_view, const T& selectedItem, const std::vector<T>* displayedOptions,
                 std::span<const GuiLayoutOption> layoutOptions = {}) {
    // With no options the passed item is discarded and a default T returned. Otherwise it comes
    // back unchanged, without a check that it is among the options.
    if (!displayedOptions || displayedOptions->empty()) {
      EditorGui::Label(kEmptyListText, layoutOptions);
      return T{};
    }
    EditorGui::Label(kEditorOnlyText, layoutOptions);
    return selectedItem;
  }

  static float GetControlWidth() { return 200; }
};

}  // namespace toolkit
