#pragma once
// The panel that describes a skill while its button is held: name, reading, description and, for
// an active skill, the required MP and the role icon.
#include <memory>
#include <string>

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/core/app/mono_base.h"
#include "client/data/user/skill_models.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Ludra {

class LudraImageCustom;
class LudraTextMeshProText;

class InGameSkillDetailView : public Zel::Common::MonoBase {
 public:
  static constexpr float ActiveNameTextPosX = -228.0f;
  static constexpr float OverdriveNameTextPosX = -280.0f;
  static constexpr float NameYWithRuby = 45.0f;
  static constexpr float NameYWithoutRuby = 58.0f;
  static constexpr float FadeDuration = 0.2f;
  // The required-MP line's localised format (one placeholder, the cost).
  static constexpr const char* RequiredMpKey = "InGameSkillDetail_RequiredMp";

  void Initialize();
  engine::Steps ShowEnumerator(const LudraSkillModelBase& skill);
  engine::Steps HideEnumerator();
  void SetUpWithSkillData(const LudraSkillModelBase& skill);
  void SetSkillName(const std::string& text);
  void SetSkillRuby(const std::string& ruby);
  void SetRequiredMp(int32_t mp);
  void SetDescription(const std::string& text);

  engine::CanvasGroup* canvasGroup = nullptr;
  LudraTextMeshProText* skillNameText = nullptr;
  LudraTextMeshProText* skillRubyText = nullptr;
  LudraTextMeshProText* skillDescription = nullptr;
  LudraTextMeshProText* requiredMpText = nullptr;
  LudraImageCustom* roleIcon = nullptr;
  engine::RectTransform* roleIconRoot = nullptr;
};

class InGameSkillDetailPresenter : public Zel::Common::MonoBase {
 public:
  void Initialize();
  engine::Steps ShowEnumerator(std::shared_ptr<const LudraSkillModelBase> skill);
  engine::Steps HideEnumerator() { return view->HideEnumerator(); }
  const std::shared_ptr<InGameSkillDetailModel>& Model() const { return model; }

  InGameSkillDetailView* view = nullptr;

 private:
  std::shared_ptr<InGameSkillDetailModel> model;
};

}  // namespace Ludra
