// The developer menu's settings record, the resource "HiddenMenuSettings"
// (assets/Resources/HiddenMenuSettings.asset.json). It holds the access code, so the code is
// a setting of the build and never a literal in the program.
#pragma once

#include <string>

#include "platform/resources.h"

namespace Kedo {

class HiddenMenuSettings : public engine::ScriptableObject {
 public:
  std::string pass_value;  // the gate's code; empty: the gate never opens

  void Fields(engine::FieldVisitor& v) override { v("pass_value", pass_value); }

  // The loaded record's code (empty, with one warning, when the record is missing).
  static std::string PassValue();
};

}  // namespace Kedo
