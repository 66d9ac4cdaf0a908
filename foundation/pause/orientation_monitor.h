// Reports changes between portrait and landscape, for apps that may turn to both.
#pragma once

#include "foundation/bootstrap/agent_object.h"
#include "foundation/scheduling/safe_event.h"

namespace Kedo {

class OrientationMonitor : public AgentObject<OrientationMonitor> {
 public:
  using Listener = SafeEvent<void()>::Listener;

  // Ignored unless the app may rotate to a landscape and to a portrait orientation.
  static void AddOnOrientationChanged(Listener listener);
  static void RemoveOnOrientationChanged(const Listener& listener);
  // The orientation last reported (the agent is made if needed).
  static bool IsLandscape();
  static bool CheckLandscapeOrientation();

  bool landscape = false;

  void Awake() override;
  void Update() override;
};

}  // namespace Kedo
