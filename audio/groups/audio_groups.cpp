/*
 * Builds one stream container per configured group and hands them out by index. Create fills the
 * list once and it is only read afterwards, so a container keeps its address until a static reset
 * destroys them all. Get before Create finds an empty list and throws.
 */
#include "audio/groups/audio_groups.h"

#include <string>

#include "foundation/settings/kedo_settings.h"
#include "platform/exceptions.h"
#include "platform/static_state.h"

namespace Kedo::Audio {

namespace {
struct Groups {
  bool created = false;
  std::vector<std::unique_ptr<AudioStreamContainer>> list;
};
Groups& State() {
  static Groups groups;
  return groups;
}
NL_STATIC_RESET([] { State() = Groups(); });
}  // namespace

void AudioGroups::Create() { Create(KedoSettings::settings().audio_groups); }

void AudioGroups::Create(const std::vector<AudioGroupSettings>& settings) {
  Groups& s = State();
  if (s.created) return;
  // A flag, not the list's size, marks the creation, so empty settings count as created too.
  s.created = true;
  for (size_t i = 0; i < settings.size(); ++i) {
    const int index = static_cast<int>(i);
    // The name follows from the index and becomes part of the group's preference keys, so
    // reordering the settings hands saved volumes to other groups.
    s.list.push_back(std::make_unique<AudioStreamContainer>(
        settings[i], AudioGroupSettings::GetDefaultNameGroup(index)));
  }
}

bool AudioGroups::created() { return State().created; }

AudioStreamContainer& AudioGroups::Get(int index) {
  auto& list = State().list;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    throw engine::ArgumentOutOfRangeException(
        "index", "no audio group " + std::to_string(index) + " is configured");
  }
  return *list[static_cast<size_t>(index)];
}

int AudioGroups::Count() { return static_cast<int>(State().list.size()); }

const std::vector<std::unique_ptr<AudioStreamContainer>>& AudioGroups::groups() {
  return State().list;
}

}  // namespace Kedo::Audio
