/*
 * Drives the screen of one character's friendship: level, gauge and three tabs with stories,
 * voices and acquired units. Initialization wires the tab changes and list clicks; prepare-in asks
 * which voices were already heard, builds the cell data in the model and shows the current tab,
 * whose list copies that data when first shown. A clicked cell is traced back to its index in the
 * model, and the coroutines started from there check after waiting that the screen still exists.
 * Stories go on to the adventure screen, partly through a shared play model, while newly heard
 * voices are collected and sent when the screen leaves.
 */
#include "client/features/character/ui/closeness_information_screen.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/character/closeness_information_models.h"
#include "client/protocol/clients/quest_api.h"
#include "client/protocol/clients/unit_api_clients.h"
#include "client/resources/files/download_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/story/screen/treasure_house_adv_play_model.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

// The top level, used here for the level text alone.
constexpr int32_t kClosenessMaxFriendlyLevel = 17;
constexpr int32_t kClosenessUnitQuestType = 41;
constexpr int32_t kClosenessFriendlyPointTutorial = 8;

// Returns a pointer into the player's own list, so use it at once and do not keep it across a wait
// in which the list may change. It is null without a player or without that character.
const CharacterInfo* ClosenessInformationCharacterInfo(int32_t characterId) {
  const auto& player = DataManager::PlayerData();
  if (!player) return nullptr;
  for (const auto& c : player->CharacterList)
    if (c.CharacterId == characterId) return &c;
  return nullptr;
}

// The music as the player set it (the stored setting over 100).
float ClosenessInformationSettingBgm() { return SoundAssetNaming::GetLocalSaveDataSoundVolume(Sound::SoundCategory::Bgm); }

}  // namespace

ClosenessScreenServices& ClosenessScreenServices::Get() {
  static engine::RunResetValue<ClosenessScreenServices> services;
  return *services;
}

// The index is cast without a check, so the tab order must follow ScrollViewType. The view is not
// touched here: the change reaches it through the subscription made in OnInitialize.
void ClosenessCharacterInformationScreenPresenter::SetSelectViewType(int32_t viewType) {
  if (auto* m = ClosenessModel()) m->SetScrollViewType(static_cast<ScrollViewType>(viewType));
}

std::function<void()> ClosenessCharacterInformationScreenPresenter::GetTutorialBtnClickedEvent() {
  // The callback captures nothing of the screen, so it may be called after the screen is gone.
  return [] { TutorialStateHelper::OpenPersonalTutorial(kClosenessFriendlyPointTutorial); };
}

// Gives nothing while no character is selected. The variation comes from the master row; a missing
// row or a 0 there becomes 1, while a 2 stays 2.
std::optional<NavigatorTalkData> ClosenessCharacterInformationScreenPresenter::GetCubismCharacterInitialParametor() {
  if (_selectedCharacterId == 0) return std::nullopt;
  const MasterCharacterModel character(_selectedCharacterId);
  int32_t variation = character.MasterData() ? character.MasterData()->variation_id : 0;
  if (variation == 0) variation = 1;
  engine::Vector2 at{};
  // The position comes from an optional hook; when none is set the character stays at the zero
  // vector.
  if (auto& position = QuestEntryServices::Get().questSelectCharacterPosition) at = position(_selectedCharacterId);
  return NavigatorTalkData({_selectedCharacterId, variation, at}, ClosenessScreenSharedCharacterAnimData, CharacterBalloonData{},
                           CubismMotionSet{});
}

engine::Steps ClosenessCharacterInformationScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* m = ClosenessModel();
  auto* v = ClosenessView();
  if (!m || !v) co_return;
  // The subscription and the list listeners hold this reference and test it, since they can fire
  // after the screen has been destroyed.
  engine::Ref<ClosenessCharacterInformationScreenPresenter> self(this);
  m->SelectedScrollViewType()
      .Subscribe([self](const ScrollViewType& type) {
        // Before the lists are built a change only records the tab (prepare-in shows it).
        if (self && self->prepared_) self->OnScrollViewTypeChanged(type);
      })
      .AddTo(this);
  // The list reports the clicked cell object, while the play flow works with an index into the
  // model. The voice id links the two; a cell whose id is no longer in the list does nothing.
  if (v->VoiceScrollView)
    v->VoiceScrollView->OnAnyCellClickedListener = [self](ClosenessCharacterInformationVoiceScrollViewCell* cell) {
      auto* model = self ? self->ClosenessModel() : nullptr;
      if (!model || !cell || !cell->CellData) return;
      const auto& voices = model->VoiceCellDataList;
      for (size_t i = 0; i < voices.size(); ++i)
        if (voices[i].VoiceId == cell->CellData->VoiceId) return self->OnVoiceCellClicked(i);
    };
  // Character and unit stories share this list, so a cell is found by its CellName and not by a
  // story id. The first entry with that name wins, so names must differ within the list.
  if (v->StoryScrollView)
    v->StoryScrollView->OnAnyCellClickedListener = [self](ClosenessCharacterInformationStoryScrollViewCell* cell) {
      auto* model = self ? self->ClosenessModel() : nullptr;
      if (!model || !cell || !cell->CellData) return;
      const std::string name = ClosenessCharacterInformationStoryScrollViewCell::CellName(*cell->CellData);
      const auto& stories = model->StoryCellDataList;
      for (size_t i = 0; i < stories.size(); ++i)
        if (ClosenessCharacterInformationStoryScrollViewCell::CellName(stories[i]) == name) return self->OnStoryCellClicked(i);
    };
  if (v->AcquiredCharacterScrollView) {
    // A click and a long press do the same here: both open the unit's information.
    auto open = [self](ClosenessCharacterInformationCharacterScrollViewCell* cell) {
      if (self) self->OnAcquiredCharacterClicked(cell);
    };
    v->AcquiredCharacterScrollView->OnAnyCellClickedListener = open;
    v->AcquiredCharacterScrollView->OnAnyCellLongPressedListner = open;
  }
}

// Loads and shows everything for the selected character. The order matters: heard voices first,
// then the model's lists, then the tabs, and last the current tab's list, which is copied from the
// model.
engine::Steps ClosenessCharacterInformationScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  engine::Ref<ClosenessCharacterInformationScreenPresenter> self(this);
  auto* m = ClosenessModel();
  if (!m) co_return;
  const int32_t id = _selectedCharacterId;
  // Both checks log and go on. For an id of 0 the request below sends -1, and a missing character
  // leaves the level text and the gauge as they were.
  if (id == 0) Zel::Common::DebugLog::LogError("所属一覧画面で選択されたCharacterIdが不正です id=" + std::to_string(id));
  if (!ClosenessInformationCharacterInfo(id)) Zel::Common::DebugLog::LogError("CharacterInfo NotFound. id=" + std::to_string(id));
  // Shared with the response callback, so an answer that comes after this coroutine has ended
  // still writes to live memory. It stays empty when the answer has no list.
  auto heard = std::make_shared<std::vector<int32_t>>();
  engine::Steps list = CharacterApiClient::RequestGetPlayedCharacterVoiceList(
      id == 0 ? -1 : id,
      [heard](const ResponseTreasureHouseVoiceList& r) { *heard = r.VoiceIdList.value_or(std::vector<int32_t>{}); });
  co_yield list;
  // The screen may have been destroyed while the request ran, so no member is touched before this
  // test.
  if (!self) co_return;
  // This has to be in place before SetupVoiceScroll, which builds the voice cells from it.
  _alreadyPlayedVoiceIdList = *heard;
  SetupVoiceScroll();
  SetupStoryScroll();
  SetupAcquiredCharacterScroll();
  InitializeCharacterInformation(id);
  const ScrollViewType type = m->SelectedScrollViewType().Value();
  if (auto* v = ClosenessView()) {
    // The callback goes through the model rather than straight to the view, so a tab press and a
    // call to SetSelectViewType from elsewhere take the same path.
    engine::Steps tabs = v->InitializeTabButton(
        [self](int32_t index) {
          if (self) self->SetSelectViewType(index);
        },
        static_cast<int32_t>(type));
    co_yield tabs;
    if (!self) co_return;
  }
  // From here on the subscription shows tab changes itself. Until now it held back, which is why
  // the current tab is shown by a direct call next.
  prepared_ = true;
  OnScrollViewTypeChanged(type);
  // Back from a read story the frame stands at once; from the list it animates in with the show.
  if (auto* v = ClosenessView()) v->FrameBackgroundShown = type != ClosenessCharacterInformationScreenView::DefaultOpenViewType;
}

void ClosenessCharacterInformationScreenPresenter::InitializeCharacterInformation(int32_t characterId) {
  auto* v = ClosenessView();
  if (!v) return;
  // Level and gauge need the player's own entry for the character, the name just its master row,
  // so one can be shown without the other.
  if (const CharacterInfo* info = ClosenessInformationCharacterInfo(characterId)) {
    if (v->_friendlyLevelText)
      v->_friendlyLevelText->SetText(Localization::Format(LevelFormatKey, info->FriendlyLevel, kClosenessMaxFriendlyLevel));
    v->FriendlyPointGauge = ClosenessInformationRules::GaugeValue(info->FriendlyLevel, info->FriendlyPoint);
  }
  const MasterCharacterModel character(characterId);
  if (character.MasterData() && v->_characterNameText) v->_characterNameText->SetText(character.Name());
}

void ClosenessCharacterInformationScreenPresenter::SetupVoiceScroll() {
  auto* m = ClosenessModel();
  if (!m) return;
  // Cleared first, so that a failed build leaves an empty list and not the voices of an earlier
  // setup.
  m->VoiceCellDataList.clear();
  if (auto voices = ClosenessVoiceRules::BuildVoiceCellDataList(_selectedCharacterId, _alreadyPlayedVoiceIdList))
    m->VoiceCellDataList = std::move(*voices);
  else
    Zel::Common::DebugLog::LogError(NoCharacterInfoLog + std::to_string(_selectedCharacterId));
}

void ClosenessCharacterInformationScreenPresenter::SetupStoryScroll() {
  auto* m = ClosenessModel();
  if (!m) return;
  const int32_t id = _selectedCharacterId;
  const MasterCharacterModel character(id);
  // Assigning replaces the whole list, so a second prepare-in does not add the stories twice. The
  // character's own stories come first and the unit stories follow.
  m->StoryCellDataList = ClosenessStoryRules::CreateCharacterStoryCellDataList(id, character.Name(),
                                                                               Localization::Get("ClosenessCharacterInfo_story"));
  for (auto& unitStory : ClosenessStoryRules::CreateUnitStoryCellDataList(id))
    m->StoryCellDataList.push_back(std::move(unitStory));
  // These are the entries offered when a character story cell is clicked; they are kept apart from
  // the cells of the list.
  m->ReadCharacterStoryDataList = ClosenessStoryRules::CreateReadCharacterStoryDataList(id);
}

void ClosenessCharacterInformationScreenPresenter::SetupAcquiredCharacterScroll() {
  auto* m = ClosenessModel();
  if (!m) return;
  // The list is appended to below, so without this a second prepare-in would double the units.
  m->AcquiredCharacterCellDataList.clear();
  for (auto& unit : ClosenessInformationRules::AcquiredUnits(_selectedCharacterId))
    m->AcquiredCharacterCellDataList.emplace_back(std::move(unit));
}

// Shows the root of the chosen tab, hides the other two, and fills the shown list if it has no
// data yet. It is called directly at the end of prepare-in and by the subscription after that.
void ClosenessCharacterInformationScreenPresenter::OnScrollViewTypeChanged(ScrollViewType type) {
  auto* v = ClosenessView();
  auto* m = ClosenessModel();
  if (!v || !m) return;
  auto show = [](const engine::Ref<engine::Transform>& root, bool on) {
    if (root) root->gameObject()->SetActive(on);
  };
  show(v->_storyScrollViewRoot, type == ScrollViewType::Story);
  show(v->_voiceScrollViewRoot, type == ScrollViewType::Voice);
  show(v->_acquiredCharacterScrollView, type == ScrollViewType::AcquiredCharacter);
  // Each list is filled the first time its tab shows on this visit.
  switch (type) {
    case ScrollViewType::Story:
      if (auto* list = v->StoryScrollView.get()) {
        // The list is told the count on each showing, even when it is 0 and nothing is activated
        // below.
        list->SetNoStoryTextActive(m->StoryCellDataList.size());
        // An empty DataSortList means the list has not been filled yet. Activate gets a copy of
        // the model's cells, so a later change in the model shows only after a refresh with a new
        // copy.
        if (!m->StoryCellDataList.empty() && list->DataSortList().empty())
          list->Activate(std::make_shared<std::vector<ClosenessStoryCellData>>(m->StoryCellDataList), 0, false, false);
      }
      break;
    case ScrollViewType::AcquiredCharacter:
      if (auto* list = v->AcquiredCharacterScrollView.get(); list && list->DataSortList().empty())
        list->Activate(std::make_shared<std::vector<CharacterListIconCellData>>(m->AcquiredCharacterCellDataList), 0, false,
                       false);
      break;
    case ScrollViewType::Voice:
      if (auto* list = v->VoiceScrollView.get(); list && list->DataSortList().empty())
        list->Activate(std::make_shared<std::vector<ClosenessVoiceCellData>>(m->VoiceCellDataList), 0, false, false);
      break;
  }
  // The tab buttons follow the type, so they are also right when the change did not come from a
  // press on them.
  v->SetTabButtonActive(static_cast<int32_t>(type));
}

// Sets the tab labels, then prepares the button group and waits for it. The active tab is set
// last, once the group has its buttons ready, and is recorded even when there is no group.
engine::Steps ClosenessCharacterInformationScreenView::InitializeTabButton(std::function<void(int32_t)> callback,
                                                                           int32_t activeTabIndex) {
  if (_storyTabText) _storyTabText->SetText(Localization::Get(StoryTabKey));
  if (_voiceTabText) _voiceTabText->SetText(Localization::Get(VoiceTabKey));
  if (_acquiredCharacterTabText) _acquiredCharacterTabText->SetText(Localization::Get(AcquiredCharacterTabKey));
  if (_tabButtonGroupView) {
    engine::Steps tabs = _tabButtonGroupView->InitializeEnumerator(std::move(callback));
    co_yield tabs;
  }
  SetTabButtonActive(activeTabIndex);
}

void ClosenessCharacterInformationScreenView::SetTabButtonActive(int32_t index) {
  if (_tabButtonGroupView) _tabButtonGroupView->SetTabButtonActive(index);
  ActiveTab = index;
}

// ---- voices ----

void ClosenessCharacterInformationScreenPresenter::OnVoiceCellClicked(size_t index) {
  auto* m = ClosenessModel();
  // Locked voices and stale indexes end here, before a download is started.
  if (!m || index >= m->VoiceCellDataList.size() || m->VoiceCellDataList[index].VoiceStatus == VoiceStatusType::Locked) return;
  StartCoroutine(VoicePlayEnumerator(index));
}

// Downloads the voice, marks its cell as heard and playing, then plays it with the music turned
// down. The caller has checked the index, but the wait for the download means it is checked again.
engine::Steps ClosenessCharacterInformationScreenPresenter::VoicePlayEnumerator(size_t index) {
  engine::Ref<ClosenessCharacterInformationScreenPresenter> self(this);
  // Copied, because the model's list may be rebuilt while the download runs and the name is still
  // needed to play the voice.
  const std::string file = ClosenessModel()->VoiceCellDataList[index].VoiceFileName;
  engine::Steps download =
      DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(SoundAssetNaming::GetVoiceAssetKeyList(file), nullptr);
  co_yield download;
  auto* m = self ? ClosenessModel() : nullptr;
  // After the wait the list can be shorter than it was at the click, so the old check no longer
  // holds.
  if (!m || index >= m->VoiceCellDataList.size()) co_return;
  ClosenessVoiceCellData& cell = m->VoiceCellDataList[index];
  // Notes the voice for the report in OnOutEnumerator. It has to come before the refresh below,
  // which copies the cells as they stand.
  _firstTimePlayedVoices.Play(cell);
  // Clearing all the flags before setting one leaves a single cell marked as playing, also when
  // the same voice is clicked again.
  for (auto& c : m->VoiceCellDataList) c.IsPlaying = false;
  cell.IsPlaying = true;
  // The heard mark and the playing frame show at once, where the list stands.
  if (auto* v = ClosenessView(); v && v->VoiceScrollView)
    v->VoiceScrollView->Refresh(std::make_shared<std::vector<ClosenessVoiceCellData>>(m->VoiceCellDataList));
  auto* sound = LudraSoundManager::Instance();
  if (!sound) co_return;
  // Earlier voices stop before the music is lowered. Should such a stop run their Finish, it would
  // raise the music again, and in the other order that would undo the lowering.
  sound->StopAllVoice();
  const float setting = ClosenessInformationSettingBgm();
  // The music is lowered to the voice level but not raised to it: a player who has set it quieter
  // keeps that volume.
  if (setting > ClosenessVoiceRules::VoiceBgmVolume) sound->SetSettingBgmVolume(ClosenessVoiceRules::VoiceBgmVolume);
  SoundPlayOption option;
  option.IsExclusivePlay = true;
  // Captures nothing, so it can run after the screen is gone. The setting is read again when the
  // voice ends, so a change made during the voice is respected.
  option.Finish = [] {
    if (auto* s = LudraSoundManager::Instance()) s->SetSettingBgmVolume(ClosenessInformationSettingBgm());
  };
  sound->PlayVoiceCharaInfo(file, option);
}

// Reports the voices heard for the first time, then silences the voice and gives the music back
// its volume. With nothing new to report no request is made.
engine::Steps ClosenessCharacterInformationScreenPresenter::OnOutEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
  if (!_firstTimePlayedVoices.Empty()) {
    engine::Ref<ClosenessCharacterInformationScreenPresenter> self(this);
    // The collected ids are cleared in the answer and not when sending. If no answer comes, they
    // stay and go out with the next report.
    engine::Steps send = CharacterApiClient::RequestRegisterPlayedCharacterVoice(
        _selectedCharacterId, _firstTimePlayedVoices.VoiceIdList(), [self](const ResponseTreasureHouseVoiceRegister&) {
          if (self) self->_firstTimePlayedVoices.Clear();
        });
    co_yield send;
  }
  if (auto* sound = LudraSoundManager::Instance()) {
    sound->StopAllVoice();
    // The volume is restored here as well, so leaving in the middle of a voice does not depend on
    // that voice's Finish.
    sound->SetSettingBgmVolume(ClosenessInformationSettingBgm());
  }
}

// ---- stories ----

void ClosenessCharacterInformationScreenPresenter::OnStoryCellClicked(size_t index) {
  auto* m = ClosenessModel();
  if (!m || index >= m->StoryCellDataList.size() || m->StoryCellDataList[index].IsLocked) return;
  // This reference is used before any wait, and the coroutine gets the story id by value, so a
  // later rebuild of the list does no harm.
  const ClosenessStoryCellData& cell = m->StoryCellDataList[index];
  if (cell.Type == ClosenessStoryCellData::StoryType::CharacterStory)
    StartCoroutine(CharacterStoryEnumerator());
  else
    StartCoroutine(UnitStoryEnumerator(cell.UnitStoryId));
}

namespace {

// Runs a choice hook and waits for its answer; an unset hook, or a popup closed without a
// choice, answers none, so the waiting flow ends rather than waiting for ever.
template <class Cells, class Hook>
engine::Steps ClosenessInformationChoose(const Hook& hook, Cells cells, std::shared_ptr<std::optional<size_t>> chosen) {
  // Shared with the hook's callback, which may be called after this coroutine has been dropped.
  auto done = std::make_shared<bool>(false);
  if (!hook) {
    Zel::Common::DebugLog::LogError("closeness: no story choice popup is installed");
    co_return;
  }
  // The hook may answer before it returns; the loop below then ends without waiting a frame.
  hook(cells, [done, chosen](std::optional<size_t> index) {
    *chosen = index;
    *done = true;
  });
  while (!*done) co_yield engine::NextFrame{};
}

}  // namespace

// Lets the player choose one of the readable character stories and plays it. No confirmation,
// request or reward is involved, unlike an unread unit episode.
engine::Steps ClosenessCharacterInformationScreenPresenter::CharacterStoryEnumerator() {
  engine::Ref<ClosenessCharacterInformationScreenPresenter> self(this);
  // A copy, so the chosen index refers to the same entries the popup showed, whatever happens to
  // the model meanwhile.
  const auto stories = ClosenessModel()->ReadCharacterStoryDataList;
  auto chosen = std::make_shared<std::optional<size_t>>();
  engine::Steps choose = ClosenessInformationChoose(ClosenessScreenServices::Get().chooseCharacterStory, stories, chosen);
  co_yield choose;
  // The first star reaches the optional and the second its index. The value is tested before it is
  // read, and the range before it is used to index.
  if (!self || !chosen->has_value() || **chosen >= stories.size() || stories[**chosen].IsLocked) co_return;
  StartCharacterStoryAdv(stories[**chosen].AdvResource);
}

// Lets the player choose an episode of a unit story. A read one replays at once; an unread one
// asks for confirmation, tells the server, and then plays or skips with the reward from the
// answer.
engine::Steps ClosenessCharacterInformationScreenPresenter::UnitStoryEnumerator(int32_t unitStoryId) {
  engine::Ref<ClosenessCharacterInformationScreenPresenter> self(this);
  std::vector<ReadUnitStorySelectScrollViewCellData> episodes;
  // The episodes are built anew on each click. A story without master rows leaves the list empty,
  // and any index then fails the range test below.
  if (const auto rows = UnitStoryMasterRepository::GetUnitEpisodesFromStoryId(unitStoryId))
    for (const auto& row : *rows) episodes.push_back(CharacterQuestRules::BuildReadUnitStoryCellData(row.unit_episode_id));
  auto chosen = std::make_shared<std::optional<size_t>>();
  engine::Steps choose = ClosenessInformationChoose(ClosenessScreenServices::Get().chooseUnitStory, episodes, chosen);
  co_yield choose;
  if (!self || !chosen->has_value() || **chosen >= episodes.size() || episodes[**chosen].IsLocked) co_return;
  const ReadUnitStorySelectScrollViewCellData episode = episodes[**chosen];
  if (episode.IsRead) {
    // A read episode plays again at once: no question, no request, no reward.
    StartUnitStoryAdv(episode.AdvResource, std::nullopt);
    co_return;
  }
  // Holds skip first and cancel second. Cancel starts as true, so a popup that closes without
  // answering counts as a refusal and no request is sent.
  auto answer = std::make_shared<std::pair<bool, bool>>(false, true);
  engine::Steps confirm = AdventurePlayConfirmPopupUtility::OpenAdventurePlayConfirmPopupEnumerator(
      episode.AdvResource,
      [answer](bool isSkip, bool isCancel) {
        *answer = {isSkip, isCancel};
      },
      AdventureType::TreasureHouse);
  co_yield confirm;
  if (!self || answer->second) co_return;
  const bool isSkip = answer->first;
  // The id and the resource are taken out as plain values, and the callback captures the resource
  // by copy.
  const int32_t episodeId = episode.MasterUnitEpisodeModel.UnitEpisodeId();
  const std::string resource = episode.AdvResource;
  engine::Steps request = QuestApi::RequestQuestScenarioEnumerator(
      episodeId, kClosenessUnitQuestType, [self, isSkip, resource](const ResponseQuestScenario& response) {
        std::optional<RewardInfo> reward;
        // Only the first reward of the answer is passed on; a missing or empty list means no
        // reward.
        if (response.Reward && !response.Reward->empty()) reward = response.Reward->front();
        TreasureHouseADVPlayModel::Instance().SelectedClosenessCharacterId = self ? self->_selectedCharacterId : 0;
        // A skipped episode ends at once but still hands over its reward, and needs no live screen
        // for it. Playing it does need one, since the move is started from this object.
        if (isSkip) {
          AdventureScreenPresenter::EndUnitStoryAdventure(reward);
        } else if (self) {
          self->StartUnitStoryAdv(resource, reward);
        }
      });
  co_yield request;
}

// Fills the shared play model before the move, because StartAdventureReplay is called without a
// resource and so takes nothing from here directly.
void ClosenessCharacterInformationScreenPresenter::StartCharacterStoryAdv(const std::vector<std::string>& resources) {
  auto& play = TreasureHouseADVPlayModel::Instance();
  play.ADVPlayScreenType = AdvPlayScreenType::ClosenessCharacter;
  play.SelectedClosenessCharacterId = _selectedCharacterId;
  // Emptied first, so entries left from an earlier play do not come before these. The resources
  // are then queued in their given order.
  play.ClearADVPlayInfoQueue();
  for (const auto& name : resources) play.EnqueueADVPlayInfo(name, 0);
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen<AdventureScreenPresenter>(
        ScreenName::AdventureScreen,
        {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [](AdventureScreenPresenter* story) {
           if (story) story->StartAdventureReplay();
         }});
}

// Unlike a character story, the resource and the reward are handed over as arguments and not
// through the queue. The callback holds copies, since it runs when the adventure screen is ready
// and this one may be disposed of.
void ClosenessCharacterInformationScreenPresenter::StartUnitStoryAdv(const std::string& resource,
                                                                     std::optional<RewardInfo> reward) {
  TreasureHouseADVPlayModel::Instance().SelectedClosenessCharacterId = _selectedCharacterId;
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen<AdventureScreenPresenter>(
        ScreenName::AdventureScreen,
        {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [resource, reward](AdventureScreenPresenter* story) {
           if (story) story->StartUnitStoryAdventure(resource, reward);
         }});
}

// Announces the reward of a story that was read, once the move to this screen has ended. Without a
// reward in the model nothing happens.
engine::Steps ClosenessCharacterInformationScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  auto* m = ClosenessModel();
  if (!m || !m->RewardInfo) co_return;
  // The popup is opened through an installable hook; when none is set the reward is logged as not
  // announced and the flow ends.
  const auto& open = RewardAnnouncementServices::Open();
  if (!open) {
    Zel::Common::DebugLog::LogError("closeness: no reward popup is installed for a read story's reward");
    co_return;
  }
  open("ReadUnitStoryRewardPopupTitle", "Decision", "ReadUnitStoryRewardPopupSentence", *m->RewardInfo, nullptr);
}

// ---- acquired units and back ----

void ClosenessCharacterInformationScreenPresenter::OnAcquiredCharacterClicked(
    ClosenessCharacterInformationCharacterScrollViewCell* cell) {
  // Finds the clicked cell's unit in the model by comparing the unit models, then passes its index
  // to the other overload. A unit no longer in the list is ignored.
  auto* m = ClosenessModel();
  if (!m || !cell || !cell->CellData) return;
  for (size_t i = 0; i < m->AcquiredCharacterCellDataList.size(); ++i)
    if (m->AcquiredCharacterCellDataList[i].UnitInfoModel == cell->CellData->UnitInfoModel) return OnAcquiredCharacterClicked(i);
}

void ClosenessCharacterInformationScreenPresenter::OnAcquiredCharacterClicked(size_t index) {
  auto* m = ClosenessModel();
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!m || !manager || index >= m->AcquiredCharacterCellDataList.size()) return;
  // Copied out of the model, because this screen is disposed of by the move and the callback below
  // must not depend on it.
  auto unit = m->AcquiredCharacterCellDataList[index].UnitInfoModel;
  manager->MoveScreen(ScreenName::CharacterInformationScreen,
                      {.dispose = true, .sendParam = [unit](ScreenPresenterBase* screen) {
                         // The unit is handed over through an interface, so this code does not
                         // need the concrete screen; one that does not implement it opens without
                         // the unit.
                         if (auto* info = dynamic_cast<ICharacterInformationReceiver*>(screen))
                           info->SetUnitInfoModel(unit, CharacterInformationTabs::TabCategory::TabStatus, {});
                       }});
}

void ClosenessCharacterInformationScreenPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  // The special way back applies when the character list is the parent. From any other parent the
  // ordinary back is right.
  if (GetParentScreenName() != ScreenName::ClosenessCharacterListScreen) {
    LudraScreenPresenter::OnBackScreen();
    return;
  }
  // Taken by value, because this screen is disposed of while the list is still to be told which
  // character to select.
  const int32_t id = _selectedCharacterId;
  manager->MoveScreen(
      ScreenName::ClosenessCharacterListScreen,
      {.dispose = true, .loading = LoadingConst::Type::Black, .back = true, .sendParam = [id](ScreenPresenterBase* list) {
         if (auto* receiver = dynamic_cast<IClosenessCharacterInformationReceiver*>(list)) receiver->SetSelectCharacterId(id);
       }});
}

namespace {

// Builds the voice list in three steps: begin makes the list with one template cell, the lines
// between give that cell its parts, and end turns it into the finished scroll view. The story and
// unit lists below are built the same way.
ClosenessCharacterInformationVoiceScrollView* ClosenessInformationBuildVoiceList(engine::Transform* root) {
  using namespace PopupLayout;
  engine::GameObject* listObject = MakeRect("VoiceList", root, {}, {800, 700});
  listObject->AddComponent<engine::Image>();
  auto parts = ScrollView::BeginScrollListTemplate<ClosenessCharacterInformationVoiceScrollViewCell>(
      listObject, "VoiceCell", {700, ClosenessCharacterInformationVoiceScrollView::MinCellSize});
  auto* cell = parts.cell;
  engine::GameObject* cellObject = cell->gameObject();
  cell->_buttonFrameImage = cellObject->AddComponent<LudraImageCustom>();
  cell->_button = cellObject->AddComponent<LudraButton>();
  cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  engine::Transform* t = cellObject->transform();
  cell->_voiceNameText = MakeText("VoiceName", t, {-100, 0}, {480, 60});
  cell->_unlockConditionText = MakeText("UnlockCondition", t, {200, 0}, {260, 60});
  cell->_newIconText = MakeText("New", t, {-320, 30}, {60, 30});
  cell->_newIconText->SetText("NEW");
  cell->_lockIcon = MakeRect("LockIcon", t, {-320, 0}, {50, 50});
  // The mask has the full size of the cell, so it covers the whole row; both take their height
  // from MinCellSize and stay in step.
  cell->_grayMask = MakeRect("GrayMask", t, {}, {700, ClosenessCharacterInformationVoiceScrollView::MinCellSize});
  return ScrollView::EndScrollListTemplate<ClosenessCharacterInformationVoiceScrollView>(parts, false);
}

ClosenessCharacterInformationStoryScrollView* ClosenessInformationBuildStoryList(engine::Transform* root) {
  using namespace PopupLayout;
  engine::GameObject* listObject = MakeRect("StoryList", root, {}, {800, 700});
  listObject->AddComponent<engine::Image>();
  auto parts = ScrollView::BeginScrollListTemplate<ClosenessCharacterInformationStoryScrollViewCell>(
      listObject, "StoryCell", {700, ClosenessCharacterInformationStoryScrollView::MinCellSize});
  auto* cell = parts.cell;
  engine::GameObject* cellObject = cell->gameObject();
  cell->_frameImage = cellObject->AddComponent<LudraImageCustom>();
  cell->_button = cellObject->AddComponent<LudraButton>();
  cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  engine::Transform* t = cellObject->transform();
  cell->_characterIconImage = MakeRect("CharacterIcon", t, {-280, 0}, {110, 110})->AddComponent<LudraImageCustom>();
  cell->_storyRubyText = MakeText("Ruby", t, {0, 35}, {600, 30});
  cell->_storyTitleText = MakeText("Title", t, {0, -10}, {600, 50});
  cell->_lockRoot = MakeRect("Lock", t, {}, {700, ClosenessCharacterInformationStoryScrollView::MinCellSize});
  auto* list = ScrollView::EndScrollListTemplate<ClosenessCharacterInformationStoryScrollView>(parts, false);
  // The text hangs under the tab's root beside the list, not inside it, so it is no part of the
  // scrolled content and still disappears with the tab.
  list->_noStoryText = MakeText("NoStoryText", root, {}, {600, 50});
  return list;
}

ClosenessCharacterInformationCharacterScrollView* ClosenessInformationBuildUnitList(engine::Transform* root) {
  using namespace PopupLayout;
  engine::GameObject* listObject = MakeRect("UnitList", root, {}, {800, 700});
  listObject->AddComponent<engine::Image>();
  auto parts = ScrollView::BeginScrollListTemplate<ClosenessCharacterInformationCharacterScrollViewCell>(listObject, "UnitCell",
                                                                                                         {150, 150});
  auto* cell = parts.cell;
  cell->CanvasGroup = cell->gameObject()->AddComponent<engine::CanvasGroup>();
  // The icon is placed directly under the cell, which has no frame or text parts of its own.
  cell->_characterIconInstantiatePlace = cell->transform();
  cell->_itemIconLoaderSO = CreateItemIconLoaderFromTemplates(root);
  return ScrollView::EndScrollListTemplate<ClosenessCharacterInformationCharacterScrollView>(parts, false);
}

}  // namespace

// Registers the builder of the screen under its name. It lays out the name and level texts, the
// tab group and the three lists, and stores each part in the view, where the presenter's methods
// look for it.
void RegisterClosenessCharacterInformationScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::ClosenessCharacterInformationScreen));
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    ClosenessCharacterInformationScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<ClosenessCharacterInformationScreenPresenter>(name, view);
    view->_characterNameText = MakeText("CharacterName", root->transform(), {-500, 420}, {400, 50});
    view->_friendlyLevelText = MakeText("FriendlyLevel", root->transform(), {-500, 370}, {400, 40});
    // Tab order is the scroll view type's.
    auto* group = MakeRect("Tabs", root->transform(), {310, 420}, {640, 80})->AddComponent<TabButtonGroupView>();
    view->_tabButtonGroupView = group;
    const char* tabs[] = {"StoryTab", "VoiceTab", "AcquiredCharacterTab"};
    // Pointers to the view's label fields, in the same order as the tab names, let one loop fill
    // all three.
    engine::Ref<engine::Text>* labels[] = {&view->_storyTabText, &view->_voiceTabText, &view->_acquiredCharacterTabText};
    for (int32_t i = 0; i < 3; ++i) {
      // The tabs stand at x -210, 0 and 210: a step of 210 with a width of 200 leaves gaps of 10.
      LudraButton* button = MakeButton(tabs[i], group->transform(), {-210.0f + 210 * i, 0}, {200, 70});
      auto* tab = button->gameObject()->AddComponent<TabButtonView>();
      tab->_button = engine::Ref<LudraButton>(button);
      // The position in this list is the index a press reports, so adding or moving a tab means
      // changing ScrollViewType to match.
      group->_tabButtonViewList.emplace_back(tab);
      view->TabButtons.emplace_back(button);
      *labels[i] = MakeText("Label", button->transform(), {}, {200, 70});
    }
    // The three tab roots share the same place and size. They overlap by design, since
    // OnScrollViewTypeChanged leaves just one of them active.
    view->_storyScrollViewRoot = MakeRect("StoryScrollView", root->transform(), {300, -50}, {800, 700})->transform();
    view->StoryScrollView = ClosenessInformationBuildStoryList(view->_storyScrollViewRoot.get());
    view->_voiceScrollViewRoot = MakeRect("VoiceScrollView", root->transform(), {300, -50}, {800, 700})->transform();
    view->VoiceScrollView = ClosenessInformationBuildVoiceList(view->_voiceScrollViewRoot.get());
    view->_acquiredCharacterScrollView =
        MakeRect("AcquiredCharacterScrollView", root->transform(), {300, -50}, {800, 700})->transform();
    view->AcquiredCharacterScrollView = ClosenessInformationBuildUnitList(view->_acquiredCharacterScrollView.get());
    return root;
  });
}

}  // namespace Ludra
