/*
 * Runs the screen on which the player picks a story of the selected chapter, in normal or hard
 * difficulty, and goes on to its episodes. On the way in, the local save gives chapter and
 * difficulty, the cells of both difficulties are built into the model, and one list goes to the
 * scroll view while the mirror behind it shows the place of the focused story. The steps share the
 * save and the model, so their order matters: chapter, cells, ratios, difficulty, mirror. A tap
 * downloads and caches what the episode screen needs before the move. The template at the end
 * builds the view.
 */
#include "client/features/quest/ui/quest_story_select_screen.h"
#include "client/features/quest/ui/quest_list_screen_template.h"

#include <algorithm>
#include <set>
#include <utility>

#include "client/portraits/portrait_character_manager.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/features/quest/ui/quest_chapter_select_screen.h"
#include "client/features/quest/ui/quest_episode_select_screen.h"
#include "client/features/quest/quest_seams.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/background_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/core/app/coroutine_sequence.h"
#include "client/core/log/localization.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

namespace {

// The list's own copy of the model's cells.
QuestStorySelectScrollView::DataList QuestStorySelectListOf(const QuestStoryCells& cells) {
  // The cells are copied by value, so an address taken from the list never equals a cell of the
  // model; ModelCellOf finds the way back. A copy still shares its MainStoryModel with the
  // original. The cells must not be null.
  auto list = std::make_shared<std::vector<QuestStorySelectScrollViewCellData>>();
  list->reserve(cells.size());
  for (const auto& c : cells) list->push_back(*c);
  return list;
}

}  // namespace

// Initialises the view before the base step runs, then hooks up the buttons and the list once it
// has ended.
engine::Steps QuestStorySelectScreenPresenter::OnInitialize() {
  if (auto* view = StoryView()) {
    view->Initialize();
    if (view->HeaderButtonView) view->HeaderButtonView->SetViewChangeButtonActive(false);
  }
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  // The view is looked up again because the base step may have taken several frames.
  auto* v = StoryView();
  // The listeners can outlive the presenter, so they hold a reference that turns false once it is
  // destroyed, and test it before each use.
  engine::Ref<QuestStorySelectScreenPresenter> self(this);
  if (v && v->_normalDifficultyButton)
    v->_normalDifficultyButton->AddClickListener([self] {
      if (self) self->OnNormalDifficultyButtonClicked();
    });
  if (v && v->_hardDifficultyButton)
    v->_hardDifficultyButton->AddClickListener([self] {
      if (self) self->OnHardDifficultyButtonClicked();
    });
  if (v && v->ChapterSelectButton)
    v->ChapterSelectButton->AddClickListener([self] {
      if (self) self->OnChapterSelectButtonClicked();
    });
  if (v && v->HeaderButtonView) v->HeaderButtonView->SetStoryTitleActive(false);
  if (v && v->ScrollView) {
    // The list hands over its own copy of the cell, which is turned back into the model's cell
    // here. An empty cell, or one no longer in the shown list, gives null and the tap is dropped.
    v->ScrollView->OnCellButtonClickedListener = [self](QuestStorySelectScrollViewCell* cell) {
      if (!self || !cell) return;
      if (auto c = self->ModelCellOf(cell->CellData ? &*cell->CellData : nullptr)) self->OnCellButtonClicked(c);
    };
    if (auto* fit = v->ScrollView->PositionFitCommon())
      fit->OnFitListener = [self] {
        if (self) self->OnCellFocusChanged();
      };
  }
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(0);
  LudraLocalSaveManager::SaveLocalData();
  // GetMirrorBackgroundPathList reads this list and returns no paths until it has been filled.
  if (auto* m = StoryModel()) m->ReleasedMasterStoryModelList = QuestConditionChecker::GetReleasedMasterStoryModelList();
}

// Works from the released stories and not from the cells, so it can be asked before
// CreateScrollViewCellDataList has run. Stories that share a place give one key: places (1, 1),
// (2, 1), (1, 1) give two, in order of first appearance.
std::vector<std::string> QuestStorySelectScreenPresenter::GetMirrorBackgroundPathList() const {
  std::vector<std::string> keys;
  if (auto* m = StoryModel())
    for (const auto& story : m->ReleasedMasterStoryModelList) {
      std::string key = ResourcePathUtility::GetQuestMirrorBackgroundPath(story.Location(), story.Situation());
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    }
  return keys;
}

// Adds to the mirror's pictures the background and the character pack of the story the player has
// opened last by the player data. The result holds a list in every case, if need be an empty one.
std::optional<std::vector<std::string>> QuestStorySelectScreenPresenter::GetPredownloadAssetkeyList() const {
  std::vector<std::string> keys = GetMirrorBackgroundPathList();
  const auto& player = DataManager::PlayerData();
  // Without player data the id is 0; where the master has no such story, the mirror's pictures
  // alone are returned.
  const int32_t openedStoryId = player ? player->PlayerInfo.OpenedStoryId : 0;
  const MainStoryMasterModel opened(openedStoryId);
  if (opened.MasterData()) {
    keys.push_back(ResourcePathUtility::GetAdvBackgroundImagePath(opened.Location(), opened.Situation()));
    if (auto latest = QuestConditionChecker::GetLatestMasterEpisodeModelInStory(openedStoryId))
      keys.push_back(ResourcePathUtility::GetAdvChrPack(latest->CharacterId(), latest->VariationId()));
  }
  return keys;
}

// Brings the model in line with the save and fills the view from it. The chapter has to be settled
// before the cells are built, and the cells have to be in the model before the ratios, the
// campaign marks, the shown list and the mirror's places can be taken from them.
engine::Steps QuestStorySelectScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  auto* m = StoryModel();
  if (!m) co_return;
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  // A save read here first opens on the master's first chapter; read before the announcement
  // below may move it on.
  save.ChapterId();
  // The announcement seen last has ended: its story's chapter is shown.
  if (save.IsComingSoonId != 0) {
    const MasterMainComingSoonModel soon(MainStoryMasterRepository::GetMainCommingSoon(save.IsComingSoonId));
    if (!ServerTimeUtility::CheckInTerm(soon.StartDate(), soon.EndDate())) {
      // The flag lets PlayNewChapterOpen play its effect once the screen is in. Clearing the id
      // makes this branch run once for an announcement, as an id of 0 skips it the next time.
      m->IsNewChapterOpen = true;
      save.SetIsComingSoonId(0);
      save.SetChapterId(MainStoryMasterModel(soon.MainStoryId()).ChapterId());
      LudraLocalSaveManager::SaveLocalData();
    }
  }
  // Taken from the save only now, since the branch above may have changed the chapter.
  m->SetSelectingChapterId(save.ChapterId());
  auto* v = StoryView();
  if (v) v->SetChapterInfo(save.ChapterId());
  CreateScrollViewCellDataList();
  CalcAndSetAchievementRatio();
  if (v && v->HeaderButtonView) {
    // An announcement has no story model, so that is tested before the campaign is asked for.
    auto hasCampaign = [](const QuestStoryCells& cells) {
      return std::any_of(cells.begin(), cells.end(), [](const auto& c) { return c->MainStoryModel && c->IsCampaign(); });
    };
    v->HeaderButtonView->SetNormalCampaignImageActive(hasCampaign(m->NormalCellDataList()));
    v->HeaderButtonView->SetHardCampaignImageActive(hasCampaign(m->HardCellDataList()));
  }
  // Puts one of the two finished lists on show and gives the model its first focused cell.
  ApplyDifficulty(save.Difficulty);
  // The mirror's pictures of the stories on show, the newest story's first, then its entrance
  // and the camera's flight in (0.1 s on, not waited for).
  engine::Ref<QuestMirrorView> mirror = v ? v->_questMirrorView : engine::Ref<QuestMirrorView>();
  if (!mirror) co_return;
  engine::Steps load = mirror->LoadAssetMirrorTextureEnumerator(MirrorPlaceList());
  co_yield load;
  // Loading the pictures may take many frames, so the model is fetched again and the mirror tested
  // again before either is used.
  m = StoryModel();
  if (!mirror || !m) co_return;
  // A chapter without stories has no place for a picture.
  if (m->IsFirstMirrorTextureIdSet())
    mirror->SetInitialMirrorTexture(m->FirstMirrorLocationId, m->FirstMirrorSituationId, nullptr);
  mirror->StartMoveIn(QuestStorySelectScreenView::MoveInPerformanceDelayTime);
}

// The screen's own entrance, the view's and the list's start together; the new-chapter effect and
// the store review check come after that run, so they do not cover the entrance.
engine::Steps QuestStorySelectScreenPresenter::OnInEnumerator() {
  QuestStageStorageModel::Instance().SetIsMulti(false);
  std::vector<TimedSteps> together;
  together.push_back({0, LudraScreenPresenter::OnInEnumerator()});
  together.push_back({0, ShowEnumerator()});
  if (auto* v = StoryView(); v && v->ScrollView) together.push_back({0, v->ScrollView->ShowEnumerator()});
  engine::Steps run = RunParallel(this, std::move(together));
  co_yield run;
  PlayNewChapterOpen();
  QuestConditionChecker::CheckStoreReview();
}

// Plays only if OnPrepareInEnumerator found that an announcement had ended. An effect that can't
// be created costs a warning and nothing more.
void QuestStorySelectScreenPresenter::PlayNewChapterOpen() {
  auto* m = StoryModel();
  if (!m || !m->IsNewChapterOpen) return;
  OutGameEffectData data(OutGameEffectConst::EffectType::Gradeup);
  data.UpgradeEffectData.emplace(Localization::Get(kNewStoryKey), true, true);
  if (!loader.CreateEffect(data)) engine::Debug::LogWarning("QuestStorySelect: no new-story effect");
}

// Without a view it returns empty steps, so OnInEnumerator can add the result to its parallel run
// without a test.
engine::Steps QuestStorySelectScreenPresenter::ShowEnumerator() {
  auto* v = StoryView();
  if (!v) return {};
  return v->ShowEnumerator();
}

// Hides the view's UI and, only on the way to the episode select, the header with it. For other
// destinations the header is left as it is.
engine::Steps QuestStorySelectScreenPresenter::HideEnumerator() {
  auto* manager = LudraTransitionScreenManager::Instance();
  const bool toEpisodes = manager && manager->TransitionDistinationScreenName() == ScreenName::QuestEpisodeSelectScreen;
  std::vector<TimedSteps> together;
  if (auto* v = StoryView()) together.push_back({0, v->HideEnumerator()});
  if (toEpisodes)
    if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) together.push_back({0, header->HideEnumerator(true, false)});
  engine::Steps run = RunParallel(this, std::move(together));
  co_yield run;
}

// Lays the leaving steps on one timeline, each inserted at its start time: the base step at 0 and
// the UI after its delay. The way to the episode select adds the sound, the camera's flight out
// from 0 and the blur after its own delay.
engine::Steps QuestStorySelectScreenPresenter::OnOutEnumerator() {
  auto* v = StoryView();
  // Held as a reference that notices destruction, because the mirror is used again after the wait;
  // the raw view pointer is not.
  engine::Ref<QuestMirrorView> mirror = v ? v->_questMirrorView : engine::Ref<QuestMirrorView>();
  auto out = std::make_shared<Zel::Common::CoroutineSequence>(this);
  out->Insert(0, LudraScreenPresenter::OnOutEnumerator());
  out->Insert(v ? v->AnimationData.HideUIDelayTime : 0, HideEnumerator());
  auto* manager = LudraTransitionScreenManager::Instance();
  if (v && manager && manager->TransitionDistinationScreenName() == ScreenName::QuestEpisodeSelectScreen) {
    if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(kMirrorOutSe);
    out->Insert(v->AnimationData.ShowBlurDelayTime, v->ShowBlurEnumerator());
    if (mirror)
      out->Insert(0, mirror->CameraOutEnumerator([mirror] {
        if (!mirror) return;
        mirror->StopMirrorAnimation();
        mirror->StopMirrorUVScroll();
      }));
  }
  engine::Steps run = out->Run();
  co_yield run;
  // For destinations without a camera flight this is the one place where the mirror is brought to
  // rest.
  if (mirror) {
    mirror->StopMirrorAnimation();
    mirror->StopMirrorUVScroll();
  }
}

// Gathers each place once, in the order in which it first turns up, for the mirror's preload.
// Every story has a cell in both lists, so a place met in the normal list is not added again from
// the hard one.
std::vector<std::pair<int32_t, int32_t>> QuestStorySelectScreenPresenter::MirrorPlaceList() const {
  std::vector<std::pair<int32_t, int32_t>> places;
  auto* m = StoryModel();
  if (!m) return places;
  // The lists stand newest first; the places go in story order.
  for (const QuestStoryCells* cells : {&m->NormalCellDataList(), &m->HardCellDataList()})
    for (auto it = cells->rbegin(); it != cells->rend(); ++it) {
      const auto& c = *it;
      // An announcement is left out: CheckComingSoonAndNewChapterOpen gives it the place of the
      // first mirror picture, which belongs to a story cell.
      if (!c || !c->MainStoryModel) continue;
      std::pair<int32_t, int32_t> place{c->locationId, c->situationId};
      if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    }
  return places;
}

// Builds the normal and the hard list in one pass over the chapter's stories. A story gets a cell
// in both, even where it has no started episode of that difficulty, so the two lists keep the same
// stories in the same order.
void QuestStorySelectScreenPresenter::CreateScrollViewCellDataList() {
  auto* m = StoryModel();
  if (!m) return;
  QuestStoryCells normal, hard;
  for (const auto& [storyId, episodes] : PlayerDataAccessor().GetEachStoryEpisodeListDic(m->SelectingChapterId())) {
    std::vector<std::shared_ptr<MainEpisodeInfoModel>> normalEpisodes, hardEpisodes;
    for (const auto& e : episodes) {
      // Episodes that have not started yet are left out of the cells. Of the rest, difficulty 1
      // goes to the normal list and 2 to the hard one; another value is logged and the episode
      // dropped.
      if (!e->IsOverStartTime()) continue;
      const int32_t d = e->MasterMainEpisodeModel().Difficulty();
      if (d == 1)
        normalEpisodes.push_back(e);
      else if (d == 2)
        hardEpisodes.push_back(e);
      else
        engine::Debug::LogError(std::string(kDifficultyErrorLog) + std::to_string(d));
    }
    normal.push_back(std::make_shared<QuestStorySelectScrollViewCellData>(
        std::make_shared<MainStoryModel>(storyId, normalEpisodes), QuestDifficulty::Normal));
    hard.push_back(std::make_shared<QuestStorySelectScrollViewCellData>(std::make_shared<MainStoryModel>(storyId, hardEpisodes),
                                                                        QuestDifficulty::Hard));
  }
  // Still in story order at this point, so back() is the newest story of the difficulty on show.
  // This has to come before the announcement is appended, or back() would be the announcement. An
  // empty list leaves the first mirror place as it was.
  const QuestStoryCells& shown =
      LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty == QuestDifficulty::Normal ? normal : hard;
  if (!shown.empty()) {
    m->FirstMirrorLocationId = shown.back()->locationId;
    m->FirstMirrorSituationId = shown.back()->situationId;
  }
  // Reads the first mirror place set just above and appends to the lists, so it belongs between
  // that step and the turning round: stories 1, 2, 3 and an announcement A end up as A, 3, 2, 1.
  CheckComingSoonAndNewChapterOpen(normal, hard);
  // Newest first; an announcement, appended last, comes first.
  std::reverse(normal.begin(), normal.end());
  std::reverse(hard.begin(), hard.end());
  m->SetNormalCellDataList(std::move(normal));
  m->SetHardCellDataList(std::move(hard));
}

// Appends the running announcements to both lists, but only when every started episode of all the
// player's chapters counts as cleared and the selected chapter is the newest among them. Otherwise
// the lists stay as they are.
void QuestStorySelectScreenPresenter::CheckComingSoonAndNewChapterOpen(QuestStoryCells& normal, QuestStoryCells& hard) {
  auto* m = StoryModel();
  if (!m) return;
  const auto episodes = PlayerDataAccessor().GetMainEpisodeInfoModelList();
  // An episode counts as cleared when its story's episode of the same number is cleared in either
  // difficulty (IsEpisodeClear); the cleared pairs are gathered once, so that the pass stays
  // linear in the records.
  std::set<std::pair<int32_t, int32_t>> cleared;
  // If episode 3 of story 7 is cleared in normal, the pair (7, 3) is in the set and the hard
  // episode 3 of story 7 passes the check below as well.
  for (const auto& e : episodes)
    if (e->IsClear()) cleared.emplace(e->MasterMainEpisodeModel().StoryId(), e->EpisodeNo());
  int32_t newestChapter = 0;
  for (const auto& e : episodes) {
    if (!e->IsOverStartTime()) continue;
    // One started episode that is not cleared is enough to hold the announcements back; episodes
    // still to start don't count.
    if (!cleared.contains({e->MasterMainEpisodeModel().StoryId(), e->EpisodeNo()})) return;
    newestChapter = std::max(newestChapter, e->MasterMainStoryModel().ChapterId());
  }
  if (newestChapter != m->SelectingChapterId()) return;
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  if (auto rows = MainStoryMasterRepository::GetAllMainComingSoon())
    for (const auto& row : *rows) {
      // This shared pointer points at the row but shares ownership of the whole table, so the row
      // stays valid for as long as the model keeps the pointer.
      MasterMainComingSoonModel soon(std::shared_ptr<const MasterMainComingSoon>(rows, &row));
      if (!ServerTimeUtility::CheckInTerm(soon.StartDate(), soon.EndDate())) continue;
      // Both lists get the same cell object, so a change to it shows in both.
      auto cell = std::make_shared<QuestStorySelectScrollViewCellData>(soon, m->FirstMirrorLocationId, m->FirstMirrorSituationId);
      normal.push_back(cell);
      hard.push_back(cell);
      // OnPrepareInEnumerator looks this id up on a later visit to see whether the announcement
      // has ended. With several running at once, the last one's id is kept.
      save.SetIsComingSoonId(soon.MainComingSoonId());
      LudraLocalSaveManager::SaveLocalData();
    }
}

// Looks the episode up by its id, then accepts a clear of any episode with the same story and
// number, so a normal clear counts for the hard one too. An unknown id counts as not cleared.
bool QuestStorySelectScreenPresenter::IsEpisodeClear(int32_t episodeId,
                                                     const std::vector<std::shared_ptr<MainEpisodeInfoModel>>& episodes) {
  auto self = std::find_if(episodes.begin(), episodes.end(), [&](const auto& e) { return e->EpisodeId() == episodeId; });
  if (self == episodes.end()) return false;
  const int32_t storyId = (*self)->MasterMainEpisodeModel().StoryId(), no = (*self)->EpisodeNo();
  return std::any_of(episodes.begin(), episodes.end(), [&](const auto& e) {
    return e->MasterMainEpisodeModel().StoryId() == storyId && e->EpisodeNo() == no && e->IsClear();
  });
}

// An episode without a battle has no evaluations to meet, so a clear is worth the full 3; a battle
// episode adds up its three evaluation flags. A cleared one without battle and a battle with flags
// 1, 1, 0 give 3 + 2 = 5.
int32_t QuestStorySelectScreenPresenter::CalcStars(const QuestStoryCells& cells) {
  int32_t stars = 0;
  for (const auto& c : cells) {
    if (c->Type != QuestStorySelectScrollViewCellData::CellType::StoryCell || !c->MainStoryModel) continue;
    for (const auto& e : c->MainStoryModel->ReleasedEpisodeInfoModelList()) {
      if (e->IsNoneBattleEpisode())
        stars += e->IsClear() ? 3 : 0;
      else
        stars += e->EvaluationId1ClearFlg() + e->EvaluationId2ClearFlg() + e->EvaluationId3ClearFlg();
    }
  }
  return stars;
}

// Sets the stars earned, counted from the model's cells, against the most that can be earned,
// counted from the master at 3 an episode. Ten started normal episodes with 12 stars earned give
// 12 out of 30. The cells must have been built for the same chapter before.
void QuestStorySelectScreenPresenter::CalcAndSetAchievementRatio() {
  auto* m = StoryModel();
  if (!m) return;
  int32_t normalMax = 0, hardMax = 0;
  for (const auto& s : MainStoryMasterRepository::GetAllMainStory(m->SelectingChapterId())) {
    // Stories and episodes still to start are left out of the maximum, so content to come does not
    // lower the ratio.
    if (!s->IsOverStartTime()) continue;
    for (const auto& e : MainStoryMasterRepository::GetAllMainEpisode(s->main_story_id)) {
      if (!e->IsOverStartTime()) continue;
      if (e->DifficultyAsEnum() == QuestDifficulty::Normal) normalMax += 3;
      if (e->DifficultyAsEnum() == QuestDifficulty::Hard) hardMax += 3;
    }
  }
  if (auto* v = StoryView()) {
    QuestHeaderButtonView::SetAchievementRatio(v->_normalAchievementText.get(),
                                               QuestHeaderButtonView::CalcRatio(CalcStars(m->NormalCellDataList()), normalMax));
    QuestHeaderButtonView::SetAchievementRatio(v->_hardAchievementText.get(),
                                               QuestHeaderButtonView::CalcRatio(CalcStars(m->HardCellDataList()), hardMax));
  }
}

// Carries a difficulty into the model, the header and the list, in that order. It does not write
// the save; SwitchDifficulty does that before calling it.
void QuestStorySelectScreenPresenter::ApplyDifficulty(QuestDifficulty difficulty) {
  auto* m = StoryModel();
  if (!m) return;
  m->SetDifficulty(difficulty);
  OnDifficultyChanged(difficulty);
  SetCellDataList(difficulty);
}

// A value that is neither normal nor hard leaves the header as it is; SetCellDataList, called
// next, logs it.
void QuestStorySelectScreenPresenter::OnDifficultyChanged(QuestDifficulty difficulty) {
  if (difficulty != QuestDifficulty::Normal && difficulty != QuestDifficulty::Hard) return;
  if (auto* v = StoryView(); v && v->HeaderButtonView) v->HeaderButtonView->SetDifficulty(difficulty);
}

// Makes the list of the given difficulty the current one and shows it. An unknown difficulty is
// logged and the list that was current before is shown again.
void QuestStorySelectScreenPresenter::SetCellDataList(QuestDifficulty difficulty) {
  auto* m = StoryModel();
  if (!m) return;
  if (difficulty == QuestDifficulty::Normal)
    m->SetCellDataList(m->NormalCellDataList());
  else if (difficulty == QuestDifficulty::Hard)
    m->SetCellDataList(m->HardCellDataList());
  else
    engine::Debug::LogError(std::string(kDifficultyErrorLog) + std::to_string(static_cast<int32_t>(difficulty)));
  // Only a model without a focus gets one here; an existing focus survives a change of difficulty,
  // even though its cell then belongs to the other list. The front cell is the newest story, or an
  // announcement bearing that story's place.
  if (!m->FocusedCellData() && !m->CurrentShowCellDataList().empty()) m->SetFocusedCellData(m->CurrentShowCellDataList().front());
  OnCurrentShowCellDataListchanged();
}

void QuestStorySelectScreenPresenter::OnCurrentShowCellDataListchanged() {
  auto* v = StoryView();
  auto* m = StoryModel();
  if (!v || !m || !v->ScrollView) return;
  // The list keeps its scroll position over a change of difficulty.
  if (isFirstCellIn_)
    v->ScrollView->Activate(QuestStorySelectListOf(m->CurrentShowCellDataList()), 0, false, true);
  else
    v->ScrollView->Activate(QuestStorySelectListOf(m->CurrentShowCellDataList()), v->ScrollView->GetScrollPosition(), false);
  // Cleared only after the list has been activated; a call that returned early for want of a view
  // or list leaves the next one to be the first.
  isFirstCellIn_ = false;
}

// Finds the model's cell behind a copy held by the list. Only the current list is searched, and
// null comes back for no data, an empty cell or no match.
std::shared_ptr<QuestStorySelectScrollViewCellData> QuestStorySelectScreenPresenter::ModelCellOf(
    const QuestStorySelectScrollViewCellData* data) const {
  auto* m = StoryModel();
  if (!m || !data || data->IsEmptyCellData()) return nullptr;
  for (const auto& c : m->CurrentShowCellDataList()) {
    // A story is matched by the identity of its model, which the copy shares. The normal and the
    // hard cell of one story have separate models, so they are not mistaken for each other.
    // Announcements are matched by their id.
    const bool same =
        data->Type == QuestStorySelectScrollViewCellData::CellType::StoryCell
            ? c->MainStoryModel == data->MainStoryModel
            : c->Type == data->Type && c->MasterMainComingSoonModel && data->MasterMainComingSoonModel &&
                  c->MasterMainComingSoonModel->MainComingSoonId() == data->MasterMainComingSoonModel->MainComingSoonId();
    if (same) return c;
  }
  return nullptr;
}

// Keeps the model's focus and the mirror's picture in step with the cell the list has settled on.
void QuestStorySelectScreenPresenter::OnCellFocusChanged() {
  auto* v = StoryView();
  auto* m = StoryModel();
  if (!v || !m || !v->ScrollView) return;
  auto focused = ModelCellOf(v->ScrollView->GetCurrentFocusedCellData());
  if (!focused) return;
  const auto& before = m->FocusedCellData();
  // The mirror would fade again even to the picture it already shows, so a move between two
  // stories at, say, (1, 1) is caught here. The comparison has to come before the new focus is
  // stored below.
  const bool samePlace = before && before->locationId == focused->locationId && before->situationId == focused->situationId;
  if (!samePlace)
    if (QuestMirrorView* mirror = v->_questMirrorView.get())
      mirror->ChangeMirrorTexture(focused->locationId, focused->situationId, nullptr);
  m->SetFocusedCellData(std::move(focused));
}

// Asking for the difficulty already saved does nothing, which spares the list a rebuild. Otherwise
// the save switches over and the value it returns is the one applied.
void QuestStorySelectScreenPresenter::SwitchDifficulty(QuestDifficulty difficulty) {
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  if (difficulty == save.Difficulty) return;
  ApplyDifficulty(save.SwitchDifficulty());
}

namespace {
// Turns the modal that blocks input during a move on or off, and does nothing without a modal
// manager. OnCellButtonClicked turns it on and TransitionToQuestEpisodeSelectScreenEnumerator
// turns it off, so each path between the two must lead there.
void QuestStorySelectTransitionModal(bool on) {
  if (LudraModalManager::Exist()) LudraModalManager::Instance()->SetActiveModal(ExtensionModalType::TransitionScreen, on);
}
}  // namespace

void QuestStorySelectScreenPresenter::OnCellButtonClicked(const std::shared_ptr<QuestStorySelectScrollViewCellData>& cell) {
  // The episode select needs an episode of the story: without one the tap does nothing.
  if (cell->Type != QuestStorySelectScrollViewCellData::CellType::StoryCell || !cell->MainStoryModel ||
      cell->MainStoryModel->ReleasedEpisodeInfoModelList().empty())
    return;
  // Input stays off from the tap until the move below has begun.
  QuestStorySelectTransitionModal(true);
  auto* m = StoryModel();
  auto* v = StoryView();
  // The conditional yields a copy of the pointer, so this keeps the old focus even after the model
  // is given a new one.
  const auto& focused = m ? m->FocusedCellData() : nullptr;
  QuestMirrorView* mirror = v ? v->_questMirrorView.get() : nullptr;
  if (mirror && !(focused && focused->locationId == cell->locationId && focused->situationId == cell->situationId)) {
    // The mirror shows the tapped story's place before the move.
    engine::Ref<QuestStorySelectScreenPresenter> self(this);
    // Stored before the fade starts, so that if the list settles on this cell meanwhile,
    // OnCellFocusChanged finds the same place and starts no second fade.
    if (m) m->SetFocusedCellData(cell);
    // The move starts from the fade's callback. The callback holds the cell itself, since the
    // lists may change before it runs.
    mirror->ChangeMirrorTexture(cell->locationId, cell->situationId, [self, cell] {
      if (self) self->StartTransitionToQuestEpisodeSelectScreen(cell);
    });
    return;
  }
  StartTransitionToQuestEpisodeSelectScreen(cell);
}

// Both ways out of OnCellButtonClicked meet here. The focus is set again because the direct way
// has not set it yet: the tapped cell may be a different story at the same place.
void QuestStorySelectScreenPresenter::StartTransitionToQuestEpisodeSelectScreen(
    const std::shared_ptr<QuestStorySelectScrollViewCellData>& cell) {
  if (auto* m = StoryModel()) m->SetFocusedCellData(cell);
  StartCoroutine(TransitionToQuestEpisodeSelectScreenEnumerator(cell));
}

// Steps return no value, so the path is handed to the callback, and only after the download step
// has ended. The cell is taken by value, which keeps it alive across the wait.
engine::Steps QuestStorySelectScreenPresenter::PredownloadBgTextureUseInEpisodeEnumerator(
    std::shared_ptr<QuestStorySelectScrollViewCellData> cell, std::function<void(std::string)> done) {
  std::string path = ResourcePathUtility::GetAdvBackgroundImagePath(cell->locationId, cell->situationId);
  engine::Steps download = QuestSeams::DownloadAssetsWithLoadingAndBar({path});
  co_yield download;
  if (done) done(std::move(path));
}

// Fetches the character of the story's newest released episode ahead of the move and leaves it
// hidden. Episode numbers 1, 3, 2 pick number 3. A cell without a story or without episodes ends
// at once, with nothing to wait for.
engine::Steps QuestStorySelectScreenPresenter::CacheCubismCharacterUseInEpisodeSelectEnumerator(
    std::shared_ptr<QuestStorySelectScrollViewCellData> cell) {
  std::shared_ptr<MainEpisodeInfoModel> latest;
  if (cell && cell->MainStoryModel)
    for (const auto& e : cell->MainStoryModel->ReleasedEpisodeInfoModelList())
      if (e && (!latest || e->EpisodeNo() > latest->EpisodeNo())) latest = e;
  if (!latest) co_return;
  engine::Ref<CharacterCubismManager> manager(CharacterCubismManager::Instance());
  if (BackgroundManager::Exist()) manager->SetRenderCamera(BackgroundManager::Instance()->OriginalBackgroundCamera());
  // On the heap and shared with the callback, which may run after this coroutine's frame is gone.
  auto arrived = std::make_shared<bool>(false);
  const MasterMainEpisodeModel& episode = latest->MasterMainEpisodeModel();
  manager->GetCubismCharacter(episode.CharacterId(), episode.VariationId(), [arrived](CharacterCubismManagePresenter* m) {
    // A null character still sets the flag, so a failed request doesn't hold up the move.
    if (m) m->SetCharacterActive(false);
    *arrived = true;
  });
  // A manager destroyed on the way (its requests with it) ends the wait too.
  engine::WaitUntil cached{[arrived, manager] { return *arrived || !manager; }};
  co_yield cached;
}

// Downloads first, loads second, moves last. OnCellButtonClicked has made sure that the cell has a
// story, which is relied on below without a test.
engine::Steps QuestStorySelectScreenPresenter::TransitionToQuestEpisodeSelectScreenEnumerator(
    std::shared_ptr<QuestStorySelectScrollViewCellData> cell) {
  engine::Ref<QuestStorySelectScreenPresenter> self(this);
  // Filled by the callback of the download step and read after it; an empty string skips the
  // background load.
  auto background = std::make_shared<std::string>();
  engine::Steps predownload =
      PredownloadBgTextureUseInEpisodeEnumerator(cell, [background](std::string path) { *background = std::move(path); });
  co_yield predownload;
  const int32_t storyId = cell->MainStoryModel->StoryId();
  if (auto latest = QuestConditionChecker::GetLatestMasterEpisodeModelInStory(storyId)) {
    engine::Steps pack = QuestSeams::DownloadAssetsWithLoadingAndBar(
        {ResourcePathUtility::GetAdvChrPack(latest->CharacterId(), latest->VariationId())});
    co_yield pack;
  }
  // The background and the character cache load side by side.
  std::vector<TimedSteps> loads;
  if (BackgroundManager::Exist() && !background->empty())
    loads.push_back({0, BackgroundManager::Instance()->LoadEnumerator(*background, std::string())});
  loads.push_back({0, CacheCubismCharacterUseInEpisodeSelectEnumerator(cell)});
  engine::Steps both = RunParallel(this, std::move(loads));
  co_yield both;
  // Input is given back before the early return, so a missing screen manager can't leave it off.
  // Nothing suspends between here and MoveScreen, so no frame passes in between.
  QuestStorySelectTransitionModal(false);
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!self || !manager) co_return;
  // Copied out of the shared string so that sendParam holds its own path and story id and depends
  // neither on this coroutine nor on the presenter, which is disposed of by the move.
  const std::string path = *background;
  manager->MoveScreen<QuestEpisodeSelectScreenPresenter>(
      ScreenName::QuestEpisodeSelectScreen,
      {.dispose = true, .makeScreenAhead = true, .sendParam = [storyId, path](QuestEpisodeSelectScreenPresenter* episodes) {
         if (!episodes) return;
         episodes->SetBackgroundPath(path);
         episodes->SetSelectingStoryId(storyId);
       }});
}

// Passes the saved chapter on by value, and the chapter screen builds its cells around it. This
// presenter need not be alive any more when sendParam runs.
void QuestStorySelectScreenPresenter::OnChapterSelectButtonClicked() {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  const int32_t chapterId = LudraLocalSaveManager::LocalData().QuestSelectSaveData.ChapterId();
  manager->MoveScreen<QuestChapterSelectScreenPresenter>(
      ScreenName::QuestChapterSelectScreen,
      {.dispose = true, .sendParam = [chapterId](QuestChapterSelectScreenPresenter* chapters) {
         if (chapters) chapters->CreateChapterCellData(chapterId);
       }});
}

// Back leads to the my page screen whichever screen came before, as a backward move with a forced
// fade.
void QuestStorySelectScreenPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  MoveScreenOptions<> p{.dispose = true};
  p.forceFade = true;
  p.back = true;
  manager->MoveScreen(ScreenName::MyPageScreen, std::move(p));
}

// Registers a builder under the screen's name; the objects are made when the builder runs, not
// here. The builder keeps its own copy of the name, because it outlives this function.
void RegisterQuestStorySelectScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::QuestStorySelectScreen));
  engine::Templates::Register(name, [name] {
    QuestStorySelectScreenView* view = nullptr;
    engine::Text* title = nullptr;
    // Creates the root and the parts common to the quest list screens, and fills in view and title
    // through its reference parameters. All the lines below rely on both being set.
    engine::GameObject* root = BuildQuestListScreen<QuestStorySelectScreenPresenter>(name, "ChapterTitle", view, title);
    view->_chapterTitleText = title;
    view->ChapterSelectButton = PopupLayout::MakeButton("ChapterSelectButton", root->transform(), {-700, 300}, {200, 80});
    view->_chapterCountText = PopupLayout::MakeText("ChapterCount", root->transform(), {-300, 460}, {300, 50});
    view->HeaderButtonView =
        BuildQuestHeaderButtonView(root->transform(), view->_normalDifficultyButton.get(), view->_hardDifficultyButton.get(),
                                   view->_normalAchievementText.get(), view->_hardAchievementText.get(), nullptr);
    view->ScrollView = BuildQuestStorySelectList(view->_cellRoot.get());
    // The mirror behind the list and its camera.
    engine::Camera* camera = nullptr;
    view->_questMirrorView = QuestMirrorView::Build(root->transform(), &camera);
    view->_camera3d = camera;
    // The zoom blur carrying the move to the episode select, on the mirror's camera.
    view->_radialBlur = camera->gameObject()->AddComponent<RadialBlur>();
    // The mirror is drawn by mesh renderers, which a canvas group does not reach, so they are
    // listed for the view to fade separately.
    for (const auto& r : view->_questMirrorView->RendererList()) view->FadeMeshRendererList.push_back(r);
    // The UI starts hidden; the in step fades it in.
    view->_uiRootCanvasGroup = root->AddComponent<engine::CanvasGroup>();
    CanvasGroupUtility::SetCanvasGroupActive(view->_uiRootCanvasGroup.get(), false);
    // The frame over the fitted cell: the list fits its cells in the middle, below the soft clip.
    const float softness = view->ScrollView->ScrollViewCommon() && view->ScrollView->ScrollViewCommon()->UseSoftClip()
                               ? view->ScrollView->ScrollViewCommon()->SoftClipSoftness()
                               : 0.0f;
    // With a softness of 20 the frame sits at y = -20; without a soft clip it stays at 0.
    view->_currentSelectedStoryHighlight = PopupLayout::MakeRect(
        "CurrentSelectedStoryHighlight", view->_cellRoot.get(), {0, -softness}, {880, QuestStorySelectScrollView::kShowCellSize});
    // The frame lies over the fitted cell, so it must not catch the taps meant for that cell.
    view->_currentSelectedStoryHighlight->AddComponent<LudraImageCustom>()->SetRaycastTarget(false);
    OutGameEffectLoader::RegisterViewTemplates();
    // The entry is of the type PlayNewChapterOpen asks the loader for, so the two have to be
    // changed together.
    if (auto* presenter = root->GetComponent<QuestStorySelectScreenPresenter>())
      presenter->loader._effectObjects.push_back(
          {OutGameEffectConst::EffectType::Gradeup,
           OutGameEffectLoader::MakeEffectTemplate<OutGameUpgradeEffect>(root->transform())});
    return root;
  });
}

}  // namespace Ludra
