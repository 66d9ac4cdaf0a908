/*
 * Translates between layer names, layer numbers from 0 to 31 and bit masks, using one shared table
 * of names. SetLayerName changes the table and a static reset restores the built-in names. Masks
 * can also be read from serialized fields, as a number or as a list of names that is resolved
 * against the table at that moment.
 */
#include <array>
#include <string>

#include "platform/exceptions.h"
#include "platform/physics.h"
#include "platform/static_state.h"

namespace engine {

namespace {
constexpr int kLayers = 32;

// Layers not listed here, such as 3 and 6 to 31, keep an empty name, which means unnamed.
std::array<std::string, kLayers> BuiltInNames() {
  std::array<std::string, kLayers> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, kLayers> layerNames = BuiltInNames();
NL_STATIC_RESET([] { layerNames = BuiltInNames(); });
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Without this an empty name would match the first unnamed layer, 3 in the built-in table.
  if (name.empty()) return -1;
  // Names need not be unique: the lowest layer with the name wins.
  for (int layer = 0; layer < kLayers; ++layer) {
    if (layerNames[static_cast<size_t>(layer)] == name) return layer;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayers) return {};
  return layerNames[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Unknown names add nothing. "Default" and "UI" are layers 0 and 5, so together they give 1 +
    // 32 = 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayers) {
    throw ArgumentOutOfRangeException(
        "layer", "A layer must be in 0..31, not " + std::to_string(layer) + ".");
  }
  layerNames[static_cast<size_t>(layer)] = std::move(name);
}

bool FieldTraits<LayerMask>::Read(LayerMask& field, const FieldReader& v) {
  if (v.kind() == FieldReader::Kind::Number) {
    const double n = v.AsNumber();
    // The cast drops a fraction, so 2.5 becomes 2 and is refused. The range covers both signed and
    // unsigned 32-bit spellings of a mask.
    if (n != static_cast<double>(static_cast<long long>(n)) || n < -2147483648.0 ||
        n > 4294967295.0) {
      v.Error("expected a layer mask (a whole number or a list of layer names)");
      return false;
    }
    // Masks are bit sets: 0xFFFFFFFF and -1 are the same mask.
    field.value = static_cast<int>(static_cast<unsigned>(static_cast<long long>(n) & 0xFFFFFFFFll));
    return true;
  }
  if (v.kind() != FieldReader::Kind::Array) {
    v.Error("expected a layer mask (a whole number or a list of layer names)");
    return false;
  }
  unsigned mask = 0;
  for (size_t i = 0; i < v.Size(); ++i) {
    const auto item = v.At(i);
    const int layer =
        item->kind() == FieldReader::Kind::String ? LayerMask::NameToLayer(item->AsString()) : -1;
    // A bad item, including one that is not a string, is reported and skipped. The other names
    // still count and the read succeeds.
    if (layer < 0) {
      item->Error("unknown layer name");
      continue;
    }
    mask |= 1u << layer;
  }
  field.value = static_cast<int>(mask);
  return true;
}

}  // namespace engine
