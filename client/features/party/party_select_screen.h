#pragma once
// The party select (`PartySelectScreen`, 21), the last screen before a battle: the ten parties on
// the common party presenter (paging, edit mode, save, rename, recommended formation), and the
// sortie of its decision button. Solo (and event quests, world raids) sends the quest start of the
// quest stage storage's quest with the party on show; a co-op guest goes back to the lobby with
// that party chosen; a co-op host creates a room. The selected party is saved first, and the
// leader's sortie voice follows the battle move 0.1 s later. The co-op flags come from the storage; a
// host of a quest that allows co-op switches between solo and co-op with the multi change button.
#include <optional>
#include <string>

#include "client/data/user/quest_stage_storage.h"
#include "client/features/party/ui/party_common_screen.h"
#include "client/net/messages/quest.records.h"

namespace Ludra {

class PartySelectScreenModel : public PartyCommonScreenModel {
 public:
  const engine::rx::ReactiveProperty<std::shared_ptr<MultiPlayModeData>>& MultiQuestData() const { return _multiQuestData; }
  // Stores a copy, notifying only when it differs from the held one.
  void SetMultiQuestData(const MultiPlayModeData& data);
  // Flips `IsMulti` of the held object in place and notifies with that same object.
  void SwitchSoloMulti();

 private:
  engine::rx::ReactiveProperty<std::shared_ptr<MultiPlayModeData>> _multiQuestData;
};

class PartySelectScreenView : public PartyCommonScreenView {
 public:
  static constexpr float HostPartyAutoEditButtonWidth = 204.0f;
  static constexpr float HostPartyAutoEditButtonPosX = -535.0f;
  static constexpr const char* RoomSettingKey = "PartyRoomSettingText";
  static constexpr const char* MultiChangeMultiKey = "PartyMultiChangeButtonMultiText";
  static constexpr const char* MultiChangeSingleKey = "PartyMultiChangeButtonSingleText";

  PartySelectScreenView() = default;
  PartySelectScreenView(const PartySelectScreenView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> MultiChangeButton, RoomSettingButton;
  engine::Ref<engine::Text> _multiChangeButtonText, _roomSettingText, _singleBattleModeText, _multipleBattleModeText;

  void Initialize() override;
  // The decision label, the co-op controls of a host and the mode texts for `data`.
  void OnMultiQuestDataChanged(const MultiPlayModeData& data, bool isEditing);
  void SetMultiButtonActive(bool v);
  void SetRoomSettingButtonActive(bool v);
  void SetSingleBattleModeTextActive(bool v);
  void SetMultipleBattleModeTextActive(bool v);
};

class PartySelectScreenPresenter : public PartyCommonScreenPresenter<PartySelectScreenView, PartySelectScreenModel> {
  using Base = PartyCommonScreenPresenter<PartySelectScreenView, PartySelectScreenModel>;

 public:
  // The screens the party select is opened from, in the order the screen settings take them.
  static const std::vector<ScreenName>& ParentScreenNameList();

  ScreenName GetScreenName() const override { return ScreenName::PartySelectScreen; }

  engine::Steps OnInitialize() override;
  // A co-op capable quest also loads the other mode's background, hidden on its own layer, so
  // the mode switch shows it at once.
  engine::Steps OnPrepareInEnumerator() override;
  // ... and drops it again unless the screen now shown uses it.
  void OnFinalize() override;
  engine::Steps BeforeMoveOutEnumerator() override;
  void Bind() override;
  void SetEvent() override;
  void InitializeStateOfMask() override;
  void InitializeStateOfNoneMask() override;

  void OnCharacterButtonClicked(PartySlotPresenter* slot) override;
  void OnBlankButtonClicked(PartySlotPresenter* slot) override;
  void OnCharacterButtonLongPressed(PartySlotPresenter* slot) override;
  void OnEquipButtonClicked(PartySlotPresenter* slot) override;
  void OnEquipButtonLongPressed(PartySlotPresenter* slot) override;
  // The sortie: while editing the edit is saved; otherwise the party on show is saved as the
  // selected one and the mode's start runs.
  void OnDecisionButtonClicked() override;
  void OnBackScreen() override;
  void OnMultiChageButtonClicked();
  // The room setting popup (title "PartyRoomSettingText", decision "Decision") with the stored
  // comments preselected and the stored password; its choice goes back to the storage.
  void OnRoomSettingButtonClicked();

  // A raid's party select plays the raid's own BGM (its master row); other quests keep the music.
  std::optional<BgmDefine::Bgm> Bgm() const override;
  // The quest start request the sortie sends for the party on show (none without that party).
  std::optional<RequestQuestStart> CreateQuestStartRequest() const;
  void QuestStart();
  // The host's room for the party on show, then the room screen.
  void TransitionMultiRoom();
  bool IsSending() const { return sending_; }

 private:
  // The co-op mode of the shown data (solo without data): handed to the slots' screens.
  bool IsMulti() const;
  void OnMultiQuestDataChanged(const MultiPlayModeData& data);
  void UpdateViewWithCurrentData();
  // Outside a screen change: the mode's background shown, the other hidden, and the background
  // mask drawn by the shown one's camera.
  void ShowModeBackground(bool isMulti);
  engine::Steps QuestStartEnumerator();
  engine::Steps InGameMoveEnumerator(RequestQuestStart request, bool isAdvSkip);
  // Before a solo battle of an uncleared episode with a story before or after it: the question
  // whether to play or skip, then what the answer starts (the story screen, or the battle with
  // the story skipped); a cancel stays here. `answered` tells the caller the question was asked.
  engine::Steps StoryBeforeBattleEnumerator(RequestQuestStart request, std::shared_ptr<bool> answered);
  // Raid: "/raid/start" with the raid area's choice; a start the server refuses to give a token
  // (the rank has fallen) shows why and returns to the raid top.
  engine::Steps RaidStartEnumerator(RequestQuestStart request, bool isAdvSkip);
  static void OpenRaidBattleNotPossiblePopup(int32_t rank);
  engine::Steps RequestMultiMakeroomEnumerator();
  // The selected party's leader says the sortie line 0.1 s after the move began; it runs on the
  // screen manager, which outlives this screen.
  static void PlayPartyLeaderVoice();
  // After a short pause, the sortie line of the selected party's leader.
  static engine::Steps PlayPartyLeaderVoiceEnumerator();
  void ReturnToParent(ScreenName parent);
  bool sending_ = false;
};

void RegisterPartySelectScreenTemplate();
// Registers the party screens and installs the party edit (once per run, from the start).
void InstallParty();

}  // namespace Ludra
