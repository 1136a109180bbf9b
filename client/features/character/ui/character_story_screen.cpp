/*
 * Runs two linked screens on which the player picks a character's story and then one of its
 * episodes, and builds the templates of both. Each presenter puts a Normal and a Hard cell list on
 * its model, makes one of them current in ApplyDifficulty and passes it to the scroll list through
 * ShowCells. Both read and switch the same difficulty in the local save data, so a choice made on
 * one screen holds on the other. A move into either screen hands over its background and its story
 * or character in a sendParam callback, and these have to be on the model before the prepare step
 * builds the lists from them.
 */
#include "client/features/character/ui/character_story_screen.h"

#include <algorithm>
#include <cmath>

#include "client/battle/sequence/in_game_next_screen.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "client/screens/ludra_scene_manager.h"
#include "engine/log.h"

namespace Ludra {

namespace {

constexpr const char* kCharacterStoryDifficultyError = "MasterEnum.QuestDifficultyが不正な値です : ";

// ApplyDifficulty picks the Normal list or else the Hard one, so without this check any stray enum
// value would show the Hard list.
bool CharacterStoryScreenIsDifficulty(QuestDifficulty d) { return d == QuestDifficulty::Normal || d == QuestDifficulty::Hard; }

// The header's ratio: floor(value × 100 / max) per cent, 0 with nothing to achieve yet.
std::string CharacterStoryScreenRatioText(const CharacterStoryAchievement& a) {
  // Also keeps the division below from running with a zero maximum.
  if (a.Max <= 0) return "0";
  // The product is taken in double, so large counts do not overflow an integer. Rounding down
  // means 100 appears only once Value reaches Max: 299 of 300 gives 99.67 and shows as 99.
  return std::to_string(static_cast<int32_t>(std::floor(static_cast<double>(a.Value) * 100.0 / static_cast<double>(a.Max))));
}

// A label that the view does not have is skipped, so callers need not test each text reference.
void CharacterStoryScreenSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// The difficulty buttons of either screen call `onDifficulty` with their difficulty.
template <class Presenter>
void CharacterStoryScreenBindDifficulty(CharacterStoryListScreenView* v, Presenter* presenter) {
  if (!v) return;
  // The listeners capture a Ref rather than the raw presenter pointer and test it on each click.
  // Any presenter passed here needs an OnDifficultyButtonClicked that takes a QuestDifficulty.
  engine::Ref<Presenter> self(presenter);
  if (v->_normalDifficultyButton)
    v->_normalDifficultyButton->AddClickListener([self] {
      if (self) self->OnDifficultyButtonClicked(QuestDifficulty::Normal);
    });
  if (v->_hardDifficultyButton)
    v->_hardDifficultyButton->AddClickListener([self] {
      if (self) self->OnDifficultyButtonClicked(QuestDifficulty::Hard);
    });
}

// A list's entries activated anew: the first time from the top, later where the list stands,
// always with the trailing empty entry that lets the last cell reach the top.
template <class List, class Data>
void CharacterStoryScreenActivate(List* list, std::vector<Data> entries) {
  if (!list) return;
  // An empty sort list stands for a list not yet activated. This path pushes no empty entry by
  // hand and passes true as the last argument instead, while the later path pushes its own entry
  // and omits that argument; doing both at once would risk two trailing entries.
  if (list->DataSortList().empty()) {
    list->Activate(std::make_shared<std::vector<Data>>(std::move(entries)), 0, false, true);
    return;
  }
  // The filler has to go in after the real entries, and it goes in even when there are none. It
  // carries no model, so the cells' SetupData and the click handlers must accept an entry without
  // one.
  Data empty;
  empty.SetIsEmptyCellData(true);
  entries.push_back(std::move(empty));
  list->Activate(std::make_shared<std::vector<Data>>(std::move(entries)), list->GetScrollPosition(), false);
}

// SetActive is called only on a real change, so refreshing a cell that already shows the right
// view does not toggle it again.
void CharacterStoryScreenShow(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

// ---- the lists ----

void CharacterStoryScrollViewCellStoryView::RemapReferences(const engine::CloneMap& map) {
  // After cloning, the copied references still point at the source's objects, and Remap turns each
  // to its counterpart in the clone. A reference field added to the class needs its own line here,
  // or a clone would go on writing into the source's text.
  MonoBehaviour::RemapReferences(map);
  map.Remap(_storyNumberText);
  map.Remap(_titleText);
}

void CharacterStoryScrollViewCellFriendshipLevelView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_storyNumberText);
  map.Remap(_conditionText);
}

// A member that is not named in this initialiser list gets its default value in the copy, so a new
// field has to be added here as well as in RemapReferences.
CharacterStoryScrollViewCell::CharacterStoryScrollViewCell(const CharacterStoryScrollViewCell& o)
    : Base(o), _button(o._button), _storyView(o._storyView), _friendshipLevelView(o._friendshipLevelView) {}

void CharacterStoryScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_storyView);
  map.Remap(_friendshipLevelView);
}

void CharacterStoryScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_button) return;
  engine::Ref<CharacterStoryScrollViewCell> self(this);
  // The cell passes itself to OnCellButtonClickedListener, which is looked up at click time, so
  // the listener may be set or replaced after the cell has awoken.
  _button->AddClickListener([self] {
    if (self && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(self.get());
  });
}

void CharacterStoryScrollViewCell::SetupData(const CharacterStoryCellData& data) {
  Base::SetupData(data);
  const auto& story = data.CharacterStoryModel;
  // An entry without a story, such as the trailing filler, stops here and leaves the name, texts
  // and views as they were, apart from what Base does with it.
  if (!story) return;
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(story->StoryId()));
  const auto& master = story->MasterCharacterStoryModel();
  const char* numberKey = master.LastStoryFlg() == 1 ? CharacterStoryScreenPresenter::LastStoryNumberFormatKey
                                                     : CharacterStoryScreenPresenter::StoryNumberFormatKey;
  const std::string number = Localization::Format(numberKey, master.StoryNo());
  const bool locked = story->IsLock();
  // Both views are set on every call, one to the opposite of the other, so the result does not
  // depend on what the cell showed before.
  if (_storyView) CharacterStoryScreenShow(engine::Ref<engine::GameObject>(_storyView->gameObject()), !locked);
  if (_friendshipLevelView) CharacterStoryScreenShow(engine::Ref<engine::GameObject>(_friendshipLevelView->gameObject()), locked);
  // A locked story names the closeness level that opens it and takes no tap.
  if (_button) _button->SetInteractable(!locked);
  if (locked) {
    if (!_friendshipLevelView) return;
    CharacterStoryScreenSetText(_friendshipLevelView->_storyNumberText, number);
    CharacterStoryScreenSetText(
        _friendshipLevelView->_conditionText,
        Localization::Format(CharacterStoryScreenPresenter::LockConditionFormatKey,
                             CharacterStoryWalk::LockFriendlyLevel(master.CharacterId(), story->StoryId())));
    return;
  }
  if (!_storyView) return;
  CharacterStoryScreenSetText(_storyView->_storyNumberText, number);
  CharacterStoryScreenSetText(_storyView->_titleText, master.Name());
}

// As with the story cell, each member has to be listed by hand to be carried into a copy.
CharacterEpisodeScrollViewCell::CharacterEpisodeScrollViewCell(const CharacterEpisodeScrollViewCell& o)
    : Base(o), _button(o._button), _questView(o._questView), _missionView(o._missionView), _titleText(o._titleText),
      _missionText(o._missionText) {}

void CharacterEpisodeScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_questView);
  map.Remap(_missionView);
  map.Remap(_titleText);
  map.Remap(_missionText);
}

void CharacterEpisodeScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_button) return;
  engine::Ref<CharacterEpisodeScrollViewCell> self(this);
  _button->AddClickListener([self] {
    if (self && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(self.get());
  });
}

void CharacterEpisodeScrollViewCell::SetupData(const CharacterEpisodeCellData& data) {
  Base::SetupData(data);
  const auto& episode = data.CharacterEpisodeInfoModel;
  if (!episode) return;
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(episode->EpisodeId()));
  // Any type other than Episode brings up the mission view. Both texts are written whichever view
  // is showing, so a change of type needs nothing more than the toggle.
  const bool quest = data.Type == CharacterEpisodeViewType::Episode;
  CharacterStoryScreenShow(_questView, quest);
  CharacterStoryScreenShow(_missionView, !quest);
  CharacterStoryScreenSetText(_titleText, episode->Title());
  CharacterStoryScreenSetText(_missionText, "Mission");
}

// ---- the story screen ----

engine::Steps CharacterStoryScreenPresenter::OnInitialize() {
  // The base steps are kept in a local, so they live in this coroutine's frame while they are
  // driven. The listeners below are bound only after they have been yielded.
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = StoryView();
  CharacterStoryScreenBindDifficulty(v, this);
  engine::Ref<CharacterStoryScreenPresenter> self(this);
  if (v && v->ScrollView)
    v->ScrollView->OnCellButtonClickedListener = [self](CharacterStoryScrollViewCell* cell) {
      // The cell hands over its data, not its model, so an entry without a story still gets
      // through here and is turned away in OnCellButtonClicked.
      if (self && cell && cell->CellData) self->OnCellButtonClicked(*cell->CellData);
    };
}

engine::Steps CharacterStoryScreenPresenter::OnPrepareInEnumerator() {
  if (auto* m = StoryModel()) {
    const QuestDifficulty saved = LudraLocalSaveManager::LocalData().CharacterQuestSelectSaveData.Difficulty;
    m->SetDifficulty(saved);
    // Has to come before ApplyDifficulty, which only chooses between the two lists stored here.
    // Both steps run ahead of the base preparation, unlike on the episode screen, where the base
    // goes first.
    CreateCellDataList();
    ApplyDifficulty(saved);
    if (auto* v = StoryView()) CharacterStoryScreenSetText(v->_titleText, m->CurrentCharacter().Name());
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

void CharacterStoryScreenPresenter::CreateCellDataList() {
  auto* m = StoryModel();
  if (!m) return;
  const int32_t characterId = m->CurrentCharacter().CharacterId();
  // Both difficulties are built at once, so a later switch only swaps lists. The ratios below are
  // worked out from these same lists and therefore need them stored first.
  m->SetNormalCellDataList(CharacterStoryWalk::BuildCellDataList(characterId, QuestDifficulty::Normal));
  m->SetHardCellDataList(CharacterStoryWalk::BuildCellDataList(characterId, QuestDifficulty::Hard));
  if (auto* v = StoryView()) {
    CharacterStoryScreenSetText(v->_normalAchievementText, CharacterStoryScreenRatioText(CharacterStoryWalk::Achievement(
                                                               characterId, QuestDifficulty::Normal, m->NormalCellDataList())));
    CharacterStoryScreenSetText(v->_hardAchievementText, CharacterStoryScreenRatioText(CharacterStoryWalk::Achievement(
                                                             characterId, QuestDifficulty::Hard, m->HardCellDataList())));
  }
}

void CharacterStoryScreenPresenter::ApplyDifficulty(QuestDifficulty difficulty) {
  auto* m = StoryModel();
  if (!m) return;
  // A refused value is logged and leaves the model's current list and the visible cells untouched.
  if (!CharacterStoryScreenIsDifficulty(difficulty)) {
    engine::Debug::LogError(std::string(kCharacterStoryDifficultyError) + std::to_string(static_cast<int32_t>(difficulty)));
    return;
  }
  m->SetDifficulty(difficulty);
  m->SetCellDataList(difficulty == QuestDifficulty::Normal ? m->NormalCellDataList() : m->HardCellDataList());
  ShowCells();
}

void CharacterStoryScreenPresenter::OnDifficultyButtonClicked(QuestDifficulty difficulty) {
  auto& save = LudraLocalSaveManager::LocalData().CharacterQuestSelectSaveData;
  // The argument serves only this test. With two difficulties, a button that differs from the
  // saved one must mean the other, so the value returned by SwitchDifficulty is applied. With
  // Normal saved, a tap on Normal does nothing and a tap on Hard switches.
  if (difficulty == save.Difficulty) return;
  ApplyDifficulty(save.SwitchDifficulty());
}

void CharacterStoryScreenPresenter::ShowCells() {
  auto* v = StoryView();
  auto* m = StoryModel();
  // CharacterStoryScreenActivate takes its entries by value, so the filler it appends does not end
  // up in the model's list.
  if (v && m) CharacterStoryScreenActivate(v->ScrollView.get(), m->CurrentShowCellDataList());
}

void CharacterStoryScreenPresenter::OnCellButtonClicked(const CharacterStoryCellData& cell) {
  auto* manager = LudraTransitionScreenManager::Instance();
  // A locked cell's button is already not interactable; the test here covers other callers, and
  // the null check turns away the trailing filler.
  if (!manager || !cell.CharacterStoryModel || cell.CharacterStoryModel->IsLock()) return;
  // The id and the path are taken out as values because the callback may run after this screen,
  // disposed of by the move, has given up the cell.
  const int32_t storyId = cell.CharacterStoryModel->StoryId();
  const auto& master = cell.CharacterStoryModel->MasterCharacterStoryModel();
  const std::string background = ResourcePathUtility::GetAdvBackgroundImagePath(master.Location(), master.Situation());
  manager->MoveScreen<CharacterEpisodeScreenPresenter>(
      ScreenName::CharacterEpisodeScreen,
      {.dispose = true, .sendParam = [storyId, background](CharacterEpisodeScreenPresenter* episodes) {
         if (!episodes) return;
         episodes->SetBackgroundPath(background);
         if (auto* m = episodes->EpisodeModel()) m->SetSelectingStoryId(storyId);
       }});
}

void CharacterStoryScreenPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  const ScreenName parent = GetParentScreenName();
  // With no parent recorded the tap does nothing and the screen stays.
  if (!manager || parent == ScreenName::None) return;
  MoveScreenOptions<> p{.dispose = true};
  p.loading = LoadingConst::Type::Black;
  p.back = true;
  manager->MoveScreen(parent, std::move(p));
}

// ---- the episode screen ----

void CharacterEpisodeScreenModel::SetSelectingStoryId(int32_t storyId) {
  // The character is derived from the story's master data, so callers pass only the story id and
  // the two are set in step.
  selectingStoryId_ = storyId;
  character_ = MasterCharacterModel(MasterCharacterStoryModel(storyId).CharacterId());
}

engine::Steps CharacterEpisodeScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = EpisodeView();
  CharacterStoryScreenBindDifficulty(v, this);
  engine::Ref<CharacterEpisodeScreenPresenter> self(this);
  if (v && v->ViewChangeButton)
    v->ViewChangeButton->AddClickListener([self] {
      if (self) self->OnViewChangeButtonClicked();
    });
  if (v && v->ScrollView)
    v->ScrollView->OnCellButtonClickedListener = [self](CharacterEpisodeScrollViewCell* cell) {
      if (self) self->OnCellButtonClicked(cell);
    };
}

engine::Steps CharacterEpisodeScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  auto* m = EpisodeModel();
  if (!m) co_return;
  // The lists must exist before ApplyDifficulty picks one further down. They are filtered by the
  // selected story, so that id has to be on the model by now.
  CreateCellDataList();
  const int32_t characterId = m->CurrentCharacter().CharacterId();
  if (auto* v = EpisodeView()) {
    CharacterStoryScreenSetText(v->_normalAchievementText,
                                CharacterStoryScreenRatioText(Achievement(characterId, QuestDifficulty::Normal)));
    CharacterStoryScreenSetText(v->_hardAchievementText,
                                CharacterStoryScreenRatioText(Achievement(characterId, QuestDifficulty::Hard)));
    // An id of zero or less means no story has been chosen, and the title is left as it is.
    if (m->SelectingStoryId() > 0) {
      const MasterCharacterStoryModel story(m->SelectingStoryId());
      const char* numberKey = story.LastStoryFlg() == 1 ? CharacterStoryScreenPresenter::LastStoryNumberFormatKey
                                                        : CharacterStoryScreenPresenter::StoryNumberFormatKey;
      CharacterStoryScreenSetText(v->_titleText, Localization::Format(numberKey, story.StoryNo()) + " " + story.Name());
    }
  }
  ApplyDifficulty(LudraLocalSaveManager::LocalData().CharacterQuestSelectSaveData.Difficulty);
  // The focus can be set only after ApplyDifficulty has filled the current list, and an empty list
  // leaves the earlier focus in place.
  if (!m->CurrentShowCellDataList().empty()) m->SetFocusedCellData(m->CurrentShowCellDataList().front());
}

// Cells come from the player's own episode records, not from the master list, so an episode
// without a record gets no cell. Without player data both lists are stored empty, which clears
// anything left from an earlier story.
void CharacterEpisodeScreenPresenter::CreateCellDataList() {
  auto* m = EpisodeModel();
  if (!m) return;
  CharacterEpisodeScreenModel::Cells normal, hard;
  if (const auto& player = DataManager::PlayerData()) {
    for (const CharacterEpisodeInfo& record : player->CharacterEpisodeList) {
      auto model = std::make_shared<CharacterEpisodeInfoModel>(record);
      // Drops records of other stories and episodes whose start date has not come.
      if (model->StoryId() != m->SelectingStoryId() || !model->MasterCharacterEpisodeModel().IsOverStartDate()) continue;
      auto cell = std::make_shared<CharacterEpisodeCellData>();
      cell->CharacterEpisodeInfoModel = model;
      const int32_t d = model->Difficulty();
      if (d == static_cast<int32_t>(QuestDifficulty::Normal))
        normal.push_back(std::move(cell));
      else if (d == static_cast<int32_t>(QuestDifficulty::Hard))
        hard.push_back(std::move(cell));
      else
        engine::Debug::LogError(std::string(kCharacterStoryDifficultyError) + std::to_string(d));
    }
  }
  // Turns the record order round, so the last record comes first: records 1, 2, 3 are listed as 3,
  // 2, 1. The cell focused on entry is therefore the latest in the player's list.
  std::reverse(normal.begin(), normal.end());
  std::reverse(hard.begin(), hard.end());
  m->SetNormalCellDataList(std::move(normal));
  m->SetHardCellDataList(std::move(hard));
}

// Totals the stars over all started stories of the character, not just the selected one. Max grows
// with each open master episode, played or not, while Value grows only with cleared records. If
// EpisodeStarMax were 3, two open episodes with one cleared at 2 stars would give 2 of 6, shown as
// 33.
CharacterStoryAchievement CharacterEpisodeScreenPresenter::Achievement(int32_t characterId, QuestDifficulty difficulty) {
  CharacterStoryAchievement a;
  const auto records = CharacterStoryInfoHelper::GetCharacterEpisodeInfoModelList();
  for (const auto& story : CharacterStoryInfoHelper::GetMasterCharacterStoryModelList(characterId)) {
    if (!story.MasterData() || !story.MasterData()->IsOverStartTime()) continue;
    for (const auto& row : CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(story.StoryId())) {
      if (!row || row->difficulty != static_cast<int32_t>(difficulty) || !MasterCharacterEpisodeModel(row).IsOverStartDate())
        continue;
      a.Max += CharacterStoryInfoHelper::EpisodeStarMax;
      // The scan does not stop at the first match, so Value stays within Max only while the player
      // has one record per episode.
      for (const auto& record : records)
        if (record->EpisodeId() == row->character_episode_id && record->IsClear())
          a.Value += CharacterStoryInfoHelper::EpisodeStarCount(*record);
    }
  }
  return a;
}

void CharacterEpisodeScreenPresenter::ApplyDifficulty(QuestDifficulty difficulty) {
  auto* m = EpisodeModel();
  if (!m) return;
  if (!CharacterStoryScreenIsDifficulty(difficulty)) {
    engine::Debug::LogError(std::string(kCharacterStoryDifficultyError) + std::to_string(static_cast<int32_t>(difficulty)));
    return;
  }
  m->SetDifficulty(difficulty);
  // The vector is copied but its elements are shared pointers, so the types set below also reach
  // the cells in the model's Normal or Hard list.
  CharacterEpisodeScreenModel::Cells shown =
      difficulty == QuestDifficulty::Normal ? m->NormalCellDataList() : m->HardCellDataList();
  // OnViewChangeButtonClicked updates only the list on show. The other list may still carry the
  // old view type, so it is stamped again whenever a list becomes current.
  for (auto& cell : shown) cell->Type = m->ViewType();
  m->SetCellDataList(std::move(shown));
  ShowCells();
}

void CharacterEpisodeScreenPresenter::OnDifficultyButtonClicked(QuestDifficulty difficulty) {
  auto& save = LudraLocalSaveManager::LocalData().CharacterQuestSelectSaveData;
  if (difficulty == save.Difficulty) return;
  ApplyDifficulty(save.SwitchDifficulty());
  // The list has been replaced, so the focus moves to its first cell; otherwise it would stay on a
  // cell of the other difficulty.
  if (auto* m = EpisodeModel(); m && !m->CurrentShowCellDataList().empty())
    m->SetFocusedCellData(m->CurrentShowCellDataList().front());
}

void CharacterEpisodeScreenPresenter::OnViewChangeButtonClicked() {
  auto* m = EpisodeModel();
  if (!m) return;
  m->SwitchCellViewType();
  // Only the cells' inner views change: the list and its order stay.
  for (auto& cell : m->CurrentShowCellDataList()) cell->Type = m->ViewType();
  // The scroll list holds copies of the cells, so the new types reach the screen only by
  // activating it again. It keeps its scroll position in doing so.
  ShowCells();
}

void CharacterEpisodeScreenPresenter::ShowCells() {
  auto* v = EpisodeView();
  auto* m = EpisodeModel();
  if (!v || !m) return;
  // Cells are copied out by value, and those without an episode are left out so that only the
  // trailing filler lacks one.
  std::vector<CharacterEpisodeCellData> entries;
  for (const auto& cell : m->CurrentShowCellDataList())
    if (cell && cell->CharacterEpisodeInfoModel) entries.push_back(*cell);
  CharacterStoryScreenActivate(v->ScrollView.get(), std::move(entries));
}

void CharacterEpisodeScreenPresenter::OnCellButtonClicked(CharacterEpisodeScrollViewCell* cell) {
  auto* m = EpisodeModel();
  if (!m || !cell || !cell->CellData || !cell->CellData->CharacterEpisodeInfoModel) return;
  const int32_t episodeId = cell->CellData->CharacterEpisodeInfoModel->EpisodeId();
  // The tapped cell holds a copy, so its episode id is used to find the shared cell in the model,
  // which goes to the overload below. A tap on an episode that is no longer in the current list
  // has no effect.
  for (const auto& shown : m->CurrentShowCellDataList())
    if (shown && shown->CharacterEpisodeInfoModel && shown->CharacterEpisodeInfoModel->EpisodeId() == episodeId)
      return OnCellButtonClicked(shown);
}

void CharacterEpisodeScreenPresenter::OnCellButtonClicked(const std::shared_ptr<CharacterEpisodeCellData>& cell) {
  if (!cell || !cell->CharacterEpisodeInfoModel) return;
  // Holding the shared pointer here and in the callback keeps the episode alive even if the lists
  // are rebuilt before the callback runs.
  const auto model = cell->CharacterEpisodeInfoModel;
  const auto& master = model->MasterCharacterEpisodeModel();
  // Written at the tap, ahead of the check and outside its callback, so it does not depend on the
  // callback being run.
  LudraScreenManager::CharacterEpisodeStorageModel().StoryId = model->StoryId();
  QuestEntryServices::CheckQuestConfirm(
      this, master.ActualConsumeStamina(),
      [model] {
        // The quest selection is stored in full before the move, so that it is in place when the
        // party screen opens.
        auto& storage = QuestStageStorageModel::Instance();
        storage.SetSelectedEpidodeId(model->EpisodeId());
        storage.SetQuestType(QuestType::Character);
        storage.SetMultiSoloType(MultiSoloType::Solo);
        storage.SetEpisodeInfoModelBase(model);
        if (auto* manager = LudraTransitionScreenManager::Instance())
          manager->MoveScreen(ScreenName::PartySelectScreen, {.dispose = true});
      },
      static_cast<int32_t>(QuestType::Character), model->EpisodeId(), master.EnemyManageId(),
      static_cast<int32_t>(model->QuestStatus()), model->StoryId());
}

void CharacterEpisodeScreenPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  auto* m = EpisodeModel();
  const ScreenName parent = GetParentScreenName();
  if (!manager || !m || parent == ScreenName::None) return;
  const MasterCharacterModel character = m->CurrentCharacter();
  // The story screen gets the character's own background, whereas the way into this screen used
  // the story's.
  const std::string background = ResourcePathUtility::GetAdvBackgroundImagePath(character.Location(), character.Situation());
  const int32_t characterId = character.CharacterId();
  manager->MoveScreen<LudraScreenPresenter>(
      parent, {.dispose = true, .back = true, .sendParam = [background, characterId](LudraScreenPresenter* screen) {
                 // The parent is known only by its screen name, so the cast decides whether it can
                 // take a character. Any other screen is still opened, just without these values.
                 auto* stories = dynamic_cast<CharacterStoryScreenPresenter*>(screen);
                 if (!stories) return;
                 stories->SetBackgroundPath(background);
                 if (auto* sm = stories->StoryModel()) sm->SetCharacter(characterId);
               }});
}

// ---- templates ----

namespace {

// Builds the header common to both screens. The view is an output: BuildScreenTemplateRoot has to
// set it, since it is dereferenced straight afterwards and callers pass it in as null.
template <class Presenter, class View>
engine::GameObject* CharacterStoryScreenBuild(const std::string& name, View*& view) {
  using namespace PopupLayout;
  engine::GameObject* root = BuildScreenTemplateRoot<Presenter>(name, view);
  view->_normalDifficultyButton = MakeButton("NormalDifficultyButton", root->transform(), {-700, 400}, {200, 80});
  view->_hardDifficultyButton = MakeButton("HardDifficultyButton", root->transform(), {-480, 400}, {200, 80});
  // The ratio texts are children of their buttons, so their offsets are relative to the button and
  // they move along with it.
  view->_normalAchievementText = MakeText("NormalAchievement", view->_normalDifficultyButton->transform(), {0, -50}, {200, 30});
  view->_hardAchievementText = MakeText("HardAchievement", view->_hardDifficultyButton->transform(), {0, -50}, {200, 30});
  view->_titleText = MakeText("Title", root->transform(), {0, 460}, {800, 50});
  return root;
}

// The list frame of either screen: the list object and its prototype cell with a button.
template <class Cell>
ScrollView::ScrollListPrototype<Cell> CharacterStoryScreenBeginList(engine::Transform* root, const char* cellName, float height) {
  // Below the header's strip, whose buttons lie over whatever reaches up to it.
  engine::GameObject* listObject = PopupLayout::MakeRect("Cells", root, {300, -70}, {900, 660});
  listObject->AddComponent<engine::Image>();
  auto parts = ScrollView::BeginScrollListTemplate<Cell>(listObject, cellName, {800, height});
  engine::GameObject* cellObject = parts.cell->gameObject();
  cellObject->AddComponent<engine::Image>();
  // This is the button that the cell's OnAwake listens to; a clone gets its own through
  // RemapReferences. A Cell type used here must have both a _button and a CanvasGroup member.
  parts.cell->_button = cellObject->AddComponent<LudraButton>();
  parts.cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  return parts;
}

CharacterStoryScrollView* CharacterStoryScreenBuildStoryList(engine::Transform* root) {
  using namespace PopupLayout;
  auto parts =
      CharacterStoryScreenBeginList<CharacterStoryScrollViewCell>(root, "StoryCell", CharacterStoryScrollView::CellHeight);
  engine::Transform* t = parts.cell->transform();
  // The open and locked views have the same place and size, so they would overlap if both were
  // active; SetupData shows just one of them. They are added to the prototype between the begin
  // and end calls of the list template.
  engine::GameObject* open = MakeRect("StoryView", t, {}, {800, CharacterStoryScrollView::CellHeight});
  auto* storyView = open->AddComponent<CharacterStoryScrollViewCellStoryView>();
  storyView->_storyNumberText = MakeText("StoryNumber", open->transform(), {-300, 40}, {200, 40});
  storyView->_titleText = MakeText("Title", open->transform(), {100, 0}, {560, 60});
  storyView->_titleText->SetFontSize(CharacterStoryScrollViewCell::TitleFontSize);
  parts.cell->_storyView = storyView;
  engine::GameObject* locked = MakeRect("FriendshipLevelView", t, {}, {800, CharacterStoryScrollView::CellHeight});
  auto* lockView = locked->AddComponent<CharacterStoryScrollViewCellFriendshipLevelView>();
  lockView->_storyNumberText = MakeText("StoryNumber", locked->transform(), {-300, 40}, {200, 40});
  lockView->_conditionText = MakeText("LockCondition", locked->transform(), {100, 0}, {560, 60});
  parts.cell->_friendshipLevelView = lockView;
  return ScrollView::EndScrollListTemplate<CharacterStoryScrollView>(parts, false);
}

CharacterEpisodeScrollView* CharacterStoryScreenBuildEpisodeList(engine::Transform* root) {
  using namespace PopupLayout;
  auto parts =
      CharacterStoryScreenBeginList<CharacterEpisodeScrollViewCell>(root, "EpisodeCell", CharacterEpisodeScrollView::CellHeight);
  auto* cell = parts.cell;
  engine::Transform* t = cell->transform();
  // The quest and mission views also share one area, and the cell's Type decides which of them is
  // visible.
  cell->_questView = MakeRect("QuestView", t, {}, {800, CharacterEpisodeScrollView::CellHeight});
  cell->_titleText = MakeText("Title", cell->_questView->transform(), {}, {760, 100});
  cell->_titleText->SetFontSize(CharacterEpisodeScrollViewCell::BossTitleFontSize);
  cell->_missionView = MakeRect("MissionView", t, {}, {800, CharacterEpisodeScrollView::CellHeight});
  cell->_missionText = MakeText("Mission", cell->_missionView->transform(), {}, {760, 100});
  return ScrollView::EndScrollListTemplate<CharacterEpisodeScrollView>(parts, false);
}

}  // namespace

// Returns true only when one of these two screens was asked for and the move was not refused.
// False covers another target, a missing manager and a refused request alike, so the caller cannot
// tell these apart.
bool MoveToCharacterStoryScreensAfterBattle(const InGameNextScreenMove& move) {
  if (move.Screen != InGameExitScreen::CharacterEpisodeScreen && move.Screen != InGameExitScreen::CharacterStoryScreen)
    return false;
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return false;
  MoveScreenOptions<> p{.dispose = true};
  p.loading = LoadingConst::Type::Black;
  const int32_t storyId = move.SelectingStoryId;
  // One callback serves both targets, and the casts find out which presenter arrived. The episode
  // screen takes the story id and the story's background; the story screen takes the character
  // that the story belongs to, with that character's background.
  p.sendParam = [storyId](ScreenPresenterBase* screen) {
    const MasterCharacterStoryModel story(storyId);
    if (auto* episodes = dynamic_cast<CharacterEpisodeScreenPresenter*>(screen)) {
      episodes->SetBackgroundPath(ResourcePathUtility::GetAdvBackgroundImagePath(story.Location(), story.Situation()));
      if (auto* m = episodes->EpisodeModel()) m->SetSelectingStoryId(storyId);
      return;
    }
    if (auto* stories = dynamic_cast<CharacterStoryScreenPresenter*>(screen)) {
      const MasterCharacterModel character(story.CharacterId());
      stories->SetBackgroundPath(ResourcePathUtility::GetAdvBackgroundImagePath(character.Location(), character.Situation()));
      if (auto* m = stories->StoryModel()) m->SetCharacter(story.CharacterId());
    }
  };
  // The cast carries over the numeric value, so InGameExitScreen and ScreenName must give these
  // two screens the same numbers.
  return manager->MoveScreen(static_cast<ScreenName>(move.Screen), std::move(p)) != TransitionRequestResult::Refused;
}

void RegisterCharacterStoryScreenTemplates() {
  const std::string stories(ScreenNameText(ScreenName::CharacterStoryScreen));
  // The name is captured by value because the factory can run long after this function has
  // returned.
  engine::Templates::Register(stories, [stories] {
    CharacterStoryScreenView* view = nullptr;
    engine::GameObject* root = CharacterStoryScreenBuild<CharacterStoryScreenPresenter>(stories, view);
    // The list can be attached only after the build call, which sets the view pointer and creates
    // the root that the list hangs from.
    view->ScrollView = CharacterStoryScreenBuildStoryList(root->transform());
    return root;
  });
  const std::string episodes(ScreenNameText(ScreenName::CharacterEpisodeScreen));
  engine::Templates::Register(episodes, [episodes] {
    CharacterEpisodeScreenView* view = nullptr;
    engine::GameObject* root = CharacterStoryScreenBuild<CharacterEpisodeScreenPresenter>(episodes, view);
    // Only the episode screen has this button, so it is added here and not in the shared header.
    view->ViewChangeButton = PopupLayout::MakeButton("ViewChangeButton", root->transform(), {-260, 400}, {200, 80});
    view->ScrollView = CharacterStoryScreenBuildEpisodeList(root->transform());
    return root;
  });
}

}  // namespace Ludra
