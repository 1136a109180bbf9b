#pragma once
// The closeness screen of one character (`ClosenessCharacterInformationScreen`, 51): the name,
// closeness level and gauge, and three tabs: the character's voice lines (heard ones fetched on
// entry, new ones reported when the screen is left), its stories (its own stories and one entry
// per unit story of its units, re-read on the story screen) and the player's units of that
// character. Each list is filled the first time its tab shows. Opened from the closeness list
// (voice tab) and again by the story screen after a read story (story tab, with a first read's
// reward to announce).
//
// The cells are "Voice_<id>", "Story_Character" / "Story_<unit story id>" and "Unit_<id>"; the
// frame background's animation and the 2D model come with the shared views.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/portraits/portrait_character_types.h"
#include "client/data/user/battle_unit_models.h"
#include "client/features/character/character_quest_models.h"
#include "client/features/character/closeness_story_models.h"
#include "client/features/character/closeness_voice_models.h"
#include "client/features/character/ui/character_icon_list.h"
#include "client/features/character/ui/closeness_information_scroll_views.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/menu/tab_button_group_view.h"
#include "client/screens/common/character/character_hand_over.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

// The choice popups of the closeness screen's story tab (the entries to choose from; `chosen` gets
// the index, or none when the popup closed without a choice), filled by this area's installer.
// Unset, a choice ends unchosen. The reward of a first-read unit story is announced through the
// reward area's `RewardAnnouncementServices`.
struct ClosenessScreenServices {
  engine::Hook<void(const std::vector<ReadCharacterStoryCellData>& stories, std::function<void(std::optional<size_t>)> chosen)>
      chooseCharacterStory;
  engine::Hook<void(const std::vector<ReadUnitStorySelectScrollViewCellData>& episodes,
                    std::function<void(std::optional<size_t>)> chosen)>
      chooseUnitStory;
  static ClosenessScreenServices& Get();
};

class ClosenessCharacterInformationScreenView : public LudraScreenView {
 public:
  enum class ScrollViewType : int32_t { Story = 0, Voice = 1, AcquiredCharacter = 2 };
  static constexpr ScrollViewType DefaultOpenViewType = ScrollViewType::Voice;

  engine::Ref<engine::Text> _characterNameText, _friendlyLevelText;
  engine::Ref<engine::Transform> _voiceScrollViewRoot, _storyScrollViewRoot, _acquiredCharacterScrollView;
  engine::Ref<ClosenessCharacterInformationVoiceScrollView> VoiceScrollView;
  engine::Ref<ClosenessCharacterInformationStoryScrollView> StoryScrollView;
  engine::Ref<ClosenessCharacterInformationCharacterScrollView> AcquiredCharacterScrollView;
  std::vector<engine::Ref<LudraButton>> TabButtons;  // by tab index
  engine::Ref<TabButtonGroupView> _tabButtonGroupView;
  engine::Ref<engine::Text> _voiceTabText, _storyTabText, _acquiredCharacterTabText;
  float FriendlyPointGauge = 0;  // the gauge's fill, 0..1
  int32_t ActiveTab = -1;
  bool FrameBackgroundShown = false;

  static constexpr const char* StoryTabKey = "ClosenessCharacterInfo_StoryTab";
  static constexpr const char* VoiceTabKey = "ClosenessCharacterInfo_VoiceTab";
  static constexpr const char* AcquiredCharacterTabKey = "ClosenessCharacterInfo_AcquiredCharacterTab";
  // The three labels, the tab group wired to `callback` (a tab's index) and `activeTabIndex`
  // marked.
  engine::Steps InitializeTabButton(std::function<void(int32_t)> callback, int32_t activeTabIndex);
  void SetTabButtonActive(int32_t index);
};

class ClosenessCharacterInformationScreenModel : public ScreenModelBase {
 public:
  using ScrollViewType = ClosenessCharacterInformationScreenView::ScrollViewType;
  const engine::rx::ReactiveProperty<ScrollViewType>& SelectedScrollViewType() const { return _selectedScrollViewType; }
  void SetScrollViewType(ScrollViewType type) { _selectedScrollViewType.SetValueAndForceNotify(type); }

  std::vector<ClosenessVoiceCellData> VoiceCellDataList;
  std::vector<ClosenessStoryCellData> StoryCellDataList;
  std::vector<CharacterListIconCellData> AcquiredCharacterCellDataList;
  std::vector<ReadCharacterStoryCellData> ReadCharacterStoryDataList;
  std::optional<Ludra::RewardInfo> RewardInfo;  // a first-read unit story's reward to announce

 private:
  engine::rx::ReactiveProperty<ScrollViewType> _selectedScrollViewType{
      ClosenessCharacterInformationScreenView::DefaultOpenViewType};
};

class ClosenessCharacterInformationScreenPresenter : public LudraScreenPresenter, public IClosenessCharacterInformationReceiver {
 public:
  using ScrollViewType = ClosenessCharacterInformationScreenView::ScrollViewType;
  static constexpr const char* LevelFormatKey = "ClosenessCharacterInfo_FriendlyLevel";
  static constexpr const char* UnlockConditionKey = "ClosenessCharacterInfo_unlockCondition";
  static constexpr const char* NoCharacterInfoLog = "キャラクター情報取得失敗 ";
  // The shown character's motions on every closeness screen: body 1, eye 12, mouth 11.
  static inline const NavigatorMotionIdSet ClosenessScreenSharedCharacterAnimData{1, 12, 11, false};

  ScreenName GetScreenName() const override { return ScreenName::ClosenessCharacterInformationScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ClosenessCharacterInformationScreenModel>(); }
  ClosenessCharacterInformationScreenModel* ClosenessModel() const {
    return dynamic_cast<ClosenessCharacterInformationScreenModel*>(Model());
  }
  ClosenessCharacterInformationScreenView* ClosenessView() const {
    return dynamic_cast<ClosenessCharacterInformationScreenView*>(_view.get());
  }

  void SetSelectCharacterId(int32_t characterId) override { _selectedCharacterId = characterId; }
  void SetSelectViewType(int32_t viewType) override;
  int32_t SelectedCharacterId() const { return _selectedCharacterId; }
  const ClosenessFirstTimePlayedVoices& FirstTimePlayedVoices() const { return _firstTimePlayedVoices; }
  const std::vector<int32_t>& AlreadyPlayedVoiceIdList() const { return _alreadyPlayedVoiceIdList; }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  engine::Steps OnOutEnumerator() override;
  void OnBackScreen() override;
  void AndroidBack() override { OnBackScreen(); }
  std::function<void()> GetTutorialBtnClickedEvent() override;
  // The shown character at its quest-select position (variation of its master row, 1 when none
  // or 0) with body 1, eye 12, mouth 11; none for character 0.
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;

  // A tap on a voice line: a locked one does nothing; otherwise after its download it is marked
  // heard (a new one joins the first-time list once), becomes the playing one and plays with the
  // music lowered to 0.2 until it ends.
  void OnVoiceCellClicked(size_t index);
  // A tap on a story entry: a locked one does nothing; the character's stories and a unit story's
  // episodes are offered for choice, then played on the story screen.
  void OnStoryCellClicked(size_t index);
  // A tap or long press on an acquired unit: its information screen on the status tab.
  void OnAcquiredCharacterClicked(size_t index);
  void OnAcquiredCharacterClicked(ClosenessCharacterInformationCharacterScrollViewCell* cell);

 private:
  void OnScrollViewTypeChanged(ScrollViewType type);
  void InitializeCharacterInformation(int32_t characterId);
  // The tabs' entries, built on every visit during prepare-in.
  void SetupVoiceScroll();
  void SetupStoryScroll();
  void SetupAcquiredCharacterScroll();
  engine::Steps VoicePlayEnumerator(size_t index);
  engine::Steps CharacterStoryEnumerator();
  engine::Steps UnitStoryEnumerator(int32_t unitStoryId);
  void StartCharacterStoryAdv(const std::vector<std::string>& resources);
  void StartUnitStoryAdv(const std::string& resource, std::optional<RewardInfo> reward);

  int32_t _selectedCharacterId = 0;
  std::vector<int32_t> _alreadyPlayedVoiceIdList;
  ClosenessFirstTimePlayedVoices _firstTimePlayedVoices;
  bool prepared_ = false;
};

void RegisterClosenessCharacterInformationScreenTemplate();

}  // namespace Ludra
