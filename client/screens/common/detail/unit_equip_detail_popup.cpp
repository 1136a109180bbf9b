/*
 * Turns an item type and id into a list of detail cells and shows them in a scrolling popup under
 * a unit or equipment header. SetData builds the list and OnOpenPopupBegin puts it on screen, so
 * SetData has to come first. Each list cell keeps one presenter for each cell type it has shown,
 * and the data given to a presenter reaches its OnSetupData through a subscription. Item type 2
 * means a unit and 3 means equipment throughout.
 */
#include "client/screens/common/detail/unit_equip_detail_popup.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/popups/image_viewer_popup.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
using Zel::Common::StringUtility;

// Also called where the type is known but its model or master row is missing, so the number in the
// log can be a valid 2 or 3.
void LogInvalidItemType(int32_t itemType) {
  Zel::Common::DebugLog::LogError(
      Zel::Common::StringFormatUtility::Fmt(DetailInfoConst::InvalidItemType, {std::to_string(itemType)}));
}

// The part that all cells share. The title is looked up here, when the cell is made, not when it
// is shown; the caller then adds the unit or equipment model.
DetailInfoCellData MakeCell(DetailInfoCellType type, int32_t itemType, int32_t orderIndex) {
  DetailInfoCellData d;
  d.Type = type;
  d.OrderIndex = orderIndex;
  d.ItemType = itemType;
  d.Title = Localization::Get(DetailInfoConst::TitleKey(type));
  return d;
}

}  // namespace

// The rate is kept in hundredths of the number shown: 5000 appears as 50.
std::string EventBonusDetailText(const LimitedEventPartyBonusModel& bonus) {
  return Localization::Format(DetailInfoScrollViewCellEventBonusPresenter::TextKey, std::string(),
                              std::to_string(bonus.BonusEffectRate() / 100));
}

std::string DetailInfoConst::TitleKey(DetailInfoCellType type) {
  // There is no default case, so a compiler can warn when a new cell type has no key. The return
  // after the switch covers values outside the enum with an empty key.
  switch (type) {
    case DetailInfoCellType::StatusInfoCell: return "DetailInfoTitleStatus";
    case DetailInfoCellType::EventBonusInfoCell: return "DetailInfoTitleEventBonus";
    case DetailInfoCellType::OverdriveInfoCell: return "DetailInfoTitleOverdrive";
    case DetailInfoCellType::UnitSkillInfoCell: return "DetailInfoTitleUnitSkill";
    case DetailInfoCellType::EquipSkillInfoCell: return "DetailInfoTitleEquipSkill";
  }
  return {};
}

// A template under one of these names must carry a component derived from
// DetailInfoScrollViewCellPresenterBase; without it the cell logs an error and shows nothing new.
// A new cell type needs an entry here, in TitleKey and in CellSize.
std::string DetailInfoConst::PresenterPrefabPath(DetailInfoCellType type) {
  switch (type) {
    case DetailInfoCellType::StatusInfoCell: return "DetailInfoCellStatus";
    case DetailInfoCellType::EventBonusInfoCell: return "DetailInfoCellEventBonus";
    case DetailInfoCellType::OverdriveInfoCell: return "DetailInfoCellOverdrive";
    case DetailInfoCellType::UnitSkillInfoCell: return "DetailInfoCellUnitSkill";
    case DetailInfoCellType::EquipSkillInfoCell: return "DetailInfoCellEquipSkill";
  }
  return {};
}

// ---- data -----------------------------------------------------------------------------------
#define LUDRA_UNIT_CELL(NAME, TYPE)                                                                     \
  DetailInfoCellData DetailInfoCellData::NAME(std::shared_ptr<const UnitModel> m, int32_t orderIndex) { \
    DetailInfoCellData d = MakeCell(DetailInfoCellType::TYPE, 2, orderIndex);                           \
    d.UnitInfoModel = std::move(m);                                                                     \
    return d;                                                                                           \
  }
// The model type is written with its full namespace because the class has a member of the same
// name, which would hide the type inside its own functions.
#define LUDRA_EQUIP_CELL(NAME, TYPE)                                                                                      \
  DetailInfoCellData DetailInfoCellData::NAME(std::shared_ptr<const ::Ludra::EquipmentInfoModel> m, int32_t orderIndex) { \
    DetailInfoCellData d = MakeCell(DetailInfoCellType::TYPE, 3, orderIndex);                                             \
    d.EquipmentInfoModel = std::move(m);                                                                                  \
    return d;                                                                                                             \
  }
// Units and equipment share the status and event bonus cell types. The item type set by the macro,
// 2 or 3, is what lets those presenters tell which model to read.
LUDRA_UNIT_CELL(CreateUnitStatusInfoData, StatusInfoCell)
LUDRA_UNIT_CELL(CreateUnitEventBonusInfoData, EventBonusInfoCell)
LUDRA_UNIT_CELL(CreateUnitOverdriveInfoData, OverdriveInfoCell)
LUDRA_UNIT_CELL(CreateUnitSkillInfoData, UnitSkillInfoCell)
LUDRA_EQUIP_CELL(CreateEquipStatusInfoData, StatusInfoCell)
LUDRA_EQUIP_CELL(CreateEquipEventBonusInfoData, EventBonusInfoCell)
LUDRA_EQUIP_CELL(CreateEquipSkillInfoData, EquipSkillInfoCell)
#undef LUDRA_UNIT_CELL
#undef LUDRA_EQUIP_CELL

std::vector<DetailInfoCellData> BuildUnitDetailInfoCellList(std::shared_ptr<const UnitModel> unit) {
  // The order of the pushes is the order on screen. A unit with an event bonus, no overdrive and
  // two skills gives status, bonus, skill 0 and skill 1; a null unit gives an empty list.
  std::vector<DetailInfoCellData> list;
  if (!unit) return list;
  list.push_back(DetailInfoCellData::CreateUnitStatusInfoData(unit, 0));
  if (unit->IsEventBonusState()) list.push_back(DetailInfoCellData::CreateUnitEventBonusInfoData(unit, 0));
  if (unit->HasOverdrive()) list.push_back(DetailInfoCellData::CreateUnitOverdriveInfoData(unit, 0));
  const auto& skills = unit->SkillInfoModelList();
  // The index travels in OrderIndex, and the skill presenter uses it to find the skill again in
  // the same model. The other cells have nothing to pick and carry 0.
  for (size_t i = 0; i < skills.size(); ++i)
    list.push_back(DetailInfoCellData::CreateUnitSkillInfoData(unit, static_cast<int32_t>(i)));
  return list;
}

// At most three cells: status, then the event bonus and the passive skill where the equipment has
// them. Null gives an empty list.
std::vector<DetailInfoCellData> BuildEquipDetailInfoCellList(std::shared_ptr<const EquipmentInfoModel> equip) {
  std::vector<DetailInfoCellData> list;
  if (!equip) return list;
  list.push_back(DetailInfoCellData::CreateEquipStatusInfoData(equip, 0));
  if (equip->IsEventBonusState()) list.push_back(DetailInfoCellData::CreateEquipEventBonusInfoData(equip, 0));
  if (equip->HasPassiveSkill()) list.push_back(DetailInfoCellData::CreateEquipSkillInfoData(equip, 0));
  return list;
}

// The models are made from the id alone, with the other fields at their defaults, so the popup
// describes the item in general and not a piece that a player owns. An unknown type is logged and
// gives an empty list.
std::vector<DetailInfoCellData> BuildDetailInfoCellList(int32_t itemType, int32_t itemId) {
  if (itemType == 2) {
    UnitInfo info;
    info.UnitId = itemId;
    return BuildUnitDetailInfoCellList(std::make_shared<UnitModel>(info));
  }
  if (itemType == 3) {
    EquipmentInfo info;
    info.EquipmentId = itemId;
    return BuildEquipDetailInfoCellList(std::make_shared<EquipmentInfoModel>(info));
  }
  LogInvalidItemType(itemType);
  return {};
}

// ---- views ----------------------------------------------------------------------------------
void DetailInfoScrollViewCellUnitSkillView::SetSkillTypeIcon(SkillEnum::SkillType skillType) {
  if (_skillTypeIcon) _skillTypeIcon->SetSpriteName(SpriteNameUtility::GetSkillTypeSpriteName(skillType));
}

void DetailInfoScrollViewCellUnitSkillView::SetRoleIcon(RoleType roleType) {
  if (_roleIcon) _roleIcon->SetSpriteName(SpriteNameUtility::GetRoleTypeSpriteName(roleType, false));
}

// ---- presenters -----------------------------------------------------------------------------
void DetailInfoScrollViewCellPresenterBase::Initialize() { Bind(); }

void DetailInfoScrollViewCellPresenterBase::Bind() {
  // The callback holds a Ref and tests it before use, so a value that arrives after the presenter
  // has gone is ignored. An empty model is skipped as well.
  engine::Ref<DetailInfoScrollViewCellPresenterBase> self = this;
  _subscription = _model.Subscribe([self](const std::shared_ptr<DetailInfoCellData>& d) {
    if (self && d) self->OnSetupData(*d);
  });
}

// Adds subscriptions for the four status values to the one for the cell data. The base call has to
// stay, since without it OnSetupData would not be called.
void DetailInfoScrollViewCellStatusPresenter::Bind() {
  DetailInfoScrollViewCellPresenterBase::Bind();
  engine::Ref<DetailInfoScrollViewCellStatusPresenter> self = this;
  // Ties one status value to one text setter of the view, given as a member pointer, so the four
  // bindings share the same checks.
  auto bind = [&](engine::rx::ReactiveProperty<int32_t>& value,
                  void (DetailInfoScrollViewCellStatusView::*set)(const std::string&)) {
    _statusSubscriptions.push_back(value.Subscribe([self, set](const int32_t& v) {
      // Values of 0 or below are not written, so a status value that has not been set cannot
      // replace a number already on show.
      if (self && self->_view && v > 0) (self->_view.get()->*set)(StringUtility::Get3digitSeparatorString(v));
    }));
  };
  bind(_statusParam.Hp(), &DetailInfoScrollViewCellStatusView::SetHpText);
  bind(_statusParam.Offense(), &DetailInfoScrollViewCellStatusView::SetOffenseText);
  bind(_statusParam.Defense(), &DetailInfoScrollViewCellStatusView::SetDefenseText);
  bind(_statusParam.Speed(), &DetailInfoScrollViewCellStatusView::SetSpeedText);
}

// Writes the four numbers straight to the view, without going through the status values bound
// above. Units show their values at maximum limit break, equipment its limit values, and the
// comment line appears for units only.
void DetailInfoScrollViewCellStatusPresenter::OnSetupData(const DetailInfoCellData& data) {
  if (!_view) return;
  _view->SetTitleText(data.Title);
  auto show = [this](int32_t hp, int32_t offense, int32_t defense, int32_t speed) {
    _view->SetHpText(StringUtility::Get3digitSeparatorString(hp));
    _view->SetOffenseText(StringUtility::Get3digitSeparatorString(offense));
    _view->SetDefenseText(StringUtility::Get3digitSeparatorString(defense));
    _view->SetSpeedText(StringUtility::Get3digitSeparatorString(speed));
  };
  // Type and model have to agree: type 2 without a unit model falls through to the log and leaves
  // the numbers as they were.
  if (data.ItemType == 2 && data.UnitInfoModel) {
    const UnitModel& u = *data.UnitInfoModel;
    show(u.HpMaxLimitBreak(), u.OffenseMaxLimitBreak(), u.DefenseMaxLimitBreak(), u.SpeedMaxLimitBreak());
    _view->SetCommentRoot(true);
  } else if (data.ItemType == 3 && data.EquipmentInfoModel) {
    const EquipmentInfoModel& e = *data.EquipmentInfoModel;
    show(e.HpLimit(), e.OffenseLimit(), e.DefenseLimit(), e.SpeedLimit());
    _view->SetCommentRoot(false);
  } else {
    LogInvalidItemType(data.ItemType);
  }
}

void DetailInfoScrollViewCellEventBonusPresenter::OnSetupData(const DetailInfoCellData& data) {
  std::shared_ptr<LimitedEventPartyBonusModel> bonus;
  if (data.ItemType == 2 && data.UnitInfoModel)
    bonus = data.UnitInfoModel->ActiveEventBonus();
  else if (data.ItemType == 3 && data.EquipmentInfoModel)
    bonus = data.EquipmentInfoModel->ActiveEventBonus();
  else {
    LogInvalidItemType(data.ItemType);
    return;
  }
  // Without an active bonus the text is left as it is. The list builders add this cell only for
  // items in the event bonus state.
  if (bonus && _view) _view->SetEventBonusText(EventBonusDetailText(*bonus));
}

// Shared by the overdrive presenter and open to other callers with an overdrive and a view; a null
// view is ignored.
void ShowOverdrive(DetailInfoScrollViewCellOverdriveView* view, const LudraSkillModelBase& overdrive) {
  if (!view) return;
  view->SetDescriptionText(StringUtility::ConvertNewLine(overdrive.Description()));
  view->SetOverdriveNameText(overdrive.Name());
  view->SetOverdriveNameRubyText(overdrive.Ruby());
  // The height is set in both cases, not only when there is a ruby text, because the view may be
  // reused and would otherwise keep the position of the skill before.
  view->SetOverdriveNamePosY(overdrive.Ruby().empty() ? DetailInfoScrollViewCellOverdrivePresenter::NamePosY
                                                      : DetailInfoScrollViewCellOverdrivePresenter::NamePosYWithRuby);
}

void DetailInfoScrollViewCellOverdrivePresenter::OnSetupData(const DetailInfoCellData& data) {
  // A unit without an overdrive leaves the view untouched; BuildUnitDetailInfoCellList makes no
  // such cell for one.
  if (!data.UnitInfoModel || !data.UnitInfoModel->UnitOverDriveModel) return;
  ShowOverdrive(_view.get(), *data.UnitInfoModel->UnitOverDriveModel);
}

void DetailInfoScrollViewCellUnitSkillPresenter::ShowSkill(const LudraSkillModelBase& skill) {
  if (!_view) return;
  _view->SetSkillNameRubyText(skill.Ruby());
  _view->SetSkillNameText(skill.Name());
  _view->SetSkillDescriptionText(StringUtility::ConvertNewLine(skill.Description()));
  _view->SetSkillTypeIcon(skill.SkillType());
  // A passive skill hides its MP cost. The text is still written below, so a reused view holds the
  // right cost when the next skill shows it again.
  _view->SetConsumeMpTextActive(skill.SkillType() != SkillEnum::SkillType::Passive);
  _view->SetRoleIcon(skill.RoleType());
  // Label and cost are joined by a space, so a cost of 30 reads as the localized label followed by
  // 30.
  _view->SetConsumeMpText(
      Zel::Common::StringFormatUtility::Fmt("{0} {1}", {Localization::Get(ConsumptionMpKey), std::to_string(skill.Cost())}));
  _view->SetSkillNamePosY(skill.Ruby().empty() ? NamePosY : NamePosYWithRuby);
}

void DetailInfoScrollViewCellUnitSkillPresenter::OnSetupData(const DetailInfoCellData& data) {
  if (!data.UnitInfoModel) return;
  const auto& skills = data.UnitInfoModel->SkillInfoModelList();
  // Guards the look-up below against an index from outside the list: with two skills only 0 and 1
  // pass. An entry may also hold no skill, which the next line tests.
  if (data.OrderIndex < 0 || data.OrderIndex >= static_cast<int32_t>(skills.size())) return;
  if (const auto& skill = skills[static_cast<size_t>(data.OrderIndex)].Skill) ShowSkill(*skill);
}

// Shows only the description of the first passive skill. When its master row is missing, the text
// stays as it was.
void DetailInfoScrollViewCellEquipSkillPresenter::OnSetupData(const DetailInfoCellData& data) {
  if (!_view || !data.EquipmentInfoModel) return;
  if (auto row = data.EquipmentInfoModel->MasterSkillPassive1())
    _view->SetSkillDescriptionText(StringUtility::ConvertNewLine(row->description));
}

// ---- list -----------------------------------------------------------------------------------
DetailInfoScrollViewCellPresenterBase* DetailInfoScrollViewCell::PresenterOf(DetailInfoCellType type) const {
  // Uses find and not the index operator, which would add an empty entry for each type asked about
  // and cannot be used in a const method.
  auto it = _presenters.find(type);
  return it == _presenters.end() ? nullptr : it->second.get();
}

// List cells are reused for entries of different types. A presenter is made the first time its
// type comes up, then hidden and shown again instead of being rebuilt.
void DetailInfoScrollViewCell::SetupData(const DetailInfoCellData& data) {
  Base::SetupData(data);
  DetailInfoScrollViewCellPresenterBase* presenter = PresenterOf(data.Type);
  if (!presenter) {
    engine::GameObject* made = engine::InstantiateTemplate(DetailInfoConst::PresenterPrefabPath(data.Type), transform());
    presenter = made ? made->GetComponent<DetailInfoScrollViewCellPresenterBase>() : nullptr;
    if (!presenter) {
      // A template without a presenter component is removed again, or it would stay in the cell as
      // a stray child, with one more added at each attempt.
      if (made) engine::Object::Destroy(made);
      Zel::Common::DebugLog::LogError("DetailInfoScrollViewCell: no presenter template for cell type " +
                                      std::to_string(static_cast<int32_t>(data.Type)));
      return;
    }
    // Initialize makes the subscription that leads to OnSetupData, so it has to run before the
    // data is passed at the end. It runs once for each presenter; a second call would bind again.
    presenter->Initialize();
    _presenters[data.Type] = presenter;
  }
  // Exactly the presenters of other types are hidden, so what they last showed does not overlap
  // this entry.
  for (auto& [type, p] : _presenters)
    if (p) p->SetActive(type == data.Type);
  // The title above the cell needs the consent of both the entry and the presenter. The status
  // presenter writes the title into its own view instead.
  const bool showTitle = data.IsShowTitleText() && presenter->IsShowTitleTextOnTopOfCell();
  if (_titleRoot) _titleRoot->SetActive(showTitle);
  if (_titleText) _titleText->SetText(data.Title);
  presenter->SetupData(data);
}

// Gives the height of an entry from its data alone, since the list may need it before a presenter
// exists. The numbers therefore have to be kept in step with the templates by hand.
float DetailInfoScrollView::CellSize(const DetailInfoCellData& data) {
  float view = 0;
  bool titleOnTop = true;
  switch (data.Type) {
    case DetailInfoCellType::StatusInfoCell:
      view = 400;
      // The status view carries its own title, so no height is added: the cell is 400 high,
      // whereas a unit skill with a title takes 165 plus TitleHeight. This has to agree with
      // IsShowTitleTextOnTopOfCell of the presenter.
      titleOnTop = false;
      break;
    case DetailInfoCellType::EventBonusInfoCell: view = 100; break;
    case DetailInfoCellType::OverdriveInfoCell: view = 165; break;
    case DetailInfoCellType::UnitSkillInfoCell: view = 165; break;
    case DetailInfoCellType::EquipSkillInfoCell: view = 100; break;
  }
  return (titleOnTop && data.IsShowTitleText() ? DetailInfoConst::TitleHeight : 0) + view;
}

// ---- popup ----------------------------------------------------------------------------------
UnitAndEquipDetailInfoPopupL::UnitAndEquipDetailInfoPopupL(const UnitAndEquipDetailInfoPopupL& o)
    : LudraPopupBase(o), IsPrevPopupClose(o.IsPrevPopupClose), _scrollView(o._scrollView), _farBg(o._farBg),
      _unitHeaderRoot(o._unitHeaderRoot), _equipHeaderRoot(o._equipHeaderRoot), _closenessIcon(o._closenessIcon),
      _popupTitleText(o._popupTitleText), _titleText(o._titleText), _nameText(o._nameText), _cvText(o._cvText),
      _rarityStars(o._rarityStars), _roleIcon(o._roleIcon), _unitImage(o._unitImage), _equipImage(o._equipImage),
      _equipFrame(o._equipFrame) {}

// The copy constructor copies references that still point into the template; this turns them to
// the matching objects of the clone. A new reference has to be added in both places. The item
// type, the id and the cell list are not copied, so a clone waits for its own SetData.
void UnitAndEquipDetailInfoPopupL::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_scrollView);
  for (auto* g : {&_farBg, &_unitHeaderRoot, &_equipHeaderRoot, &_closenessIcon}) map.Remap(*g);
  for (auto* t : {&_popupTitleText, &_titleText, &_nameText, &_cvText}) map.Remap(*t);
  map.Remap(_rarityStars);
  for (auto* i : {&_roleIcon, &_unitImage, &_equipImage, &_equipFrame}) map.Remap(*i);
}

void UnitAndEquipDetailInfoPopupL::SetText(const engine::Ref<LudraTextMeshProText>& t, const char* part,
                                           const std::string& text) {
  // The text is recorded under the part's name even when the popup has no text component for it,
  // so Shown tells what was set in either case.
  Shown[part] = text;
  if (t) t->SetText(text);
}

// Only stores the item and builds its cells; nothing on screen changes until the popup opens. A
// later call makes a new list and leaves the one already given to the scroll view as it is.
void UnitAndEquipDetailInfoPopupL::SetData(int32_t itemType, int32_t itemId) {
  _itemType = itemType;
  _itemId = itemId;
  _cellList = std::make_shared<std::vector<DetailInfoCellData>>(BuildDetailInfoCellList(itemType, itemId));
}

void UnitAndEquipDetailInfoPopupL::SetTitleText(const std::string& text) { SetText(_popupTitleText, "PopupTitle", text); }

engine::Steps UnitAndEquipDetailInfoPopupL::OnOpenPopupBegin() {
  // When the previous popup stays open, this one brings its own far background and skips the
  // opening steps of the base class.
  if (_farBg) _farBg->SetActive(!IsPrevPopupClose);
  if (IsPrevPopupClose) ZEL_RUN_HOOK(LudraPopupBase::OnOpenPopupBegin());
  if (_scrollView) _scrollView->Activate(_cellList, 0, false, true);
  // Both header roots are set each time, so at most one is visible, and an unknown item type hides
  // both.
  if (_unitHeaderRoot) _unitHeaderRoot->SetActive(_itemType == 2);
  if (_equipHeaderRoot) _equipHeaderRoot->SetActive(_itemType == 3);
  if (_itemType == 2)
    SetUnitHeader();
  else if (_itemType == 3)
    SetEquipHeader();
}

engine::Steps UnitAndEquipDetailInfoPopupL::OnClosePopupComplete() {
  // Mirrors the opening: the base closing runs only where the base opening ran. IsPrevPopupClose
  // must therefore not change while the popup is open, or the two would no longer pair up.
  if (IsPrevPopupClose) ZEL_RUN_HOOK(LudraPopupBase::OnClosePopupComplete());
}

// The rarity decides both how many stars are lined up and which sprite they all use: rarity 4
// lines up 4 and gives each the sprite for 4.
void UnitAndEquipDetailInfoPopupL::SetRarityStars(int32_t rarity) {
  if (!_rarityStars) return;
  _rarityStars->LineUp(rarity);
  _rarityStars->ChangeAllSpriteName(SpriteNameUtility::GetRarityStarSpriteName(rarity));
}

void UnitAndEquipDetailInfoPopupL::SetUnitHeader() {
  std::shared_ptr<const MasterUnit> unit = MasterUnitAccessor::GetUnit(_itemId);
  // Without a master row the failure is logged and the header keeps what it had, since everything
  // below reads from the row.
  if (!unit) {
    LogInvalidItemType(_itemType);
    return;
  }
  SetText(_titleText, "Title", unit->title);
  SetText(_nameText, "Name", unit->name);
  // The character row may be missing. The header is still filled, but without a voice credit and
  // with closeness hidden.
  std::shared_ptr<const MasterCharacter> character = CharacterMasterRepository::GetCharacter(unit->character_id);
  const std::string cv = character ? character->cv : std::string();
  // The whole text object is hidden when there is no name, so that the label does not stand alone.
  // With a name, label and name are joined by a comma.
  if (_cvText) _cvText->gameObject()->SetActive(!cv.empty());
  if (!cv.empty()) SetText(_cvText, "Cv", Zel::Common::StringFormatUtility::Fmt("{0},{1}", {Localization::Get(CvKey), cv}));
  SetRarityStars(unit->rarity);
  if (_roleIcon) _roleIcon->SetSpriteName(SpriteNameUtility::GetRoleTypeSpriteName(unit->role, false));
  bool closeness = false;
  // Closeness needs a character row with is_friendship at 1 and an opening date that passes the
  // time check; in all other cases the icon is switched off.
  if (character && character->is_friendship == 1) {
    try {
      closeness = ServerTimeUtility::CheckOverCurrentTime(character->friendship_open_date);
    } catch (const std::exception&) {
      closeness = false;  // an unreadable opening date keeps closeness hidden
    }
  }
  if (_closenessIcon) _closenessIcon->SetActive(closeness);
  if (_unitImage) {
    _unitImage->SetLoadWeight(2);
    // A unit's picture is found by its variation_id, not by the unit id that the popup was given;
    // equipment below uses the item id itself. The load weight is set before the load is
    // requested.
    _unitImage->LoadAsset(Popups::ImageViewerScreenPopup::ImageAssetKey(Popups::IllustType::Character, unit->variation_id));
  }
}

// The equipment counterpart of SetUnitHeader, sharing the title, name and star parts with it. It
// leaves the voice, role and closeness parts alone and adds a frame chosen by rarity.
void UnitAndEquipDetailInfoPopupL::SetEquipHeader() {
  std::shared_ptr<const MasterEquipment> equip = EquipmentMasterAccessor::GetEquipment(_itemId);
  if (!equip) {
    LogInvalidItemType(_itemType);
    return;
  }
  SetText(_titleText, "Title", equip->title);
  SetText(_nameText, "Name", equip->name);
  SetRarityStars(equip->rarity);
  if (_equipImage) {
    _equipImage->SetLoadWeight(2);
    _equipImage->LoadAsset(Popups::ImageViewerScreenPopup::ImageAssetKey(Popups::IllustType::Equip, _itemId));
  }
  if (_equipFrame) _equipFrame->SetSpriteName(SpriteNameUtility::GetEquipRarityFrameName(equip->rarity));
}

}  // namespace Ludra
