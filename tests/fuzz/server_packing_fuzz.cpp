// The packed game state from the server: a zip archive unpacked to its first entry's text, and a packed
// state as the server hands it over. What unpacks packs again to bytes that unpack to the same text.

#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "online/authorization/client_packing_helper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  const auto bytes = fuzz::AsBytes(data, size);
  const std::optional<std::string> text = online::ClientPackingHelper::UnpackString(bytes);
  if (text) {
    const std::vector<std::uint8_t> repacked = online::ClientPackingHelper::PackString(*text);
    if (online::ClientPackingHelper::UnpackString(repacked) != text) fuzz::Fail("a repacked text unpacks differently");
  }
  app::PackedGameStateData packed;
  packed.Bytes.assign(bytes.begin(), bytes.end());
  packed.UserId = "fuzz";
  online::ClientPackingHelper::Unpack(packed);
  return 0;
}
