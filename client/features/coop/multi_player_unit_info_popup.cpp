/*
 * Fills and switches a popup that shows one unit of a co-op member's party on three tabs.
 * OnInitialize picks the party part, puts its values in a fresh model, paints the status tab, and
 * then wires the callbacks. A tab press goes from the view to the popup, which writes the tab into
 * the model; the model's subscription then calls back into the popup, which switches the visible
 * tab and the selected button. The player tab is filled once per OnInitialize, while the status
 * tab and the skill list are refilled when they are shown. RegisterTemplate builds the object tree
 * these classes refer to, and the RemapReferences methods point a clone's references at its own
 * objects.
 */
#include "client/features/coop/multi_player_unit_info_popup.h"

#include <algorithm>
#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/skill_master.h"
#include "client/net/websocket/web_socket.h"
#include "client/screens/header_icons.h"
#include "client/screens/common/party/party_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

using UnitInfoStrings = Zel::Common::StringUtility;

// An empty reference is skipped, so the callers below can fill a tab whose layout leaves out some
// of the texts.
void UnitInfoText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
// Switches the whole game object that carries the text, so anything attached to or below that
// object goes with it.
void UnitInfoShowText(const engine::Ref<engine::Text>& text, bool shown) {
  if (engine::Text* t = text.get()) t->gameObject()->SetActive(shown);
}
std::string UnitInfoNumber(int32_t value) { return UnitInfoStrings::Get3digitSeparatorString(value); }

}  // namespace

// ---- model ----

void MultiPlayerUnitInfoModel::SetUnitInfoModel(std::shared_ptr<UnitModel> unit, int32_t friendlyLevel, bool isLeader,
                                                std::vector<AchievementInfo> achievements, EquipmentInfo equipment) {
  // Replaces the unit values but leaves the selected tab alone, so tab observers hear nothing of
  // it. Whoever calls this has to repaint the view, as SetUnitInfo does through ChangeTabView.
  UnitData = std::move(unit);
  FriendlyLevel = friendlyLevel;
  IsLeaderUnit = isLeader;
  AchievementList = std::move(achievements);
  EquipInfo = std::move(equipment);
}

// ---- status tab ----

void UnitStatusTabView::RemapReferences(const engine::CloneMap& map) {
  // The copy constructor copies references that still name the template's objects, and remapping
  // turns them into the clone's own. A new reference member has to be added both there and here,
  // or the clone would go on writing to the template.
  map.Remap(_characterIconRoot);
  map.Remap(_equipmentIconRoot);
  // The loop goes over addresses because the members themselves must change; iterating over values
  // would remap temporary copies.
  for (auto* t : {&_luckText, &_characterNameText, &_secondNameText, &_equipmentNameText, &_equipmentDetailText, &_hpText,
                  &_attackText, &_defenceText, &_agilityText, &_hpAddText, &_attackAddText, &_defenceAddText, &_agilityAddText})
    map.Remap(*t);
  map.Remap(_limitBreakBaseIcons);
  map.Remap(_limitBreakIcons);
  map.Remap(characterIcon_);
  map.Remap(equipIcon_);
}

void UnitStatusTabView::SetActivate(bool isActive, const UnitModel* unit, int32_t friendlyLevel, bool isLeader,
                                    const std::vector<AchievementInfo>& achievements, const EquipmentInfo& equipment) {
  // Visibility is set before the early return, so the tab can be hidden or shown without a unit.
  // With a null unit it is shown, but its texts and icons stay as they were.
  gameObject()->SetActive(isActive);
  if (!isActive || !unit) return;
  // The bonus calculation receives a record holding just the character id and the friendly level;
  // the other fields keep their defaults.
  CharacterInfo character;
  character.CharacterId = unit->CharacterId;
  character.FriendlyLevel = friendlyLevel;
  int32_t hp = 0, offense = 0, defense = 0, speed = 0;
  // Writes the four totals into the zeroed locals, taking leadership, achievements and friendly
  // level into account. The equipment is not an argument here; its additions appear in separate
  // texts filled by SetEquipment.
  PartyUtility::GetAddedBonusUnitStatus(*unit, isLeader, hp, offense, defense, speed, &achievements, &character);
  UnitInfoText(_characterNameText, unit->UnitName);
  UnitInfoText(_secondNameText, unit->Title);
  UnitInfoText(_luckText, UnitInfoNumber(unit->Luck));
  UnitInfoText(_hpText, UnitInfoNumber(hp));
  UnitInfoText(_attackText, UnitInfoNumber(offense));
  UnitInfoText(_defenceText, UnitInfoNumber(defense));
  UnitInfoText(_agilityText, UnitInfoNumber(speed));
  // Emptied first because SetEquipment returns early for a unit without equipment, and the name
  // and detail of an earlier unit would otherwise remain.
  UnitInfoText(_equipmentNameText, "");
  UnitInfoText(_equipmentDetailText, "");

  // Both rows hold one mark fewer than the limit-break maximum; the upper row tells how far.
  const int32_t limitBreak = unit->LimitBreak, limitBreakMax = unit->LimitBreakMax();
  // Asks for as many marks as the longer row has icons, so the two loops below can index by their
  // own position. With rows of 5 and 5 the count is 5; with 5 and 4 it is still 5.
  const auto marks =
      CharacterLimitBreakIcon::For(limitBreak, limitBreakMax, std::max(_limitBreakBaseIcons.size(), _limitBreakIcons.size()));
  for (size_t i = 0; i < _limitBreakBaseIcons.size(); ++i)
    if (LudraImageCustom* base = _limitBreakBaseIcons[i].get()) base->gameObject()->SetActive(marks[i].BaseEnabled);
  for (size_t j = 0; j < _limitBreakIcons.size(); ++j) {
    LudraImageCustom* icon = _limitBreakIcons[j].get();
    if (!icon) continue;
    icon->gameObject()->SetActive(marks[j].Enabled);
    icon->SetSpriteName(marks[j].Sprite);
  }

  // The icon is created at the first showing and reused afterwards, so coming back to this tab
  // does not pile up icons under the root. The setters run again each time because the unit may
  // have changed.
  if (engine::Transform* root = _characterIconRoot.get()) {
    if (!characterIcon_) {
      engine::GameObject* iconObject = engine::GameObject::CreateUI("CharacterIcon", root);
      iconObject->rectTransform()->SetSizeDelta({IconBase::INIT_SIZE, IconBase::INIT_SIZE});
      characterIcon_ = iconObject->AddComponent<CharacterIcon>();
    }
    CharacterIcon* icon = characterIcon_.get();
    icon->Initialize();
    icon->SetLevelTextActive(true);
    icon->SetSize(IconBase::IconSize::M);
    icon->SetLevel(unit->Level);
    // Without master data the level and size are still set, but rarity and picture are left as
    // Initialize leaves them.
    if (const auto master = unit->MasterData()) {
      icon->SetRarity(master->rarity);
      icon->SetupCharacterIconImageByUnit(*master);
    }
  }
  // SetEquipment hands this root to CreateUI without testing it, so the test has to happen here.
  if (_equipmentIconRoot) SetEquipment(equipment);
}

// Shows the equipment icon, its name, the passive skill text and the four additions. It relies on
// SetActivate having emptied the name and detail texts just before.
void UnitStatusTabView::SetEquipment(const EquipmentInfo& equipment) {
  EquipmentInfoModel model(equipment);
  // An id of 0 stands for no equipment: no icon is created and no text is written.
  if (model.EquipId() == 0) return;
  if (!equipIcon_) {
    engine::GameObject* iconObject = engine::GameObject::CreateUI("EquipIcon", _equipmentIconRoot.get());
    iconObject->transform()->SetAsFirstSibling();
    iconObject->rectTransform()->SetSizeDelta({IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    equipIcon_ = iconObject->AddComponent<EquipIcon>();
  }
  EquipIcon* icon = equipIcon_.get();
  icon->Initialize();
  icon->SetSize(IconBase::IconSize::M);
  icon->SetLevel(model.CurrentLevel());
  icon->SetRarity(model.Rarity());
  icon->LoadEquipImage(model.EquipId());
  icon->SetLevelTextActive(true);
  UnitInfoShowText(_equipmentNameText, true);
  UnitInfoText(_equipmentNameText, model.EquipName());
  UnitInfoShowText(_equipmentDetailText, true);
  // Equipment without a passive skill gets an empty detail text, and its skill master is not
  // looked up.
  UnitInfoText(_equipmentDetailText, model.HasPassiveSkill() ? UnitInfoStrings::ConvertNewLine(
                                                                   PassiveSkillMasterModel(model.PassiveSkillId).Description())
                                                             : std::string());
  // Pairs each addition text with its localization key and value, so the four rows share one loop.
  // The texts are held by address, which avoids copying the references.
  const std::pair<const engine::Ref<engine::Text>*, std::pair<const char*, int32_t>> additions[] = {
      {&_hpAddText, {MultiPlayerUnitInfoTexts::EquipHpFormat, model.CurrentLevelHp}},
      {&_attackAddText, {MultiPlayerUnitInfoTexts::EquipOffenseFormat, model.CurrentLevelOffense}},
      {&_defenceAddText, {MultiPlayerUnitInfoTexts::EquipDefenseFormat, model.CurrentLevelDefense}},
      {&_agilityAddText, {MultiPlayerUnitInfoTexts::EquipSpeedFormat, model.CurrentLevelSpeed}}};
  // The number is turned into separated digits before it enters the localized format, so the
  // formats receive a string and not an integer.
  for (const auto& [text, format] : additions) {
    UnitInfoShowText(*text, true);
    UnitInfoText(*text, Localization::Format(format.first, UnitInfoNumber(format.second)));
  }
}

// ---- player tab ----

void UnitOwnerPlayerTabView::RemapReferences(const engine::CloneMap& map) {
  // Follows the same rule as the status tab: what the copy constructor copies must be remapped
  // here.
  map.Remap(_achievementIconPosition);
  map.Remap(_vipIconPosition);
  for (auto* t : {&_achievementNameText, &_playerNameText, &_missionRankLabel, &_levelText, &_characterCountLabel,
                  &_characterCountText, &_cooperatorCountLabel, &_cooperatorCountText, &_commentTitleText, &_commentText})
    map.Remap(*t);
  map.Remap(_missionRankPlate);
  map.Remap(achievementIcon_);
  map.Remap(vipIcon_);
}

// The member holds the icon's game object, so the component is looked up on request. The result is
// null while no icon is shown.
VipIcon* UnitOwnerPlayerTabView::ShownVipIcon() const {
  engine::GameObject* g = vipIcon_.get();
  return g ? g->GetComponent<VipIcon>() : nullptr;
}

// Fills the whole tab from one response and reads it in place without keeping the pointer. It can
// run again for another player: texts are overwritten and the two icons are rebuilt. A missing
// name or comment becomes an empty text.
void UnitOwnerPlayerTabView::Initialize(const ResponseMultiquestPlayerinfo* info) {
  if (!info) {
    Zel::Common::DebugLog::LogError("co-op member information: no player information to show");
    return;
  }
  using T = MultiPlayerUnitInfoTexts;
  UnitInfoText(_playerNameText, info->PlayerName.value_or(""));
  UnitInfoText(_levelText, Localization::Format(T::LevelFormat, info->Level));
  UnitInfoText(_characterCountLabel, Localization::Get(T::UnitCountLabel));
  UnitInfoText(_characterCountText, UnitInfoNumber(info->UnitCount));
  UnitInfoText(_cooperatorCountLabel, Localization::Get(T::SupporterCountLabel));
  // Joins the current count and the configured maximum: 12 supporters with a maximum of 50 give
  // "12 / 50". Unlike the unit count, these numbers get no digit separators.
  UnitInfoText(_cooperatorCountText,
               std::to_string(info->SupporterCount) + T::CountSeparator + std::to_string(GameConfigRepository::FriendCountMax()));
  UnitInfoText(_commentTitleText, Localization::Get(T::CommentTitle));
  UnitInfoText(_commentText, info->Comment.value_or(""));
  UnitInfoText(_missionRankLabel, Localization::Get(T::MissionRankLabel));
  if (_missionRankPlate)
    PlateRankImageHelper::SetPlateRankImage(_missionRankPlate.get(), static_cast<PlateRank>(info->MissionRank));
  UnitInfoText(_achievementNameText, MasterAchievementModel(info->AchievementId).Name());
  if (engine::Transform* at = _achievementIconPosition.get()) {
    // The old icon is destroyed at once, so the new one does not share its place with it.
    if (achievementIcon_) engine::Object::DestroyImmediate(achievementIcon_->gameObject());
    engine::GameObject* iconObject = engine::GameObject::CreateUI("AchievementIcon", at);
    achievementIcon_ = iconObject->AddComponent<AchievementIcon>();
    achievementIcon_->Initialize();
    achievementIcon_->LoadAchievementImage(info->AchievementId);
    // The icon is only a picture here, so it must not react to presses.
    achievementIcon_->SetIconButtonInteractable(false);
  }
  // The reference is cleared by hand because the block below may not assign a new one: a player
  // without a VIP rank would otherwise leave it naming the destroyed object.
  if (vipIcon_) engine::Object::DestroyImmediate(vipIcon_.get());
  vipIcon_ = {};
  // A rank of 0 or below shows no VIP icon at all.
  if (info->VipRank > 0 && _vipIconPosition) {
    engine::GameObject* iconObject = engine::GameObject::CreateUI("VipIcon", _vipIconPosition.get());
    auto* vip = iconObject->AddComponent<VipIcon>();
    vip->Initialize();
    vip->OnIconButtonListener = nullptr;  // not a button here
    // PlayerCode() returns a callable that may be unset, hence the test before the second pair of
    // parentheses calls it.
    const std::string own = WebSocketServices::PlayerCode() ? WebSocketServices::PlayerCode()() : std::string();
    // The last argument tells whether the shown player is someone else: comparing "A1" with the
    // own code "B2" gives true, while equal codes give false.
    vip->SetVipState(info->VipRank, info->VipLevel, true, info->PlayerCode.value_or("") != own);
    vip->SetScreenType(VipIcon::ScreenType::MultiRoomPlayerInformation);
    vipIcon_ = iconObject;
  }
}

// ---- view ----

void MultiPlayerUnitInfoView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_tabButtonViews);
  map.Remap(_statusTab);
  map.Remap(_skillScrollView);
  map.Remap(_skillRoot);
  map.Remap(_playerTab);
}

// Gives each tab button its position in the list as its number, which OnTabButtonClicked later
// casts to a tab. The list must therefore keep the order of the enum: 0 status, 1 skill, 2 player.
void MultiPlayerUnitInfoView::Initialize(const ResponseMultiquestPlayerinfo* info,
                                         std::function<void(MultiUnitInfoTab)> tabClicked) {
  OnTabButtonClickedListener = std::move(tabClicked);
  // The callbacks capture a reference that is tested when they run, not a raw `this`, since a
  // button may hold its callback longer than the view exists.
  engine::Ref<MultiPlayerUnitInfoView> self(this);
  for (size_t i = 0; i < _tabButtonViews.size(); ++i)
    if (TabButtonView* tab = _tabButtonViews[i].get())
      tab->Initialize(static_cast<int32_t>(i), [self](int32_t number) {
        if (MultiPlayerUnitInfoView* v = self.get()) v->OnTabButtonClicked(number);
      });
  if (_playerTab) _playerTab->Initialize(info);
}

// Compares each button's position with the tab's value, so choosing one tab deselects the others
// in the same pass.
void MultiPlayerUnitInfoView::SetTabButtonActive(MultiUnitInfoTab tab) {
  for (size_t i = 0; i < _tabButtonViews.size(); ++i)
    if (TabButtonView* t = _tabButtonViews[i].get()) t->SetSelecting(static_cast<int32_t>(i) == static_cast<int32_t>(tab));
}

// Each part is switched by comparing it with `tab`, so showing one hides the other two. The unit
// values go to the status tab alone; the skill list gets its cells from the popup, and the player
// tab was filled by Initialize.
void MultiPlayerUnitInfoView::ChangeTabView(MultiUnitInfoTab tab, const UnitModel* unit, int32_t friendlyLevel, bool isLeader,
                                            const std::vector<AchievementInfo>& achievements, const EquipmentInfo& equipment) {
  // Called for the other tabs as well, since SetActivate is also what hides the status tab.
  if (_statusTab)
    _statusTab->SetActivate(tab == MultiUnitInfoTab::TabStatus, unit, friendlyLevel, isLeader, achievements, equipment);
  if (engine::GameObject* skills = _skillRoot.get()) skills->SetActive(tab == MultiUnitInfoTab::TabSkill);
  if (_playerTab) _playerTab->gameObject()->SetActive(tab == MultiUnitInfoTab::TabPlayer);
}

// This and the two methods below lead straight to the popup's matching handler. They bypass the
// model, so the stored tab and the selected button do not change on this route.
void MultiPlayerUnitInfoView::OnStatusTabButtonClicked() {
  Zel::Common::ActionExtensions::SafeCall(OnStatusTabButtonClickedListener);
}
void MultiPlayerUnitInfoView::OnSkillTabButtonClicked() {
  Zel::Common::ActionExtensions::SafeCall(OnSkillTabButtonClickedListener);
}
void MultiPlayerUnitInfoView::OnPlayerTabButtonClicked() {
  Zel::Common::ActionExtensions::SafeCall(OnPlayerTabButtonClickedListener);
}
// The cast is unchecked and relies on the numbers handed out by Initialize.
void MultiPlayerUnitInfoView::OnTabButtonClicked(int32_t number) {
  if (OnTabButtonClickedListener) OnTabButtonClickedListener(static_cast<MultiUnitInfoTab>(number));
}

// ---- popup ----

void MultiPlayerUnitInfoPopup::RemapReferences(const engine::CloneMap& map) {
  // The base class remaps its own references first; those added by this class follow.
  LudraPopupBase::RemapReferences(map);
  map.Remap(_view);
  map.Remap(_okButton);
}

// Prepares the popup and may be called again for another member. The order matters: the model must
// exist before SetUnitInfo writes to it and before the tab subscription is made.
void MultiPlayerUnitInfoPopup::OnInitialize(const ResponseMultiquestPlayerinfo& info, int32_t partyPartIndex) {
  const auto& parts = info.PartyPartList;
  // Cleared first, so a bad index does not leave the previous member's part in place.
  partyPart_.reset();
  // The sign is tested before the cast, because -1 as size_t would be a huge number. With two
  // parts, 0 and 1 pass, while 2 is logged and leaves the part empty.
  if (parts && partyPartIndex >= 0 && static_cast<size_t>(partyPartIndex) < parts->size())
    partyPart_ = (*parts)[static_cast<size_t>(partyPartIndex)];
  else
    Zel::Common::DebugLog::LogWarning("co-op member information: no party part " + std::to_string(partyPartIndex) +
                                      "; the status tab stays empty");
  // A new model starts on the status tab, whichever tab was open before.
  model_ = std::make_shared<MultiPlayerUnitInfoModel>();
  std::shared_ptr<UnitModel> unit;
  // The unit stays null both when there is no party part and when the part carries no unit.
  if (partyPart_ && partyPart_->UnitInfo) unit = std::make_shared<UnitModel>(*partyPart_->UnitInfo);
  // Part 0 is the leader, which affects the bonus calculation. Missing friendly level,
  // achievements and equipment are replaced by 0, an empty list and a default record.
  SetUnitInfo(std::move(unit), partyPart_ ? partyPart_->FriendlyLevel : 0, partyPartIndex == 0,
              info.AchievementList.value_or(std::vector<AchievementInfo>{}),
              partyPart_ && partyPart_->EquipmentInfo ? *partyPart_->EquipmentInfo : EquipmentInfo{},
              MultiUnitInfoTab::TabStatus);
  engine::Ref<MultiPlayerUnitInfoPopup> self(this);
  MultiPlayerUnitInfoView* view = _view.get();
  // `info` is passed by address but read during this call only; the callback does not capture it,
  // so the caller may drop it afterwards.
  if (view)
    view->Initialize(&info, [self](MultiUnitInfoTab tab) {
      if (MultiPlayerUnitInfoPopup* p = self.get()) p->OnTabButtonClicked(tab);
    });
  // Ends the subscription to the previous model, so one popup does not listen to two models after
  // a second call.
  tabSubscription_.Dispose();
  tabSubscription_ = model_->TabType().Subscribe([self](const MultiUnitInfoTab& tab) {
    if (MultiPlayerUnitInfoPopup* p = self.get()) p->OnTabTypeChanged(tab);
  });
  if (view) {
    view->OnStatusTabButtonClickedListener = [self] {
      if (auto* p = self.get()) p->OnStatusTabButtonClicked();
    };
    view->OnSkillTabButtonClickedListener = [self] {
      if (auto* p = self.get()) p->OnSkillTabButtonClicked();
    };
    view->OnPlayerTabButtonClickedListener = [self] {
      if (auto* p = self.get()) p->OnPlayerTabButtonClicked();
    };
  }
  if (LudraButton* ok = _okButton.get()) {
    // Removes the listener of an earlier call; otherwise one press of the button would run
    // OnOkButtonClicked twice.
    ok->RemoveClickListener(okToken_);
    okToken_ = ok->AddClickListener([self] {
      if (auto* p = self.get()) p->OnOkButtonClicked();
    });
  }
}

// Needs a model, which OnInitialize has just created. The arguments are moved into it, so the code
// after the first line reads from the model and not from the parameters.
void MultiPlayerUnitInfoPopup::SetUnitInfo(std::shared_ptr<UnitModel> unit, int32_t friendlyLevel, bool isLeader,
                                           std::vector<AchievementInfo> achievements, EquipmentInfo equipment,
                                           MultiUnitInfoTab tab) {
  model_->SetUnitInfoModel(std::move(unit), friendlyLevel, isLeader, std::move(achievements), std::move(equipment));
  // The cells are rebuilt from nothing, and a null unit leaves the list empty. A unit with an
  // overdrive and four skills, one of them not released, gives 1 + 3 = 4 cells.
  skillCells_.clear();
  if (const UnitModel* u = model_->UnitData.get()) {
    if (u->HasOverdrive()) skillCells_.emplace_back(u->UnitOverDriveModel, u->OverdriveLevel);
    for (const SkillInfoModel& skill : u->SkillInfoModelList())
      if (skill.IsRelease()) skillCells_.emplace_back(skill);
  }
  // Switches the view directly and leaves the model's tab untouched. The skill cells are not
  // handed over here; that happens in OnSkillTabButtonClicked.
  if (MultiPlayerUnitInfoView* view = _view.get())
    view->ChangeTabView(tab, model_->UnitData.get(), model_->FriendlyLevel, model_->IsLeaderUnit, model_->AchievementList,
                        model_->EquipInfo);
}

// Changes just the model; the view follows through the subscription. Pressing the tab that is
// already open therefore causes no repaint. Before OnInitialize there is no model and the press is
// ignored.
void MultiPlayerUnitInfoPopup::OnTabButtonClicked(MultiUnitInfoTab tab) {
  if (model_) model_->SetTabType(tab);
}

// Runs from the model's subscription. The contents are switched first, then the selected button is
// brought in line with them.
void MultiPlayerUnitInfoPopup::OnTabTypeChanged(MultiUnitInfoTab tab) {
  switch (tab) {
    case MultiUnitInfoTab::TabStatus: OnStatusTabButtonClicked(); break;
    case MultiUnitInfoTab::TabSkill: OnSkillTabButtonClicked(); break;
    case MultiUnitInfoTab::TabPlayer: OnPlayerTabButtonClicked(); break;
  }
  if (MultiPlayerUnitInfoView* view = _view.get()) view->SetTabButtonActive(tab);
}

// Repaints from the stored values, so returning to the status tab calculates and writes its texts
// again. It does nothing without a view or a model.
void MultiPlayerUnitInfoPopup::ShowModelTab(MultiUnitInfoTab tab) {
  MultiPlayerUnitInfoView* view = _view.get();
  if (!view || !model_) return;
  view->ChangeTabView(tab, model_->UnitData.get(), model_->FriendlyLevel, model_->IsLeaderUnit, model_->AchievementList,
                      model_->EquipInfo);
}

void MultiPlayerUnitInfoPopup::OnStatusTabButtonClicked() { ShowModelTab(MultiUnitInfoTab::TabStatus); }

// The tab is shown first, so the list's parent is already active when the cells arrive. The list
// receives its own copy, and later changes to skillCells_ do not reach into it.
void MultiPlayerUnitInfoPopup::OnSkillTabButtonClicked() {
  ShowModelTab(MultiUnitInfoTab::TabSkill);
  MultiPlayerUnitInfoView* view = _view.get();
  if (UnitSkillScrollView* list = view ? view->SkillView() : nullptr)
    list->Activate(std::make_shared<std::vector<UnitSkillCellData>>(skillCells_), 0, false, false);
}

void MultiPlayerUnitInfoPopup::OnPlayerTabButtonClicked() { ShowModelTab(MultiUnitInfoTab::TabPlayer); }

// The listener runs before Close, so it still finds the popup open.
void MultiPlayerUnitInfoPopup::OnOkButtonClicked() {
  Zel::Common::ActionExtensions::SafeCall(OnOkButtonClickedListener);
  Close();
}

// The subscription ends before the base class tears down, so no tab change is handled during that
// time.
void MultiPlayerUnitInfoPopup::OnDestroy() {
  tabSubscription_.Dispose();
  LudraPopupBase::OnDestroy();
}

// Registers a builder under PrefabPath that creates the objects and wires the members. The
// references set here name the template's own objects.
void MultiPlayerUnitInfoPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    // BuildFrame receives both pointers as arguments and must have set them before the lines below
    // use them.
    MultiPlayerUnitInfoPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<MultiPlayerUnitInfoPopup>(PrefabPath, 1000, true, popup, inner);
    engine::GameObject* viewObject = MakeRect("View", inner, {}, {700, 800});
    auto* view = viewObject->AddComponent<MultiPlayerUnitInfoView>();
    popup->_view = view;
    engine::Transform* vt = viewObject->transform();
    // One index decides three things: the button's place, its type and its slot in the list that
    // SetTabButtonActive compares with the tab. The x positions are -220, 0 and 220, which leaves
    // gaps of 20 between buttons 200 wide.
    for (int i = 0; i < 3; ++i) {
      LudraButton* button = MakeButton("TabButton_" + std::to_string(i), vt, {-220.0f + 220 * i, 360}, {200, 60});
      auto* tab = button->gameObject()->AddComponent<TabButtonView>();
      tab->_button = button;
      tab->_type = static_cast<TabButtonType>(i);
      tab->_buttonImage = MakeRect("Image", button->transform(), {}, {200, 60})->AddComponent<LudraImageCustom>();
      view->_tabButtonViews.emplace_back(tab);
    }

    engine::GameObject* statusObject = MakeRect("StatusTab", vt, {0, -20}, {700, 660});
    auto* status = statusObject->AddComponent<UnitStatusTabView>();
    engine::Transform* st = statusObject->transform();
    status->_characterIconRoot = MakeRect("CharacterIconRoot", st, {-250, 220}, {150, 150})->transform();
    status->_characterNameText = MakeText("CharacterNameText", st, {50, 250}, {400, 40});
    status->_secondNameText = MakeText("SecondNameText", st, {50, 200}, {400, 30});
    status->_luckText = MakeText("LuckText", st, {250, 150}, {120, 30});
    // The three arrays run in parallel: the same index must mean the same value in each, or a
    // label's name and its member would part ways.
    const char* names[] = {"Hp", "Attack", "Defence", "Agility"};
    engine::Ref<engine::Text>* values[] = {&status->_hpText, &status->_attackText, &status->_defenceText, &status->_agilityText};
    engine::Ref<engine::Text>* adds[] = {&status->_hpAddText, &status->_attackAddText, &status->_defenceAddText,
                                         &status->_agilityAddText};
    // Places the total on the left and the equipment's addition on the right of one line, going
    // down by 50: y is 80, 30, -20 and -70.
    for (int i = 0; i < 4; ++i) {
      *values[i] = MakeText(std::string(names[i]) + "Text", st, {-100, 80.0f - 50 * i}, {200, 40});
      *adds[i] = MakeText(std::string(names[i]) + "AddText", st, {150, 80.0f - 50 * i}, {200, 40});
    }
    // Each mark is created at the same position as its base, so together they form one slot. The x
    // positions run from -300 to -140 in steps of 40, leaving 4 between icons 36 wide.
    for (int i = 0; i < 5; ++i) {
      status->_limitBreakBaseIcons.emplace_back(
          MakeRect("LimitBreakBase_" + std::to_string(i), st, {-300.0f + 40 * i, 120}, {36, 36})
              ->AddComponent<LudraImageCustom>());
      status->_limitBreakIcons.emplace_back(
          MakeRect("LimitBreak_" + std::to_string(i), st, {-300.0f + 40 * i, 120}, {36, 36})->AddComponent<LudraImageCustom>());
    }
    status->_equipmentIconRoot = MakeRect("EquipmentIconRoot", st, {-250, -200}, {150, 150})->transform();
    status->_equipmentNameText = MakeText("EquipmentNameText", st, {50, -170}, {400, 40});
    status->_equipmentDetailText = MakeText("EquipmentDetailText", st, {50, -240}, {400, 80});
    view->_statusTab = status;

    engine::GameObject* skillRoot = MakeRect("SkillRoot", vt, {0, -20}, {700, 660});
    view->_skillRoot = skillRoot;
    view->_skillScrollView =
        UnitSkillScrollView::Build(MakeRect("UnitSkillScrollView", skillRoot->transform(), {}, {700, 660}), {680, 160});
    // The skill and player tabs start hidden while the status tab stays active, matching the tab a
    // new model starts with.
    skillRoot->SetActive(false);

    engine::GameObject* playerObject = MakeRect("PlayerTab", vt, {0, -20}, {700, 660});
    auto* player = playerObject->AddComponent<UnitOwnerPlayerTabView>();
    engine::Transform* pt = playerObject->transform();
    player->_achievementIconPosition = MakeRect("AchievementIconPosition", pt, {-250, 250}, {100, 100})->transform();
    player->_vipIconPosition = MakeRect("VipIconPosition", pt, {250, 250}, {80, 80})->transform();
    player->_achievementNameText = MakeText("AchievementNameText", pt, {0, 250}, {300, 40});
    player->_playerNameText = MakeText("PlayerNameText", pt, {0, 190}, {400, 40});
    player->_levelText = MakeText("LevelText", pt, {0, 140}, {200, 40});
    player->_missionRankLabel = MakeText("MissionRankLabel", pt, {-200, 80}, {200, 40});
    player->_missionRankPlate = MakeRect("MissionRankPlate", pt, {100, 80}, {200, 50})->AddComponent<LudraImageCustom>();
    player->_characterCountLabel = MakeText("CharacterCountLabel", pt, {-200, 20}, {200, 40});
    player->_characterCountText = MakeText("CharacterCountText", pt, {100, 20}, {200, 40});
    player->_cooperatorCountLabel = MakeText("CooperatorCountLabel", pt, {-200, -40}, {200, 40});
    player->_cooperatorCountText = MakeText("CooperatorCountText", pt, {100, -40}, {200, 40});
    player->_commentTitleText = MakeText("CommentTitleText", pt, {0, -100}, {400, 40});
    player->_commentText = MakeText("CommentText", pt, {0, -170}, {600, 80});
    view->_playerTab = player;
    playerObject->SetActive(false);

    popup->_okButton = MakeButton("OkButton", inner, {0, -440}, {240, 80});
    return root;
  });
}

}  // namespace Ludra
