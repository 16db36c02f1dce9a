/*
 * Writes float colours as hexadecimal text, passing each channel through one shared helper that
 * appends two digits, and returns colours with a replaced alpha.
 */
#include "toolkit/animation/color_extensions.h"

#include <algorithm>
#include <cmath>

namespace toolkit {
namespace {

void AppendChannel(std::string& out, float channel) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // NaN has no 8-bit value; it writes 00 like a channel below 0.
  const float clamped = std::isnan(channel) ? 0.f : std::clamp(channel, 0.f, 1.f);
  // The cast truncates: 0.5 gives 127.5, then 127, split into 7 and 15 and written 7F. The clamp
  // keeps the value within 0 to 255, so both indexes stay inside the digit table.
  const int byte = static_cast<int>(clamped * 255.f);
  out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 0xF]);
}

}  // namespace

engine::Color ColorExtensions::SetAlpha(engine::Color color, float a) {
  color.a = a;
  return color;
}

std::string ColorExtensions::ToStringHexRGB(const engine::Color& color) {
  std::string out;
  AppendChannel(out, color.r);
  AppendChannel(out, color.g);
  AppendChannel(out, color.b);
  return out;
}

std::string ColorExtensions::ToStringHexARGB(const engine::Color& color) {
  std::string out;
  AppendChannel(out, color.a);
  out += ToStringHexRGB(color);
  return out;
}

}  // namespace toolkit
