/*
 * Turns PNG and JPEG bytes into RGBA pixels through libpng's simplified API and libjpeg, and
 * writes such pixels back in either format. Decoding picks the library by signature, reads the
 * header, checks both sides against the cap and only then sizes the pixel buffer. libpng reports
 * failure by return value, while the JPEG decoder's error callbacks long-jump back into
 * DecodeJpegInto; both routes end as an empty optional plus a reason for the caller. No state is
 * kept between calls.
 */
#include "engine/image_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// `error` may be null when the caller does not want the reason. The result is false either way;
// callers here ignore it and return nullopt themselves.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The long long parameters take the libraries' unsigned 32-bit sizes without wrapping to a
// negative. The cap is inclusive: 8192x8192 passes and needs 8192 * 8192 * 4 = 268435456 bytes of
// RGBA, while 8193x1 is refused.
bool SizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width <= ImageDecoder::kMaxImageSide && height <= ImageDecoder::kMaxImageSide;
}

struct JpegErrorManager {
  // Must stay the first member: the handlers get a pointer to this base from libjpeg and cast it
  // to the whole manager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect error_exit to return, so control leaves by the jump. The text is
// formatted first, while `info` still holds the error's code and parameters; the setjmp branch
// destroys it.
void JpegErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Corrupt-data warnings would otherwise go to stderr; a truncated stream is treated as an error instead.
void JpegEmitMessage(j_common_ptr info, int level) {
  // Negative levels are warnings; trace messages, from zero up, are dropped.
  if (level < 0) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
  }
}

}  // namespace

bool ImageDecoder::IsPng(std::span<const std::uint8_t> bytes) {
  // The length test comes first so that memcmp does not read past a short or empty span.
  return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

bool ImageDecoder::IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  if (IsPng(bytes)) return DecodePng(bytes, error);
  if (IsJpeg(bytes)) return DecodeJpeg(bytes, error);
  Fail(error, "not a PNG or JPEG image");
  return std::nullopt;
}

std::optional<DecodedImage> ImageDecoder::DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
  if (!IsPng(bytes)) {
    Fail(error, "not a PNG image");
    return std::nullopt;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Fail(error, std::string("PNG header: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  // Only the header has been read here, so a refused picture costs no pixel memory.
  if (!SizeAllowed(image.width, image.height)) {
    Fail(error, "PNG size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " refused");
    png_image_free(&image);
    return std::nullopt;
  }
  DecodedImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  // Must be read before the next assignment: until then `format` describes the file, afterwards
  // the layout asked of libpng.
  out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4u);
  // A row stride of 0 means tightly packed rows, top row first, which matches the width * height *
  // 4 bytes just allocated.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    Fail(error, std::string("PNG data: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  png_image_free(&image);
  return out;
}

namespace {

// The long jump of the error handler returns into this frame only; the caller's objects are never live across
// setjmp here, so nothing is left indeterminate.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, DecodedImage& out, std::vector<std::uint8_t>& row,
                    std::string& message) {
  jpeg_decompress_struct info;
  JpegErrorManager manager;
  // jpeg_std_error fills in the whole table of defaults, so the two overrides have to follow it.
  info.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = JpegErrorExit;
  manager.base.emit_message = JpegEmitMessage;
  manager.message[0] = '\0';
  // Returns 0 when first called and 1 when a handler jumps back. It has to run before the libjpeg
  // calls below, since a jump needs a filled `jump` buffer.
  if (setjmp(manager.jump)) {
    jpeg_destroy_decompress(&info);
    message = std::string("JPEG: ") + manager.message;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!SizeAllowed(info.image_width, info.image_height)) {
    std::snprintf(manager.message, sizeof manager.message, "JPEG size %ux%u refused", info.image_width,
                  info.image_height);
    message = manager.message;
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Has to sit between reading the header, which sets the default, and starting the decompression,
  // which fixes the output. Grayscale and YCbCr files thus also give three bytes per pixel, as the
  // copy below assumes.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  // Filling with 255 makes every pixel opaque in advance; the loop then writes just the three
  // colour bytes.
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4u, 255);
  row.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(info.output_components));
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    std::size_t y = info.output_scanline;
    if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
    std::uint8_t* dst = out.rgba.data() + y * static_cast<std::size_t>(out.width) * 4u;
    // Pixel 2, for example, goes from row bytes 6..8 to output bytes 8..10, and its alpha at byte
    // 11 keeps the 255.
    for (int x = 0; x < out.width; ++x) std::memcpy(dst + x * 4, row.data() + x * 3, 3);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::optional<DecodedImage> ImageDecoder::DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* error) {
  if (!IsJpeg(bytes)) {
    Fail(error, "not a JPEG image");
    return std::nullopt;
  }
  DecodedImage out;
  std::vector<std::uint8_t> row;
  std::string message;
  // A failure midway can leave `out` partly filled; it is dropped here rather than returned.
  if (!DecodeJpegInto(bytes, out, row, message)) {
    Fail(error, std::move(message));
    return std::nullopt;
  }
  return out;
}

std::vector<std::uint8_t> ImageDecoder::EncodePng(const DecodedImage& source) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(source.width);
  image.height = static_cast<png_uint_32>(source.height);
  image.format = source.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* pixels = source.rgba.data();
  if (!source.hasAlpha) {
    // Drops each fourth byte: 8 bytes of RGBA give i = 0 and 4, so 6 bytes of RGB.
    for (std::size_t i = 0; i + 3 < source.rgba.size(); i += 4) rgb.insert(rgb.end(), {source.rgba[i], source.rgba[i + 1], source.rgba[i + 2]});
    pixels = rgb.data();
  }
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call does the writing.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr)) return {};
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> ImageDecoder::EncodeJpeg(const DecodedImage& source, int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer, libjpeg allocates and grows the memory itself and leaves freeing
  // it to the caller.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(source.width);
  info.image_height = static_cast<JDIMENSION>(source.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(source.width) * 3u);
  while (info.next_scanline < info.image_height) {
    const std::uint8_t* src = source.rgba.data() + info.next_scanline * static_cast<std::size_t>(source.width) * 4u;
    for (int x = 0; x < source.width; ++x) std::memcpy(row.data() + x * 3, src + x * 4, 3);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // `size` is final only after jpeg_finish_compress, and jpeg_destroy_compress does not free
  // `buffer`, hence the copy and the separate free.
  std::vector<std::uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

}  // namespace engine
