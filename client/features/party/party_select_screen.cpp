/*
 * Lets the player pick a party for a quest and turns the decision button into a sortie, a multi
 * room, a party update or a step back. The play mode data held by the model drives the view: a
 * change to it is published to the presenter, which refreshes labels, buttons and the background.
 * Starting runs as a chain of coroutine steps: limit checks, an optional story question for solo
 * play, then the quest or raid request, whose callback opens the battle. The sending_ flag is
 * shared by the quest start and the room request, so one blocks the other. Choices that must
 * outlast the screen go through QuestStageStorageModel.
 */
#include "client/features/party/party_select_screen.h"
#include "client/features/party/ui/party_formation_screen.h"

#include "client/battle/screen/in_game_screen.h"
#include "client/battle/sequence/in_game_result_direction.h"
#include "client/battle/sequence/in_game_start_data.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/user/episode_info_models.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/user/in_game_save.h"
#include "client/features/party/party_select_sortie.h"
#include "client/protocol/clients/multi_api.h"
#include "client/protocol/clients/quest_api.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/background_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/party/party_sortie_services.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {

// Equality here decides whether SetMultiQuestData notifies at all, so a further field that affects
// the view would have to be compared here too.
bool PartySelectSameModeData(const MultiPlayModeData& a, const MultiPlayModeData& b) {
  return a.IsMulti == b.IsMulti && a.MultiPlayerType == b.MultiPlayerType && a.MultiSoloType == b.MultiSoloType;
}

// Accepts null, so the view's setters can be called even when a part is not set.
void PartySelectSetActive(engine::Component* c, bool v) {
  if (c) c->gameObject()->SetActive(v);
}

// A start the server accepted: the logic version is registered and the battle screen opens
// (Tips loading) with the start record `fill` puts into its model.
void PartySelectMoveToBattle(std::function<void(InGameScreenModel&)> fill) {
  InGameSaveWriter::RegisterInGameLogicVersion();
  // The callback holds its own copy of `fill`, because it is handed to the screen move and may run
  // after this function and the caller's steps have ended.
  LudraTransitionScreenManager::Instance()->MoveScreen<InGameScreenPresenter>(
      ScreenName::InGameScreen,
      {.dispose = true, .loading = LoadingConst::Type::Tips, .sendParam = [fill](InGameScreenPresenter* screen) {
         if (screen && screen->ScreenModel()) fill(*screen->ScreenModel());
       }});
}

}  // namespace

// Reads no member of the presenter. It can therefore be run by the screen manager and finish its
// delay after this screen has been disposed.
engine::Steps PartySelectScreenPresenter::PlayPartyLeaderVoiceEnumerator() {
  co_yield engine::WaitForSeconds{PartySelectSortie::LeaderVoiceDelaySeconds};
  int32_t characterId = 0, voiceType = 0;
  // Looked up after the delay, so the voice belongs to the leader of the party selected at that
  // moment. Both numbers are filled in by the call and are used only when it returns true.
  if (!PartyUtility::GetSelectingPartyLeaderSortieSeInfo(characterId, voiceType)) {
    Zel::Common::DebugLog::LogWarning("party select: no sortie voice, the selected party's leader is not found");
    co_return;
  }
  if (auto* sound = LudraSoundManager::Instance())
    sound->PlayVoiceType(VoiceDefine::TypePrefix::Ingame_Sortie, characterId, voiceType);
}

namespace {

BackgroundId PartySelectBackgroundOf(bool isMulti) { return static_cast<BackgroundId>(PartySelectSortie::BackgroundId(isMulti)); }

std::string PartySelectBackgroundImage(bool isMulti) {
  return BackgroundPathUtility::GetBackgroundImagePath(PartySelectBackgroundOf(isMulti));
}

// Returns nullopt when the mode's background is not set up to load a prefab; callers then work
// with the image path alone.
std::optional<std::string> PartySelectBackgroundPrefab(bool isMulti) {
  const BackgroundId id = PartySelectBackgroundOf(isMulti);
  if (!ScreenSettingRepository::IsBackgroundPrefabLoad(id)) return std::nullopt;
  return BackgroundPathUtility::GetBackgroundPrefabPath(id);
}

}  // namespace

// Setting data equal to what is held does nothing, so subscribers are not run again for it.
// Otherwise a copy is stored in a new object, which means a later SwitchSoloMulti changes the
// model's copy and not the caller's data.
void PartySelectScreenModel::SetMultiQuestData(const MultiPlayModeData& data) {
  const auto& held = _multiQuestData.Value();
  if (held && PartySelectSameModeData(*held, data)) return;
  _multiQuestData.SetValueAndForceNotify(std::make_shared<MultiPlayModeData>(data));
}

void PartySelectScreenModel::SwitchSoloMulti() {
  const auto& held = _multiQuestData.Value();
  if (!held) return;
  // Flips the held object in place and sets the same pointer again. The pointer itself has not
  // changed, so the forced notification is what makes subscribers see the new mode. The player
  // type and solo type stay as they were, so a co-op host remains one after switching.
  held->IsMulti = !held->IsMulti;
  _multiQuestData.SetValueAndForceNotify(held);
}

// After the template is cloned, these fields must point at the clone's own parts instead of the
// template's. A new reference field in this view needs a line here as well.
void PartySelectScreenView::RemapReferences(const engine::CloneMap& map) {
  PartyCommonScreenView::RemapReferences(map);
  map.Remap(MultiChangeButton);
  map.Remap(RoomSettingButton);
  map.Remap(_multiChangeButtonText);
  map.Remap(_roomSettingText);
  map.Remap(_singleBattleModeText);
  map.Remap(_multipleBattleModeText);
}

void PartySelectScreenView::Initialize() {
  PartyCommonScreenView::Initialize();
  // This label does not depend on the mode, so it is set once. The texts that do are set in
  // OnMultiQuestDataChanged.
  if (_roomSettingText) _roomSettingText->SetText(Localization::Get(RoomSettingKey));
}

// Sets each mode-dependent part in both branches, so the result does not depend on what was shown
// before. For a host whose solo type is Both, IsMulti true shows the room setting button and the
// multi text; after a switch to false both disappear, the single text appears, and the change
// button stays visible.
void PartySelectScreenView::OnMultiQuestDataChanged(const MultiPlayModeData& data, bool isEditing) {
  auto* ui = GetPartyCommonUIView();
  if (ui) ui->SetDecisionButtonText(Localization::Get(PartySelectSortie::DecisionLabelKey(data.IsMulti, isEditing)));
  // Only a host whose quest can be played in co-op may switch modes. Guests, players without a
  // multi role and hosts with another solo type take the else branch, which hides all the mode
  // controls.
  const bool hostOfCoop = data.MultiPlayerType == MultiPlayerType::Host &&
                          (data.MultiSoloType == MultiSoloType::Multi || data.MultiSoloType == MultiSoloType::Both);
  if (hostOfCoop) {
    SetRoomSettingButtonActive(data.IsMulti);
    SetMultiButtonActive(true);
    // The party name frame and the mode controls are alternatives: the host layout hides the frame
    // and the other layout shows it.
    if (ui) ui->SetPartyNameFrameRootActive(false);
    SetSingleBattleModeTextActive(!data.IsMulti);
    SetMultipleBattleModeTextActive(data.IsMulti);
    if (_multiChangeButtonText)
      _multiChangeButtonText->SetText(Localization::Get(data.IsMulti ? MultiChangeMultiKey : MultiChangeSingleKey));
    if (ui && ui->AutoFormationButton) {
      // Only the width and the x position are replaced, while height and y are read back and kept.
      // The values are absolute, so running this again on each mode switch does not shift the
      // button further.
      auto* rect = ui->AutoFormationButton->rectTransform();
      rect->SetSizeDelta({HostPartyAutoEditButtonWidth, rect->sizeDelta().y});
      rect->SetAnchoredPosition({HostPartyAutoEditButtonPosX, rect->anchoredPosition().y});
    }
  } else {
    SetRoomSettingButtonActive(false);
    SetMultiButtonActive(false);
    if (ui) ui->SetPartyNameFrameRootActive(true);
    SetSingleBattleModeTextActive(false);
    SetMultipleBattleModeTextActive(false);
  }
}

void PartySelectScreenView::SetMultiButtonActive(bool v) { PartySelectSetActive(MultiChangeButton.get(), v); }
void PartySelectScreenView::SetRoomSettingButtonActive(bool v) { PartySelectSetActive(RoomSettingButton.get(), v); }
void PartySelectScreenView::SetSingleBattleModeTextActive(bool v) { PartySelectSetActive(_singleBattleModeText.get(), v); }
void PartySelectScreenView::SetMultipleBattleModeTextActive(bool v) { PartySelectSetActive(_multipleBattleModeText.get(), v); }

// The list is a function static, so the returned reference stays valid after the call.
// OnBackScreen handles four of these parents itself and leaves the others to the base class.
const std::vector<ScreenName>& PartySelectScreenPresenter::ParentScreenNameList() {
  static const std::vector<ScreenName> list = {ScreenName::QuestEpisodeSelectScreen,
                                               ScreenName::MarathonEventEpisodeSelectScreen,
                                               ScreenName::GuerrillaQuestScreen,
                                               ScreenName::TimeQuestScreen,
                                               ScreenName::DailyQuestScreen,
                                               ScreenName::CharacterEpisodeScreen,
                                               ScreenName::MultiLobbyScreen,
                                               ScreenName::ExtraQuestReleaseEpisodeScreen,
                                               ScreenName::AdventScreen,
                                               ScreenName::RaidEventTopScreen};
  return list;
}

engine::Steps PartySelectScreenPresenter::OnInitialize() {
  engine::Steps base = Base::OnInitialize();
  co_yield base;
  // The model is filled from the shared storage only once the base steps have finished.
  if (auto* model = ScreenModel()) model->SetMultiQuestData(QuestStageStorageModel::Instance().MultiQuestData());
}

// Loads the background of the mode that is not active before the screen comes in, so that a later
// mode switch only has to change visibility. If the screen opens in multi mode, `other` is false
// and the solo image is loaded and hidden.
engine::Steps PartySelectScreenPresenter::OnPrepareInEnumerator() {
  const auto& data = ScreenModel() ? ScreenModel()->MultiQuestData().Value() : nullptr;
  auto* backgrounds = BackgroundManager::Instance();
  if (data && data->MultiPlayerType != MultiPlayerType::None && backgrounds) {
    // Fixed before the first yield. The held data can be flipped in place by SwitchSoloMulti, and
    // the image that is loaded must be the same one that is hidden below.
    const bool other = !data->IsMulti;
    const std::string image = PartySelectBackgroundImage(other);
    engine::Steps load = backgrounds->LoadEnumerator(image, PartySelectBackgroundPrefab(other));
    co_yield load;
    backgrounds->SetLayerAndCullingMask(image, PartySelectSortie::OtherModeBackgroundLayer);
    backgrounds->SetVisible(image, false);
  }
  engine::Steps base = Base::OnPrepareInEnumerator();
  co_yield base;
}

void PartySelectScreenPresenter::OnFinalize() {
  // A copy of the pointer is taken before the base finalizes, so the mode can still be read
  // afterwards without relying on the model.
  const auto data = ScreenModel() ? ScreenModel()->MultiQuestData().Value() : nullptr;
  Base::OnFinalize();
  auto* backgrounds = BackgroundManager::Instance();
  if (!data || data->MultiPlayerType == MultiPlayerType::None || !backgrounds) return;
  // The background of the mode not in use at closing time is the one cleaned up here. Leaving in
  // multi mode, for example, removes the solo image.
  const BackgroundId other = PartySelectBackgroundOf(!data->IsMulti);
  auto* manager = LudraTransitionScreenManager::Instance();
  auto* current = manager ? dynamic_cast<LudraScreenPresenter*>(manager->CurrentScreen()) : nullptr;
  // If the screen that has become current uses this very background, removing it would take it
  // away from that screen, so it is left in place.
  if (current && current != this && current->GetBackgroundId() == other) return;
  backgrounds->RemoveBackgroundPresenter(BackgroundPathUtility::GetBackgroundImagePath(other));
}

void PartySelectScreenPresenter::Bind() {
  Base::Bind();
  auto* model = ScreenModel();
  if (!model) return;
  // The callback holds a checked reference instead of a raw `this`, and AddTo ties the
  // subscription to this presenter.
  engine::Ref<PartySelectScreenPresenter> self(this);
  model->MultiQuestData()
      .Subscribe([self](const std::shared_ptr<MultiPlayModeData>& data) {
        if (data && self) self->OnMultiQuestDataChanged(*data);
      })
      .AddTo(this);
}

void PartySelectScreenPresenter::SetEvent() {
  Base::SetEvent();
  auto* v = View();
  if (!v) return;
  engine::Ref<PartySelectScreenPresenter> self(this);
  if (v->MultiChangeButton)
    v->MultiChangeButton->AddClickListener([self] {
      if (self) self->OnMultiChageButtonClicked();
    });
  if (v->RoomSettingButton)
    v->RoomSettingButton->AddClickListener([self] {
      if (self) self->OnRoomSettingButtonClicked();
    });
}

// The popup comes from an installed service and is filled with the room settings stored so far, so
// reopening it shows the earlier input. Without the service, an error is logged and nothing opens.
void PartySelectScreenPresenter::OnRoomSettingButtonClicked() {
  const auto& open = PartySortieServices::Get().openRoomSetting;
  if (!open) {
    Zel::Common::DebugLog::LogError("party select: no room setting popup is installed");
    return;
  }
  const auto& storage = QuestStageStorageModel::Instance();
  PartySortieServices::RoomSettingOpening opening;
  opening.Title = Localization::Get(PartySelectScreenView::RoomSettingKey);
  opening.DecisionText = Localization::Get("Decision");
  opening.CommentNoList = storage.RoomSettingCommentNoList();
  opening.Password = storage.RoomSettingPassword();
  // Captures nothing from the screen and writes straight to the sortie's stored settings, which
  // RequestMultiMakeroomEnumerator reads when the room is made.
  opening.Listener = [](const std::vector<int32_t>& commentNoList, const std::string& password) {
    PartySelectSortie::StoreRoomSettings(commentNoList, password);
  };
  open(std::move(opening));
}

void PartySelectScreenPresenter::OnMultiChageButtonClicked() {
  // Only the model is changed here. The view and the background follow through the subscription
  // made in Bind.
  if (auto* model = ScreenModel()) model->SwitchSoloMulti();
}

void PartySelectScreenPresenter::OnMultiQuestDataChanged(const MultiPlayModeData& data) {
  if (auto* v = View()) v->OnMultiQuestDataChanged(data, PartyCommonScreenRules::IsEditing());
  // Without a multi role, the background already set for the screen is left alone.
  if (data.MultiPlayerType != MultiPlayerType::None) {
    SetBackgroundPath(PartySelectBackgroundImage(data.IsMulti));
    if (auto prefab = PartySelectBackgroundPrefab(data.IsMulti)) SetBgPrefabPath(*prefab);
    ShowModeBackground(data.IsMulti);
  }
}

// Shows one mode's image and hides the other, then points the mask at the camera of the shown one.
// While the manager is changing screens nothing is touched. An image that has no presenter leaves
// the mask camera as it was.
void PartySelectScreenPresenter::ShowModeBackground(bool isMulti) {
  auto* manager = LudraTransitionScreenManager::Instance();
  auto* backgrounds = BackgroundManager::Instance();
  if (!backgrounds || (manager && manager->IsScreenChanging())) return;
  backgrounds->SetVisible(PartySelectBackgroundImage(false), !isMulti);
  backgrounds->SetVisible(PartySelectBackgroundImage(true), isMulti);
  if (auto* shown = backgrounds->GetBackgroundPresenter(PartySelectBackgroundImage(isMulti)))
    backgrounds->SetMaskRenderCamera(shown->Camera());
}

// Applies the held data again without a notification. Going through SetMultiQuestData would not
// work for this, since it ignores equal data.
void PartySelectScreenPresenter::UpdateViewWithCurrentData() {
  auto* model = ScreenModel();
  if (model && model->MultiQuestData().Value()) OnMultiQuestDataChanged(*model->MultiQuestData().Value());
}

void PartySelectScreenPresenter::InitializeStateOfMask() {
  Base::InitializeStateOfMask();
  // Runs after the base has set up its state, so the mode's buttons, texts and background are
  // applied last.
  UpdateViewWithCurrentData();
}

void PartySelectScreenPresenter::InitializeStateOfNoneMask() {
  Base::InitializeStateOfNoneMask();
  UpdateViewWithCurrentData();
}

engine::Steps PartySelectScreenPresenter::BeforeMoveOutEnumerator() {
  // The destination is already known at this point, and it decides whether the stored room
  // settings are kept. This happens before the base move-out steps begin.
  if (auto* manager = LudraTransitionScreenManager::Instance())
    PartySelectSortie::ClearRoomSettingsUnlessPartyRelated(manager->TransitionDistinationScreenName());
  engine::Steps base = Base::BeforeMoveOutEnumerator();
  co_yield base;
}

// A missing model or missing data counts as solo.
bool PartySelectScreenPresenter::IsMulti() const {
  const auto data = ScreenModel() ? ScreenModel()->MultiQuestData().Value() : nullptr;
  return data && data->IsMulti;
}
void PartySelectScreenPresenter::OnCharacterButtonClicked(PartySlotPresenter* slot) {
  Base::OnCharacterButtonClicked(slot);
  // The base gets the slot first, because this call does not pass it on. The first argument is
  // false for a filled slot and true for a blank one.
  PartyCommonScreenRules::OpenCharacterSelect(false, IsMulti());
}
void PartySelectScreenPresenter::OnBlankButtonClicked(PartySlotPresenter* slot) {
  Base::OnBlankButtonClicked(slot);
  PartyCommonScreenRules::OpenCharacterSelect(true, IsMulti());
}
void PartySelectScreenPresenter::OnCharacterButtonLongPressed(PartySlotPresenter* slot) {
  Base::OnCharacterButtonLongPressed(slot);
  PartyCommonScreenRules::OpenCharacterInformation(slot, IsMulti());
}
void PartySelectScreenPresenter::OnEquipButtonClicked(PartySlotPresenter* slot) {
  Base::OnEquipButtonClicked(slot);
  PartyCommonScreenRules::OpenEquipSelect(slot, IsMulti());
}
void PartySelectScreenPresenter::OnEquipButtonLongPressed(PartySlotPresenter* slot) {
  Base::OnEquipButtonLongPressed(slot);
  PartyCommonScreenRules::OpenEquipInformation(slot, IsMulti());
}

// While editing, the button only updates the party and never starts a sortie. Otherwise it is
// ignored during a running request or when no party number above zero is selected. The party
// number is saved before the action is chosen, so this happens for a guest's return as well.
void PartySelectScreenPresenter::OnDecisionButtonClicked() {
  Base::OnDecisionButtonClicked();
  if (PartyCommonScreenRules::IsEditing()) {
    UpdateParty();
    return;
  }
  if (sending_ || CurrentPartyNo() <= 0) return;
  PartySelectSortie::SaveSelectingPartyNo(CurrentPartyNo());
  // Works on a copy, with default values when the model holds nothing, so the decision below
  // always has data to go by.
  const MultiPlayModeData data =
      ScreenModel() && ScreenModel()->MultiQuestData().Value() ? *ScreenModel()->MultiQuestData().Value() : MultiPlayModeData{};
  switch (PartySelectSortie::Decide(false, data)) {
    // A guest makes no request here. OnBackScreen leads to the parent screen and, for the lobby,
    // restores the guest role on the way.
    case PartySelectSortieAction::GuestReturn: OnBackScreen(); return;
    case PartySelectSortieAction::MakeRoom: TransitionMultiRoom(); return;
    default: QuestStart(); return;
  }
}

// Gives a track only for a raid quest with a chosen raid that has a master record; in every other
// case the result is nullopt.
std::optional<BgmDefine::Bgm> PartySelectScreenPresenter::Bgm() const {
  if (QuestStageStorageModel::Instance().QuestType() != QuestType::Raid) return std::nullopt;
  const auto& source = QuestEntryServices::Get().raidSortieSelection;
  const std::optional<RaidSortieSelection> raid = source ? source() : std::nullopt;
  const auto master = raid ? RaidEventMasterRepository::GetRaidEvent(raid->RaidId) : nullptr;
  if (!master) return std::nullopt;
  return static_cast<BgmDefine::Bgm>(master->bgm_no);
}

std::optional<RequestQuestStart> PartySelectScreenPresenter::CreateQuestStartRequest() const {
  return PartySelectSortie::CreateQuestStartRequest(CurrentPartyNo());
}

void PartySelectScreenPresenter::QuestStart() {
  if (sending_) return;
  // Set before the coroutine is started, so a second tap is already refused. Each path of
  // QuestStartEnumerator that ends with the presenter alive clears it again; a new early exit must
  // do the same or the button stays dead.
  sending_ = true;
  StartCoroutine(QuestStartEnumerator());
}

engine::Steps PartySelectScreenPresenter::QuestStartEnumerator() {
  // The presenter can be gone when a yielded step returns, so this reference is checked before
  // members are touched again.
  engine::Ref<PartySelectScreenPresenter> self(this);
  // Both limit checks come before the request is built, so an expired quest ends here and nothing
  // is sent.
  if (PartySelectSortie::TakeKeyReleaseLimitOver()) {
    CommonPopupUtility::OpenPopupAndMoveToExtraQuestReleaseTop("ExtraQuestReleaseFinishedText");
    sending_ = false;
    co_return;
  }
  if (PartySelectSortie::TakeQuestTimeOver()) {
    sending_ = false;
    co_return;
  }
  auto request = CreateQuestStartRequest();
  if (!request) {
    Zel::Common::DebugLog::LogError("party select: a sortie without the party on show in the player data");
    sending_ = false;
    co_return;
  }
  const auto& mode = ScreenModel() ? ScreenModel()->MultiQuestData().Value() : nullptr;
  // The story question belongs to solo play only. In multi mode the request goes straight to
  // InGameMoveEnumerator.
  if (!(mode && mode->IsMulti)) {
    PartySelectSortie::SaveMarathonQuestEvent(static_cast<QuestType>(request->QuestType));
    // Steps hand back no value, so the result travels through a shared flag that both coroutines
    // keep alive.
    auto answered = std::make_shared<bool>(false);
    // The request is passed as a copy, because it is still needed below when no question was
    // asked.
    engine::Steps story = StoryBeforeBattleEnumerator(*request, answered);
    co_yield story;
    if (!self) co_return;
    // The story steps have already dealt with the player's choice, including a cancel. Going on
    // would send a second start.
    if (*answered) {
      sending_ = false;
      co_return;
    }
  }
  engine::Steps move = InGameMoveEnumerator(std::move(*request), false);
  co_yield move;
  if (self) self->sending_ = false;
}

// Asks whether to play the quest's story and carries out the answer. If `answered` stays false, no
// question was needed and the caller sends the start itself. If it becomes true, this method has
// done everything: cancelled, sent the start, skipped the story or opened it.
engine::Steps PartySelectScreenPresenter::StoryBeforeBattleEnumerator(RequestQuestStart request, std::shared_ptr<bool> answered) {
  engine::Ref<PartySelectScreenPresenter> self(this);
  const int32_t questType = request.QuestType;
  const int32_t episodeId = request.EpisodeId;
  const std::string before = Zel::Adventure::AdventureCommandParameterParser::GetScenarioName(questType, episodeId);
  const std::string after = InGameStageClearDirectionBehaviour::GetScenarioName(questType, episodeId);
  // An episode the storage holds no model of counts as not cleared: the player is asked rather
  // than the story passed over unseen.
  const auto& episode = QuestStageStorageModel::Instance().EpisodeInfoModelBase();
  // No question for a cleared episode, or when there is no scenario either before or after the
  // battle. A scenario on one side alone is enough to ask.
  if ((episode && episode->IsEpisodeClear()) || (before.empty() && after.empty())) co_return;
  // The pair is {skip, cancel} and begins as {false, true}, so a popup that ends without calling
  // back counts as cancelled and starts nothing.
  auto answer = std::make_shared<std::pair<bool, bool>>(false, true);
  engine::Steps confirm = AdventurePlayConfirmPopupUtility::OpenInGameAdventurePlayConfirmPopupEnumerator(
      questType, episodeId, request.PartySlotInfoList.value_or(std::vector<PartySlotInfo>{}),
      [answer](bool isSkip, bool isCancel) {
        *answer = {isSkip, isCancel};
      });
  co_yield confirm;
  if (!self) co_return;
  // Answered: whatever follows starts here, and the caller sends nothing more.
  *answered = true;
  const auto [isSkip, isCancel] = *answer;
  if (isCancel) co_return;
  // Only a scenario after the battle exists, so there is nothing to play now. The start is sent at
  // once and carries the skip choice along.
  if (before.empty()) {
    engine::Steps move = InGameMoveEnumerator(std::move(request), isSkip);
    co_yield move;
    co_return;
  }
  if (isSkip) {
    AdventureScreenPresenter::EndQuestAdventure(this, std::move(request), true);
  } else {
    AdventureScreenPresenter::UpdateAdventureObject(questType, episodeId);
    // The request is moved into a shared holder so that the screen callback can still read it
    // after these steps have ended.
    auto held = std::make_shared<RequestQuestStart>(std::move(request));
    LudraTransitionScreenManager::Instance()->MoveScreen<AdventureScreenPresenter>(
        ScreenName::AdventureScreen,
        {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [before, held](AdventureScreenPresenter* story) {
           if (story) story->StartQuestAdventure(before, *held);
         }});
  }
  // Reached by both the skip and the play branch. The branch without an opening scenario returned
  // earlier, as InGameMoveEnumerator plays the voice itself once the start is accepted.
  PlayPartyLeaderVoice();
}

engine::Steps PartySelectScreenPresenter::InGameMoveEnumerator(RequestQuestStart request, bool isAdvSkip) {
  if (request.QuestType == static_cast<int32_t>(QuestType::Raid)) {
    engine::Steps raid = RaidStartEnumerator(std::move(request), isAdvSkip);
    co_yield raid;
    co_return;
  }
  // The callback captures only the skip flag and calls nothing that needs this presenter, so it
  // does not depend on the screen still being there.
  engine::Steps send = QuestApi::RequestQuestStartEnumerator(std::move(request), [isAdvSkip](const ResponseQuestStart& response) {
    auto start = std::make_shared<InGameSingleStartData>(InGameStartData::FromQuestStart(response, isAdvSkip));
    PartySelectMoveToBattle([start](InGameScreenModel& model) { model.SingleStartData = *start; });
    PlayPartyLeaderVoice();
  });
  // A refused start stays on this screen and may be sent again.
  co_yield send;
}

engine::Steps PartySelectScreenPresenter::RaidStartEnumerator(RequestQuestStart request, bool isAdvSkip) {
  const auto& source = QuestEntryServices::Get().raidSortieSelection;
  const std::optional<RaidSortieSelection> raid = source ? source() : std::nullopt;
  // Returns without sending; QuestStartEnumerator then clears sending_, so the player can try
  // again.
  if (!raid) {
    Zel::Common::DebugLog::LogError("party select: a raid sortie without a chosen raid");
    co_return;
  }
  const int32_t partyNo = request.PartyNo;
  // The raid request takes only the party number, but the battle's start record also needs the
  // slots, so they are copied out for the callback.
  auto slots = request.PartySlotInfoList.value_or(std::vector<PartySlotInfo>{});
  engine::Steps send = RaidEventApiUtility::RequestRaidStart(
      raid->CostBP, raid->Rank, partyNo, [raid, partyNo, slots, isAdvSkip](const ResponseRaidStart& response) {
        // There are two ways to end without a start: the response says no battle is possible, or
        // FromRaidStart yields no record. Both lead to the popup.
        auto start = response.IsBattlePossible()
                         ? InGameStartData::FromRaidStart(raid->RaidId, response, isAdvSkip, slots, partyNo)
                         : std::nullopt;
        if (!start) {
          // The boss of that rank is gone (or the raid is): the player goes back to the raid top.
          OpenRaidBattleNotPossiblePopup(raid->Rank);
          return;
        }
        auto data = std::make_shared<InGameWorldRaidStartData>(std::move(*start));
        PartySelectMoveToBattle([data](InGameScreenModel& model) { model.WorldRaidStartData = *data; });
        PlayPartyLeaderVoice();
      });
  co_yield send;
}

void PartySelectScreenPresenter::TransitionMultiRoom() {
  // Uses the same flag as QuestStart, so a room cannot be requested while a quest start is
  // running, nor the other way round.
  if (sending_) return;
  sending_ = true;
  StartCoroutine(RequestMultiMakeroomEnumerator());
}

// Stores the party, sends the room request with the saved comments and password, and on success
// opens the room screen. An error code goes to the quest API's key release check instead, and the
// player stays here.
engine::Steps PartySelectScreenPresenter::RequestMultiMakeroomEnumerator() {
  engine::Ref<PartySelectScreenPresenter> self(this);
  auto& storage = QuestStageStorageModel::Instance();
  const int32_t partyNo = CurrentPartyNo();
  auto party = CurrentPartyInfoModel();
  const auto& slots = party ? party->PartySlotInfoList() : std::vector<PartySlotInfo>{};
  // Both values are stored before sending, because the callback reads the leader's unit id back
  // from storage when it hands the room over. The leader is the first slot; a party that is
  // missing or has no slots gives 0.
  storage.SetCurrentPartyNo(partyNo);
  storage.SetCurrentPartyLeaderUnitId(slots.empty() ? 0 : slots.front().UnitId);
  const PartySelectRoomSettings room = PartySelectSortie::RoomSettings();
  engine::Steps send = MultiApi::RequestMultiMakeroomEnumerator(
      static_cast<int32_t>(storage.QuestType()), storage.SelectedEpisodeId(), partyNo,
      [](const ResponseMultiMakeroom& response) {
        auto answer = std::make_shared<ResponseMultiMakeroom>(response);
        // Stored before the move: the room screen's initialization shows the room's quest,
        // comments and password from it.
        if (answer->RoomInfo) QuestStageStorageModel::Instance().SetMultiRoominfo(*answer->RoomInfo);
        LudraTransitionScreenManager::Instance()->MoveScreen(
            ScreenName::MultiRoomScreen,
            {.dispose = true, .sendParam = [answer](ScreenPresenterBase* roomScreen) {
               auto& s = QuestStageStorageModel::Instance();
               // The room screen receives the response through an installed service, so this code
               // needs no knowledge of that screen's type. Without the service the screen still
               // opens, but only an error is logged.
               const auto& handOver = PartySortieServices::Get().hostRoomMade;
               if (!handOver) {
                 Zel::Common::DebugLog::LogError("party select: the room screen opens without the made room handed over");
                 return;
               }
               handOver(roomScreen, *answer, s.CurrentPartyLeaderUnitId());
             }});
      },
      [](int32_t code) { QuestApi::CheckKeyReleaseQuestApiErrorCode(code, nullptr, true); }, room.RoomComment1SetNo,
      room.RoomComment2SetNo, room.UsePassword, room.Password);
  co_yield send;
  // A refused room stays on this screen and may be asked for again.
  if (self) self->sending_ = false;
}

void PartySelectScreenPresenter::PlayPartyLeaderVoice() {
  // Run by the screen manager and not by this presenter, because the voice waits for a delay
  // during which this screen is usually being replaced.
  if (auto* manager = LudraTransitionScreenManager::Instance()) manager->StartCoroutine(PlayPartyLeaderVoiceEnumerator());
}

void PartySelectScreenPresenter::OpenRaidBattleNotPossiblePopup(int32_t rank) {
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([rank](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get("PartySelectWorldRaidBattleNotPossiblePopupTitle"));
    p->SetText(Localization::Format("PartySelectWorldRaidBattleNotPossiblePopupBodyFormat", rank));
    p->SetOkButtonText(Localization::Get("PartySelectWorldRaidBattleNotPossiblePopupPositiveButton"));
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
    // The move hangs on the popup being destroyed and not on its OK button, so it follows however
    // the popup is closed.
    p->SetDestroyedAction(
        [] { LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::RaidEventTopScreen, {.dispose = true}); });
  });
  if (popup) popup->Open();
}

// The lobby is entered as a forward move, with the multi mode and guest role stored beforehand.
// Any other parent is reached as a back move.
void PartySelectScreenPresenter::ReturnToParent(ScreenName parent) {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  if (parent == ScreenName::MultiLobbyScreen) {
    // A guest (or a host giving up the room) goes back to the lobby as a guest.
    auto& storage = QuestStageStorageModel::Instance();
    storage.SetIsMulti(true);
    storage.SetMultiPlayerType(MultiPlayerType::Guest);
    MoveScreenOptions<> p{.dispose = true};
    p.loading = LoadingConst::Type::Black;
    p.makeScreenAhead = true;
    manager->MoveScreen(parent, std::move(p));
    return;
  }
  MoveScreenOptions<> p{.dispose = true};
  p.loading = LoadingConst::Type::None;
  p.back = true;
  manager->MoveScreen(parent, std::move(p));
}

void PartySelectScreenPresenter::OnBackScreen() {
  const ScreenName parent = GetParentScreenName();
  // These four parents go through ReturnToParent; from the daily quest screen, for example, the
  // base class handles the return. An open edit is confirmed first, and the move then happens only
  // from the popup's callback, which also checks that this screen still exists.
  const bool ownReturn = parent == ScreenName::QuestEpisodeSelectScreen ||
                         parent == ScreenName::MarathonEventEpisodeSelectScreen || parent == ScreenName::CharacterEpisodeScreen ||
                         parent == ScreenName::MultiLobbyScreen;
  if (!ownReturn) {
    Base::OnBackScreen();
    return;
  }
  if (!PartyCommonScreenRules::IsEditing()) {
    ReturnToParent(parent);
    return;
  }
  engine::Ref<PartySelectScreenPresenter> self(this);
  OpenEndEditPartyCheckPopup([self, parent] {
    if (self) self->ReturnToParent(parent);
  });
}

void RegisterPartySelectScreenTemplate() {
  RegisterPartyFormationScreenTemplates();  // the common UI view, the slide view and the name popup
  const std::string name(ScreenNameText(ScreenName::PartySelectScreen));
  // The builder keeps its own copy of the name, since the local string ends with this function.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    PartySelectScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<PartySelectScreenPresenter>(name, view);
    view->_partyCommonUIViewRoot = MakeRect("PartyCommonUIViewRoot", root->transform(), {0, 0}, {1920, 1080})->transform();
    // The two buttons share a row: their positions are 350 apart and each is 300 wide, which
    // leaves a gap of 50.
    view->MultiChangeButton = MakeButton("MultiChangeButton", root->transform(), {500, 440}, {300, 90});
    view->_multiChangeButtonText = MakeText("MultiChangeButtonText", view->MultiChangeButton->transform(), {0, 0}, {280, 60});
    view->RoomSettingButton = MakeButton("RoomSettingButton", root->transform(), {150, 440}, {300, 90});
    view->_roomSettingText = MakeText("RoomSettingText", view->RoomSettingButton->transform(), {0, 0}, {280, 60});
    // Both mode texts sit at the same position, which works because OnMultiQuestDataChanged shows
    // at most one of them.
    view->_singleBattleModeText = MakeText("SingleBattleModeText", root->transform(), {-500, 440}, {400, 60});
    view->_multipleBattleModeText = MakeText("MultipleBattleModeText", root->transform(), {-500, 440}, {400, 60});
    return root;
  });
}

void InstallParty() {
  RegisterPartySelectScreenTemplate();
  InstallPartyEdit();  // the one party edit of the screens, held by the screen manager
}

}  // namespace Ludra
