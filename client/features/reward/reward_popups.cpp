/*
 * Queues and runs what follows a reward: friendship releases, a popup for each affected unit, and
 * a list of duplicate titles. ExecuteGetRewardAfterProcess turns the result lists into commands on
 * a PopupCommandQueue. Each command is a coroutine that creates its popup, fills it, opens it and
 * waits until it is destroyed. HaveUnitPopup separates deciding from drawing: BuildContent works
 * out the content, SetUnit draws it and Update places the text and rows. The templates at the end
 * build the objects these classes expect.
 */
#include "client/features/reward/reward_popups.h"

#include <algorithm>
#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/battle_unit_models.h"
#include "client/data/user/data_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

// An unset text part is skipped, so a popup built without it can still be filled.
void RewardPopupSetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->SetText(text);
}

// Returns a pointer into the player's own UnitList, so use it at once and do not keep it across
// changes to that list. It is null without player data or when the unit is not held.
const UnitInfo* RewardPopupOwnedUnit(int32_t unitId) {
  const auto& player = DataManager::PlayerData();
  if (!player) return nullptr;
  auto it = std::find_if(player->UnitList.begin(), player->UnitList.end(), [&](const UnitInfo& u) { return u.UnitId == unitId; });
  return it == player->UnitList.end() ? nullptr : &*it;
}

}  // namespace

engine::Steps RewardFriendshipReleaseCommand::Execute(std::function<void()> openEvent) {
  auto& make = FriendshipReleaseServices::Command();
  // Both an empty hook and a hook that returns null end in the same branch, which logs and
  // finishes without a popup.
  std::shared_ptr<PopupCommandBase> command = make ? make(ids_) : nullptr;
  if (!command) {
    Zel::Common::DebugLog::Log("reward: friendship release popup not installed");
    co_return;
  }
  engine::Steps run = command->Execute(std::move(openEvent));
  // Yields the inner sequence, so this command lasts as long as the one it wraps.
  co_yield run;
}

// ---- have-unit popup ----

HaveUnitPopupContent HaveUnitPopup::BuildContent(const RewardInfoModel& reward, int32_t upOverdriveLevel, int32_t upLuck,
                                                 int32_t unitLimitBreakCrystalId, bool isOverDriveLevelOver) {
  // Decides the content without touching a UI object. The first key is added unconditionally
  // because SetUnit reads TextKeys[0] and formats it with the item name.
  HaveUnitPopupContent c;
  c.TextKeys.push_back("HaveUnitPopup_GetItem");
  if (unitLimitBreakCrystalId != 0) {
    c.ShowChangeArrow = true;
    c.UnitIconX = CrystalUnitIconX;
    c.CrystalId = unitLimitBreakCrystalId;
    // Levels gained are taken off the reward count: a count of 5 with 2 overdrive levels gives 3
    // crystals.
    c.CrystalCount = reward.Count - upOverdriveLevel;
  }
  // At most one further sentence is added. For a unit accepted here, no gain at all picks the
  // overdrive and luck sentence, and a gain together with the over flag picks the overdrive one; a
  // gain without the flag adds nothing. For example, luck 2, overdrive 0 and the flag set give the
  // overdrive sentence. Other units get theirs from the flag alone.
  if (UnitModel::IsUnitOverdrivelvMaxToCrystal(reward.ItemId)) {
    if (upOverdriveLevel <= 0 && upLuck <= 0)
      c.TextKeys.push_back("HaveUnitPopup_OverdriveLuckLvMaxToLimitbreakCrystal");
    else if (isOverDriveLevelOver)
      c.TextKeys.push_back("HaveUnitPopup_OverdriveLvMaxToLimitbreakCrystal");
  } else if (isOverDriveLevelOver) {
    c.TextKeys.push_back("HaveUnitPopup_NotGetCrystal");
  }
  // The rows need the unit's current values. Without the unit, the sentences and crystal data
  // chosen so far are still returned, and an error is logged only if a gain should have had a row.
  const UnitInfo* owned = RewardPopupOwnedUnit(reward.ItemId);
  if (!owned) {
    if (upOverdriveLevel > 0 || upLuck > 0)
      Zel::Common::DebugLog::LogError("HaveUnitPopup: the player holds no unit " + std::to_string(reward.ItemId) + "; no rows");
    return c;
  }
  // The owned unit already holds the new values.
  if (upOverdriveLevel > 0) c.Rows.push_back({"OverdriveLevel", owned->OverDriveLevel - upOverdriveLevel, owned->OverDriveLevel});
  // Luck 12 after a gain of 3 gives a row from 9 to 12. It follows the overdrive row when both
  // exist, and SetUnit keeps that order on screen.
  if (upLuck > 0) c.Rows.push_back({"Unit_Parameter_Luck", owned->Luck - upLuck, owned->Luck});
  return c;
}

// The listener captures this directly, so its token is kept and OnFinalize must remove it before
// the popup goes away.
void HaveUnitPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  if (_button)
    buttonToken_ = _button->AddClickListener([this] {
      if (OnButtonClickedListener) OnButtonClickedListener();
      Close();
    });
}

void HaveUnitPopup::OnFinalize() {
  // Uses the same test as OnAwake, because the token is set only when there is a button.
  if (_button) _button->RemoveClickListener(buttonToken_);
  LudraPopupBase::OnFinalize();
}

void HaveUnitPopup::SetTitle(const std::string& text) { RewardPopupSetText(_titleText, text); }
void HaveUnitPopup::SetButtonText(const std::string& text) { RewardPopupSetText(_buttonText, text); }
void HaveUnitPopup::SetText(const std::string& text) {
  if (_text && _text->text() != text) _text->SetText(text);
}

void HaveUnitPopup::SetUnit(const RewardInfoModel& reward, int32_t upOverdriveLevel, int32_t upLuck,
                            int32_t unitLimitBreakCrystalId, bool isOverDriveLevelOver) {
  // The laid-out height is taken once. Update moves the text afterwards, so reading it again on a
  // second call would use the moved position as the base and shift the layout further.
  if (_text && !sentenceY_) sentenceY_ = _text->rectTransform()->anchoredPosition().y;
  content_ = BuildContent(reward, upOverdriveLevel, upLuck, unitLimitBreakCrystalId, isOverDriveLevelOver);
  // Only x comes from the content, which moves the icon aside when a crystal is shown; y stays as
  // laid out.
  if (_unitIconRoot) _unitIconRoot->SetAnchoredPosition({content_.UnitIconX, _unitIconRoot->anchoredPosition().y});
  if (_changeArrow) _changeArrow->gameObject()->SetActive(content_.ShowChangeArrow);
  if (_crystalIconRoot) _crystalIconRoot->gameObject()->SetActive(content_.ShowChangeArrow);
  // The first key is a format that takes the item name. The others are plain sentences appended
  // after the line break without a separator.
  std::string text = Zel::Common::StringFormatUtility::Fmt(Localization::Get(content_.TextKeys[0]), {reward.ItemName()}) + "\n";
  for (size_t i = 1; i < content_.TextKeys.size(); ++i) text += Localization::Get(content_.TextKeys[i]);
  if (_rowRoot) {
    // Old rows go at once and from last to first. Each removal shortens the child list, so
    // counting down keeps the remaining indexes valid, and no old row is left for Rows() to
    // return.
    for (int32_t i = static_cast<int32_t>(_rowRoot->childCount()) - 1; i >= 0; --i)
      engine::Object::DestroyImmediate(_rowRoot->GetChild(i)->gameObject());
    for (size_t i = 0; i < content_.Rows.size(); ++i) {
      const ChangeParamRow& row = content_.Rows[i];
      engine::GameObject* g = PopupLayout::MakeRect("Row" + std::to_string(i), _rowRoot.get(), {}, {500, 24});
      auto* view = g->AddComponent<ChangeParamView>();
      view->_leftText = PopupLayout::MakeText("Before", g->transform(), {-120, 0}, {200, 24});
      view->_rightText = PopupLayout::MakeText("After", g->transform(), {120, 0}, {200, 24});
      // The label stands on both sides: a row from 9 to 12 shows the label with 9 on the left and
      // with 12 on the right.
      view->Set(Localization::Get(row.LabelKey) + std::to_string(row.Before),
                Localization::Get(row.LabelKey) + std::to_string(row.After));
    }
  }
  SetText(text);
  // Update does nothing before this is set, so an unfilled popup keeps its built layout.
  isSet_ = true;
}

// Reads the children afresh on each call, so the result follows every rebuild by SetUnit. The cast
// relies on the row root holding nothing but the rects made there.
std::vector<engine::RectTransform*> HaveUnitPopup::Rows() const {
  std::vector<engine::RectTransform*> rows;
  if (!_rowRoot) return rows;
  for (int32_t i = 0; i < static_cast<int32_t>(_rowRoot->childCount()); ++i)
    rows.push_back(static_cast<engine::RectTransform*>(_rowRoot->GetChild(i)));
  return rows;
}

// Positions are computed from sentenceY_ and the text's preferred height, not from where the text
// stands now. Running it again with the same text therefore gives the same layout and no drift.
void HaveUnitPopup::Update() {
  if (!isSet_ || !_text || !sentenceY_) return;
  float preferred = _text->preferredHeight();
  auto* textRect = _text->rectTransform();
  // With no rows the text is moved by half the spare height: text 20 shorter than SentenceBand
  // goes down by 10, and text taller than the band goes up.
  if (content_.Rows.empty()) {
    // Centred in the sentence band.
    textRect->SetAnchoredPosition({textRect->anchoredPosition().x, *sentenceY_ + (SentenceBand - preferred) * -0.5f});
    return;
  }
  // The first row starts below the text and each further one is RowPitch lower. With a sentence
  // height of -30 and a preferred height of 50, the first row is at -80 minus RowGap.
  float y = *sentenceY_ - (preferred + RowGap);
  for (engine::RectTransform* row : Rows()) {
    row->SetAnchoredPosition({row->anchoredPosition().x, y});
    y -= RowPitch;
  }
}

engine::Steps HaveUnitPopupCommand::Execute(std::function<void()> openEvent) {
  // An overdrive gain puts the tutorial before the popup. The flag is shared between the callback
  // and the wait, so a tutorial that ends immediately simply lets the wait finish.
  if (UpOverdriveLevel > 0) {
    auto ended = std::make_shared<bool>(false);
    TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::OverDrive),
                                                 [ended] { *ended = true; });
    if (openEvent) openEvent();
    // The event has been raised for the tutorial; clearing it keeps the popup below from raising
    // it again.
    openEvent = nullptr;
    engine::WaitUntil tutorial{[ended] { return *ended; }};
    co_yield tutorial;
  }
  engine::Ref<HaveUnitPopup> popup = CommonPopupUtility::CreateHaveUnitPopup<HaveUnitPopup>();
  // With no popup the command ends here, since nothing would ever set the flag it waits for.
  if (!popup) co_return;
  auto destroyed = std::make_shared<bool>(false);
  if (openEvent) popup->openedEvent.Add(openEvent);
  if (!PopupTitle.empty()) popup->SetTitle(PopupTitle);
  popup->SetUnit(RewardModel, UpOverdriveLevel, UpLuck, UnitLimitBreakCrystalId, IsOverDriveLevelOver);
  // The command ends when the popup is destroyed, not at the click. The action is set before Open
  // so that the end cannot be missed.
  popup->SetDestroyedAction([destroyed] { *destroyed = true; });
  popup->Open();
  engine::WaitUntil done{[destroyed] { return *destroyed; }};
  co_yield done;
}

void ChangeParamView::Set(const std::string& before, const std::string& after) {
  if (_leftText) _leftText->SetText(before);
  if (_rightText) _rightText->SetText(after);
}

// ---- duplicate titles ----

void DuplicateAchievementPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  // Captures this, so OnFinalize has to remove the listener with the same token.
  if (_okButton) okToken_ = _okButton->AddClickListener([this] { Close(); });
}

void DuplicateAchievementPopup::OnFinalize() {
  if (_okButton) _okButton->RemoveClickListener(okToken_);
  LudraPopupBase::OnFinalize();
}

// Gives a cloned cell its own two texts; without this, every clone would write into the cell it
// was copied from.
void DuplicateAchievementCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_nameText);
  map.Remap(_routeText);
}

void DuplicateAchievementCell::SetupData(const std::shared_ptr<const MasterAchievement>& title) {
  Base::SetupData(title);
  // SetData already drops null titles; this guards the reads below for other callers.
  if (!title) return;
  gameObject()->SetName("Achievement" + std::to_string(title->achievement_id));
  if (_nameText) _nameText->SetText(title->name);
  if (_routeText) _routeText->SetText(title->route_text);
  // Only the path is stored here; no icon is loaded.
  IconPath = ResourcePathUtility::GetAchievementIconPath(title->achievement_id);
}

void DuplicateAchievementScrollView::SetData(const std::vector<std::shared_ptr<const MasterAchievement>>& titles) {
  // Builds a new shared list for Activate, so the caller's vector need not outlive the call. Null
  // titles are left out, and cell indexes count the remaining ones.
  auto list = std::make_shared<std::vector<std::shared_ptr<const MasterAchievement>>>();
  for (const auto& title : titles)
    if (title) list->push_back(title);
  Activate(std::move(list), 0, false, true);
}

// Skips null and inactive cells, then sorts by index because the cell list is not assumed to be in
// display order.
std::vector<DuplicateAchievementCell*> DuplicateAchievementScrollView::Cells() const {
  std::vector<DuplicateAchievementCell*> shown;
  for (DuplicateAchievementCell* c : CellList())
    if (c && c->IsActiveCell()) shown.push_back(c);
  std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return shown;
}

void DuplicateAchievementPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_okButton);
  map.Remap(_view);
}

void DuplicateAchievementPopup::Initialize(const std::vector<int32_t>& achievementIds) {
  // Cleared first, so a second call replaces the earlier titles.
  shown_.clear();
  std::vector<std::shared_ptr<const MasterAchievement>> titles;
  for (const auto& title : AchievementMasterCache::GetAchievement(achievementIds)) {
    // An id that yields no title is left out of both lists, which keeps shown_ in step with the
    // rows. shown_ is filled even when there is no view to draw them.
    if (!title) continue;
    shown_.push_back(title->achievement_id);
    titles.push_back(title);
  }
  if (_view && _view->_scrollView) _view->_scrollView->SetData(titles);
}

engine::Steps DuplicateAchievementPopupCommand::Execute(std::function<void()> openEvent) {
  // Neither a missing nor an empty list opens a popup, which lets the after-reward process queue
  // this command unconditionally.
  if (!AchievementIds || AchievementIds->empty()) co_return;
  engine::Ref<DuplicateAchievementPopup> popup =
      LudraPopupManager::CreateOncePopup<DuplicateAchievementPopup>(DuplicateAchievementPopup::PrefabPath);
  if (!popup) co_return;
  auto destroyed = std::make_shared<bool>(false);
  if (openEvent) popup->openedEvent.Add(openEvent);
  // The list is filled before Open, so the popup does not appear empty first.
  popup->Initialize(*AchievementIds);
  popup->SetDestroyedAction([destroyed] { *destroyed = true; });
  popup->Open();
  engine::WaitUntil done{[destroyed] { return *destroyed; }};
  co_yield done;
}

// ---- the after-reward process ----

void RewardAfterProcessUtility::ExecuteGetRewardAfterProcess(
    PopupCommandQueue& executer, const std::vector<int32_t>& addCharacterIdList,
    const std::vector<UpOverDriveLevelInfo>& upOverDriveLevelList, const std::vector<int32_t>& overDriveLevelOverUnitIdList,
    const std::vector<UpLuckInfo>& upLuckList, const std::vector<GetUnitLimitBreakCrystalInfo>& getUnitLimitBreakCrystalList,
    const std::string& haveUnitPopupTitle, std::optional<std::vector<int32_t>> duplicateAchievementIds) {
  // Nothing is shown here; commands are only added, in the order friendship releases, units,
  // duplicate titles.
  if (!addCharacterIdList.empty()) executer.AddCommand(std::make_shared<RewardFriendshipReleaseCommand>(addCharacterIdList));

  // A unit may appear in several lists but gets a single popup, so ids are gathered once each in
  // order of first appearance. Luck for 7, overdrive for 9 and 7, and a crystal for 3 give the
  // order 7, 9, 3.
  std::vector<int32_t> unitIds;
  auto note = [&unitIds](int32_t id) {
    if (std::find(unitIds.begin(), unitIds.end(), id) == unitIds.end()) unitIds.push_back(id);
  };
  for (const auto& e : upLuckList) note(e.UnitId);
  for (const auto& e : upOverDriveLevelList) note(e.UnitId);
  for (int32_t id : overDriveLevelOverUnitIdList) note(id);
  for (const auto& e : getUnitLimitBreakCrystalList) note(e.UnitId);

  for (int32_t unitId : unitIds) {
    // The first entry for the unit is taken from each list. A missing entry becomes 0 below, which
    // BuildContent reads as no crystal or no gain.
    auto crystal = std::find_if(getUnitLimitBreakCrystalList.begin(), getUnitLimitBreakCrystalList.end(),
                                [&](const auto& e) { return e.UnitId == unitId; });
    auto overdrive =
        std::find_if(upOverDriveLevelList.begin(), upOverDriveLevelList.end(), [&](const auto& e) { return e.UnitId == unitId; });
    auto luck = std::find_if(upLuckList.begin(), upLuckList.end(), [&](const auto& e) { return e.UnitId == unitId; });
    bool hasCrystal = crystal != getUnitLimitBreakCrystalList.end();
    // The item is the unit, but the count is that of its crystals, from which BuildContent takes
    // off the overdrive gain. A unit without a crystal entry has count 0.
    RewardInfoModel reward(static_cast<int32_t>(ItemType::Unit), unitId, hasCrystal ? crystal->Count : 0);
    bool over = std::find(overDriveLevelOverUnitIdList.begin(), overDriveLevelOverUnitIdList.end(), unitId) !=
                overDriveLevelOverUnitIdList.end();
    executer.AddCommand(
        std::make_shared<HaveUnitPopupCommand>(reward, overdrive != upOverDriveLevelList.end() ? overdrive->UpOverDriveLevel : 0,
                                               luck != upLuckList.end() ? luck->UpLuck : 0,
                                               hasCrystal ? crystal->UnitLimitBreakCrystalId : 0, over, haveUnitPopupTitle));
  }
  executer.AddCommand(std::make_shared<DuplicateAchievementPopupCommand>(std::move(duplicateAchievementIds)));
}

// ---- templates ----

void RegisterRewardPopupTemplates() {
  // Builds the parts for both forms of the popup; SetUnit later hides the arrow and crystal or
  // shifts the unit icon.
  engine::Templates::Register(AssetPathTable::GetHaveUnitPopupPrefab(), [] {
    using namespace PopupLayout;
    HaveUnitPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<HaveUnitPopup>(AssetPathTable::GetHaveUnitPopupPrefab(), 600, false, popup, inner);
    popup->_titleText = MakeText("TitleText", inner, {0, 130}, {500, 40});
    popup->_unitIconRoot = MakeRect("UnitIcon", inner, {0, 50}, {120, 120})->rectTransform();
    popup->_changeArrow = MakeRect("ChangeArrow", inner, {0, 50}, {60, 40})->rectTransform();
    popup->_crystalIconRoot = MakeRect("CrystalIcon", inner, {170, 50}, {120, 120})->rectTransform();
    popup->_text = MakeText("Text", inner, {0, -30}, {500, 80});
    // Sits at the origin of the parent it shares with the text, so Update can derive row positions
    // from the sentence's height. It starts empty and SetUnit fills it.
    popup->_rowRoot = MakeRect("Rows", inner, {0, 0}, {500, 0})->rectTransform();
    popup->_button = MakeButton("OkButton", inner, {0, -130}, {220, 60});
    popup->_buttonText = MakeText("Text", popup->_button->transform(), {}, {220, 60});
    popup->_buttonText->SetText(Localization::Get("ConfirmText"));
    return root;
  });
  // The popup builder below instantiates this template for its prototype cell, so it has to be
  // registered before that popup is first made.
  engine::Templates::Register(DuplicateAchievementCell::TemplateName, [] {
    using namespace PopupLayout;
    engine::GameObject* root =
        MakeRect(DuplicateAchievementCell::TemplateName, nullptr, {}, {500, DuplicateAchievementCell::CellSize});
    // Laid out from the list's top edge downwards.
    root->rectTransform()->SetAnchorMin({0.5f, 1});
    root->rectTransform()->SetAnchorMax({0.5f, 1});
    root->rectTransform()->SetPivot({0.5f, 1});
    auto* cell = root->AddComponent<DuplicateAchievementCell>();
    cell->_scrollViewCellCommon = root->AddComponent<ScrollView::LudraScrollViewCellCommon>();
    cell->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    cell->_nameText = MakeText("Name", root->transform(), {0, 12}, {500, 30});
    cell->_routeText = MakeText("RouteText", root->transform(), {0, -14}, {500, 24});
    return root;
  });
  engine::Templates::Register(DuplicateAchievementPopup::PrefabPath, [] {
    using namespace PopupLayout;
    DuplicateAchievementPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<DuplicateAchievementPopup>(DuplicateAchievementPopup::PrefabPath, 600, false, popup, inner);
    MakeText("TitleText", inner, {0, 130}, {500, 40})->SetText(Localization::Get("DuplicateAchievementPopupTitle"));
    engine::GameObject* view = MakeRect("View", inner, {0, 60}, {500, 200});
    popup->_view = view->AddComponent<DuplicateAchievementView>();
    engine::GameObject* list = MakeRect("List", view->transform(), {}, {500, 200});
    engine::GameObject* content = MakeRect("Content", list->transform(), {}, {500, 0});
    // Anchor and pivot are at the top centre, like the cell's, so the content extends downwards as
    // its height grows from 0.
    content->rectTransform()->SetAnchorMin({0.5f, 1});
    content->rectTransform()->SetAnchorMax({0.5f, 1});
    content->rectTransform()->SetPivot({0.5f, 1});
    auto* scroll = list->AddComponent<DuplicateAchievementScrollView>();
    scroll->SetContent(content->rectTransform());
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    // The prototype is an instance of the cell template under the content, and its cell component
    // is what the list receives.
    scroll->cellBase = engine::InstantiateTemplate(DuplicateAchievementCell::TemplateName, content->transform())
                           ->GetComponent<DuplicateAchievementCell>();
    scroll->_scrollViewCommon = list->AddComponent<ScrollView::LudraScrollViewCommon>();
    // Initialize reaches the list through the view, so both links must be set for titles to
    // appear.
    popup->_view->_scrollView = scroll;
    popup->_okButton = MakeButton("OkButton", inner, {0, -130}, {220, 60});
    MakeText("Text", popup->_okButton->transform(), {}, {220, 60})->SetText(Localization::Get("ConfirmText"));
    return root;
  });
}

}  // namespace Ludra
