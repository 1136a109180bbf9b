/*
 * Fills and fades the panel that describes a skill. The presenter passes the skill to the view,
 * which writes the texts first and then fades its canvas group in, so the panel appears with its
 * content in place. The name's x depends on the kind of skill and its y on whether there is a ruby
 * line, and the two are set separately.
 */
#include "client/battle/hud/command/in_game_skill_detail.h"

#include "client/battle/rules/battle_calculator.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace Ludra {

namespace {

// Moves a text along the given axes; an axis passed as nullopt keeps its present value, so the x
// and y rules can be applied independently.
void Place(LudraTextMeshProText* text, std::optional<float> x, std::optional<float> y) {
  if (!text) return;
  auto* rect = text->gameObject()->rectTransform();
  engine::Vector2 p = rect->anchoredPosition();
  rect->SetAnchoredPosition({x ? *x : p.x, y ? *y : p.y});
}

}  // namespace

void InGameSkillDetailView::Initialize() {
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

engine::Steps InGameSkillDetailView::ShowEnumerator(const LudraSkillModelBase& skill) {
  // Done before the canvas group check, so the texts are filled in even when there is nothing to
  // fade.
  SetUpWithSkillData(skill);
  if (!canvasGroup) co_return;
  std::shared_ptr<engine::CustomYieldInstruction> wait =
      engine::tween::Fade(canvasGroup, 1, FadeDuration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
  co_yield wait;
}

engine::Steps InGameSkillDetailView::HideEnumerator() {
  if (!canvasGroup) co_return;
  std::shared_ptr<engine::CustomYieldInstruction> wait =
      engine::tween::Fade(canvasGroup, 0, FadeDuration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
  co_yield wait;
}

void InGameSkillDetailView::SetUpWithSkillData(const LudraSkillModelBase& skill) {
  const bool active = skill.Kind() == SkillEnum::SkillType::Active;
  if (requiredMpText) requiredMpText->gameObject()->SetActive(active);
  if (roleIconRoot) roleIconRoot->gameObject()->SetActive(active);
  if (active && roleIcon)
    roleIcon->SetSpriteName(BattleCommandCalculator::GetRoleIconName(static_cast<int32_t>(skill.RoleType())));
  // Without the role icon the name and ruby start further left, at -280 instead of -228.
  const float x = active ? ActiveNameTextPosX : OverdriveNameTextPosX;
  Place(skillNameText, x, std::nullopt);
  Place(skillRubyText, x, std::nullopt);
  SetSkillName(skill.Name());
  SetSkillRuby(skill.Ruby());
  SetRequiredMp(skill.Cost());
  SetDescription(Zel::Common::StringUtility::ConvertNewLine(skill.Description()));
}

void InGameSkillDetailView::SetSkillName(const std::string& text) {
  if (skillNameText) skillNameText->SetText(text);
}

void InGameSkillDetailView::SetSkillRuby(const std::string& ruby) {
  if (skillRubyText) {
    skillRubyText->SetText(ruby);
    skillRubyText->gameObject()->SetActive(!ruby.empty());
  }
  // With no ruby the name moves from y 45 to 58; the x set by SetUpWithSkillData stays.
  Place(skillNameText, std::nullopt, ruby.empty() ? NameYWithoutRuby : NameYWithRuby);
}

void InGameSkillDetailView::SetRequiredMp(int32_t mp) {
  if (!requiredMpText) return;
  std::string format = Localization::Get(RequiredMpKey);
  // Falls back to a built-in format when the localised one is empty: a cost of 30 gives "MP 30". A
  // format without the placeholder is shown as it is, without the cost.
  if (format.empty()) format = "MP {0}";
  const auto at = format.find("{0}");
  if (at != std::string::npos) format.replace(at, 3, std::to_string(mp));
  requiredMpText->SetText(format);
}

void InGameSkillDetailView::SetDescription(const std::string& text) {
  if (skillDescription) skillDescription->SetText(text);
}

void InGameSkillDetailPresenter::Initialize() {
  model = std::make_shared<InGameSkillDetailModel>();
  view->Initialize();
}

engine::Steps InGameSkillDetailPresenter::ShowEnumerator(std::shared_ptr<const LudraSkillModelBase> skill) {
  if (!skill) co_return;
  // The view's coroutine takes the skill by reference; the shared_ptr parameter, held in this
  // coroutine's frame, keeps it alive until the fade has ended.
  engine::Steps show = view->ShowEnumerator(*skill);
  co_yield show;
}

}  // namespace Ludra
