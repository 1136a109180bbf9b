#include "client/battle/hud/command/battle_hud_command_templates.h"

#include <sstream>
#include <string>

#include "client/battle/hud/command/in_game_command_input_presenter.h"
#include "client/battle/hud/command/in_game_command_input_view.h"
#include "client/battle/hud/command/in_game_command_time_limit.h"
#include "client/battle/hud/command/in_game_target_select.h"
#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/component_describer.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/material.h"

namespace Ludra {

namespace {

void SetAlphaOf(engine::Graphic* g, float a) {
  engine::Color c = g->color();
  c.a = a;
  g->SetColor(c);
}

// The HUD canvas is 1920 x 1080; positions are from its centre.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector2 size = {0, 0},
                          engine::Vector2 pos = {0, 0}) {
  auto* go = engine::GameObject::CreateUI(name, parent->transform());
  go->rectTransform()->SetSizeDelta(size);
  go->rectTransform()->SetAnchoredPosition(pos);
  return go;
}

engine::GameObject* FullScreen(engine::GameObject* parent, const std::string& name) {
  auto* go = engine::GameObject::CreateUI(name, parent->transform());
  engine::RectTransformUtility::StretchToParent(go->rectTransform());
  return go;
}

LudraImageCustom* Image(engine::GameObject* go, engine::Color color = {1, 1, 1, 1}) {
  auto* image = go->AddComponent<LudraImageCustom>();
  image->SetColor(color);
  return image;
}

// The screen: background, the roots of its parts, the attack button with its glow, the co-op
// waiting display, the darkening and blocking layer of the ally list, the tutorial's parts.
engine::GameObject* BuildCommandInput() {
  auto* root = engine::GameObject::CreateUI("InGameCommandInput");
  root->rectTransform()->SetSizeDelta({1920, 1080});
  auto* view = root->AddComponent<InGameCommandInputView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  view->background = Image(Child(root, "background", {1920, 360}, {0, -360}), {0, 0, 0, 1});
  SetAlphaOf(view->background, 0);
  auto rect = [&](const char* name, engine::Vector2 size, engine::Vector2 pos) {
    return Child(root, name, size, pos)->rectTransform();
  };
  view->HpSpGaugeRoot = rect("HpSpGaugeRoot", {420, 160}, {-700, -380});
  view->UnitStatusRoot = rect("UnitStatusRoot", {56, 200}, {-460, -380});
  view->CommandButtonGroupRoot = rect("CommandButtonGroupRoot", {900, 300}, {60, -380});
  view->SkillDetailRoot = rect("SkillDetailRoot", {700, 240}, {60, -60});
  view->TimeLimitRoot = rect("TimeLimitRoot", {160, 80}, {760, 440});
  auto* attack = Child(root, "AttackButton", {240, 240}, {780, -380});
  Image(attack);
  view->AttackButton = attack->AddComponent<LudraColorTintButton>();
  view->attackButtonCanvasGroup = attack->AddComponent<engine::CanvasGroup>();
  view->attackButtonCanvasGroup->SetAlpha(0);
  view->attackButtonLight = Image(Child(attack, "attackButtonLight", {260, 260}), {1, 0.95f, 0.7f, 1});
  view->attackButtonLight->SetRaycastTarget(false);
  auto* wait = Child(root, "commandWaitUI", {800, 120}, {0, -380});
  view->commandWaitUICanvasGroup = wait->AddComponent<engine::CanvasGroup>();
  view->commandWaitUICanvasGroup->SetAlpha(0);
  view->targetSelectBackground = Image(FullScreen(root, "targetSelectBackground"), {0, 0, 0, 1});
  view->targetSelectBackground->SetRaycastTarget(false);
  // Above the screen's parts and below the ally list: a tap beside the list lands on it.
  auto* blocking = FullScreen(root, "blockingButton");
  Image(blocking, {0, 0, 0, 0});
  view->blockingButton = blocking->AddComponent<LudraButton>();
  blocking->SetActive(false);
  view->TargetSelectRoot = rect("TargetSelectRoot", {880, 200}, {0, 0});
  view->tutorialBackground = Image(FullScreen(root, "tutorialBackground"), {0, 0, 0, 1});
  view->tutorialBackground->SetRaycastTarget(false);
  view->tutorialCharacterImage = Image(Child(root, "tutorialCharacterImage", {512, 512}, {-620, 0}));
  SetAlphaOf(view->tutorialCharacterImage, 0);
  view->tutorialCharacterImage->SetRaycastTarget(false);
  view->tutorialfadeMaterial = engine::Material::Create("UI/Default", "ingame_tutorial_fade");
  auto* balloon = Child(root, "tutorialBalloon", {400, 120}, {-160, 160});
  Image(balloon)->SetRaycastTarget(false);
  view->tutorialBalloonCanvasGroup = balloon->AddComponent<engine::CanvasGroup>();
  view->tutorialBalloonText = Child(balloon, "tutorialBalloonText", {280, 77})->AddComponent<LudraTextMeshProText>();
  auto* presenter = root->AddComponent<InGameCommandInputPresenter>();
  presenter->view = view;
  presenter->hpSpGaugePrefab = BattleHudUnitTemplates::CommandGauge;
  presenter->unitStatusIconGroupPrefab = BattleHudUnitTemplates::StatusIconGroup;
  presenter->targetSelectPrefab = BattleHudCommandTemplates::TargetSelect;
  presenter->timeLimitPrefab = BattleHudCommandTemplates::TimeLimit;
  return root;
}

engine::GameObject* BuildTargetSelect() {
  auto* root = engine::GameObject::CreateUI("InGameTargetSelect");
  root->rectTransform()->SetSizeDelta({880, 200});
  auto* view = root->AddComponent<InGameTargetSelectView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  view->background = Image(Child(root, "background", {880, 200}), {0.1f, 0.1f, 0.15f, 0.9f});
  auto* grid = Child(root, "Grid", {840, 160});
  view->Grid = grid->AddComponent<engine::GridLayoutGroup>();
  view->Grid->SetCellSize({160, 160});
  view->Grid->SetSpacing({8, 0});
  view->Grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  view->Grid->SetConstraintCount(1);
  view->gridCanvasGroup = grid->AddComponent<engine::CanvasGroup>();
  auto* presenter = root->AddComponent<InGameTargetSelectPresenter>();
  presenter->view = view;
  presenter->cellPrefab = BattleHudCommandTemplates::TargetSelectCell;
  return root;
}

engine::GameObject* BuildTargetSelectCell() {
  auto* root = engine::GameObject::CreateUI("TargetSelectCell");
  root->rectTransform()->SetSizeDelta({160, 160});
  auto* view = root->AddComponent<InGameTargetSelectCellView>();
  Image(root, {1, 1, 1, 0});
  view->Button = root->AddComponent<LudraButton>();
  view->characterImage = Image(Child(root, "characterImage", {150, 150}));
  view->characterImage->SetRaycastTarget(false);
  root->AddComponent<InGameTargetSelectCellPresenter>()->view = view;
  return root;
}

engine::GameObject* BuildTimeLimit() {
  auto* root = engine::GameObject::CreateUI("InGameCommandTimeLimit");
  root->rectTransform()->SetSizeDelta({160, 80});
  auto* view = root->AddComponent<InGameCommandTimeLimitView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  view->timeText = Child(root, "timeText", {160, 80})->AddComponent<LudraTextMeshProText>();
  root->AddComponent<InGameCommandTimeLimitPresenter>()->view = view;
  return root;
}

void RegisterDescribers() {
  engine::RegisterComponentDescriber<InGameCommandInputPresenter>([](const InGameCommandInputPresenter& p) {
    std::ostringstream o;
    o << "CommandInput(phase=";
    if (p.IsShowingTargetSelectUi())
      o << "target";
    else if (p.IsSwitchAnimationPlaying)
      o << "switching";
    else if (p.IsShowingUi)
      o << "selecting";
    else
      o << "idle";
    if (const auto& m = p.Model())
      if (auto u = m->CurrentUnit()) o << " unit=" << u->UniqueUnitId();
    if (const auto* v = p.View()) o << " light=" << v->AttackButtonLightKind();
    o << ")";
    return o.str();
  });
}

}  // namespace

void RegisterBattleHudCommandTemplates() {
  RegisterBattleHudUnitTemplates();
  RegisterDescribers();
  engine::Templates::Register(BattleHudCommandTemplates::CommandInput, BuildCommandInput);
  engine::Templates::Register(BattleHudCommandTemplates::TargetSelect, BuildTargetSelect);
  engine::Templates::Register(BattleHudCommandTemplates::TargetSelectCell, BuildTargetSelectCell);
  engine::Templates::Register(BattleHudCommandTemplates::TimeLimit, BuildTimeLimit);
}

}  // namespace Ludra
