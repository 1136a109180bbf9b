#pragma once
// The marathon event top (`MarathonEventTopScreen`, 47), the entrance of one limited event: it
// asks the server for the player's standing ("/limitedevent/marathon/top") before it shows, then
// the event's remaining time, description, points (or medals) and next reward, the player's rank,
// and the exchange, ranking, reward list and quest buttons. A point event and a travel event (rewards
// bound to episodes) have their own layouts. Each rebuild of the view is told on the see-log:
// "see: event marathon <id> points <P> ranking <R|out|tallying> next <N|complete>".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/event/marathon/marathon_screen_models.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace Ludra {

// Localisation keys of the top's texts (the project's own).
struct MarathonEventTopTextKeys {
  static constexpr const char* TotalPoint = "MarathonEventTopTotalPoint";            // {0}: separated points
  static constexpr const char* NextRewardPoint = "MarathonEventTopNextRewardPoint";  // {0}: separated points
  static constexpr const char* MyRanking = "MarathonEventTopMyRanking";              // {0}: the place
  static constexpr const char* RankingOut = "MarathonEventTopRankingOut";
  static constexpr const char* Aggregating = "MarathonEventTopAggregating";
  static constexpr const char* AggregationTitle = "MarathonEventTopAggregationTitle";
  static constexpr const char* HeldTitle = "MarathonEventTopHeldTitle";
  static constexpr const char* EndedTitle = "MarathonEventTopEndedTitle";
  static constexpr const char* NotReached = "MarathonEventTopTravelNotReached";
  static constexpr const char* MedalLabel = "MarathonEventTopMedalLabel";
  static constexpr const char* PointLabel = "MarathonEventTopPointLabel";
  static constexpr const char* NextQuest = "MarathonEventTopNextQuest";  // the quest button's label
  // Between a story's and an episode's name (fixed, not localised).
  static constexpr const char* NextChallengeSeparator = " / ";
  static constexpr const char* HighestSeparator = " - ";
};

// The top's decisions over value snapshots.
struct MarathonEventTopRules {
  static constexpr int32_t NextRewardChangeTextSizeDigit = 7;
  static constexpr float NextRewardTextSizeNormal = 34.0f, NextRewardTextSizeSmall = 27.0f;
  static constexpr int32_t ButtonGroupCount = 3, ButtonGroupLayoutChangeCount = 1;
  static constexpr float TotalPointCenterPosY = -280.0f;

  // 27 from 7 digits on, else 34.
  static float NextRewardTextSize(int32_t value);
  struct Buttons {
    bool Exchange = true, Ranking = true, RewardList = true;
    int32_t Visible = ButtonGroupCount;
    bool AlignUpperLeft = false;  // one button left
  };
  static Buttons ButtonsOf(bool isExchange, bool pointRanking, bool pointReward, bool travelReward);
  // The episodes first cleared inside the event (a first clear of 0 is none; after the end does not count).
  static std::vector<int32_t> ClearedEpisodes(const std::vector<LimitedEventEpisodeInfo>& records, int32_t endDate);
  // Every episode reward row's episode cleared; false without rows.
  static bool IsTravelRewardAllClear(const std::vector<int32_t>& rewardEpisodes, const std::vector<int32_t>& cleared);
  // The lowest reward episode not cleared; -1 when all are (or there are none).
  static int32_t NextChallengeEpisodeId(std::vector<int32_t> rewardEpisodes, const std::vector<int32_t>& cleared);
  static std::string SeeLineOf(int32_t eventId, const MarathonEventInfoModel& model);
};

class MarathonEventTopScreenView : public LudraScreenView {
 public:
  engine::Ref<engine::Text> _limitTimeText, _descriptionText, _nextQuestText, _eventHeldTitleText, _myRankingText,
      _aggregationEndTimeText, _totalPointText, _nextRewardPointText, _totalMedalCountText, _totalCountLabel, _travelAllClearText,
      _travelNextChallengeText, _travelHighestText;
  engine::Ref<engine::GameObject> _aggregationTimeObj, _eventEndObj, _pointCompleteRewardObj, _travelCompleteRewardObj,
      _nextPointRoot, _myRankingRoot, _playerTotalMedalsObj, _footerFrame, _totalPointBlock, _pointEventRoot, _travelEventRoot,
      _pointRewardIconRoot, _travelRewardIconRoot, _rewardIcon;
  engine::Ref<LudraButton> _exchangeButton, _rankingButton, _rewardListButton, _questButton;
  engine::Ref<engine::HorizontalLayoutGroup> _buttonGroup;
  std::string BackgroundImagePath;  // the event top background asked for

  void SetExchangeButtonAddListener(std::function<void()> listener);
  void SetRankingButtonAddListener(std::function<void()> listener);
  void SetRewardListButtonAddListener(std::function<void()> listener);
  void SetQuestButtonAddListener(std::function<void()> listener);
  void UpdateData(const MarathonEventInfoModel& model);
  void SetEventCommonInfo(const MarathonEventInfoModel& model);
  void SetRewardInfo(const MarathonEventInfoModel& model);
  void SetNextRewardText(const MarathonEventInfoModel& model, int32_t value);
  void SetRankingInfo(const MarathonEventInfoModel& model);
  void UpdateRanking(const MarathonEventInfoModel& model);
  void SetQuestButtonInfo(const MarathonEventInfoModel& model);
  void SetButtonActive(const MarathonEventInfoModel& model);
  void SetPlayerMedalInfo(const MarathonEventInfoModel& model);
  void SetDefaultEvent(const MarathonEventInfoModel& model);
  static bool IsTravelRewardAllClear(int32_t eventId);
  static int32_t GetTravelRewardNextChallengeEpisodeId(int32_t eventId);

 private:
  void MakeRewardIcon(engine::GameObject* root, int32_t itemType, int32_t itemId);
};

class MarathonEventTopScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MarathonEventTopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<MarathonEventInfoModel>(); }
  MarathonEventInfoModel* TopModel() const { return dynamic_cast<MarathonEventInfoModel*>(Model()); }
  MarathonEventTopScreenView* TopView() const { return dynamic_cast<MarathonEventTopScreenView*>(_view.get()); }

  std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const override;
  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  void OnBackScreen() override;
  void AndroidBack() override { OnBackScreen(); }
  std::function<void()> GetTutorialBtnClickedEvent() override;

  void SetEvent();
  void OnExchangeButtonClickd();
  void OnRankingButtonClickd();
  void OnRewardListButtonClickd();
  void OnQuestButtonClickd();
  // Asks the server for the standing again and rebuilds the view.
  engine::Steps RequestTopEnumerator();
  bool IsBusy() const { return busy_; }
  // Opens the top of an event: the parameter record takes the event and whether a banner led here.
  static void Open(int32_t eventId, bool fromBanner);
  static void RegisterTemplate();

 protected:
  engine::Steps BeforeInEnumerator() override;

 private:
  bool busy_ = true;
};

}  // namespace Ludra
