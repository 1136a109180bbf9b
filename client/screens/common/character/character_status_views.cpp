/*
 * Fills the character panels from one unit and builds their layouts in code. Both panels pass
 * their texts and gauges through the same two helpers, which record the value and then write the
 * widget, so the record holds even where a widget is not wired. Closeness comes from the player's
 * own character record, looked up by character id on each fill; the other figures come from the
 * unit. Limit-break marks are worked out apart from the widgets and then applied to a row. The
 * layout builders wire the references that the fill code writes, and a separate step turns a skill
 * or overdrive into row texts.
 */
#include "client/screens/common/character/character_status_views.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/friendly_level.h"
#include "client/data/user/unit_status_bonus.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/status/status_board.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "engine/game_object.h"

namespace Ludra {

using Zel::Common::StringUtility;

namespace {

void StatusViewsWrite(engine::Ref<LudraTextMeshProText>& text, std::string& shown, std::string value) {
  shown = std::move(value);
  if (text) text->SetText(shown);
}

void StatusViewsGauge(engine::Ref<LudraGaugeViewBase>& gauge, float& shown, float value) {
  shown = value;
  if (gauge) gauge->SetCurrentGaugeSliderValue(value, false);
}

// The pointer goes into the player's CharacterList, so it is good only until that list changes;
// use it at once and do not keep it. Null without player data or without a record for the
// character.
const CharacterInfo* StatusViewsCharacterInfo(int32_t characterId) {
  const auto& player = DataManager::PlayerData();
  if (!player) return nullptr;
  auto it = std::find_if(player->CharacterList.begin(), player->CharacterList.end(),
                         [characterId](const CharacterInfo& c) { return c.CharacterId == characterId; });
  return it == player->CharacterList.end() ? nullptr : &*it;
}

// The closeness level the master row names for the character's `FriendlyLevel` (none: none).
std::optional<int32_t> StatusViewsClosenessLevel(const CharacterInfo& info) {
  // The callers treat a missing row differently: the status tab leaves closeness empty, the small
  // panel shows the raw FriendlyLevel.
  auto row = FriendlyLevelCalculator::GetFriendlyLevel(info.FriendlyLevel);
  if (!row) return std::nullopt;
  return row->level;
}

}  // namespace

std::string CharacterStatusTexts::NextLevelMessage(const UnitModel& unit) {
  if (!unit.IsLevelMax())
    return Localization::Format(NextLevelExpFormat, StringUtility::Get3digitSeparatorString(unit.NextLevelExp()));
  // Only a unit at its present cap gets here, so a false answer means a limit break can still
  // raise the cap.
  if (!unit.IsLimitBreakMaxLevelMax()) return Localization::Get(LimitBreakHint);
  return Localization::Format(NextLevelExpMaxFormat, std::string("0"));
}

UnitStatusValues CharacterStatusTexts::Totals(const UnitModel& unit) {
  const UnitAddedBonusStatus& total = unit.GetUnitAddedBonusStatus();
  // Filled by position, so the order has to match UnitStatusValues, whose offense field is read
  // below as Offebse.
  return {total.Hp, total.Offense, total.Defense, total.Speed};
}

// A unit with maximum m has m - 1 marks, and l = 1 reaches none of them. With l = 3, m = 5 and
// count = 5, marks 0 to 3 are enabled, 0 and 1 are reached and mark 4 stays off. With l = 5 the
// first four are reached and IsMax is true for the whole row.
std::vector<CharacterLimitBreakIcon> CharacterLimitBreakIcon::For(int32_t l, int32_t m, size_t count) {
  std::vector<CharacterLimitBreakIcon> out(count);
  for (size_t n = 0; n < count; ++n) {
    const int32_t i = static_cast<int32_t>(n);
    CharacterLimitBreakIcon& icon = out[n];
    icon.BaseEnabled = i + 1 < m;
    icon.Reached = i < l - 1;
    icon.IsMax = l == m;
    icon.Enabled = i < m - 1;
    icon.Sprite = SpriteNameUtility::GetLimitBreakSpriteName(icon.Reached, icon.IsMax);
  }
  return out;
}

// The row is no component and gets no remap of its own; the view that holds it has to pass its map
// on.
void CharacterLimitBreakIconRow::Remap(const engine::CloneMap& map) {
  for (auto& b : Bases) map.Remap(b);
  for (auto& i : Icons) map.Remap(i);
}

std::vector<CharacterLimitBreakIcon> CharacterLimitBreakIconRow::Show(const UnitModel& unit) {
  // The longer list sets the count, so the result covers each widget even when the lists differ in
  // length; the loop checks each list's own bound.
  const size_t count = std::max(Bases.size(), Icons.size());
  std::vector<CharacterLimitBreakIcon> icons = CharacterLimitBreakIcon::For(unit.LimitBreak, unit.LimitBreakMax(), count);
  for (size_t i = 0; i < count; ++i) {
    if (i < Bases.size() && Bases[i]) Bases[i]->SetActive(icons[i].BaseEnabled);
    if (i < Icons.size() && Icons[i]) {
      Icons[i]->SetSpriteName(icons[i].Sprite);
      Icons[i]->SetEnabled(icons[i].Enabled);
    }
  }
  return icons;
}

// ---- the status tab ----

void CharacterStatusTabView::RemapReferences(const engine::CloneMap& map) {
  // A text added to the view belongs in this list and in the copy constructor: without the copy a
  // clone has no text, without the remap it writes into the template's.
  for (auto* t : {&_levelText, &_levelMaxText, &_nextLevelText, &_luckText, &_hpText, &_offenseText, &_defenseText, &_speedText,
                  &_closenessText, &_overdriveNameText, &_overdriveRubyText, &_overdriveDescriptionText, &_overdriveLevelText})
    map.Remap(*t);
  map.Remap(_expGauge);
  _limitBreak.Remap(map);
}

// Hiding, or showing without a unit, returns before any write, so the texts and the record keep
// the previous unit.
void CharacterStatusTabView::SetActivate(bool isActive, const UnitModel* unit) {
  gameObject()->SetActive(isActive);
  if (!isActive || !unit) return;
  StatusViewsWrite(_levelText, shown_.Level, std::to_string(unit->Level));
  StatusViewsWrite(_levelMaxText, shown_.LevelMax, Localization::Format(CharacterStatusTexts::LevelMaxFormat, unit->LevelMax()));
  StatusViewsGauge(_expGauge, shown_.ExpRate, unit->ExpRate());
  StatusViewsWrite(_nextLevelText, shown_.NextLevel, CharacterStatusTexts::NextLevelMessage(*unit));
  StatusViewsWrite(_luckText, shown_.Luck, StringUtility::Get3digitSeparatorString(unit->Luck));
  const UnitStatusValues totals = CharacterStatusTexts::Totals(*unit);
  StatusViewsWrite(_hpText, shown_.Hp, StringUtility::Get3digitSeparatorString(totals.Hp));
  StatusViewsWrite(_offenseText, shown_.Offense, StringUtility::Get3digitSeparatorString(totals.Offebse));
  StatusViewsWrite(_defenseText, shown_.Defense, StringUtility::Get3digitSeparatorString(totals.Defense));
  StatusViewsWrite(_speedText, shown_.Speed, StringUtility::Get3digitSeparatorString(totals.Speed));
  // Stays empty unless both the player's record and the level row are found. The empty string is
  // written too, so the level of the previous unit does not remain.
  std::string closeness;
  if (const CharacterInfo* info = StatusViewsCharacterInfo(unit->CharacterId))
    if (auto level = StatusViewsClosenessLevel(*info))
      closeness = Localization::Format(CharacterStatusTexts::ClosenessLevel, *level);
  StatusViewsWrite(_closenessText, shown_.Closeness, closeness);
  shown_.LimitBreak = _limitBreak.Show(*unit);
  // A unit without an overdrive gets empty strings in all four overdrive texts, for the same
  // reason.
  const auto& od = unit->UnitOverDriveModel;
  StatusViewsWrite(_overdriveNameText, shown_.OverdriveName, od ? od->Name() : "");
  StatusViewsWrite(_overdriveRubyText, shown_.OverdriveRuby, od ? od->Ruby() : "");
  StatusViewsWrite(_overdriveDescriptionText, shown_.OverdriveDescription,
                   od ? StringUtility::ConvertNewLine(od->Description()) : "");
  StatusViewsWrite(
      _overdriveLevelText, shown_.OverdriveLevel,
      od ? Localization::Format(CharacterStatusTexts::OverdriveLevelFrame,
                                Localization::Format(CharacterStatusTexts::OverdriveLevelFormat, unit->OverdriveLevel))
         : "");
}

// ---- the small status panel ----

void CharacterMiniStatusView::RemapReferences(const engine::CloneMap& map) {
  for (auto* t : {&_titleText, &_nameText, &_levelText, &_hpText, &_offenseText, &_defenseText, &_speedText, &_closenessText})
    map.Remap(*t);
  map.Remap(_expGauge);
  map.Remap(_closenessGauge);
  map.Remap(_obtainedTodayMark);
  _limitBreak.Remap(map);
}

// Closeness comes last because it can end the method early; everything before it is written for
// each unit shown.
void CharacterMiniStatusView::SetActivate(bool isActive, const UnitModel* unit) {
  gameObject()->SetActive(isActive);
  if (!isActive || !unit) return;
  StatusViewsWrite(_titleText, shown_.Title, unit->Title);
  StatusViewsWrite(_nameText, shown_.Name, unit->UnitName);
  StatusViewsWrite(_levelText, shown_.Level,
                   Localization::Format(CharacterStatusTexts::MiniLevelFormat, unit->Level, unit->LevelMax()));
  StatusViewsGauge(_expGauge, shown_.ExpRate, unit->ExpRate());
  const UnitStatusValues totals = CharacterStatusTexts::Totals(*unit);
  StatusViewsWrite(_hpText, shown_.Hp, StringUtility::Get3digitSeparatorString(totals.Hp));
  StatusViewsWrite(_offenseText, shown_.Offense, StringUtility::Get3digitSeparatorString(totals.Offebse));
  StatusViewsWrite(_defenseText, shown_.Defense, StringUtility::Get3digitSeparatorString(totals.Defense));
  StatusViewsWrite(_speedText, shown_.Speed, StringUtility::Get3digitSeparatorString(totals.Speed));
  shown_.LimitBreak = _limitBreak.Show(*unit);
  // Closeness: hidden for a character without friendship; left as it is without the player's record.
  auto character = CharacterMasterRepository::GetCharacter(unit->CharacterId);
  if (!character || character->is_friendship == 0) {
    shown_.ClosenessShown = false;
    if (_closenessText) _closenessText->gameObject()->SetActive(false);
    if (_closenessGauge) _closenessGauge->gameObject()->SetActive(false);
    return;
  }
  const CharacterInfo* info = StatusViewsCharacterInfo(unit->CharacterId);
  if (!info) return;
  shown_.ClosenessShown = true;
  // Turned on again, as an earlier unit without friendship may have hidden them.
  if (_closenessText) _closenessText->gameObject()->SetActive(true);
  if (_closenessGauge) _closenessGauge->gameObject()->SetActive(true);
  const int32_t level = StatusViewsClosenessLevel(*info).value_or(info->FriendlyLevel);
  StatusViewsWrite(
      _closenessText, shown_.Closeness,
      Localization::Format(CharacterStatusTexts::MiniClosenessFormat, level, FriendlyLevelConstants::MaxFriendlyLevel));
  // At the maximum level the gauge is full whatever the points. Below it the casts matter: half of
  // LevelUpNeedPoint gives 0.5, where integer division would give 0.
  StatusViewsGauge(_closenessGauge, shown_.ClosenessRate,
                   info->FriendlyLevel == FriendlyLevelConstants::MaxFriendlyLevel
                       ? 1.0f
                       : static_cast<float>(info->FriendlyPoint) / static_cast<float>(FriendlyLevelConstants::LevelUpNeedPoint));
  shown_.ObtainedToday = info->InvestigationDoneFlg == 1;
  if (_obtainedTodayMark) _obtainedTodayMark->SetActive(shown_.ObtainedToday);
}

// ---- layout ----

FrameBackgroundView* CharacterScreenLayout::MakeFrameBackground(engine::Transform* parent, engine::Vector2 pos,
                                                                engine::Vector2 size) {
  using PopupLayout::MakeRect;
  // Each layer is 100 smaller than the one around it: a panel of 800 by 600 gets a background of
  // 700 by 500 and an inner group of 600 by 400. Both sides of the panel therefore have to be over
  // 200.
  engine::GameObject* panel = MakeRect("FrameBackground", parent, pos, size);
  auto* view = panel->AddComponent<FrameBackgroundView>();
  view->_topCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
  view->_backgroundRectTransform = MakeRect("Background", panel->transform(), {}, {size.x - 100, size.y - 100})->rectTransform();
  for (int i = 0; i < 4; ++i)
    MakeRect("FrameParts" + std::to_string(i), panel->transform(), {0, -200.0f + 130 * i}, {size.x - 200, 20});
  view->_innerCanvasGroup =
      MakeRect("Inner", panel->transform(), {}, {size.x - 200, size.y - 200})->AddComponent<engine::CanvasGroup>();
  return view;
}

void CharacterScreenLayout::MakeStatusBoardParts(StatusBoardViewBase* boardView, engine::Transform* board) {
  using PopupLayout::MakeRect;
  // Two parallel lists: entry i here is wired to the object named by entry i of textNames. The
  // loop runs over texts, so an added text needs its name at the same place. The ten rows go down
  // from y 150 to -120 in steps of 30.
  engine::Ref<LudraTextMeshProText>* texts[] = {&boardView->nowLevelText, &boardView->maxLevelText,   &boardView->hpText,
                                                &boardView->offenseText,  &boardView->defenseText,    &boardView->speedText,
                                                &boardView->addHpText,    &boardView->addOffenseText, &boardView->addDefenseText,
                                                &boardView->addSpeedText};
  const char* textNames[] = {"NowLevel", "MaxLevel", "Hp",         "Offense",    "Defense",
                             "Speed",    "AddHp",    "AddOffense", "AddDefense", "AddSpeed"};
  for (size_t i = 0; i < std::size(texts); ++i)
    *texts[i] =
        MakeRect(textNames[i], board, {0, 150.0f - 30 * static_cast<float>(i)}, {400, 28})->AddComponent<LudraTextMeshProText>();
  for (int i = 0; i < 5; ++i)
    boardView->limitBreakImages.push_back(
        MakeRect("LimitBreak" + std::to_string(i), board, {-200.0f + 60 * i, -160}, {50, 50})->AddComponent<LudraImageCustom>());
}

CharacterMiniStatusView* CharacterScreenLayout::MakeMiniStatusView(engine::Transform* parent, engine::Vector2 pos,
                                                                   engine::Vector2 size) {
  using PopupLayout::MakeRect;
  engine::GameObject* panel = MakeRect("CharacterMiniStatusView", parent, pos, size);
  auto* view = panel->AddComponent<CharacterMiniStatusView>();
  engine::Transform* t = panel->transform();
  // The rows are placed downwards from here. With a height of 300 top is 126 and the marks row,
  // 236 lower, is at -110. The steps do not scale with the panel, so it has to be tall enough for
  // them.
  const float top = size.y / 2 - 24;
  auto text = [t](const char* name, engine::Vector2 at, float width) {
    return MakeRect(name, t, at, {width, 28})->AddComponent<LudraTextMeshProText>();
  };
  auto gauge = [t](const char* name, engine::Vector2 at, float width) {
    engine::GameObject* g = MakeRect(name, t, at, {width, 12});
    auto* base = g->AddComponent<LudraGaugeViewBase>();
    base->_currentGaugeSlider = MakeRect("Current", g->transform(), {}, {width, 12})->AddComponent<engine::Slider>();
    base->_upGaugeSlider = MakeRect("Up", g->transform(), {}, {width, 12})->AddComponent<engine::Slider>();
    return base;
  };
  const float w = size.x - 20;
  view->_titleText = text("Title", {0, top}, w);
  view->_nameText = text("Name", {0, top - 32}, w);
  view->_levelText = text("Level", {0, top - 64}, w);
  view->_expGauge = gauge("ExpGauge", {0, top - 88}, w);
  // The totals stand in two columns that meet in the middle: a panel 420 wide has w = 400, with
  // columns 200 wide centred at -100 and 100.
  view->_hpText = text("Hp", {-w / 4, top - 116}, w / 2);
  view->_offenseText = text("Offense", {w / 4, top - 116}, w / 2);
  view->_defenseText = text("Defense", {-w / 4, top - 148}, w / 2);
  view->_speedText = text("Speed", {w / 4, top - 148}, w / 2);
  view->_closenessText = text("Closeness", {0, top - 180}, w);
  view->_closenessGauge = gauge("ClosenessGauge", {0, top - 204}, w);
  view->_obtainedTodayMark = MakeRect("ObtainedToday", t, {w / 2 - 30, top - 180}, {50, 28});
  // Off until SetActivate finds the player's record with InvestigationDoneFlg at 1.
  view->_obtainedTodayMark->SetActive(false);
  // Four marks are enough for a maximum of five, as one mark fewer than the maximum is enabled.
  // The icon hangs under its base, so a hidden base hides it too.
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* base = MakeRect("LimitBreakBase" + std::to_string(i), t, {-w / 2 + 30 + 50.0f * i, top - 236}, {40, 40});
    view->_limitBreak.Bases.push_back(base);
    view->_limitBreak.Icons.push_back(MakeRect("Icon", base->transform(), {}, {40, 40})->AddComponent<LudraImageCustom>());
  }
  return view;
}

StatusBoardPresenter* CharacterScreenLayout::MakeStatusBoard(engine::Transform* parent, engine::Vector2 pos,
                                                             engine::Vector2 size) {
  using PopupLayout::MakeRect;
  engine::GameObject* board = MakeRect("StatusBoard", parent, pos, size);
  auto* boardView = board->AddComponent<StatusBoardView>();
  MakeStatusBoardParts(boardView, board->transform());
  boardView->luckText =
      MakeRect("Luck", board->transform(), {0, 150.0f - 30 * 10}, {400, 28})->AddComponent<LudraTextMeshProText>();
  auto* presenter = board->AddComponent<StatusBoardPresenter>();
  presenter->view = boardView;
  return presenter;
}

// ---- the unit skill list ----

UnitSkillCellTexts UnitSkillCellTexts::For(const UnitSkillCellData& data) {
  UnitSkillCellTexts t;
  // A skill takes precedence and returns at once. With neither skill nor overdrive the texts stay
  // empty and the three root flags false.
  if (data.Skill) {
    const SkillInfoModel& s = *data.Skill;
    t.SkillRoot = true;
    t.SkillTypeSprite = SpriteNameUtility::GetSkillTypeSpriteName(s.SkillType());
    t.RoleTypeSprite = SpriteNameUtility::GetRoleTypeSpriteName(s.RoleType(), false);
    t.Ruby = s.Ruby();
    t.Name = s.Name();
    t.Description = StringUtility::ConvertNewLine(s.Description());
    t.Level = std::to_string(s.SkillLevel());
    t.LevelMax = Localization::Format("Level_max", s.CurrentLevelMax());
    // Only an active skill shows a cost; for others Mp stays empty and its root off.
    t.MpRoot = s.SkillType() == SkillEnum::SkillType::Active;
    if (t.MpRoot) t.Mp = std::to_string(s.Cost());
    return t;
  }
  // An overdrive row sets no description, maximum level or type sprites; those fields keep their
  // empty defaults.
  if (data.Overdrive) {
    t.OverdriveRoot = true;
    t.OverdriveTitle = Localization::Get("MultiRoomUnitDetail_OverDrive");
    t.SkillTitle = Localization::Get("MultiRoomUnitDetail_Skill");
    t.Name = data.Overdrive->Name();
    t.Ruby = data.Overdrive->Ruby();
    t.Level = Localization::Format("Level", data.OverdriveLevel);
  }
  return t;
}

}  // namespace Ludra
