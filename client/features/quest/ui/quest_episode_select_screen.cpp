#include "client/features/quest/ui/quest_episode_select_screen.h"
#include "client/features/quest/ui/quest_list_screen_template.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/log.h"

namespace Ludra {

void QuestEpisodeSelectScreenPresenter::SetSelectingStoryId(int32_t storyId) {
  pendingStoryId_ = storyId;
  if (auto* m = EpisodeModel()) m->SetSelectingStoryId(storyId);
}

engine::Steps QuestEpisodeSelectScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  if (auto* m = EpisodeModel(); m && pendingStoryId_ > 0) m->SetSelectingStoryId(pendingStoryId_);
  auto* v = EpisodeView();
  if (!v) co_return;
  engine::Ref<QuestEpisodeSelectScreenPresenter> self(this);
  if (v->_normalDifficultyButton)
    v->_normalDifficultyButton->AddClickListener([self] {
      if (self) self->SwitchDifficulty(QuestDifficulty::Normal);
    });
  if (v->_hardDifficultyButton)
    v->_hardDifficultyButton->AddClickListener([self] {
      if (self) self->SwitchDifficulty(QuestDifficulty::Hard);
    });
  if (v->_viewChangeButton)
    v->_viewChangeButton->AddClickListener([self] {
      if (self && self->EpisodeModel()) self->EpisodeModel()->SwitchCellViewType();
    });
}

engine::Steps QuestEpisodeSelectScreenPresenter::OnPrepareInEnumerator() {
  if (auto* m = EpisodeModel(); m && pendingStoryId_ > 0) m->SetSelectingStoryId(pendingStoryId_);
  // A back move (from the party select) names no story: the story of the episode the quest
  // stage storage holds is the one the player came from.
  if (auto* m = EpisodeModel(); m && m->SelectingStoryId() <= 0)
    if (auto main = std::dynamic_pointer_cast<MainEpisodeInfoModel>(QuestStageStorageModel::Instance().EpisodeInfoModelBase()))
      m->SetSelectingStoryId(main->StoryId());
  CreateScrollViewCellDataList();
  CalcAndSetAchievementRatio();
  if (auto* v = EpisodeView(); v && v->_storyTitleText && EpisodeModel())
    v->_storyTitleText->SetText(MainStoryMasterModel(EpisodeModel()->SelectingStoryId()).Title());
  ApplyDifficulty(LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty);
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

void QuestEpisodeSelectScreenPresenter::CreateScrollViewCellDataList() {
  auto* m = EpisodeModel();
  if (!m) return;
  const int32_t storyId = m->SelectingStoryId();
  const int32_t chapterId = MainStoryMasterModel(storyId).ChapterId();
  QuestEpisodeCells normal, hard;
  const auto& data = DataManager::PlayerData();
  if (data) {
    for (const auto& record : data->MainEpisodeList) {
      auto model = std::make_shared<MainEpisodeInfoModel>(record);
      if (model->MasterMainChapterModel().ChapterId() != chapterId || model->StoryId() != storyId) continue;
      if (!ServerTimeUtility::CheckOverCurrentTime(model->MasterMainEpisodeModel().StartDate())) continue;
      const int32_t difficulty = model->MasterMainEpisodeModel().Difficulty();
      auto cell = std::make_shared<QuestEpisodeSelectScrollViewCellData>(model);
      if (difficulty == 1)
        normal.push_back(cell);
      else if (difficulty == 2)
        hard.push_back(cell);
      else
        engine::Debug::LogError(std::string(kDifficultyErrorLog) + std::to_string(difficulty));
    }
  }
  std::reverse(normal.begin(), normal.end());
  std::reverse(hard.begin(), hard.end());
  m->SetNormalCellDataList(std::move(normal));
  m->SetHardCellDataList(std::move(hard));
}

void QuestEpisodeSelectScreenPresenter::CalcAndSetAchievementRatio() {
  auto* m = EpisodeModel();
  if (!m) return;
  normalSum_ = normalMax_ = hardSum_ = hardMax_ = 0;
  auto story = MainStoryMasterRepository::GetMainStory(m->SelectingStoryId());
  if (!story) return;
  std::set<int32_t> opened;
  std::vector<std::shared_ptr<const MasterMainEpisode>> rows;
  for (const auto& s : MainStoryMasterRepository::GetAllMainStory(story->main_chapter_id)) {
    if (!s->IsOverStartTime()) continue;
    for (const auto& e : MainStoryMasterRepository::GetAllMainEpisode(s->main_story_id)) {
      if (!e->IsOverStartTime()) continue;
      opened.insert(e->main_episode_id);
      if (e->DifficultyAsEnum() == QuestDifficulty::Normal) normalMax_ += 3;
      if (e->DifficultyAsEnum() == QuestDifficulty::Hard) hardMax_ += 3;
      rows.push_back(e);
    }
  }
  const auto& data = DataManager::PlayerData();
  if (data) {
    for (const auto& record : data->MainEpisodeList) {
      if (!opened.count(record.MainEpisodeId)) continue;
      auto row =
          std::find_if(rows.begin(), rows.end(), [&](const auto& e) { return e->main_episode_id == record.MainEpisodeId; });
      int32_t stars = 0;
      if ((*row)->enemy_manage_id != 0)
        stars = (record.EvaluationId1ClearFlg == 1) + (record.EvaluationId2ClearFlg == 1) + (record.EvaluationId3ClearFlg == 1);
      else
        stars = record.FirstClearTime != 0 ? 3 : 0;
      ((*row)->DifficultyAsEnum() == QuestDifficulty::Hard ? hardSum_ : normalSum_) += stars;
    }
  }
  if (auto* v = EpisodeView()) {
    if (v->_normalAchievementText) v->_normalAchievementText->SetText(std::to_string(CalcRatio(normalSum_, normalMax_)));
    if (v->_hardAchievementText) v->_hardAchievementText->SetText(std::to_string(CalcRatio(hardSum_, hardMax_)));
  }
}

int32_t QuestEpisodeSelectScreenPresenter::CalcRatio(int32_t value, int32_t total) {
  // A chapter without opened episodes has nothing to achieve yet.
  if (total == 0) return 0;
  return static_cast<int32_t>(std::floor(static_cast<double>(value) * 100.0 / static_cast<double>(total)));
}

void QuestEpisodeSelectScreenPresenter::ApplyDifficulty(QuestDifficulty difficulty) {
  auto* m = EpisodeModel();
  if (!m) return;
  m->SetDifficulty(difficulty);
  if (difficulty == QuestDifficulty::Normal)
    m->SetCellDataList(m->NormalCellDataList());
  else if (difficulty == QuestDifficulty::Hard)
    m->SetCellDataList(m->HardCellDataList());
  else
    engine::Debug::LogError(std::string(kDifficultyErrorLog) + std::to_string(static_cast<int32_t>(difficulty)));
  for (auto& c : m->CurrentShowCellDataList()) c->Type = m->GetViewType();
  m->SetFocusedCellData(m->CurrentShowCellDataList().empty() ? nullptr : m->CurrentShowCellDataList().front());
  ShowCells();
  m->IsFirstCellIn = false;
}

void QuestEpisodeSelectScreenPresenter::ShowCells() {
  auto* v = EpisodeView();
  auto* m = EpisodeModel();
  if (!v || !m) return;
  for (auto& b : v->Cells)
    if (b) engine::Object::DestroyImmediate(b->gameObject());
  v->Cells.clear();
  engine::Transform* root = v->_cellRoot ? v->_cellRoot.get() : v->transform();
  engine::Ref<QuestEpisodeSelectScreenPresenter> self(this);
  float y = 200;
  for (const auto& cell : m->CurrentShowCellDataList()) {
    LudraButton* b = PopupLayout::MakeButton("EpisodeCell_" + std::to_string(cell->MainEpisodeInfoModel->EpisodeId()), root,
                                             {0, y}, {800, 120});
    PopupLayout::MakeText("Title", b->transform(), {}, {760, 100})->SetText(cell->MainEpisodeInfoModel->Title());
    std::weak_ptr<QuestEpisodeSelectScrollViewCellData> weak = cell;
    b->AddClickListener([self, weak] {
      if (auto c = weak.lock(); c && self) self->OnCellButtonClicked(c);
    });
    v->Cells.emplace_back(b);
    y -= 130;
  }
}

void QuestEpisodeSelectScreenPresenter::SwitchDifficulty(QuestDifficulty difficulty) {
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  if (difficulty == save.Difficulty) return;
  ApplyDifficulty(save.SwitchDifficulty());
}

void QuestEpisodeSelectScreenPresenter::OnCellButtonClicked(const std::shared_ptr<QuestEpisodeSelectScrollViewCellData>& cell) {
  const auto& model = cell->MainEpisodeInfoModel;
  const auto& episode = model->MasterMainEpisodeModel();
  engine::Ref<QuestEpisodeSelectScreenPresenter> self(this);
  QuestConditionChecker::CheckQuestConfirm(
      this, episode.ActualConsumeStamina(),
      [self, cell] {
        if (self) self->TransitionToPartySelectScreen(cell);
      },
      QuestType::Main, model->EpisodeId(), episode.EnemyManageId(), model->QuestStatus(),
      model->MasterMainStoryModel().StoryId());
}

void QuestEpisodeSelectScreenPresenter::TransitionToPartySelectScreen(
    const std::shared_ptr<QuestEpisodeSelectScrollViewCellData>& cell) {
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetSelectedEpidodeId(cell->MainEpisodeInfoModel->EpisodeId());
  storage.SetQuestType(QuestType::Main);
  storage.SetMultiSoloType(MultiSoloType::Solo);
  storage.SetEpisodeInfoModelBase(cell->MainEpisodeInfoModel);
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->DisposeMoveScreen(ScreenName::PartySelectScreen, LoadingConst::Type::None);
}

void QuestEpisodeSelectScreenPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  LudraTransitionScreenManager::Param p = LudraTransitionScreenManager::GetDisposeMoveParam(ScreenName::QuestStorySelectScreen);
  p.LoadingType = LoadingConst::Type::Black;
  p.IsBackScreen = true;
  manager->DisposeMoveScreen(std::move(p));
}

void RegisterQuestEpisodeSelectScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::QuestEpisodeSelectScreen));
  engine::Templates::Register(name, [name] {
    QuestEpisodeSelectScreenView* view = nullptr;
    engine::Text* title = nullptr;
    engine::GameObject* root = BuildQuestListScreen<QuestEpisodeSelectScreenPresenter>(name, "StoryTitle", view, title);
    view->_storyTitleText = title;
    view->_viewChangeButton = PopupLayout::MakeButton("ViewChangeButton", root->transform(), {700, 400}, {200, 80});
    return root;
  });
}

}  // namespace Ludra
