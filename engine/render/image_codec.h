// PNG and JPEG bytes to straight RGBA pixels and back. Decoding reads pictures from outside the
// game (downloaded icons, cached files), so it accepts only PNG and JPEG and refuses any picture
// too big to hold before a single row is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::detail {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, rows from the top
};

// Larger pictures are refused: a few bytes of header could otherwise ask for gigabytes.
constexpr int kMaxImageSide = 8192;
constexpr int64_t kMaxImagePixels = int64_t{8192} * 4096;

// The picture in `bytes`, or nullopt with `error` saying why.
std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, std::string& error);

// Encodes straight RGBA rows from the top. JPEG drops the alpha; `quality` is 1..100.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba);
std::vector<uint8_t> EncodeJpg(int width, int height, const uint8_t* rgba, int quality);

}  // namespace engine::detail
