// Tappable links: a fixed address (with an iOS override), and the privacy policy or terms of
// use from the project settings (hidden when the build has none).
#pragma once

#include <string>

#include "foundation/controls/pointer_click_base.h"

namespace Kedo {

class OpenURL : public PointerClickBase {
 public:
  // Empty: the maker's web site (a store setting).
  std::string URL;
  std::string overrideForIOS;

  // The address a tap opens.
  std::string TargetURL() const;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Click(engine::PointerEventData& eventData) override;
};

class OpenPolicyURL : public PointerClickBase {
 public:
  bool openTermsOfUse = false;

  static std::string ConfiguredURL(bool termsOfUse);
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Click(engine::PointerEventData& eventData) override;
};

}  // namespace Kedo
