#pragma once
// The floating reward text: a copy of the text template rises 80 and fades out, then goes.
#include <string>

#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/tween/ease.h"

namespace Ludra {

class RewardText : public engine::MonoBehaviour {
 public:
  static constexpr const char* FormatKey = "RewardTextFormat";  // "{0}"

  engine::Ref<LudraTextMeshProText> textPrefab;  // a live, inactive template
  engine::Ref<engine::Transform> textCreateRoot;
  float alphaTime = 0.7f;
  float alphaDelay = 1.3f;
  engine::tween::Ease colorEase = engine::tween::Ease::OutQuint;
  float upHeight = 80.0f;
  float upTime = 1.3f;
  engine::tween::Ease upEase = engine::tween::Ease::OutQuint;

  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(textPrefab);
    map.Remap(textCreateRoot);
  }
  // The shown copy; it destroys itself when its rise and fade are done. Time scale is ignored.
  LudraTextMeshProText* CreateRewardText(const std::string& text);
};

}  // namespace Ludra
