/*
 * Builds the battle HUD's unit furniture in code: HP/SP gauges, number and status texts, status
 * icons, and the target cursor and arrow. Each builder creates a root object, adds a view, fills
 * the view's fields with the children it makes, and hands the view to a presenter; the common text
 * is a bare label without either. RegisterBattleHudUnitTemplates stores these builders under
 * template names, by which the rest of the HUD can instantiate them. The text container and the
 * icon group hold the names of other templates rather than objects, so those names must be
 * registered by the time they are used. Describers for the tree dump are registered in the same
 * call.
 */
#include "client/battle/hud/unit/battle_hud_unit_templates.h"

#include <sstream>
#include <string>

#include "client/battle/hud/unit/in_game_effect_text.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_view.h"
#include "client/battle/hud/unit/in_game_target_cursor.h"
#include "client/battle/hud/unit/in_game_world_raid_boss_hp_gauge.h"
#include "client/battle/hud/unit/unit_effect_text.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "client/battle/presentation/models/effect_number_font.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/component_describer.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/material.h"

namespace Ludra {

namespace {

// Creates a UI object under the parent. The default size of zero suits nodes that serve as a mere
// parent, such as the two text roots of the effect container.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector2 size = {0, 0}) {
  auto* go = engine::GameObject::CreateUI(name, parent->transform());
  go->rectTransform()->SetSizeDelta(size);
  return go;
}

// Returns the component, not the object; callers that need the object go through gameObject().
LudraImageCustom* Image(engine::GameObject* parent, const std::string& name, engine::Vector2 size = {0, 0}) {
  return Child(parent, name, size)->AddComponent<LudraImageCustom>();
}

LudraTextMeshProText* Text(engine::GameObject* parent, const std::string& name) {
  return Child(parent, name, {80, 24})->AddComponent<LudraTextMeshProText>();
}

// Makes a number as a row of digit images, with entry i of the list being the object "Digit" + i.
// The object is digits × digitWidth wide and one digit high: 10 digits of 16 give 160 × 16. The
// images get no position here, only their size, and the view receives the same width in
// _fontWidthSize.
InGameEffectNumberFontPresenter* NumberFont(engine::GameObject* parent, const std::string& name, int32_t digits,
                                            float digitWidth) {
  auto* go = Child(parent, name, {digits * digitWidth, digitWidth});
  auto* view = go->AddComponent<InGameEffectNumberFontView>();
  view->_rectTransform = go->rectTransform();
  view->_fontWidthSize = digitWidth;
  for (int32_t i = 0; i < digits; ++i)
    view->_numberList.push_back(Image(go, "Digit" + std::to_string(i), {digitWidth, digitWidth}));
  auto* presenter = go->AddComponent<InGameEffectNumberFontPresenter>();
  presenter->_view = view;
  return presenter;
}

// Widths and sizes of the two gauge layouts (see docs/battle-hud.md "Unit furniture").
struct GaugeLayout {
  // The layouts are filled by position in RegisterBattleHudUnitTemplates. With five floats in a
  // row, a swapped or inserted field would still compile and give wrong widths.
  float hpBarLimit, hpBarMin, mpBarLimit, spBarLimit, digitWidth;
  // Chooses the extra parts of the gauge: character image and info button when true, command text
  // when false.
  bool commandScreen;
};

// Fills the view for either layout. The parts of the branch not taken are not created, so code
// using the view must not expect both sets.
void BuildGaugeView(engine::GameObject* root, InGameHpSpGaugeView* view, const GaugeLayout& layout) {
  view->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
  // The limits and the image sizes below come from the same layout values, so the bars start at
  // their full width. Changing one without the other would break that match.
  view->_hpBarLimit = layout.hpBarLimit;
  view->_hpBarMin = layout.hpBarMin;
  view->_mpBarLimit = layout.mpBarLimit;
  view->_spBarLimit = layout.spBarLimit;
  view->_hpBar = Image(root, "hpBar", {layout.hpBarLimit, 12});
  view->_hpPinchBar = Image(root, "hpPinchBar", {layout.hpBarLimit, 12});
  view->_mpBar = Image(root, "mpBar", {layout.mpBarLimit, 6});
  view->_baseSpBar = Image(root, "baseSpBar", {layout.spBarLimit, 8});
  view->_frontSpBar = Image(root, "frontSpBar", {layout.spBarLimit, 8});
  view->_spBarMaxGauge = Image(root, "spBarMaxGauge", {layout.spBarLimit, 8});
  // This image keeps one size in both layouts, while the bars above follow the layout's widths.
  view->_spBarMaxImage = Image(root, "spBarMaxImage", {48, 16});
  // Ten digits fit within the HP bar in both layouts: 10 × 16 = 160 of 200, and 10 × 28 = 280 of
  // 360.
  view->_hpText = NumberFont(root, "hpText", 10, layout.digitWidth);
  view->_mpText = Text(root, "mpText");
  view->_spText = Text(root, "spText");
  view->_spLvText = Text(root, "spLvText");
  view->_spLvMaxValueText = Text(root, "spLvMaxValueText");
  view->_spPointLabel = Text(root, "spPointLabel");
  view->_spSlashLabel = Text(root, "spSlashLabel");
  // The slash is constant, so its text is set here; the other labels get none in this function.
  view->_spSlashLabel->SetText("/");
  view->_maxSpPointLabel = Text(root, "maxSpPointLabel");
  // Both images are children of the icon's own object, not of the root, so they move and hide with
  // it.
  auto* roleIcon = Child(root, "roleIcon", {32, 32})->AddComponent<SetRoleIcon>();
  roleIcon->typeBgImage = Image(roleIcon->gameObject(), "typeBgImage", {32, 32});
  roleIcon->roleMarkImage = Image(roleIcon->gameObject(), "roleMarkImage", {32, 32});
  view->_roleIcon = roleIcon;
  if (layout.commandScreen) {
    view->_characterImage = Image(root, "characterImage", {128, 128});
    view->_characterImage->gameObject()->SetActive(false);
    auto* info = Child(root, "infoButton", {48, 48});
    // The image goes on the button's own object, and before the button, so a graphic is already
    // there when the button is added.
    info->AddComponent<LudraImageCustom>();
    view->_infoButton = info->AddComponent<LudraColorTintButton>();
  } else {
    view->_commandTextBg = Image(root, "commandTextBg", {160, 28});
    // The two command texts are children of this background, so switching it on or off shows or
    // hides them with it.
    view->_commandTextBg->gameObject()->SetActive(false);
    view->_commandText = Text(view->_commandTextBg->gameObject(), "commandText");
    view->_commandRubyText = Text(view->_commandTextBg->gameObject(), "commandRubyText");
  }
}

// The root is 40 wider than the HP bar: 240 for the unit gauge and 400 for the command one. The
// presenter receives its view after it has been added, so nothing it runs while being added may
// rely on _view.
engine::GameObject* BuildGauge(const char* name, const GaugeLayout& layout) {
  auto* root = engine::GameObject::CreateUI(name);
  root->rectTransform()->SetSizeDelta({layout.hpBarLimit + 40, 48});
  auto* view = root->AddComponent<InGameHpSpGaugeView>();
  BuildGaugeView(root, view, layout);
  root->AddComponent<InGameHpSpGaugePresenter>()->_view = view;
  return root;
}

// The boss gauge: stacked bars in the colours' sprites, the HP number, the role mark.
engine::GameObject* BuildBossGauge() {
  // The boss gauge has its own view type but uses the same presenter as the unit gauges, so a
  // change to that presenter affects both.
  auto* root = engine::GameObject::CreateUI("InGameWorldRaidBossHpGauge");
  root->rectTransform()->SetSizeDelta({640, 56});
  auto* view = root->AddComponent<InGameWorldRaidBossHpGauge>();
  view->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
  // Both bars have the same size and place, with the back one created before the front one.
  view->_backHpBar = Image(root, "backHpBar", {600, 20});
  view->_frontHpBar = Image(root, "frontHpBar", {600, 20});
  // The names run from ingame_gauge_boss_hp_0 to BarImageCount - 1, and a name's place in the list
  // equals its number. Sprites must exist under exactly these names.
  for (int32_t i = 0; i < InGameWorldRaidBossHpGauge::BarImageCount; ++i)
    view->_barImages.push_back("ingame_gauge_boss_hp_" + std::to_string(i));
  view->_hpText = NumberFont(root, "hpText", 12, 24);
  auto* roleIcon = Child(root, "roleIcon", {40, 40})->AddComponent<SetRoleIcon>();
  roleIcon->typeBgImage = Image(roleIcon->gameObject(), "typeBgImage", {40, 40});
  roleIcon->roleMarkImage = Image(roleIcon->gameObject(), "roleMarkImage", {40, 40});
  view->_roleIcon = roleIcon;
  root->AddComponent<InGameHpSpGaugePresenter>()->_view = view;
  return root;
}

// One number pop-up: the main number, the hit group (hit label and count), critical and total labels.
engine::GameObject* BuildEffectNumberPopUp() {
  // The root's canvas group covers the whole pop-up.
  auto* root = engine::GameObject::CreateUI("InGameEffectText");
  root->rectTransform()->SetSizeDelta({400, 120});
  auto* view = root->AddComponent<InGameEffectTextView>();
  view->_rootRectTransform = root->rectTransform();
  view->_rootCanvasGroup = root->AddComponent<engine::CanvasGroup>();
  view->_numberFontPresenter = NumberFont(root, "numberFont", 10, 42);
  // The hit label and count sit under their own canvas group, so they can be faded apart from the
  // main number. The critical and total labels are children of the root and stay outside that
  // group.
  auto* hitGroup = Child(root, "hitGroup", {200, 40});
  view->_hitGroupRootCanvasGroup = hitGroup->AddComponent<engine::CanvasGroup>();
  view->_hitImage = Image(hitGroup, "hitImage", {80, 32});
  view->_hitNumberFontPresenter = NumberFont(hitGroup, "hitNumberFont", 3, 24);
  view->_criticalImage = Image(root, "criticalImage", {160, 40});
  view->_totalImage = Image(root, "totalImage", {120, 40});
  root->AddComponent<InGameEffectTextPresenter>()->_view = view;
  return root;
}

// The text component sits on the root itself, with no child, view or presenter. The effect
// container refers to this template in _commonTextPrefab.
engine::GameObject* BuildEffectCommonText() {
  auto* root = engine::GameObject::CreateUI("UnitEffectCommonText");
  root->rectTransform()->SetSizeDelta({300, 48});
  root->AddComponent<LudraTextMeshProText>();
  return root;
}

// The container under a unit's tracking object: status texts below the number pop-ups, one font
// material per text material type.
engine::GameObject* BuildEffectTextContainer() {
  auto* root = engine::GameObject::CreateUI("UnitEffectText");
  auto* view = root->AddComponent<UnitEffectTextView>();
  view->_canvasGrounp = root->AddComponent<engine::CanvasGroup>();
  // The two roots keep status texts and number pop-ups in separate branches, so their order does
  // not depend on when a text appears.
  view->_commonTextRoot = Child(root, "commonTextRoot")->transform();
  // This is a template name, as is _effectTextPrefab below; no text object is made while the
  // container is built.
  view->_commonTextPrefab = BattleHudUnitTemplates::EffectCommonText;
  view->_effectTextRoot = Child(root, "effectTextRoot")->transform();
  view->_effectTextPrefab = BattleHudUnitTemplates::EffectNumberPopUp;
  using Type = InGameTextEffectParamTable::TextMaterialType;
  // The materials share one shader and differ in the name the parameter table gives for their
  // type. They are requested again for each container built.
  auto material = [](Type type) {
    return engine::Material::Create("TextMeshPro/Distance Field", InGameTextEffectParamTable::MaterialName(type));
  };
  // Each type has its own field on the view, so a new text type needs a field and a line here as
  // well as a name in the table.
  view->_noramlOutlineTextMaterial = material(Type::NormalOutline);
  view->_criticalTextMaterial = material(Type::Critical);
  view->_weakTextMaterial = material(Type::Weak);
  view->_healTextMaterial = material(Type::Heal);
  view->_debuffTextMaterial = material(Type::Debuff);
  view->_buffTextMaterial = material(Type::Buff);
  view->_abnormalTextMaterial = material(Type::Abnormal);
  view->_advantageTextMaterial = material(Type::Advantage);
  view->_missTextMaterial = material(Type::Miss);
  root->AddComponent<UnitEffectTextPresenter>()->_view = view;
  return root;
}

// One icon slot: the icon with its turn text, stack count and centre count.
engine::GameObject* BuildStatusIcon() {
  auto* root = engine::GameObject::CreateUI("UnitStatusIcon");
  // This size equals the cell size set in BuildStatusIconGroup; change the two together.
  root->rectTransform()->SetSizeDelta({56, 40});
  auto* view = root->AddComponent<UnitStatusIconView>();
  view->_icon = Image(root, "icon", {40, 40});
  view->_turnText = Text(root, "turnText");
  view->_overrapCountText = Text(root, "overrapCountText");
  view->_countText = Text(root, "countText");
  root->AddComponent<UnitStatusIconPresenter>()->_view = view;
  return root;
}

// The grid: a fixed row count (the constraint count is set by Initialize), one column per page.
engine::GameObject* BuildStatusIconGroup() {
  auto* root = engine::GameObject::CreateUI("UnitStatusIconGroup");
  root->rectTransform()->SetSizeDelta({56, 120});
  auto* view = root->AddComponent<UnitStatusIconGroupView>();
  view->_rect = root->rectTransform();
  view->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
  auto* grid = Child(root, "grid", {56, 120});
  view->_grid = grid->AddComponent<engine::GridLayoutGroup>();
  view->_grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
  // Cells 40 high in a grid of 120 leave room for three rows, and the grid's width of 56 is
  // exactly one column.
  view->_grid->SetCellSize({56, 40});
  auto* presenter = root->AddComponent<UnitStatusIconGroupPresenter>();
  presenter->_view = view;
  // The slots are not made here: the presenter gets the name of the icon template to create them
  // from.
  presenter->_iconPrefab = BattleHudUnitTemplates::StatusIcon;
  return root;
}

// The ground cursor: its view and presenter on the object the unit places, the effects under "root".
engine::GameObject* BuildTargetCursor() {
  // Uses Create rather than CreateUI, unlike the other builders here, because the cursor stands on
  // the ground in the world and not on a canvas.
  auto* go = engine::GameObject::Create("InGameTargetCursor");
  auto* view = go->AddComponent<InGameTargetCursorView>();
  view->root = engine::GameObject::Create("root", go->transform())->transform();
  go->AddComponent<InGameTargetCursorPresenter>()->view = view;
  return go;
}

engine::GameObject* BuildTargetArrow() {
  auto* root = engine::GameObject::CreateUI("InGameCommandTargetArrow");
  root->rectTransform()->SetSizeDelta({64, 64});
  auto* view = root->AddComponent<InGameCommandTargetArrowView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  view->arrow = Image(root, "arrow", {48, 48});
  // The arrow's sprite does not change with the unit or its state, so it is set once at build
  // time.
  view->arrow->SetSpriteName("ingame_cmd_target_arrow");
  root->AddComponent<InGameCommandTargetArrowPresenter>()->view = view;
  return root;
}

// Gives 0 for a null component, so the dump can describe a gauge that lacks a bar. A component
// that is given must sit on a UI object, as its rect transform is read unchecked.
float WidthOf(const engine::Component* c) { return c ? c->gameObject()->rectTransform()->sizeDelta().x : 0.0f; }

// What the tree dump says of the furniture.
void RegisterDescribers() {
  // Model and view are each optional: a gauge without a model prints only its widths, and one with
  // neither prints "HpSpGauge()". Printing values and widths side by side lets a dump show whether
  // the bars follow the model.
  engine::RegisterComponentDescriber<InGameHpSpGaugePresenter>([](const InGameHpSpGaugePresenter& g) {
    std::ostringstream o;
    o << "HpSpGauge(";
    if (const auto& m = g.Model())
      o << "hp=" << m->Hp << "/" << m->HpLimit << " sp=" << m->Sp << "/" << m->SpLimit << " mp=" << m->Mp;
    if (const auto* v = g.View())
      o << " hpWidth=" << WidthOf(v->_hpBar) << " spFront=" << WidthOf(v->_frontSpBar) << " spBack=" << WidthOf(v->_baseSpBar)
        << " mpWidth=" << WidthOf(v->_mpBar);
    o << ")";
    return o.str();
  });
  // "free" or "busy" comes from IsAvailable(), so a dump shows which pop-ups could be taken for a
  // new number.
  engine::RegisterComponentDescriber<InGameEffectTextPresenter>([](const InGameEffectTextPresenter& p) {
    std::ostringstream o;
    o << "EffectText(kind=" << p.LastKind() << " number=" << p.LastNumber() << (p.IsAvailable() ? " free" : " busy") << ")";
    return o.str();
  });
  // Without a model this prints "StatusIcons()". The page numbers are printed as the model holds
  // them, with no offset added.
  engine::RegisterComponentDescriber<UnitStatusIconGroupPresenter>([](const UnitStatusIconGroupPresenter& g) {
    std::ostringstream o;
    o << "StatusIcons(";
    if (const auto& m = g.GetModel()) o << "count=" << m->StatusList.size() << " page=" << m->CurrentPage << "/" << m->MaxPage;
    o << ")";
    return o.str();
  });
  // Registered for the view, unlike the three above, as the state and angle are read from it.
  engine::RegisterComponentDescriber<InGameTargetCursorView>([](const InGameTargetCursorView& c) {
    std::ostringstream o;
    o << "TargetCursor(state=" << c.State() << " angle=" << c.RotationAngle() << ")";
    return o.str();
  });
}

}  // namespace

// Must run before any of these names is instantiated. It passes builder functions, so each
// instance can be built with its own children and wiring.
void RegisterBattleHudUnitTemplates() {
  RegisterDescribers();
  // By position: HP bar 200 with a minimum of 10, MP bar 100, SP bar 200, digits 16 wide, and the
  // command text instead of the command screen's parts.
  engine::Templates::Register(BattleHudUnitTemplates::UnitGauge, [] {
    return BuildGauge("InGameHpSpGauge", {200, 10, 100, 200, 16, false});
  });
  // The larger layout for the command screen: HP bar 360 with a minimum of 16, MP bar 180, SP bar
  // 360, digits 28 wide, plus the character image and info button.
  engine::Templates::Register(BattleHudUnitTemplates::CommandGauge, [] {
    return BuildGauge("InGameCommandHpSpGauge", {360, 16, 180, 360, 28, true});
  });
  engine::Templates::Register(BattleHudUnitTemplates::WorldRaidBossGauge, BuildBossGauge);
  engine::Templates::Register(BattleHudUnitTemplates::EffectNumberPopUp, BuildEffectNumberPopUp);
  engine::Templates::Register(BattleHudUnitTemplates::EffectCommonText, BuildEffectCommonText);
  // The builder only copies the names of the two text templates, so the order of these
  // registrations does not matter to it; the same holds for the icon group and its icon.
  engine::Templates::Register(BattleHudUnitTemplates::EffectTextContainer, BuildEffectTextContainer);
  engine::Templates::Register(BattleHudUnitTemplates::StatusIcon, BuildStatusIcon);
  engine::Templates::Register(BattleHudUnitTemplates::StatusIconGroup, BuildStatusIconGroup);
  engine::Templates::Register(BattleHudUnitTemplates::TargetCursor, BuildTargetCursor);
  engine::Templates::Register(BattleHudUnitTemplates::TargetArrow, BuildTargetArrow);
}

}  // namespace Ludra
