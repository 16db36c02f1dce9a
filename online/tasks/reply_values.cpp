/*
 * Reads the elements of a reply's Data list and builds a record to send as an argument. The
 * readers go through ReplyElement, so an index past the end gives nothing instead of failing.
 * ReplyRecordTree brings both forms of a record to one kind of tree, from which ReplyRecord fills
 * its type.
 */
#include "online/tasks/reply_values.h"

#include <utility>

namespace online {
namespace {

void BinaryToBase64(app::Json& tree) {
  if (tree.is_binary()) {
    const auto& bytes = tree.get_binary();
    // The temporary vector is complete before the assignment destroys the binary value that bytes
    // refers to.
    tree = app::json_detail::EncodeBase64(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  } else if (tree.is_structured()) {
    // Arrays count as structured as well as objects, so nested binaries are reached too.
    for (auto& child : tree) BinaryToBase64(child);
  }
}

}  // namespace

// The pointer leads into reply.Data, so it is valid only while the reply lives and its list is
// unchanged.
const app::Json* ReplyElement(const app::Package& reply, std::size_t index) {
  return index < reply.Data.size() ? &reply.Data[index] : nullptr;
}

std::optional<std::string> ReplyText(const app::Package& reply, std::size_t index) {
  const app::Json* element = ReplyElement(reply, index);
  if (!element || element->is_null()) return std::nullopt;
  if (element->is_string()) return element->get<std::string>();
  if (element->is_boolean()) return element->get<bool>() ? "True" : "False";
  return app::JsonUtils::Dump(*element);
}

std::optional<std::int64_t> ReplyInteger(const app::Package& reply, std::size_t index) {
  const app::Json* element = ReplyElement(reply, index);
  if (!element) return std::nullopt;
  // A floating-point element such as 12.0 is not accepted as an integer and gives nothing.
  if (element->is_number_integer()) return element->get<std::int64_t>();
  if (element->is_string()) return app::json_detail::ParseInteger(element->get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<app::Json> ReplyRecordTree(const app::Package& reply, std::size_t index, std::string* error) {
  const app::Json* element = ReplyElement(reply, index);
  if (!element || element->is_null()) {
    if (error) *error = "no record at index " + std::to_string(index);
    return std::nullopt;
  }
  if (element->is_string()) return app::JsonUtils::Parse(element->get_ref<const std::string&>(), error);
  if (!element->is_object()) {
    if (error) *error = "the element at index " + std::to_string(index) + " is not a record";
    return std::nullopt;
  }
  // Copied because the conversion works in place and the reply must stay as it is.
  app::Json tree = *element;
  BinaryToBase64(tree);
  return tree;
}

app::Json ToWireValue(app::PackedGameStateData packed) {
  app::Json document = app::Json::object();
  document["Bytes"] = app::Json::binary(std::move(packed.Bytes), 0);
  document["Timestamp"] = packed.Timestamp;
  document["UserId"] = packed.UserId.empty() ? app::Json(nullptr) : app::Json(packed.UserId);
  return document;
}

}  // namespace online
