/*
 * Builds the battle command HUD's object trees in code and registers the builder functions with
 * the engine as named templates. Each builder makes a root, adds a view component whose fields
 * point at the parts it creates, and then adds a presenter that is handed that view. A screen
 * doesn't build its sub-parts itself: its presenter receives template names, and those names match
 * the constants registered at the end. RegisterBattleHudCommandTemplates therefore has to run
 * before anything asks for these templates. It also installs describers that print the state of
 * the live buttons and input screen as text for the tree dump.
 */
#include "client/battle/hud/command/battle_hud_command_templates.h"

#include <sstream>
#include <string>

#include "client/battle/hud/command/battle_menu.h"
#include "client/battle/hud/command/in_game_command_button.h"
#include "client/battle/hud/command/in_game_command_button_group.h"
#include "client/battle/hud/command/in_game_command_input_presenter.h"
#include "client/battle/hud/command/in_game_command_input_view.h"
#include "client/battle/hud/command/in_game_command_time_limit.h"
#include "client/battle/hud/command/in_game_skill_detail.h"
#include "client/battle/hud/command/in_game_stamp.h"
#include "client/battle/hud/command/multi_stamp.h"
#include "client/battle/hud/command/in_game_target_select.h"
#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "client/ui/framework/widgets/ui_helpers.h"
#include "engine/component_describer.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/material.h"

namespace Ludra {

namespace {

// Rewrites the alpha and keeps red, green and blue, so a black background set to 0 is still black
// when its alpha is raised again.
void SetTemplateGraphicAlpha(engine::Graphic* g, float a) {
  engine::Color c = g->color();
  c.a = a;
  g->SetColor(c);
}

// The HUD canvas is 1920 x 1080; positions are from its centre.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector2 size = {0, 0},
                          engine::Vector2 pos = {0, 0}) {
  // The new object becomes a child of `parent`, and siblings made later are drawn over earlier
  // ones, so the order of these calls in a builder is its layering. A nested position counts from
  // the parent's own centre, not from the canvas's.
  auto* go = engine::GameObject::CreateUI(name, parent->transform());
  go->rectTransform()->SetSizeDelta(size);
  go->rectTransform()->SetAnchoredPosition(pos);
  return go;
}

// Stretches to the parent's edges instead of taking a size, so the layer keeps covering the parent
// if the root's 1920 x 1080 is changed.
engine::GameObject* FullScreen(engine::GameObject* parent, const std::string& name) {
  auto* go = engine::GameObject::CreateUI(name, parent->transform());
  engine::RectTransformUtility::StretchToParent(go->rectTransform());
  return go;
}

// White is the neutral tint: a sprite shows in its own colours. The raycast setting stays at the
// component's default here, so callers turn it off themselves for pictures that must not take
// taps. The component is returned so that this can be chained or stored in the view.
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
  // 360 high and centred at -360, it covers y from -540 to -180, the bottom third of the screen.
  // It is made first so that the parts below are drawn over it, and it starts out transparent.
  view->background = Image(Child(root, "background", {1920, 360}, {0, -360}), {0, 0, 0, 1});
  SetTemplateGraphicAlpha(view->background, 0);
  // Makes an empty placeholder: a named rectangle with no graphic, for a part that comes from its
  // own template.
  auto rect = [&](const char* name, engine::Vector2 size, engine::Vector2 pos) {
    return Child(root, name, size, pos)->rectTransform();
  };
  // The bottom row is laid out left to right without overlap: the gauge spans x -910 to -490, the
  // status icons -488 to -432, the button group -390 to 510, and the attack button further down
  // 660 to 900. Widening one means moving its neighbours.
  view->HpSpGaugeRoot = rect("HpSpGaugeRoot", {420, 160}, {-700, -380});
  view->UnitStatusRoot = rect("UnitStatusRoot", {56, 200}, {-460, -380});
  // This size and those of SkillDetailRoot, TimeLimitRoot and TargetSelectRoot equal the root
  // sizes in the matching builders below (900 x 300 here), so change both places together.
  view->CommandButtonGroupRoot = rect("CommandButtonGroupRoot", {900, 300}, {60, -380});
  // Spans y -180 to 60, so its lower edge just meets the top of the background strip.
  view->SkillDetailRoot = rect("SkillDetailRoot", {700, 240}, {60, -60});
  view->TimeLimitRoot = rect("TimeLimitRoot", {160, 80}, {760, 440});
  auto* attack = Child(root, "AttackButton", {240, 240}, {780, -380});
  Image(attack);
  view->AttackButton = attack->AddComponent<LudraColorTintButton>();
  view->attackButtonCanvasGroup = attack->AddComponent<engine::CanvasGroup>();
  // The group's alpha also applies to its children, so the glow made next is hidden together with
  // the button until this value is raised.
  view->attackButtonCanvasGroup->SetAlpha(0);
  view->attackButtonLight = Image(Child(attack, "attackButtonLight", {260, 260}), {1, 0.95f, 0.7f, 1});
  // The light is 260 wide on a 240 button. With raycasts off, the 10 units that stick out on each
  // side do not enlarge the touch area.
  view->attackButtonLight->SetRaycastTarget(false);
  auto* wait = Child(root, "commandWaitUI", {800, 120}, {0, -380});
  view->commandWaitUICanvasGroup = wait->AddComponent<engine::CanvasGroup>();
  view->commandWaitUICanvasGroup->SetAlpha(0);
  // Covers the parts made so far, which are therefore darkened, while the ally list made later
  // stays bright. Raycasts are off because catching taps is the blocking button's job.
  view->targetSelectBackground = Image(FullScreen(root, "targetSelectBackground"), {0, 0, 0, 1});
  view->targetSelectBackground->SetRaycastTarget(false);
  // Above the screen's parts and below the ally list: a tap beside the list lands on it.
  auto* blocking = FullScreen(root, "blockingButton");
  // The image is fully transparent but has to be there: the button needs a graphic for taps to
  // land on.
  Image(blocking, {0, 0, 0, 0});
  view->blockingButton = blocking->AddComponent<LudraButton>();
  // Built inactive, because an active full-screen button would swallow the taps meant for the
  // command buttons and the attack button beneath it.
  blocking->SetActive(false);
  // Has to come after the blocking button. Made earlier, it would lie under that layer and the
  // ally cells could not be tapped.
  view->TargetSelectRoot = rect("TargetSelectRoot", {880, 200}, {0, 0});
  view->tutorialBackground = Image(FullScreen(root, "tutorialBackground"), {0, 0, 0, 1});
  // This layer lies over the whole screen, ally list included, so with raycasts on it would take
  // the taps the tutorial wants the player to make.
  view->tutorialBackground->SetRaycastTarget(false);
  view->tutorialCharacterImage = Image(Child(root, "tutorialCharacterImage", {512, 512}, {-620, 0}));
  SetTemplateGraphicAlpha(view->tutorialCharacterImage, 0);
  view->tutorialCharacterImage->SetRaycastTarget(false);
  // Each build creates its own material and stores it in the view; none of the graphics made here
  // is given it.
  view->tutorialfadeMaterial = engine::Material::Create("UI/Default", "ingame_tutorial_fade");
  auto* balloon = Child(root, "tutorialBalloon", {400, 120}, {-160, 160});
  Image(balloon)->SetRaycastTarget(false);
  view->tutorialBalloonCanvasGroup = balloon->AddComponent<engine::CanvasGroup>();
  view->tutorialBalloonText = Child(balloon, "tutorialBalloonText", {280, 77})->AddComponent<LudraTextMeshProText>();
  auto* presenter = root->AddComponent<InGameCommandInputPresenter>();
  // Set once AddComponent has returned, so nothing that runs inside that call can read `view`. The
  // same holds for the other presenters built here.
  presenter->view = view;
  // These fields hold template names, not objects. The gauge and status icons use the unit
  // templates' names and the rest use names registered at the end of this code, so a renamed
  // constant has to reach both the registration and this list.
  presenter->hpSpGaugePrefab = BattleHudUnitTemplates::CommandGauge;
  presenter->unitStatusIconGroupPrefab = BattleHudUnitTemplates::StatusIconGroup;
  presenter->targetSelectPrefab = BattleHudCommandTemplates::TargetSelect;
  presenter->timeLimitPrefab = BattleHudCommandTemplates::TimeLimit;
  presenter->commandButtonGroupPrefab = BattleHudCommandTemplates::CommandButtonGroup;
  presenter->skillDetailPrefab = BattleHudCommandTemplates::SkillDetail;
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
  // Five cells fit the 840 wide grid: 5 x 160 plus 4 gaps of 8 is 832. A sixth would bring the row
  // to 1000, wider than the 880 background. The cell size equals the root of the TargetSelectCell
  // template.
  view->Grid->SetCellSize({160, 160});
  view->Grid->SetSpacing({8, 0});
  // Held to one row, so further allies extend the list sideways instead of wrapping below the 200
  // high panel.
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
  // An invisible image across the full 160 x 160 cell gives the button its touch area. The
  // portrait is only 150 wide and has raycasts off, so the cell's edge answers a tap just as its
  // middle does.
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

LudraTextMeshProText* Text(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                           engine::Vector2 pos = {0, 0}) {
  // Raycasts are not touched here, so a text keeps whatever the text component sets by default.
  return Child(parent, name, size, pos)->AddComponent<LudraTextMeshProText>();
}

// A command button: the touch target carries the background; the MP area, name, reading and
// role icon lie over it. Grey-out dims the background, the name and the icon.
engine::GameObject* BuildCommandButton() {
  // The root is what the grid places, while the child "Button" carries the graphic and the touch
  // area at a fixed 280 x 90. Changing the grid's cell size alone would leave that child at its
  // old size, so the three sizes go together.
  auto* root = engine::GameObject::CreateUI("CommandButton");
  root->rectTransform()->SetSizeDelta({280, 90});
  auto* view = root->AddComponent<InGameCommandButtonView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  auto* button = Child(root, "Button", {280, 90});
  view->background = Image(button);
  view->Button = button->AddComponent<LudraButton>();
  auto* mp = Child(button, "rectTransformMpRoot", {140, 20}, {40, -30});
  view->rectTransformMpRoot = mp->rectTransform();
  // Starts with no width, so the bar shows nothing until a width is set; its height of 8 is fixed.
  view->mpGauge = Image(Child(mp, "mpGauge", {0, 8}), {0.4f, 0.7f, 1, 1});
  view->mpGauge->SetRaycastTarget(false);
  // Offsets add up through the parents: -60 inside the MP area, which itself sits at (40, -30),
  // puts the text's centre at (-20, -30) from the button's centre.
  view->mpText = Text(mp, "mpText", {60, 20}, {-60, 0});
  view->commandNameText = Text(button, "commandNameText", {220, 40}, {0, 6});
  view->commandNameRubyText = Text(button, "commandNameRubyText", {220, 18}, {0, 30});
  view->icon = Image(Child(button, "icon", {40, 40}, {-110, 0}));
  view->icon->SetRaycastTarget(false);
  // Filled after the three parts exist, since it copies their pointers as they are at this moment.
  // The MP area and the reading are left out and so keep their colours when the button is greyed
  // out.
  view->tint.grayOutUiArray = {view->background, view->commandNameText, view->icon};
  root->AddComponent<InGameCommandButtonPresenter>()->view = view;
  return root;
}

engine::GameObject* BuildSpCommandButton() {
  auto* root = engine::GameObject::CreateUI("SpCommandButton");
  root->rectTransform()->SetSizeDelta({270, 130});
  auto* view = root->AddComponent<InGameSpCommandButtonView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  auto* button = Child(root, "Button", {270, 130});
  view->background = Image(button);
  view->Button = button->AddComponent<LudraButton>();
  // Both lights cover the button's full size at alpha 0, so they are invisible until their alpha
  // is raised. They are made before the texts, which therefore stay readable on top, and they let
  // taps through to the button.
  view->backgroundLight = Image(Child(button, "backgroundLight", {270, 130}), {1, 1, 0.8f, 0});
  view->backgroundLight->SetRaycastTarget(false);
  view->frameLight = Image(Child(button, "frameLight", {270, 130}), {1, 0.9f, 0.5f, 0});
  view->frameLight->SetRaycastTarget(false);
  view->commandNameText = Text(button, "commandNameText", {230, 40});
  view->commandNameRubyText = Text(button, "commandNameRubyText", {230, 18}, {0, 26});
  view->spLevelText = Text(button, "spLevelText", {100, 24}, {70, -44});
  // The lights, the reading and the level text are not in this list, so grey-out reaches the
  // background and the name alone.
  view->tint.grayOutUiArray = {view->background, view->commandNameText};
  root->AddComponent<InGameSpCommandButtonPresenter>()->view = view;
  return root;
}

// The panel: a grid of two rows of three buttons, the SP button at its right, the tutorial light
// and finger above both.
engine::GameObject* BuildCommandButtonGroup() {
  auto* root = engine::GameObject::CreateUI("InGameCommandButtonGroup");
  root->rectTransform()->SetSizeDelta({900, 300});
  auto* view = root->AddComponent<InGameCommandButtonGroupView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  auto* gridRoot = Child(root, "CommandButtonGridUiRoot", {870, 200}, {-130, 0});
  view->CommandButtonGridUiRoot = gridRoot->rectTransform();
  view->CommandButtonGrid = gridRoot->AddComponent<engine::GridLayoutGroup>();
  // Three columns take 3 x 280 plus 2 gaps of 10, which is 860 of the 870 width; two rows take 190
  // of the 200 height. The column count is fixed at three, so a seventh button would start a third
  // row and run out of this area.
  view->CommandButtonGrid->SetCellSize({280, 90});
  view->CommandButtonGrid->SetSpacing({10, 10});
  view->CommandButtonGrid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  view->CommandButtonGrid->SetConstraintCount(3);
  view->SpCommandButtonRoot = Child(root, "SpCommandButtonRoot", {270, 130}, {330, 0})->rectTransform();
  // At 300 x 100 it frames a 280 x 90 button with a margin of 10 at the sides and 5 above and
  // below. It comes after the grid and the SP root so that it lies over the buttons, and it
  // ignores taps so that the highlighted button can still be pressed.
  view->tutorialLight = Image(Child(root, "tutorialLight", {300, 100}), {1, 1, 0.6f, 0});
  view->tutorialLight->SetRaycastTarget(false);
  view->tutorialFinger = Image(Child(root, "tutorialFinger", {64, 64}), {1, 1, 1, 0});
  view->tutorialFinger->SetSpriteName("ingame_tutorial_finger");
  view->tutorialFinger->SetRaycastTarget(false);
  auto* presenter = root->AddComponent<InGameCommandButtonGroupPresenter>();
  presenter->view = view;
  // Names again instead of objects: the ordinary and the SP button are separate templates with
  // separate presenters, and this panel is built without any buttons in it.
  presenter->commandButtonPrefab = BattleHudCommandTemplates::CommandButton;
  presenter->spCommandButtonPrefab = BattleHudCommandTemplates::SpCommandButton;
  return root;
}

engine::GameObject* BuildSkillDetail() {
  auto* root = engine::GameObject::CreateUI("InGameSkillDetail");
  root->rectTransform()->SetSizeDelta({700, 240});
  auto* view = root->AddComponent<InGameSkillDetailView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  // The panel's backing lets taps pass, so opening the detail does not block what lies behind it.
  Image(Child(root, "background", {700, 240}), {0, 0, 0, 0.8f})->SetRaycastTarget(false);
  // The line at y 30 parts the heading from the description, whose box reaches from -100 up to 20.
  // A taller description box would cross it.
  Image(Child(root, "underLine", {640, 2}, {0, 30}))->SetRaycastTarget(false);
  view->skillNameText = Text(root, "skillNameText", {400, 36}, {-228, 58});
  view->skillRubyText = Text(root, "skillRubyText", {400, 18}, {-228, 78});
  view->skillDescription = Text(root, "skillDescription", {640, 120}, {0, -40});
  view->requiredMpText = Text(root, "requiredMpText", {160, 30}, {240, 58});
  // The icon sits under a root of its own, and the view holds both, so the slot can be moved or
  // hidden apart from the picture in it.
  auto* iconRoot = Child(root, "roleIconRoot", {40, 40}, {-320, 58});
  view->roleIconRoot = iconRoot->rectTransform();
  view->roleIcon = Image(Child(iconRoot, "roleIcon", {40, 40}));
  root->AddComponent<InGameSkillDetailPresenter>()->view = view;
  return root;
}

// The side menu: four buttons in a column at the screen's right edge, each with a main and a sub
// look (the sub one: auto on, double speed, disabled).
engine::GameObject* BuildBattleMenu() {
  auto* root = engine::GameObject::CreateUI("BattleMenu");
  root->rectTransform()->SetSizeDelta({120, 520});
  // With a width of 120 around x 880 the column ends at 940, 20 short of the canvas's right edge
  // at 960.
  root->rectTransform()->SetAnchoredPosition({880, 200});
  auto* view = root->AddComponent<BattleMenuView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  // The two pointer parameters are references, so the call writes the new components straight into
  // the view's fields. Passing them by value would leave those fields unset.
  auto button = [&](const char* name, float y, LudraButton*& field, ObjectSwitcher*& switcher) {
    auto* go = Child(root, name, {110, 110}, {0, y});
    // An almost invisible image gives the button its touch area. The main and sub objects get no
    // graphic here, so without it a tap would have nothing to hit.
    Image(go, {1, 1, 1, 0.01f});
    field = go->AddComponent<LudraButton>();
    switcher = go->AddComponent<ObjectSwitcher>();
    switcher->_mainObject = Child(go, "main", {110, 110});
    switcher->_subObject = Child(go, "sub", {110, 110});
    return go;
  };
  // The four heights are 130 apart and each button is 110 high, which leaves gaps of 20. The
  // outermost edges lie at 250 and -250, inside the root's 520.
  button("AutoButton", 195, view->AutoButton, view->autoButtonSwitcher);
  auto* speed = button("GameSpeedButton", 65, view->GameSpeedButton, view->gameSpeedButtonSwitcher);
  // Added after the main and sub looks, so the lock covers whichever of them is showing. The view
  // keeps the object itself, not its image, which is why the image is added in a separate step.
  view->gameSpeedLockedImage = Child(speed, "gameSpeedLockedImage", {110, 110});
  Image(view->gameSpeedLockedImage)->SetRaycastTarget(false);
  button("SettingButton", -65, view->SettingButton, view->settingButtinSwitcher);
  button("EnemyStatusInfoButton", -195, view->EnemyStatusInfoButton, view->enemyStatusInfoButtonSwitcher);
  root->AddComponent<BattleMenuPresenter>()->view = view;
  return root;
}

engine::GameObject* BuildStampButton() {
  auto* root = engine::GameObject::CreateUI("InGameStampPresenter");
  root->rectTransform()->SetSizeDelta({120, 120});
  // The button's root spans x -940 to -820 and y 380 to 500, the upper left corner of the canvas.
  root->rectTransform()->SetAnchoredPosition({-880, 440});
  auto* view = root->AddComponent<InGameStampPresenterView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  auto* button = Child(root, "StampButtom", {110, 110});
  Image(button)->SetSpriteName("ingame_stamp_button");
  view->StampButtom = button->AddComponent<LudraColorTintButton>();
  auto* presenter = root->AddComponent<InGameStampPresenterPresenter>();
  presenter->view = view;
  // Both names come from constants of the stamp classes themselves, and
  // RegisterMultiStampTemplates is called along with this builder's registration.
  presenter->stampPickerPrefab = MultiStampPresenter::TemplatePath;
  presenter->Stamp = StampObject::TemplatePath;
  return root;
}

// A button's command as the tree dump names it: "attack", "charge", "guard", "skill:<id>",
// "overdrive:<id>", "uncontrollable" or "none".
std::string DescribeCommand(const CommandPtr& c) {
  // A missing command is a valid state for a button and is answered before anything is read from
  // it.
  if (!c) return "none";
  switch (c->CommandType) {
    // A skill command without its data still prints, with id 0: "skill:0". With data whose id is
    // 12 it would be "skill:12", and an overdrive "overdrive:12".
    case CommandTypeEnum::Skill: return "skill:" + std::to_string(c->SkillData ? c->SkillData->Id() : 0);
    case CommandTypeEnum::Overdrive: return "overdrive:" + std::to_string(c->SkillData ? c->SkillData->Id() : 0);
    case CommandTypeEnum::Uncontrollable: return "uncontrollable";
    // Leaves the switch so that a normal command is named by its mode below; a mode that is none
    // of the three listed gives "none" as well.
    case CommandTypeEnum::Normal: break;
  }
  return c->Mode == CommandMode::Attack   ? "attack"
         : c->Mode == CommandMode::Charge ? "charge"
         : c->Mode == CommandMode::Guard  ? "guard"
                                          : "none";
}

void RegisterDescribers() {
  // A line reads, for example, "CommandButton(command=skill:12 available=1 interactable=0)". The
  // two flags come from different places, the model and the presenter, so they can differ. Without
  // a model, available is printed as 0.
  engine::RegisterComponentDescriber<InGameCommandButtonPresenter>([](const InGameCommandButtonPresenter& b) {
    std::ostringstream o;
    o << "CommandButton(command=" << DescribeCommand(b.CommandData())
      << " available=" << (b.Model() && b.Model()->IsAvailableCommand() ? 1 : 0)
      << " interactable=" << (b.IsInteractable() ? 1 : 0) << ")";
    return o.str();
  });
  engine::RegisterComponentDescriber<InGameSpCommandButtonPresenter>([](const InGameSpCommandButtonPresenter& b) {
    std::ostringstream o;
    // A level of -1 means that the button has no model yet, which keeps it apart from a real level
    // of 0.
    o << "SpCommandButton(command=" << DescribeCommand(b.CommandData())
      << " level=" << (b.Model() ? b.Model()->Splevel().Value() : -1) << " interactable=" << (b.IsInteractable() ? 1 : 0) << ")";
    return o.str();
  });
  engine::RegisterComponentDescriber<InGameCommandInputPresenter>([](const InGameCommandInputPresenter& p) {
    std::ostringstream o;
    o << "CommandInput(phase=";
    // The order decides when several flags are set: target selection wins over the switch
    // animation, and that wins over the plain showing state. A screen that is shown while it
    // switches units therefore reads "switching", not "selecting".
    if (p.IsShowingTargetSelectUi())
      o << "target";
    else if (p.IsSwitchAnimationPlaying)
      o << "switching";
    else if (p.IsShowingUi)
      o << "selecting";
    else
      o << "idle";
    // The unit part is left out entirely when there is no model or no current unit, and the light
    // part when there is no view, so a reader of the dump must not count on either being there.
    if (const auto& m = p.Model())
      if (auto u = m->CurrentUnit()) o << " unit=" << u->UniqueUnitId();
    if (const auto* v = p.View()) o << " light=" << v->AttackButtonLightKind();
    o << ")";
    return o.str();
  });
}

}  // namespace

// Registers all that the command HUD needs in one call: the unit templates whose names the input
// screen refers to, the describers, the builders above and the stamp templates the stamp button
// refers to. The builders are passed as functions, so a new one needs its own line here under the
// constant its users name.
void RegisterBattleHudCommandTemplates() {
  RegisterBattleHudUnitTemplates();
  RegisterDescribers();
  engine::Templates::Register(BattleHudCommandTemplates::CommandInput, BuildCommandInput);
  engine::Templates::Register(BattleHudCommandTemplates::TargetSelect, BuildTargetSelect);
  engine::Templates::Register(BattleHudCommandTemplates::TargetSelectCell, BuildTargetSelectCell);
  engine::Templates::Register(BattleHudCommandTemplates::TimeLimit, BuildTimeLimit);
  engine::Templates::Register(BattleHudCommandTemplates::CommandButtonGroup, BuildCommandButtonGroup);
  engine::Templates::Register(BattleHudCommandTemplates::CommandButton, BuildCommandButton);
  engine::Templates::Register(BattleHudCommandTemplates::SpCommandButton, BuildSpCommandButton);
  engine::Templates::Register(BattleHudCommandTemplates::SkillDetail, BuildSkillDetail);
  engine::Templates::Register(BattleHudCommandTemplates::BattleMenu, BuildBattleMenu);
  engine::Templates::Register(BattleHudCommandTemplates::StampButton, BuildStampButton);
  RegisterMultiStampTemplates();
}

}  // namespace Ludra
