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
#include "engine/log.h"

namespace Ludra {

namespace {

constexpr const char* kCharacterStoryDifficultyError = "MasterEnum.QuestDifficultyが不正な値です : ";

bool CharacterStoryScreenIsDifficulty(QuestDifficulty d) { return d == QuestDifficulty::Normal || d == QuestDifficulty::Hard; }

// The header's ratio: floor(value × 100 / max) per cent, 0 with nothing to achieve yet.
std::string CharacterStoryScreenRatioText(const CharacterStoryAchievement& a) {
  if (a.Max <= 0) return "0";
  return std::to_string(static_cast<int32_t>(std::floor(static_cast<double>(a.Value) * 100.0 / static_cast<double>(a.Max))));
}

void CharacterStoryScreenSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// The difficulty buttons of either screen call `onDifficulty` with their difficulty.
template <class Presenter>
void CharacterStoryScreenBindDifficulty(CharacterStoryListScreenView* v, Presenter* presenter) {
  if (!v) return;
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

void CharacterStoryScreenClearCells(CharacterStoryListScreenView* v) {
  for (auto& b : v->Cells)
    if (b) engine::Object::DestroyImmediate(b->gameObject());
  v->Cells.clear();
}

}  // namespace

// ---- the story screen ----

engine::Steps CharacterStoryScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  CharacterStoryScreenBindDifficulty(StoryView(), this);
}

engine::Steps CharacterStoryScreenPresenter::OnPrepareInEnumerator() {
  if (auto* m = StoryModel()) {
    const QuestDifficulty saved = LudraLocalSaveManager::LocalData().CharacterQuestSelectSaveData.Difficulty;
    m->SetDifficulty(saved);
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
  if (difficulty == save.Difficulty) return;
  ApplyDifficulty(save.SwitchDifficulty());
}

void CharacterStoryScreenPresenter::ShowCells() {
  auto* v = StoryView();
  auto* m = StoryModel();
  if (!v || !m) return;
  CharacterStoryScreenClearCells(v);
  engine::Transform* root = v->_cellRoot ? v->_cellRoot.get() : v->transform();
  engine::Ref<CharacterStoryScreenPresenter> self(this);
  const int32_t characterId = m->CurrentCharacter().CharacterId();
  float y = 300;
  for (const CharacterStoryCellData& cell : m->CurrentShowCellDataList()) {
    const auto& story = cell.CharacterStoryModel;
    if (!story) continue;
    const auto& master = story->MasterCharacterStoryModel();
    LudraButton* b = PopupLayout::MakeButton("StoryCell_" + std::to_string(story->StoryId()), root, {0, y}, {800, 136});
    const char* numberKey = master.LastStoryFlg() == 1 ? LastStoryNumberFormatKey : StoryNumberFormatKey;
    PopupLayout::MakeText("StoryNumber", b->transform(), {-300, 40}, {200, 40})
        ->SetText(Localization::Format(numberKey, master.StoryNo()));
    if (story->IsLock()) {
      // A locked story names the closeness level that opens it and takes no tap.
      b->SetInteractable(false);
      PopupLayout::MakeText("LockCondition", b->transform(), {100, 0}, {560, 60})
          ->SetText(
              Localization::Format(LockConditionFormatKey, CharacterStoryWalk::LockFriendlyLevel(characterId, story->StoryId())));
    } else {
      PopupLayout::MakeText("Title", b->transform(), {100, 0}, {560, 60})->SetText(master.Name());
      const CharacterStoryCellData held = cell;
      b->AddClickListener([self, held] {
        if (self) self->OnCellButtonClicked(held);
      });
    }
    v->Cells.emplace_back(b);
    y -= 146;
  }
}

void CharacterStoryScreenPresenter::OnCellButtonClicked(const CharacterStoryCellData& cell) {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager || !cell.CharacterStoryModel || cell.CharacterStoryModel->IsLock()) return;
  const int32_t storyId = cell.CharacterStoryModel->StoryId();
  const auto& master = cell.CharacterStoryModel->MasterCharacterStoryModel();
  const std::string background = ResourcePathUtility::GetAdvBackgroundImagePath(master.Location(), master.Situation());
  manager->DisposeMoveScreen<CharacterEpisodeScreenPresenter>(
      ScreenName::CharacterEpisodeScreen, LoadingConst::Type::None, false,
      [storyId, background](CharacterEpisodeScreenPresenter* episodes) {
        if (!episodes) return;
        episodes->SetBackgroundPath(background);
        if (auto* m = episodes->EpisodeModel()) m->SetSelectingStoryId(storyId);
      },
      false, nullptr);
}

void CharacterStoryScreenPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  const ScreenName parent = GetParentScreenName();
  if (!manager || parent == ScreenName::None) return;
  LudraTransitionScreenManager::Param p = LudraTransitionScreenManager::GetDisposeMoveParam(parent);
  p.LoadingType = LoadingConst::Type::Black;
  p.IsBackScreen = true;
  manager->DisposeMoveScreen(std::move(p));
}

// ---- the episode screen ----

void CharacterEpisodeScreenModel::SetSelectingStoryId(int32_t storyId) {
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
}

engine::Steps CharacterEpisodeScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  auto* m = EpisodeModel();
  if (!m) co_return;
  CreateCellDataList();
  const int32_t characterId = m->CurrentCharacter().CharacterId();
  if (auto* v = EpisodeView()) {
    CharacterStoryScreenSetText(v->_normalAchievementText,
                                CharacterStoryScreenRatioText(Achievement(characterId, QuestDifficulty::Normal)));
    CharacterStoryScreenSetText(v->_hardAchievementText,
                                CharacterStoryScreenRatioText(Achievement(characterId, QuestDifficulty::Hard)));
    if (m->SelectingStoryId() > 0) {
      const MasterCharacterStoryModel story(m->SelectingStoryId());
      const char* numberKey = story.LastStoryFlg() == 1 ? CharacterStoryScreenPresenter::LastStoryNumberFormatKey
                                                        : CharacterStoryScreenPresenter::StoryNumberFormatKey;
      CharacterStoryScreenSetText(v->_titleText, Localization::Format(numberKey, story.StoryNo()) + " " + story.Name());
    }
  }
  ApplyDifficulty(LudraLocalSaveManager::LocalData().CharacterQuestSelectSaveData.Difficulty);
  if (!m->CurrentShowCellDataList().empty()) m->SetFocusedCellData(m->CurrentShowCellDataList().front());
}

void CharacterEpisodeScreenPresenter::CreateCellDataList() {
  auto* m = EpisodeModel();
  if (!m) return;
  CharacterEpisodeScreenModel::Cells normal, hard;
  if (const auto& player = DataManager::PlayerData()) {
    for (const CharacterEpisodeInfo& record : player->CharacterEpisodeList) {
      auto model = std::make_shared<CharacterEpisodeInfoModel>(record);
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
  std::reverse(normal.begin(), normal.end());
  std::reverse(hard.begin(), hard.end());
  m->SetNormalCellDataList(std::move(normal));
  m->SetHardCellDataList(std::move(hard));
}

CharacterStoryAchievement CharacterEpisodeScreenPresenter::Achievement(int32_t characterId, QuestDifficulty difficulty) {
  CharacterStoryAchievement a;
  const auto records = CharacterStoryInfoHelper::GetCharacterEpisodeInfoModelList();
  for (const auto& story : CharacterStoryInfoHelper::GetMasterCharacterStoryModelList(characterId)) {
    if (!story.MasterData() || !story.MasterData()->IsOverStartTime()) continue;
    for (const auto& row : CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(story.StoryId())) {
      if (!row || row->difficulty != static_cast<int32_t>(difficulty) || !MasterCharacterEpisodeModel(row).IsOverStartDate())
        continue;
      a.Max += CharacterStoryInfoHelper::EpisodeStarMax;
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
  CharacterEpisodeScreenModel::Cells shown =
      difficulty == QuestDifficulty::Normal ? m->NormalCellDataList() : m->HardCellDataList();
  for (auto& cell : shown) cell->Type = m->ViewType();
  m->SetCellDataList(std::move(shown));
  ShowCells();
}

void CharacterEpisodeScreenPresenter::OnDifficultyButtonClicked(QuestDifficulty difficulty) {
  auto& save = LudraLocalSaveManager::LocalData().CharacterQuestSelectSaveData;
  if (difficulty == save.Difficulty) return;
  ApplyDifficulty(save.SwitchDifficulty());
  if (auto* m = EpisodeModel(); m && !m->CurrentShowCellDataList().empty())
    m->SetFocusedCellData(m->CurrentShowCellDataList().front());
}

void CharacterEpisodeScreenPresenter::OnViewChangeButtonClicked() {
  auto* m = EpisodeModel();
  if (!m) return;
  m->SwitchCellViewType();
  // Only the cells' inner views change: the list and its order stay.
  for (auto& cell : m->CurrentShowCellDataList()) cell->Type = m->ViewType();
  ShowCells();
}

void CharacterEpisodeScreenPresenter::ShowCells() {
  auto* v = EpisodeView();
  auto* m = EpisodeModel();
  if (!v || !m) return;
  CharacterStoryScreenClearCells(v);
  engine::Transform* root = v->_cellRoot ? v->_cellRoot.get() : v->transform();
  engine::Ref<CharacterEpisodeScreenPresenter> self(this);
  float y = 300;
  for (const auto& cell : m->CurrentShowCellDataList()) {
    const auto& episode = cell->CharacterEpisodeInfoModel;
    LudraButton* b = PopupLayout::MakeButton("EpisodeCell_" + std::to_string(episode->EpisodeId()), root, {0, y}, {800, 150});
    const std::string inner = cell->Type == CharacterEpisodeViewType::Episode ? episode->Title() : "Mission";
    PopupLayout::MakeText(cell->Type == CharacterEpisodeViewType::Episode ? "Title" : "Mission", b->transform(), {}, {760, 100})
        ->SetText(inner);
    std::weak_ptr<CharacterEpisodeCellData> weak = cell;
    b->AddClickListener([self, weak] {
      if (auto c = weak.lock(); c && self) self->OnCellButtonClicked(c);
    });
    v->Cells.emplace_back(b);
    y -= 160;
  }
}

void CharacterEpisodeScreenPresenter::OnCellButtonClicked(const std::shared_ptr<CharacterEpisodeCellData>& cell) {
  if (!cell || !cell->CharacterEpisodeInfoModel) return;
  const auto model = cell->CharacterEpisodeInfoModel;
  const auto& master = model->MasterCharacterEpisodeModel();
  CharacterEpisodeScreenParam::Instance().StoryId = model->StoryId();
  QuestEntryServices::CheckQuestConfirm(
      this, master.ActualConsumeStamina(),
      [model] {
        auto& storage = QuestStageStorageModel::Instance();
        storage.SetSelectedEpidodeId(model->EpisodeId());
        storage.SetQuestType(QuestType::Character);
        storage.SetMultiSoloType(MultiSoloType::Solo);
        storage.SetEpisodeInfoModelBase(model);
        if (auto* manager = LudraTransitionScreenManager::Instance())
          manager->DisposeMoveScreen(ScreenName::PartySelectScreen, LoadingConst::Type::None);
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
  const std::string background = ResourcePathUtility::GetAdvBackgroundImagePath(character.Location(), character.Situation());
  const int32_t characterId = character.CharacterId();
  manager->DisposeMoveScreen<LudraScreenPresenter>(
      parent, LoadingConst::Type::None, false,
      [background, characterId](LudraScreenPresenter* screen) {
        auto* stories = dynamic_cast<CharacterStoryScreenPresenter*>(screen);
        if (!stories) return;
        stories->SetBackgroundPath(background);
        if (auto* sm = stories->StoryModel()) sm->SetCharacter(characterId);
      },
      true, nullptr);
}

// ---- templates ----

namespace {

template <class Presenter, class View>
engine::GameObject* CharacterStoryScreenBuild(const std::string& name, View*& view) {
  using namespace PopupLayout;
  engine::GameObject* root = BuildScreenTemplateRoot<Presenter>(name, view);
  view->_normalDifficultyButton = MakeButton("NormalDifficultyButton", root->transform(), {-700, 400}, {200, 80});
  view->_hardDifficultyButton = MakeButton("HardDifficultyButton", root->transform(), {-480, 400}, {200, 80});
  view->_normalAchievementText = MakeText("NormalAchievement", view->_normalDifficultyButton->transform(), {0, -50}, {200, 30});
  view->_hardAchievementText = MakeText("HardAchievement", view->_hardDifficultyButton->transform(), {0, -50}, {200, 30});
  view->_titleText = MakeText("Title", root->transform(), {0, 460}, {800, 50});
  view->_cellRoot = MakeRect("Cells", root->transform(), {300, 0}, {900, 800})->transform();
  return root;
}

}  // namespace

bool MoveToCharacterStoryScreensAfterBattle(const InGameNextScreenMove& move) {
  if (move.Screen != InGameExitScreen::CharacterEpisodeScreen && move.Screen != InGameExitScreen::CharacterStoryScreen)
    return false;
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return false;
  LudraTransitionScreenManager::Param p = LudraTransitionScreenManager::GetDisposeMoveParam(static_cast<ScreenName>(move.Screen));
  p.LoadingType = LoadingConst::Type::Black;
  const int32_t storyId = move.SelectingStoryId;
  p.SendParam = [storyId](ScreenPresenterBase* screen) {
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
  return manager->DisposeMoveScreen(std::move(p)) != TransitionRequestResult::Refused;
}

void RegisterCharacterStoryScreenTemplates() {
  const std::string stories(ScreenNameText(ScreenName::CharacterStoryScreen));
  engine::Templates::Register(stories, [stories] {
    CharacterStoryScreenView* view = nullptr;
    return CharacterStoryScreenBuild<CharacterStoryScreenPresenter>(stories, view);
  });
  const std::string episodes(ScreenNameText(ScreenName::CharacterEpisodeScreen));
  engine::Templates::Register(episodes, [episodes] {
    CharacterEpisodeScreenView* view = nullptr;
    engine::GameObject* root = CharacterStoryScreenBuild<CharacterEpisodeScreenPresenter>(episodes, view);
    view->ViewChangeButton = PopupLayout::MakeButton("ViewChangeButton", root->transform(), {-260, 400}, {200, 80});
    return root;
  });
}

}  // namespace Ludra
