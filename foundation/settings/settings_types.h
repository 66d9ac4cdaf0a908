// Small types the project settings record holds. They live here, beside the record, because
// the foundation loads the record; the subsystems that act on them (scene loader, audio, text
// loading) include them from here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/objects/enum_names.h"
#include "platform/objects/fields.h"

namespace Kedo {

// How a scene transition hides the switch.
enum class TransitionMethod : int32_t {
  Default = 0,  // use the project setting
  Tween = 1,    // fade
  None = 2,     // no fade: duration 0
};

// The format of the localized text files.
enum class TextFormat : int32_t {
  none = 0,
  JsonSingleRoot = 1,
  XmlSingleRoot = 2,
  Obsolete = 3,
  JsonSeveralRoot = 4,
  XmlSeveralRoot = 5,
};

// One audio group's configuration: copied into its stream container.
struct AudioGroupSettings {
  static constexpr int FX = 0;
  static constexpr int VOICE = 1;
  static constexpr int MUSIC = 2;

  bool isMusicLike = false;
  bool isSoloGroup = false;
  float volume_multiplier = 1.0f;

  AudioGroupSettings() = default;
  AudioGroupSettings(bool is_music_like, bool is_solo_group, float multiplier)
      : isMusicLike(is_music_like), isSoloGroup(is_solo_group), volume_multiplier(multiplier) {}

  // "FX", "VOICE", "MUSIC", or "Id <index>" for any other index.
  static std::string GetDefaultNameGroup(int index);

  void Fields(engine::FieldVisitor& v) {
    v("isMusicLike", isMusicLike);
    v("isSoloGroup", isSoloGroup);
    v("volume_multiplier", volume_multiplier);
  }
  bool operator==(const AudioGroupSettings&) const = default;
};

}  // namespace Kedo

NL_ENUM_NAMES(Kedo::TransitionMethod, Default, Tween, None);
NL_ENUM_NAMES(Kedo::TextFormat, none, JsonSingleRoot, XmlSingleRoot, Obsolete, JsonSeveralRoot,
              XmlSeveralRoot);
