// The server's wire form: a reply frame (one BSON document, its first four bytes the frame length) decoded
// into a package, and every value of its "Data" list read the ways the tasks read them. A frame that holds
// no package is refused with ProtocolException only; a decoded package encodes and decodes to the same.

#include <string>

#include "app/state/server_records.h"
#include "fuzz/fuzz_support.h"
#include "online/authorization/client_packing_helper.h"
#include "online/tasks/package_codec.h"
#include "online/tasks/reply_values.h"
#include "online/tasks/server_exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Sandbox();
  app::Package reply;
  try {
    reply = online::PackageCodec::Decode(fuzz::AsBytes(data, size));
  } catch (const online::ProtocolException&) {
    return 0;
  }
  for (std::size_t index = 0; index <= reply.Data.size(); ++index) {
    online::ReplyText(reply, index);
    online::ReplyInteger(reply, index);
    online::ReplyRecordTree(reply, index);
    if (const auto packed = online::ReplyRecord<app::PackedGameStateData>(reply, index))
      online::ClientPackingHelper::Unpack(*packed);
  }
  try {
    const app::Package again = online::PackageCodec::Decode(online::PackageCodec::Encode(reply));
    if (online::PackageCodec::ToDocument(again) != online::PackageCodec::ToDocument(reply))
      fuzz::Fail("a decoded reply changes when encoded and decoded again");
  } catch (const std::exception& e) {
    fuzz::Fail("a decoded reply does not encode and decode again", e.what());
  }
  return 0;
}
