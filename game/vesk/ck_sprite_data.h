// An on/off picture pair and the renderer that shows the one in force (sound, pause).
#pragma once

#include "platform/objects.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace VeskLibrary {

class CK_SpriteData {
 public:
  bool m_bool = true;
  engine::AssetRef<engine::Sprite> ms_On;
  engine::AssetRef<engine::Sprite> ms_Off;
  engine::Ref<engine::SpriteRenderer> ms_SpriteRendererSound;

  void Fields(engine::FieldVisitor& v) {
    v("m_bool", m_bool);
    v("ms_On", ms_On);
    v("ms_Off", ms_Off);
    v("ms_SpriteRendererSound", ms_SpriteRendererSound);
  }
};

}  // namespace VeskLibrary
