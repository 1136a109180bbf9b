/*
 * Shows the player's titles and their bonus effects on two tabs inside one frame. A tab tap
 * changes the model's ShowScrollViewType, and the subscription made in OnInitialize answers with
 * ShowTab, which swaps the panels and builds a tab's list the first time it is shown. Each list
 * presenter hands data entries to pooled cells, which fill in their own texts and, for bonus
 * blocks, create their rows. Entering and leaving pair the base transition with the frame's
 * animation. The factories registered at the end supply the objects by name, so those names must
 * match the ones used when cells and rows are created.
 */
#include "client/features/reward/achievement_screen.h"

#include "client/ui/framework/scroll/vertical_list_build.h"

#include <algorithm>
#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// Switches the whole game object, not just the component, and accepts null so that callers needn't
// check for parts a template left out.
void AchievementScreenSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

// The sign is put in front whatever the value is, so a bonus of 0 is shown with a plus too.
std::string AchievementScreenPlus(const std::string& value) {
  return Localization::Get(AchievementBonusEffectScrollViewCell::PlusKey) + value;
}

// Both parts get the same time, 0, so neither is set to wait for the other.
engine::Steps AchievementScreenTogether(engine::MonoBehaviour* owner, engine::Steps a, engine::Steps b) {
  std::vector<TimedSteps> parts;
  parts.push_back({0, std::move(a)});
  parts.push_back({0, std::move(b)});
  return RunParallel(owner, std::move(parts));
}

}  // namespace

// ---- the title list ----

std::vector<AchievementCellData> AchievementCellData::CreateCellDataList() {
  // Goes through the master's titles in table order and marks the ones the player owns. Without
  // player data each title counts as not owned, so hidden ones drop out; without a master table
  // the list is empty.
  std::vector<AchievementCellData> rows;
  const auto& player = DataManager::PlayerData();
  auto all = AchievementMasterCache::GetAllAchievement();
  if (!all) return rows;
  for (const MasterAchievement& title : *all) {
    bool isGot = false;
    if (player)
      for (const AchievementInfo& owned : player->AchievementList)
        if (owned.AchievementId == title.achievement_id) isGot = true;
    if (!AchievementDisplayRule::CanDisplay(&title, isGot)) continue;
    // This shared pointer points at a single row but shares ownership of the whole table, so the
    // row stays valid for as long as a cell's model holds it, even if the cache lets the table go.
    rows.push_back(
        {std::make_shared<::Ludra::MasterAchievementModel>(std::shared_ptr<const MasterAchievement>(all, &title)), isGot, false});
  }
  return rows;
}

// A cloned cell starts with references into its template, and the map turns them to the clone's
// own objects. A new reference field has to be added here, or a clone would go on changing the
// template's object. There are two loops because a braced list needs one element type.
void AchievementScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  for (auto* r : {&_nameText, &_bonusTypeText, &_bonusNameText, &_bonusValueText, &_routeText}) map.Remap(*r);
  for (auto* r : {&_bonusRoot, &_conditionRoot, &_lockImage, &_grayOut}) map.Remap(*r);
}

// The list's way in: it carries no display mode, so the cell reuses the one it last got and keeps
// it when it is recycled for another title.
void AchievementScrollViewCell::SetupData(const AchievementCellData& data) { SetData(data, ShowConditions); }

void AchievementScrollViewCell::SetData(const AchievementCellData& data, bool showConditions) {
  Base::SetupData(data);
  ShowConditions = showConditions;
  const ::Ludra::MasterAchievementModel* m = data.MasterAchievementModel.get();
  // An entry without a model ends here: the base data and the mode are already stored, but the
  // texts stay as they were.
  if (!m) return;
  // The object name follows the title, not the list position: title 12 becomes "Achievement12",
  // also after recycling.
  gameObject()->SetName("Achievement" + std::to_string(m->Id()));
  if (_nameText) _nameText->SetText(m->Name());
  if (_bonusTypeText) _bonusTypeText->SetText(m->BonusTypeText());
  if (_bonusNameText) _bonusNameText->SetText(m->BonusName());
  if (_bonusValueText) _bonusValueText->SetText(m->BonusValueText());
  if (_routeText) _routeText->SetText(Zel::Common::StringUtility::ConvertNewLine(m->RouteText()));
  IconAchievementId = m->Id();
  // Bonus and condition occupy the same place, so exactly one of them is active. The lock and the
  // grey cover depend on ownership alone and show in both modes.
  AchievementScreenSetActive(_bonusRoot.get(), !showConditions);
  AchievementScreenSetActive(_conditionRoot.get(), showConditions);
  AchievementScreenSetActive(_lockImage.get(), !data.IsGot);
  AchievementScreenSetActive(_grayOut.get(), !data.IsGot);
}

namespace {
// The pooled cells of a list that show data, in list order.
template <class Cell, class List>
std::vector<Cell*> AchievementScreenShownCells(const List* list) {
  // The pool can hold cells that are inactive or have no data yet; those are left out, and a
  // missing list gives an empty result.
  std::vector<Cell*> shown;
  if (!list) return shown;
  for (Cell* c : list->CellList())
    if (c && c->IsActiveCell() && c->CellData) shown.push_back(c);
  // Recycling moves cells to other entries, so the pool's order says nothing about their order in
  // the list.
  std::sort(shown.begin(), shown.end(), [](Cell* a, Cell* b) { return a->Index() < b->Index(); });
  return shown;
}

// Resets the vertical offset and keeps the horizontal one; a missing list or content is ignored.
void AchievementScreenScrollToTop(engine::ScrollRect* list) {
  if (engine::RectTransform* content = list ? list->content() : nullptr)
    content->SetAnchoredPosition({content->anchoredPosition().x, 0});
}
}  // namespace

void AchievementListPresenter::Setup(std::vector<AchievementCellData> rows) {
  // The mode is handed to the cells before the data, because SetupData reads it from the cell and
  // not from this presenter.
  if (!ScrollView) return;
  for (AchievementScrollViewCell* c : ScrollView->CellList())
    if (c) c->ShowConditions = showConditions_;
  ScrollView->Activate(std::make_shared<std::vector<AchievementCellData>>(std::move(rows)), 0, false, true);
}

void AchievementListPresenter::ChangeInfoView() {
  // The mode flips even when there is no list, and a later Setup then applies it. With a list, the
  // cells are refilled in place without a new Activate, so the data list is not built again.
  showConditions_ = !showConditions_;
  if (!ScrollView) return;
  for (AchievementScrollViewCell* c : ScrollView->CellList())
    if (c) c->ShowConditions = showConditions_;
  ScrollView->SetupDataAllCell();
}

std::vector<AchievementScrollViewCell*> AchievementListPresenter::Cells() const {
  return AchievementScreenShownCells<AchievementScrollViewCell>(ScrollView.get());
}

void AchievementListPresenter::ScrollToTop() { AchievementScreenScrollToTop(ScrollView.get()); }

// ---- the bonus effect list ----

void AchievementBonusEffectScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  for (auto& t : _fixedValueTexts) map.Remap(t);
  map.Remap(_rowRoot);
  map.Remap(_separator);
}

// The pointers are borrowed and last until the next Setup, which destroys these rows.
std::vector<engine::RectTransform*> AchievementBonusEffectScrollViewCell::RowObjects() const {
  std::vector<engine::RectTransform*> out;
  for (const auto& r : rowObjects_) out.push_back(r.get());
  return out;
}

// Gives a block's height without needing a filled cell. It counts the same accessor lists that
// Setup makes rows from, so both arrive at the same height as long as the player data does not
// change in between; a change to one has to be made in the other.
float AchievementBonusEffectScrollViewCell::BlockHeightOf(const AchievementBonusEffectCellData& data) {
  PlayerDataAccessor accessor;
  const bool leader = data.Type == AchievementBonusEffectCellData::LeaderBlock;
  const size_t rows =
      leader ? accessor.GetEffectiveLeaderBonusTypeList().size() : accessor.GetEffectivePlayerBonusTypeList().size();
  return AchievementBonusEffectCellData::BlockHeight(data.Type, static_cast<int32_t>(rows));
}

// Fills a block from top to bottom: the fixed values (leader only), one created row per remaining
// bonus pair, then the separator and the height, which depend on the number of rows. A cell can be
// set up again, also for the other block type, so the old rows are removed first.
void AchievementBonusEffectScrollViewCell::Setup(const AchievementBonusEffectCellData& data) {
  Base::SetupData(data);
  gameObject()->SetName(data.Type == AchievementBonusEffectCellData::LeaderBlock ? "LeaderBonus" : "PlayerBonus");
  // Rows of an earlier set-up go first.
  for (auto& r : rowObjects_)
    if (r) engine::Object::DestroyImmediate(r->gameObject());
  // Both lists are emptied together, as the size of rows_ numbers the new row objects from 0.
  rowObjects_.clear();
  rows_.clear();
  PlayerDataAccessor accessor;
  const bool leader = data.Type == AchievementBonusEffectCellData::LeaderBlock;
  const auto statusUp = static_cast<int32_t>(AchievementBonusEffectType::StatusUp);
  const auto attributeUp = static_cast<int32_t>(AchievementBonusEffectType::AttributeUp);
  // A player block has none of the nine fixed values, so a cell that served as the leader block
  // before must hide them.
  for (int32_t i = 0; i < 9; ++i) AchievementScreenSetActive(_fixedValueTexts[i].get(), leader);
  if (leader) {
    // Hit points, attack, defence and speed, then the five attribute boosts.
    const auto firstStatus = static_cast<int32_t>(AchievementBonusEffectStatusStatusUp::HpUp);
    const auto lastStatus = static_cast<int32_t>(AchievementBonusEffectStatusStatusUp::SpeedUp);
    const auto firstAttribute = static_cast<int32_t>(AchievementBonusEffectStatusAttributeUp::AttributePowerTypeUp);
    const auto lastAttribute = static_cast<int32_t>(AchievementBonusEffectStatusAttributeUp::AttributeHeartTypeUp);
    // Status numbers start at 1 and the text slots at 0: hit points, status 1, go to slot 0. These
    // are flat sums, shown as plain integers.
    for (int32_t status = firstStatus; status <= lastStatus; ++status)
      if (_fixedValueTexts[status - 1])
        _fixedValueTexts[status - 1]->SetText(
            AchievementScreenPlus(std::to_string(AchievementBonusCalculator::GetAchievementBonusEffectValue(statusUp, status))));
    // The attributes follow the four status slots, so attribute status 1 goes to slot 3 + 1 = 4
    // and the fifth to slot 8. Their counts are ratios: titles with 500 and 800 give 0.13, which
    // the ratio text then formats.
    for (int32_t status = firstAttribute; status <= lastAttribute; ++status)
      if (_fixedValueTexts[3 + status])
        _fixedValueTexts[3 + status]->SetText(AchievementScreenPlus(AchievementBonusTextUtility::GetAchievementBonusRatioText(
            AchievementBonusCalculator::GetAchievementBonusEffectPercentValue(attributeUp, status))));
  }
  const auto entries = leader ? accessor.GetEffectiveLeaderBonusTypeList() : accessor.GetEffectivePlayerBonusTypeList();
  // Without a row root the rows hang directly under the cell.
  engine::Transform* parent = _rowRoot ? _rowRoot->transform() : transform();
  const float x = leader ? FirstLeaderExtraRowX : FirstPlayerRowX;
  // Extra leader rows sit 20 below the first row's place; player rows start at theirs.
  float y = leader ? FirstLeaderExtraRowY - AchievementBonusEffectCellData::LeaderExtraSpace : FirstPlayerRowY;
  // The value of a pair is already folded over the player's titles, as a sum for tribe killers and
  // as the best one for leader experience, so two titles with the same bonus don't need a row
  // each.
  for (const auto& [type, status] : entries) {
    Row row{AchievementMasterCache::GetAchievementBonusEffectName(type, status),
            AchievementScreenPlus(AchievementBonusTextUtility::GetAchievementBonusRatioText(
                AchievementBonusCalculator::GetAchievementBonusEffectPercentValue(type, status)))};
    engine::GameObject* g = engine::InstantiateTemplate("AchievementBonusEffectRow", parent);
    // If the template gives no object, the row's data is still recorded and its space kept, so the
    // rows after it and the block's height stay in line with BlockHeightOf.
    if (g) {
      g->SetName("Row" + std::to_string(rows_.size()));
      g->rectTransform()->SetAnchoredPosition({x, y});
      auto texts = g->GetComponentsInChildren<engine::Text>();
      // The texts are found by position, the name first and the value second; a template with
      // fewer than two is left unfilled.
      if (texts.size() >= 2) {
        texts[0]->SetText(row.Name);
        texts[1]->SetText(row.Value);
      }
      // Kept so that the next Setup can destroy the row.
      rowObjects_.emplace_back(g->rectTransform());
    }
    rows_.push_back(std::move(row));
    // Upwards is positive, so each further row sits 41 lower.
    y -= AchievementBonusEffectCellData::RowPitch;
  }
  const auto count = static_cast<int32_t>(rows_.size());
  height_ = AchievementBonusEffectCellData::BlockHeight(data.Type, count);
  if (_separator && leader) {
    // Below the last extra row: 41 down per row and 20 more when there is one, as the height grows.
    const float shift =
        AchievementBonusEffectCellData::BlockHeight(data.Type, count) - AchievementBonusEffectCellData::LeaderBaseHeight;
    // Measured from the fixed base and not from the current place, so repeated set-ups do not push
    // the line further down. Two extra rows shift it by 380 - 278 = 102.
    _separator->SetAnchoredPosition({_separator->anchoredPosition().x, SeparatorBaseY - shift});
  }
  // The width stays as the template made it; the height follows the number of rows.
  if (engine::RectTransform* r = gameObject()->rectTransform()) r->SetSizeDelta({r->sizeDelta().x, height_});
}

void AchievementBonusEffectListPresenter::Setup() {
  // The entries hold just a block type. The cells read the bonus values from the player data
  // themselves when they are set up.
  if (!ScrollView) return;
  PlayerDataAccessor accessor;
  ScrollView->Activate(std::make_shared<std::vector<AchievementBonusEffectCellData>>(
                           AchievementBonusEffectCellData::CreateCellDataList(accessor.IsPlayerBonus())),
                       0, false, true);
}

std::vector<AchievementBonusEffectScrollViewCell*> AchievementBonusEffectListPresenter::Cells() const {
  return AchievementScreenShownCells<AchievementBonusEffectScrollViewCell>(ScrollView.get());
}

void AchievementBonusEffectListPresenter::ScrollToTop() { AchievementScreenScrollToTop(ScrollView.get()); }

// ---- the screen ----

void AchievementScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  // Each tab button has its own reference, so the array is mapped element by element.
  for (auto& b : _tabButtons) map.Remap(b);
  map.Remap(_infoButton);
  map.Remap(_listPresenter);
  map.Remap(_bonusEffectPresenter);
  map.Remap(_frameBackgroundView);
}

std::optional<NavigatorTalkData> AchievementScreenPresenter::GetCubismCharacterInitialParametor() {
  engine::Vector2 at{};
  // The position callback can be unset; the guide then stays at the zero position, and the screen
  // still opens.
  if (auto& position = QuestEntryServices::Get().questSelectCharacterPosition)
    at = position(GuideCharacterId);
  else
    Zel::Common::DebugLog::LogWarning("AchievementScreen: no quest-select position for the guide; placed at the centre");
  return NavigatorTalkData({GuideCharacterId, GuideVariation, at},
                           NavigatorMotionIdSet(WaitMotion.BodyMotionId, WaitMotion.EyeMotionId, WaitMotion.MouthMotionId, true),
                           CharacterBalloonData{BalloonSizeConst::MiddleBalloonSize, ""}, TalkMotion);
}

std::function<void()> AchievementScreenPresenter::GetTutorialBtnClickedEvent() {
  // Opens the same tutorial number that OnMoveEndEnumerator runs on arrival, so the two have to be
  // changed together.
  return [] { TutorialStateHelper::OpenPersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::Achievement)); };
}

engine::Steps AchievementScreenPresenter::OnInitialize() {
  // The base steps are yielded first, and the model and view are looked up after them; if either
  // is missing, no handlers are set.
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* m = AchievementModel();
  auto* v = AchievementView();
  if (!m || !v) co_return;
  // The handlers capture this reference and test it before use, because a button or the model may
  // call them when the presenter is gone.
  engine::Ref<AchievementScreenPresenter> self(this);
  // The tab group follows the model; the first value (List) shows the title list.
  tabSubscription_ = m->ShowScrollViewType.Subscribe([self](const AchievementScrollViewType& tab) {
    if (self) self->ShowTab(tab);
  });
  // Ties the subscription to this presenter, so that it does not outlast it.
  tabSubscription_.AddTo(this);
  if (v->_infoButton)
    v->_infoButton->AddClickListener([self] {
      if (!self) return;
      if (auto* view = self->AchievementView(); view && view->_listPresenter) view->_listPresenter->ChangeInfoView();
    });
  if (v->_frameBackgroundView) v->_frameBackgroundView->Initialize();
  // The button's index is cast straight to the tab type, so the order of the buttons must match
  // the enum's values; ShowTab relies on the same match.
  for (int32_t i = 0; i < 2; ++i)
    if (v->_tabButtons[i])
      v->_tabButtons[i]->AddClickListener([self, i] {
        if (self) self->SelectTab(static_cast<AchievementScrollViewType>(i));
      });
}

void AchievementScreenPresenter::SelectTab(AchievementScrollViewType tab) {
  auto* m = AchievementModel();
  // Choosing the tab already shown does nothing, so its voice isn't repeated and its list keeps
  // its scroll position.
  if (!m || m->ShowScrollViewType.Value() == tab) return;
  // ShowTab isn't called directly: the change reaches it through the subscription, so the model
  // and the visible tab can't drift apart. The first display takes that route too and skips this
  // method, which is why entering plays no tab voice.
  m->ShowScrollViewType.SetValue(tab);
  PlayGuideVoice(tab == AchievementScrollViewType::List ? ListVoiceSuffix : BonusEffectVoiceSuffix);
}

void AchievementScreenPresenter::ShowTab(AchievementScrollViewType tab) {
  auto* v = AchievementView();
  if (!v) return;
  const bool list = tab == AchievementScrollViewType::List;
  // The button toggles between bonus and condition in the title list, so it disappears with that
  // list.
  AchievementScreenSetActive(v->_infoButton.get(), list);
  // The current tab's button is disabled and the other one enabled.
  for (int32_t i = 0; i < 2; ++i)
    if (v->_tabButtons[i]) v->_tabButtons[i]->SetInteractable(i != static_cast<int32_t>(tab));
  AchievementScreenSetActive(v->_listPresenter.get(), list);
  AchievementScreenSetActive(v->_bonusEffectPresenter.get(), !list);
  if (list && v->_listPresenter) {
    // The rows are made once per presenter, from the player data at the first showing. Coming back
    // to the tab just returns to the top, so titles gained in the meantime do not appear in the
    // list.
    if (!listBuilt_)
      v->_listPresenter->Setup(AchievementCellData::CreateCellDataList());
    else
      v->_listPresenter->ScrollToTop();
    listBuilt_ = true;
  } else if (!list && v->_bonusEffectPresenter) {
    // Built on first use as well, so a visit that stays on the title list never creates the bonus
    // rows.
    if (!bonusBuilt_)
      v->_bonusEffectPresenter->Setup();
    else
      v->_bonusEffectPresenter->ScrollToTop();
    bonusBuilt_ = true;
  }
}

void AchievementScreenPresenter::PlayGuideVoice(int32_t suffix) {
  // Keeps the suffix of each requested voice in order, whether or not a voice is actually heard.
  voices_.push_back(suffix);
  PlayCubismCharacterVoice(TalkMotion, WaitMotion, VoiceDefine::SysemPrefix::Achieve, suffix);
}

engine::Steps AchievementScreenPresenter::OnInEnumerator() {
  // The guide's presenter may not exist yet when the screen comes in, so the entry voice waits for
  // it. The transition below waits with it.
  engine::WaitUntil character{[this] { return GetCubismCharacterManagePresenter() != nullptr; }};
  co_yield character;
  PlayGuideVoice(EnterVoiceSuffix);
  auto* v = AchievementView();
  FrameBackgroundView* frame = v ? v->_frameBackgroundView.get() : nullptr;
  // A view without a frame passes empty steps, so the base transition runs all the same.
  engine::Steps together = AchievementScreenTogether(this, LudraScreenPresenter::OnInEnumerator(),
                                                     frame ? frame->ShowEnumerator() : engine::Steps::Empty());
  co_yield together;
}

engine::Steps AchievementScreenPresenter::OnOutEnumerator() {
  auto* v = AchievementView();
  FrameBackgroundView* frame = v ? v->_frameBackgroundView.get() : nullptr;
  // The counterpart of the entrance: the frame hides alongside the base's exit, again with empty
  // steps when there is no frame.
  engine::Steps together = AchievementScreenTogether(this, LudraScreenPresenter::OnOutEnumerator(),
                                                     frame ? frame->HideEnumerator() : engine::Steps::Empty());
  co_yield together;
}

engine::Steps AchievementScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  // Runs after the base's move-end steps, so the tutorial does not start in the middle of them.
  TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::Achievement));
}

// ---- templates ----

namespace {
// Laid out from the list's top edge downwards.
void AchievementScreenTopAnchored(engine::RectTransform* r) {
  // With anchors and pivot at the top edge, a cell that Setup makes taller grows downwards and its
  // top stays in place.
  r->SetAnchorMin({0.5f, 1});
  r->SetAnchorMax({0.5f, 1});
  r->SetPivot({0.5f, 1});
}

}  // namespace

void RegisterAchievementScreenTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(AchievementScrollViewCell::TemplateName, [] {
    engine::GameObject* root =
        MakeRect(AchievementScrollViewCell::TemplateName, nullptr, {}, {1100, AchievementScrollViewCell::CellSize});
    AchievementScreenTopAnchored(root->rectTransform());
    auto* cell = root->AddComponent<AchievementScrollViewCell>();
    cell->_scrollViewCellCommon = root->AddComponent<ScrollView::LudraScrollViewCellCommon>();
    cell->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    cell->_nameText = MakeText("Name", root->transform(), {-150, 45}, {600, 40});
    // Has the same position and size as "Condition" below, since SetData shows one in place of the
    // other.
    cell->_bonusRoot = MakeRect("Bonus", root->transform(), {100, -20}, {800, 80})->rectTransform();
    cell->_bonusTypeText = MakeText("BonusType", cell->_bonusRoot->transform(), {-300, 0}, {180, 40});
    cell->_bonusNameText = MakeText("BonusName", cell->_bonusRoot->transform(), {0, 0}, {400, 40});
    cell->_bonusValueText = MakeText("BonusValue", cell->_bonusRoot->transform(), {300, 0}, {180, 40});
    cell->_conditionRoot = MakeRect("Condition", root->transform(), {100, -20}, {800, 80})->rectTransform();
    cell->_routeText = MakeText("Route", cell->_conditionRoot->transform(), {}, {800, 80});
    cell->_grayOut = MakeRect("GrayOut", root->transform(), {}, {1100, AchievementScrollViewCell::CellSize})->rectTransform();
    cell->_lockImage = MakeRect("Lock", root->transform(), {-480, 0}, {80, 80})->rectTransform();
    return root;
  });
  engine::Templates::Register("AchievementBonusEffectRow", [] {
    // The height equals RowPitch, so consecutive rows touch without a gap or an overlap.
    engine::GameObject* root = MakeRect("AchievementBonusEffectRow", nullptr, {}, {700, 41});
    // The name must be created before the value: Setup tells the two texts apart by their order.
    MakeText("Name", root->transform(), {-150, 0}, {400, 36});
    MakeText("Value", root->transform(), {250, 0}, {200, 36});
    return root;
  });
  engine::Templates::Register(AchievementBonusEffectScrollViewCell::TemplateName, [] {
    engine::GameObject* root = MakeRect(AchievementBonusEffectScrollViewCell::TemplateName, nullptr, {}, {1100, 278});
    AchievementScreenTopAnchored(root->rectTransform());
    auto* cell = root->AddComponent<AchievementBonusEffectScrollViewCell>();
    cell->_scrollViewCellCommon = root->AddComponent<ScrollView::LudraScrollViewCellCommon>();
    cell->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    // The order is that of the text slots: four status values, then five attributes. Setup
    // computes its slot numbers from it, so an entry can't be moved on its own.
    const char* names[9] = {"Hp", "Atk", "Defense", "Speed", "Power", "Technic", "SpeedType", "Wisdom", "Heart"};
    // Slots 0 to 3 form the left column and 4 to 8 the right one, which starts again at the top:
    // slot 5 is its second line, at x 250 and y -40 - 41 = -81.
    for (int32_t i = 0; i < 9; ++i)
      cell->_fixedValueTexts[i] =
          MakeText(names[i], root->transform(),
                   {i < 4 ? -250.0f : 250.0f, -40.0f - 41.0f * static_cast<float>(i < 4 ? i : i - 4)}, {300, 36});
    cell->_rowRoot = MakeRect("Rows", root->transform(), {}, {1100, 278})->rectTransform();
    // Starts at the place for a block without extra rows; Setup moves it down from there.
    cell->_separator =
        MakeRect("Separator", root->transform(), {0, AchievementBonusEffectScrollViewCell::SeparatorBaseY}, {1000, 2})
            ->rectTransform();
    return root;
  });
  const std::string name(ScreenNameText(ScreenName::AchievementScreen));
  // The name is captured by value because the factory can run after this function has returned.
  engine::Templates::Register(name, [name] {
    // Passed by reference and set by BuildScreenTemplateRoot; the lines below need it to wire the
    // parts.
    AchievementScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<AchievementScreenPresenter>(name, view);
    view->_tabButtons[0] = MakeButton("ListTabButton", root->transform(), {-200, 420}, {260, 70});
    view->_tabButtons[1] = MakeButton("BonusEffectTabButton", root->transform(), {100, 420}, {260, 70});
    view->_infoButton = MakeButton("InfoButton", root->transform(), {500, 420}, {160, 70});
    engine::GameObject* frame = MakeRect("FrameBackground", root->transform(), {200, -40}, {1200, 800});
    auto* f = frame->AddComponent<FrameBackgroundView>();
    f->_topCanvasGroup = frame->AddComponent<engine::CanvasGroup>();
    f->_backgroundRectTransform = MakeRect("Background", frame->transform(), {}, {1200, 800})->rectTransform();
    // The base size repeats the size of the "Background" rect above; change them together.
    f->_backgroundBaseWidth = 1200;
    f->_backgroundBaseHeight = 800;
    engine::GameObject* inner = MakeRect("Inner", frame->transform(), {}, {1160, 760});
    f->_innerCanvasGroup = inner->AddComponent<engine::CanvasGroup>();
    view->_frameBackgroundView = f;
    // Both lists sit in the inner group at the same place and size, so ShowTab has to keep one of
    // them inactive.
    engine::GameObject* list = MakeRect("AchievementList", inner->transform(), {}, {1100, 720});
    view->_listPresenter = list->AddComponent<AchievementListPresenter>();
    // The width 1100 matches the cell template's, as it does for the bonus list below.
    view->_listPresenter->ScrollView = ScrollView::BuildVerticalList<AchievementScrollView, AchievementScrollViewCell>(
        list, AchievementScrollViewCell::TemplateName, 1100);
    engine::GameObject* bonus = MakeRect("BonusEffectList", inner->transform(), {}, {1100, 720});
    view->_bonusEffectPresenter = bonus->AddComponent<AchievementBonusEffectListPresenter>();
    view->_bonusEffectPresenter->ScrollView =
        ScrollView::BuildVerticalList<AchievementBonusEffectScrollView, AchievementBonusEffectScrollViewCell>(
            bonus, AchievementBonusEffectScrollViewCell::TemplateName, 1100);
    return root;
  });
}

}  // namespace Ludra
