#pragma once
// The raid boss information: the boss panel of the raid top (`RaidEventUnitInfoView`: name, rank,
// the layered HP gauge shared with the world-raid battle gauge, the player's damage and entries,
// the battle state and its remaining time) and `RaidEventUnitInfoPopup` ("RaidEventUnitInfoPopup"):
// the boss being fought, and the bosses of every earlier rank 30 ranks a page, each with its
// ranking and its rewards.
//
// Least form of the lists: each history entry is an object under the history container with its
// texts and its two buttons; the recycled scroll view is not used (the remembered position is the
// entry index the list returns to).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/date_time.h"
#include "client/data/master/tables/enemy.records.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/net/messages/event.records.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

// One boss entry of the popup: the boss being fought or a past rank.
struct RaidEventUnitInfoData {
  int32_t MedalId = 0;
  std::string Name;
  std::optional<Zel::Common::DateTime> BattleTime;
  int32_t Rank = 0;
  int32_t Tribe = 0;
  int64_t usersTotalDamage = 0;
  int64_t MaxHp = 0;
  std::string BattleStateText;
  std::function<void()> callBack;
  ::Ludra::RaidInfo RaidInfo;
  ::Ludra::DefeatedRaidRankingInfo RankingInfo;
  std::optional<::Ludra::DefeatedTimeRaidInfo> TimeInfo;
  std::vector<MasterRaidLimitedEventPointReward> DestroyRewardList;
  std::vector<MasterRaidLimitedEventRankReward> RankRewardList;
};

// A boss's status as a plain record (no screen fills it).
struct RaidBossStatusModel {
  explicit RaidBossStatusModel(int32_t unitId);
  std::shared_ptr<const MasterUnit> Master;
  int32_t Second = 0, Hp = 0, Participants = 0, Damage = 0, Challenge = 0, Medal = 0;
  Zel::Common::DateTime EncountTime, LimitTime;
};

// What an entry shows (the texts of the cell's parts; a part a template lacks is skipped).
struct RaidEventUnitInfoEntryTexts {
  std::string Name, NameWithTribe, Tribe, Rank, EntryNumber;
  bool Participated = false;  // the participated texts and the reward button show
  std::string MyEntry, Medal, Damage;
  std::string EntryTime, EndTime;  // empty when not recorded
  bool RewardButtonShown = false;
  // The current entry's extras.
  std::string MaxHp, CurrentHp, BattleTime;

  static RaidEventUnitInfoEntryTexts Of(const RaidEventUnitInfoData& data);
  // With the current entry's HP and "RaidEnemyBattleTimeText" (state, "hh：mm" to the time or "--：--").
  static RaidEventUnitInfoEntryTexts OfCurrent(const RaidEventUnitInfoData& data,
                                               std::optional<Zel::Common::DateTime> battleTime);
};

// The history's page buttons: 30 ranks a page, the highest page on the left.
class RaidEventUnitInfoButtonScrollView : public engine::MonoBehaviour {
 public:
  enum class ButtonState : int32_t { Off = 0, On = 1 };
  static constexpr int32_t DefaultTabIndex = -1;
  static constexpr const char* ButtonOnSpriteName = "scorpbar2_1";
  static constexpr const char* ButtonOffSpriteName = "scorpbar2_0";
  static constexpr const char* PageLabelKey = "RaidEventUnitInfoPageLabel";

  RaidEventUnitInfoButtonScrollView() = default;
  RaidEventUnitInfoButtonScrollView(const RaidEventUnitInfoButtonScrollView& o)
      : engine::MonoBehaviour(o), _buttonTemplate(o._buttonTemplate), _content(o._content) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _buttonTemplate;  // a button with an image and a label
  engine::Ref<engine::RectTransform> _content;

  int32_t numPerTab = 30;
  int32_t tabNum = 0;
  int32_t currentTabIndex = DefaultTabIndex;
  int32_t endRank = 0;

  void Initialize(int32_t recordCount);
  void CreatButton(std::function<void(int32_t page)> onPage);
  void ChangeButtonState(int32_t page, ButtonState state);
  const std::vector<engine::Ref<engine::GameObject>>& Buttons() const { return buttons_; }

 private:
  std::vector<engine::Ref<engine::GameObject>> buttons_;
};

// One past rank of the history: the boss's name and tribe, the rank, the entries, the player's
// damage (or "not taken part"), the defeat time, and its ranking and reward buttons.
class RaidEventUnitInfoScrollViewCell : public ScrollView::LudraScrollViewCell<RaidEventUnitInfoData> {
  using Base = ScrollView::LudraScrollViewCell<RaidEventUnitInfoData>;

 public:
  RaidEventUnitInfoScrollViewCell() = default;
  RaidEventUnitInfoScrollViewCell(const RaidEventUnitInfoScrollViewCell& o)
      : Base(o), _nameText(o._nameText), _rankText(o._rankText), _entryNumberText(o._entryNumberText),
        _unparticipatedText(o._unparticipatedText), _damageText(o._damageText), _entryTimeText(o._entryTimeText),
        _rankingButton(o._rankingButton), _rewardButton(o._rewardButton) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const RaidEventUnitInfoData& data) override;

  engine::Ref<engine::Text> _nameText, _rankText, _entryNumberText, _unparticipatedText, _damageText, _entryTimeText;
  engine::Ref<LudraButton> _rankingButton, _rewardButton;
};

class RaidEventUnitInfoScrollView : public ScrollView::LudraScrollView<RaidEventUnitInfoScrollViewCell, RaidEventUnitInfoData> {
  using Base = ScrollView::LudraScrollView<RaidEventUnitInfoScrollViewCell, RaidEventUnitInfoData>;

 public:
  RaidEventUnitInfoScrollView() = default;
  RaidEventUnitInfoScrollView(const RaidEventUnitInfoScrollView& o) : Base(o) {}
  using Base::Activate;
  // The cells showing an entry, in list order.
  std::vector<RaidEventUnitInfoScrollViewCell*> ShownCells() const;
};

class RaidEventUnitInfoPopup : public LudraPopupBase {
 public:
  enum class InfoType : int32_t { Current = 0, History = 1 };
  static constexpr const char* PrefabPath = "RaidEventUnitInfoPopup";

  RaidEventUnitInfoPopup() = default;
  RaidEventUnitInfoPopup(const RaidEventUnitInfoPopup& o)
      : LudraPopupBase(o), _currentContent(o._currentContent), _historyContent(o._historyContent),
        _currentTabButton(o._currentTabButton), _historyTabButton(o._historyTabButton), _leftTabImage(o._leftTabImage),
        _rightTabImage(o._rightTabImage), _pageBar(o._pageBar), _pageButtons(o._pageButtons), _currentCell(o._currentCell),
        _historyList(o._historyList), _historyScrollView(o._historyScrollView), Type(o.Type) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _currentContent, _historyContent;
  engine::Ref<LudraButton> _currentTabButton, _historyTabButton;
  engine::Ref<LudraImageCustom> _leftTabImage, _rightTabImage;
  engine::Ref<engine::CanvasGroup> _pageBar;
  engine::Ref<RaidEventUnitInfoButtonScrollView> _pageButtons;
  engine::Ref<engine::GameObject> _currentCell, _historyList;
  engine::Ref<RaidEventUnitInfoScrollView> _historyScrollView;  // on `_historyList`
  InfoType Type = InfoType::Current;                            // the tab shown on opening

  void SetData(const ResponseRaidInfo& response, const MasterRaidEvent& master, const MasterEnemy& enemy,
               int64_t usersTotalDamage, int32_t rank);
  // Both tabs hidden, the base opening, then the tab in `Type` and the tab buttons bound.
  void Open();
  void OnClickAction(InfoType type);
  void CreateUnitInfoHistory(int32_t page);

  InfoType ShownTab() const { return shown_; }
  const RaidEventUnitInfoData& CurrentData() const { return current_; }
  const std::optional<RaidEventUnitInfoEntryTexts>& CurrentTexts() const { return currentTexts_; }
  const std::vector<RaidEventUnitInfoData>& History() const { return history_; }
  int32_t ScrollIndex() const { return scrollIndex_; }

  static void RegisterTemplate();

 private:
  void ShowHistoryRows();
  int32_t RecordCount() const;
  RaidEventUnitInfoData current_;
  bool currentMade_ = false;
  std::optional<RaidEventUnitInfoEntryTexts> currentTexts_;
  std::vector<RaidEventUnitInfoData> history_;
  int32_t scrollIndex_ = 0;
  ResponseRaidInfo response_;
  std::shared_ptr<const MasterRaidEvent> master_;
  InfoType shown_ = InfoType::Current;
};

// The boss panel of the raid top.
class RaidEventUnitInfoView : public engine::MonoBehaviour {
 public:
  static constexpr const char* PlaceholderTimeText = "--:--:--";
  static constexpr const char* NoTimeText = "--:--:--";
  static constexpr const char* FightMaterial = "RaidStateFight";
  static constexpr const char* CoolTimeMaterial = "RaidStateCoolTime";
  static constexpr const char* EndMaterial = "RaidStateEnd";

  RaidEventUnitInfoView() = default;
  RaidEventUnitInfoView(const RaidEventUnitInfoView& o)
      : engine::MonoBehaviour(o), _nameText(o._nameText), _rankText(o._rankText), _hpText(o._hpText), _damageText(o._damageText),
        _entryText(o._entryText), _stateText(o._stateText), _remainLabelText(o._remainLabelText), _timeText(o._timeText),
        _topHpBar(o._topHpBar), _backHpBar(o._backHpBar), _barSprites(o._barSprites) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _nameText, _rankText, _hpText, _damageText, _entryText, _stateText, _remainLabelText, _timeText;
  engine::Ref<LudraImageCustom> _topHpBar, _backHpBar;
  std::vector<std::string> _barSprites;  // the eight bar colours

  void Initialized(const ResponseRaidTop& response, const MasterEnemy& enemy);
  void UpdateInfo(const ResponseRaidTop& response, const MasterEnemy& enemy);
  void SetFightBattleStateText();
  void SetCoolTimeBattleStateText();
  void SetEndBattleStateText();
  void SetBattleTime(std::optional<Zel::Common::DateTime> time);
  // Every frame: true once the stored time has passed (the screen changes state then).
  bool UpdateBattleTime();
  void SetGage(int64_t maxHp, int64_t currentHp);

  std::string StateMaterial() const { return stateMaterial_; }
  std::string TimeMaterial() const { return timeMaterial_; }
  engine::Color StateColor() const { return stateColor_; }
  engine::Vector2 DefaultBarSize() const { return defaultBarSize_; }

 protected:
  void Awake() override;

 private:
  void SetState(const char* key, const char* material, const char* timeMaterial, engine::Color color);
  std::optional<Zel::Common::DateTime> battleTime_;
  engine::Vector2 defaultBarSize_{};
  std::string stateMaterial_, timeMaterial_;
  engine::Color stateColor_{1, 1, 1, 1};
};

void RegisterRaidEventUnitInfoTemplates();

}  // namespace Ludra
