// Where the visible screen is in the world, as the game's orthographic camera sees it.
#pragma once

#include "platform/camera.h"

namespace Kedo {

class GetScreen {
 public:
  // The main camera; else the first camera named "Main Camera"; else the first camera; else
  // null. Every other query uses it and answers zeros (or the point unchanged) without one.
  static engine::Camera* FindCamera();

  // Lower-left and upper-right corners of the orthographic view of `cam`:
  // camera position -/+ (size x aspect, size).
  static engine::Vector3 MinWorld(const engine::Camera* cam);
  static engine::Vector3 MaxWorld(const engine::Camera* cam);

  static float left();
  static float right();
  static float bottom();
  static float top();
  // 2 x size x aspect and 2 x size.
  static float width();
  static float height();

  static engine::Vector3 ScreenToWorldPoint(engine::Vector3 point);
  static engine::Vector3 WorldToScreenPoint(engine::Vector3 point);
};

}  // namespace Kedo
