#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/state/json_utils.h"
#include "app/state/server_records.h"

// Reading the loose values of a reply's "Data" list: each element is taken as text (a document as its JSON
// text) and parsed, so an integer may come as a number or as decimal text and a record as an embedded
// document or as a string of JSON. Nothing when the element is absent or not of the kind asked for.
namespace online {

// The element at `index`, or null when the list is shorter.
const app::Json* ReplyElement(const app::Package& reply, std::size_t index);
std::optional<std::string> ReplyText(const app::Package& reply, std::size_t index);
std::optional<std::int64_t> ReplyInteger(const app::Package& reply, std::size_t index);

// The element as a JSON tree to read a record from: embedded documents with their binary members as base64
// text (the records' own form of byte arrays), texts parsed as JSON.
std::optional<app::Json> ReplyRecordTree(const app::Package& reply, std::size_t index, std::string* error = nullptr);

// A record read with the plain rules.
template <class T>
std::optional<T> ReplyRecord(const app::Package& reply, std::size_t index, std::string* error = nullptr) {
  auto tree = ReplyRecordTree(reply, index, error);
  if (!tree) return std::nullopt;
  std::optional<T> record(std::in_place);
  if (!app::JsonUtils::FillFromTree(*record, *tree, app::JsonReadMode::Plain, error)) return std::nullopt;
  return record;
}

// A record as an argument of a request: an embedded document of its members, byte arrays as BSON binary.
app::Json ToWireValue(app::PackedGameStateData packed);

}  // namespace online
