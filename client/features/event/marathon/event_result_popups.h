#pragma once
// The popups a quest's reward page opens after an event battle: every point reward the battle
// reached with the total and the points still needed for the next one ("EventPointAllRewardPopup",
// the world raid's "WorldRaidPointAllRewardPopup"), and the travel reward of the episode just
// cleared ("TravelRewardResultPopup"). Each closes by its close button or the back key; the page
// waits until it is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/event/event_ranking_cell.h"
#include "client/features/event/marathon/event_point_reward_models.h"
#include "client/features/event/marathon/travel_reward_models.h"
#include "client/net/messages/event.records.h"
#include "client/net/messages/quest.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

struct InGameRewardResultPopup;

// One reward just reached: the threshold, the reward's icon, name and count, and a medal event's
// medal.
class EventPointAllRewardScrollViewCell : public EventRewardCell<EventPointRewardCellData> {
  using Base = EventRewardCell<EventPointRewardCellData>;

 public:
  static constexpr float MedalIconSize = 56.0f;
  EventPointAllRewardScrollViewCell() = default;
  EventPointAllRewardScrollViewCell(const EventPointAllRewardScrollViewCell& o)
      : Base(o), _pointValueText(o._pointValueText), _countText(o._countText), _medalIcon(o._medalIcon) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const Data& data) override;

  engine::Ref<engine::Text> _pointValueText, _countText;  // the reward's name is `_nameText`
  engine::Ref<LudraImageCustom> _medalIcon;
};

// The rewards just reached with the total and the points missing to the next reward.
class EventPointAllRewardScrollView : public EventRewardListScrollView<EventPointAllRewardScrollViewCell> {
  using Base = EventRewardListScrollView<EventPointAllRewardScrollViewCell>;

 public:
  EventPointAllRewardScrollView() = default;
  EventPointAllRewardScrollView(const EventPointAllRewardScrollView& o)
      : Base(o), _totalPointValueText(o._totalPointValueText), _nextRewardPointValueText(o._nextRewardPointValueText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _totalPointValueText, _nextRewardPointValueText;

  void SetTotalPointValueText(int32_t value);
  void SetNextRewardPointValueText(int32_t value);
  void SetNextRewardPointValueText(const std::string& value);
  void SetNextRewardPointValueTextActive(bool active);
  void Activate(DataList list) { ActivateShort(std::move(list)); }
};

class EventPointAllRewardPopup : public LudraPopupBase {
 public:
  EventPointAllRewardPopup() = default;
  EventPointAllRewardPopup(const EventPointAllRewardPopup& o)
      : LudraPopupBase(o), _scrollView(o._scrollView), _scrollRoot(o._scrollRoot), _okButton(o._okButton),
        _totalCountLabel(o._totalCountLabel), _presentBoxText(o._presentBoxText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<EventPointAllRewardScrollView> _scrollView;
  engine::Ref<engine::Transform> _scrollRoot;
  engine::Ref<LudraButton> _okButton;
  engine::Ref<engine::Text> _totalCountLabel, _presentBoxText;

  using LudraPopupBase::Initialize;
  // A marathon event's rewards just reached.
  void Initialize(const std::vector<LimitedEventPointRewardInfo>& rewards, int32_t totalPoint);
  // A world raid's; a next point below 1 shows "--".
  void Initialize(const std::vector<RaidPointRewardInfo>& rewards, int32_t totalPoint, int32_t nextPoint);
  // Hides the to-present-box text when true, shows it when false.
  void HiddenPresentBoxText(bool hidden);
  const EventPointAllRewardContents& Contents() const { return contents_; }

  static void RegisterTemplates();

 protected:
  void OnAwake() override;

 private:
  void Show(EventPointAllRewardContents contents);
  EventPointAllRewardContents contents_;
};

// One reward reached, with the total and the next reward's threshold; the opener sets its data and
// `OnButtonClickedListener` before it opens.
class EventPointRewardPopup : public LudraPopupBase {
 public:
  EventPointRewardPopup() = default;
  EventPointRewardPopup(const EventPointRewardPopup& o)
      : LudraPopupBase(o), _rewardText(o._rewardText), _totalEventPointText(o._totalEventPointText),
        _nextRewardRoot(o._nextRewardRoot), _nextRewardPointText(o._nextRewardPointText), _button(o._button),
        _iconParent(o._iconParent), ItemIconLoader(o.ItemIconLoader) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _rewardText, _totalEventPointText;
  engine::Ref<engine::GameObject> _nextRewardRoot;
  engine::Ref<engine::Text> _nextRewardPointText;
  engine::Ref<LudraButton> _button;
  engine::Ref<engine::Transform> _iconParent;
  std::shared_ptr<const ItemIconLoaderScriptableObject> ItemIconLoader;
  std::function<void()> OnButtonClickedListener;

  void SetRewardParameter(const RewardInfoModel& reward, int32_t achievedPoint, int32_t totalPoint, int32_t nextRewardPoint,
                          bool hideNext);
  void SetNextRewardRootActive(bool active);
  const std::vector<engine::Ref<IconBase>>& Icons() const { return icons_; }

  static void RegisterTemplate();

 protected:
  engine::Steps OnInitializeOnce() override;

 private:
  std::vector<engine::Ref<IconBase>> icons_;
};

// The travel reward just obtained: its icon, name and count.
class TravelRewardResultScrollViewCell : public EventRewardCell<RewardModelCellData> {
  using Base = EventRewardCell<RewardModelCellData>;

 public:
  TravelRewardResultScrollViewCell() = default;
  TravelRewardResultScrollViewCell(const TravelRewardResultScrollViewCell& o) : Base(o), _countText(o._countText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const Data& data) override;

  engine::Ref<engine::Text> _countText;  // the reward's name is `_nameText`
};

class TravelRewardResultScrollView : public EventRewardListScrollView<TravelRewardResultScrollViewCell> {
  using Base = EventRewardListScrollView<TravelRewardResultScrollViewCell>;

 public:
  TravelRewardResultScrollView() = default;
  TravelRewardResultScrollView(const TravelRewardResultScrollView& o)
      : Base(o), _storyNameText(o._storyNameText), _episodeNameText(o._episodeNameText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _storyNameText, _episodeNameText;

  void SetTravelStoryNameText(const std::string& text);
  void SetTravelEpisodeNameText(const std::string& text);
  void Activate(DataList list) { ActivateShort(std::move(list)); }
};

class TravelRewardResultPopup : public LudraPopupBase {
 public:
  TravelRewardResultPopup() = default;
  TravelRewardResultPopup(const TravelRewardResultPopup& o)
      : LudraPopupBase(o), _scrollView(o._scrollView), _scrollRoot(o._scrollRoot), _okButton(o._okButton),
        _presentBoxText(o._presentBoxText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<TravelRewardResultScrollView> _scrollView;
  engine::Ref<engine::Transform> _scrollRoot;
  engine::Ref<LudraButton> _okButton;
  engine::Ref<engine::Text> _presentBoxText;

  using LudraPopupBase::Initialize;
  void Initialize(const LimitedEventEpisodeRewardInfo& reward);
  const TravelRewardResultContents& Contents() const { return contents_; }

  static void RegisterTemplate();

 protected:
  void OnAwake() override;

 private:
  TravelRewardResultContents contents_;
};

struct EventResultPopups {
  // The keys of the texts (ours).
  static constexpr const char* PresentBoxKey = "EventRewardPresentBoxText";
  static constexpr const char* kNotMade = "The event reward popup could not be made; the results go on without it";

  // Opens the popup the reward page asks for and calls `closed` once, when it is gone (at once
  // when it cannot be made). The reward page's opener.
  static void Open(const InGameRewardResultPopup& popup, std::function<void()> closed);
};

}  // namespace Ludra
