/*
 * Converts between PNG or JPEG bytes and tightly packed RGBA rows. DecodeImage lets SDL_image
 * decode only after the format, the header's size, the pixel limits and, for PNG, the chunk layout
 * have been checked; the result is then converted to one pixel format and copied out. The encoders
 * give stb a callback that appends its output to a vector.
 */
#include "engine/render/image_codec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine::detail {

namespace {

void InitImageLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// The header's size, read without decoding a row.
bool ReadSize(std::span<const uint8_t> bytes, int& width, int& height) {
  int channels = 0;
  // stb takes the length as an int, so a longer span would not survive the cast.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  return stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                               &channels) != 0;
}

// SDL may pad its rows, making `pitch` larger than the pixels need, so each row is copied on its
// own. At width 3 a row contributes 12 bytes whatever the pitch is.
std::vector<uint8_t> CopyRows(SDL_Surface* rgba) {
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgba->h));
  const auto* source = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(y),
                source + static_cast<ptrdiff_t>(y) * rgba->pitch, rowBytes);
  }
  return pixels;
}

uint32_t BigEndian32(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

// Every chunk of a PNG file lies inside the bytes, and the file ends with IEND. SDL_image's
// reader does not check what it reads, so a chunk running past the end would let the decoder
// work on stale buffer contents for as long as it likes (a 99-byte file took 40 s).
bool PngChunksInside(std::span<const uint8_t> bytes) {
  constexpr size_t kSignature = 8, kChunkFrame = 12;  // length, type, (data), CRC
  size_t at = kSignature;
  bool idat = false;
  while (at + kChunkFrame <= bytes.size()) {
    const uint32_t length = BigEndian32(bytes.data() + at);
    // The loop condition guarantees room for the frame, so this subtraction cannot wrap. In a
    // 40-byte file a chunk at 8 may carry at most 40 - 8 - 12 = 20 bytes of data.
    if (length > bytes.size() - at - kChunkFrame) return false;
    const uint8_t* type = bytes.data() + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) idat = true;
    // An IEND with no IDAT before it is refused. Bytes after IEND are not looked at.
    if (std::memcmp(type, "IEND", 4) == 0) return idat;
    // A first chunk at 8 with 13 data bytes puts the next one at 8 + 12 + 13 = 33.
    at += kChunkFrame + length;
  }
  return false;
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, std::string& error) {
  InitImageLibrary();
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = bytes.empty() ? "no bytes" : "too many bytes";
    return std::nullopt;
  }
  // The stream reads `bytes` in place without copying. The failures below set `error` and fall
  // through, so that one SDL_RWclose serves them all.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // These probes put the stream back where it was, so the loader still starts at the first byte.
  const bool png = IMG_isPNG(stream) != 0;
  const bool jpeg = !png && IMG_isJPG(stream) != 0;
  int width = 0, height = 0;
  SDL_Surface* decoded = nullptr;
  if (!png && !jpeg) {
    error = "not a PNG or JPEG picture";
  } else if (!ReadSize(bytes, width, height)) {
    error = "a damaged picture header";
  } else if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
             int64_t{width} * height > kMaxImagePixels) {
    // The pixel limit catches what the side limit lets through: 8192x8192 has 67108864 pixels,
    // twice the 33554432 allowed. The product is computed in 64 bits.
    error = "a picture of " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels is too big";
  } else if (png && !PngChunksInside(bytes)) {
    error = "a PNG picture cut short or with a chunk past its end";
  } else {
    decoded = png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
    if (!decoded) error = std::string("cannot decode: ") + IMG_GetError();
  }
  SDL_RWclose(stream);
  if (!decoded) return std::nullopt;

  // RGBA32 means the bytes R, G, B, A in memory order on either endianness, the four bytes per
  // pixel that CopyRows counts on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    error = std::string("cannot convert: ") + SDL_GetError();
    return std::nullopt;
  }
  DecodedImage image{rgba->w, rgba->h, CopyRows(rgba)};
  SDL_FreeSurface(rgba);
  return image;
}

// A width or height below 1 gives an empty vector, which Picture::SavePng reports as a failure.
// The last argument is the row stride, so the input rows must be packed without padding.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  stbi_write_png_to_func(&AppendBytes, &out, width, height, 4, rgba, width * 4);
  return out;
}

std::vector<uint8_t> EncodeJpg(int width, int height, const uint8_t* rgba, int quality) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  stbi_write_jpg_to_func(&AppendBytes, &out, width, height, 4, rgba, std::clamp(quality, 1, 100));
  return out;
}

}  // namespace engine::detail
