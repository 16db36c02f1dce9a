#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/enum_info.h"
#include "core/text.h"

namespace toolkit {

template <class T>
concept HasToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& p) {
  { static_cast<bool>(p) };
  *p;
  typename T::element_type;
};

// A type offers its named values to the popup through `PopupSearchStaticFields(T*)` (found by
// argument-dependent lookup), returning them in declaration order; an entry may be null.
template <class T>
concept HasStaticFields = requires(T* p) {
  { PopupSearchStaticFields(p) } -> std::convertible_to<std::vector<T>>;
};

template <class T>
std::string PopupOptionText(const T& option) {
  if constexpr (std::is_convertible_v<const T&, std::string>) {
    return std::string(option);
  } else if constexpr (core::ReflectedEnum<T>) {
    return core::EnumToString(option);
  } else if constexpr (HasToString<T>) {
    return option.ToString();
  } else if constexpr (PointerLike<T>) {
    // A null entry reads as the empty text instead of failing the whole list.
    return option ? PopupOptionText(*option) : std::string();
  } else {
    static_assert(sizeof(T) == 0, "the option type has no text form");
  }
}

// What a popup offers when nobody gave it options: every value of an enumeration, otherwise the type's
// named static values.
template <class T>
std::vector<T> PopupDefaultOptions() {
  if constexpr (core::ReflectedEnum<T>) {
    auto values = core::EnumValues<T>();
    return std::vector<T>(values.begin(), values.end());
  } else if constexpr (std::is_same_v<T, std::string>) {
    // The text type's one named static value is the empty text.
    return {std::string()};
  } else if constexpr (HasStaticFields<T>) {
    return PopupSearchStaticFields(static_cast<T*>(nullptr));
  } else {
    static_assert(sizeof(T) == 0, "the option type offers no default options");
  }
}

// State of a searchable popup: the offered values, their texts, the search word and the texts it matches.
template <class T>
class PopupSearchState {
 public:
  using OptionList = std::shared_ptr<std::vector<T>>;

  explicit PopupSearchState(bool update = false) {
    if (update) UpdateState();
  }

  static std::vector<PopupSearchState> CreateList(int count) {
    std::vector<PopupSearchState> states;
    for (int i = 0; i < count; ++i) states.emplace_back(false);
    return states;
  }

  const OptionList& DisplayedOptions() const { return _displayedOptions; }
  // Lists are told apart by identity: giving the same list again keeps the texts as they are.
  void SetDisplayedOptions(OptionList options) {
    if (options == _displayedOptions) return;
    _displayedOptions = std::move(options);
    UpdateStringyDisplayedOptions();
    UpdateQuery();
  }

  std::int32_t SelectedIndex() const { return _selectedIndex; }
  void SetSelectedIndex(std::int32_t index) {
    if (index == _selectedIndex) {
      IsSelectedItemChanged = false;
      return;
    }
    _selectedIndex = index;
    IsSelectedItemChanged = true;
  }

  // An index past the end of the options reads as no choice.
  T SelectedItem() const {
    if (_selectedIndex < 0 || !_displayedOptions ||
        static_cast<std::size_t>(_selectedIndex) >= _displayedOptions->size())
      return T{};
    return (*_displayedOptions)[static_cast<std::size_t>(_selectedIndex)];
  }

  const std::string& SearchWord() {
    if (!_searchWord) _searchWord = std::string();
    return *_searchWord;
  }
  void SetSearchWord(std::string word) {
    if (word == SearchWord()) return;
    _searchWord = std::move(word);
    UpdateQuery();
  }

  void UpdateState() {
    if (OnUpdate) OnUpdate();
    if (!_displayedOptions) SetDisplayedOptions(std::make_shared<std::vector<T>>(PopupDefaultOptions<T>()));
    UpdateStringyDisplayedOptions();
    UpdateQuery();
  }

  void UpdateStringyDisplayedOptions() {
    StringyDisplayedOptions.clear();
    if (!_displayedOptions) return;
    for (const T& option : *_displayedOptions) StringyDisplayedOptions.push_back(PopupOptionText(option));
  }

  void UpdateQuery() {
    std::string word = core::ToLowerInvariant(SearchWord());
    Query.clear();
    for (const std::string& text : StringyDisplayedOptions)
      if (core::ToLowerInvariant(text).find(word) != std::string::npos) Query.push_back(text);
  }

  std::function<void()> OnUpdate;
  bool IsSelectedItemChanged = false;
  std::vector<std::string> StringyDisplayedOptions;
  std::vector<std::string> Query;

 private:
  std::optional<std::string> _searchWord;
  OptionList _displayedOptions;
  std::int32_t _selectedIndex = -1;
};

}  // namespace toolkit
