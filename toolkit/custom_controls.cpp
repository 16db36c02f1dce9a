#include "toolkit/custom_controls.h"

namespace toolkit {

namespace {
std::optional<GuiLabel>& LastLabelSlot() {
  static std::optional<GuiLabel> label;
  return label;
}
}  // namespace

void EditorGui::Label(std::string_view text, std::span<const GuiLayoutOption> options) {
  LastLabelSlot() = GuiLabel{std::string(text), std::vector<GuiLayoutOption>(options.begin(), options.end())};
}

const std::optional<GuiLabel>& EditorGui::LastLabel() { return LastLabelSlot(); }

void EditorGui::Clear() { LastLabelSlot().reset(); }

std::int32_t CustomControls::PopupSearch(std::string_view label, std::int32_t selectedIndex,
                                         PopupSearchState<std::string>* state) {
  // Without a state there is nothing to choose from; the index is kept as given.
  if (!state) {
    engine::Log::Error("[CustomControls] state is null");
    return selectedIndex;
  }
  state->SetSelectedIndex(selectedIndex);
  PopupSearch(label, *state);
  return state->SelectedIndex();
}

}  // namespace toolkit
