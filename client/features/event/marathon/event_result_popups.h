#pragma once
// The popups a quest's reward page opens after an event battle: every point reward the battle
// reached with the total and the points still needed for the next one ("EventPointAllRewardPopup",
// the world raid's "WorldRaidPointAllRewardPopup"), and the travel reward of the episode just
// cleared ("TravelRewardResultPopup"). Each closes by its close button or the back key; the page
// waits until it is gone.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/features/event/marathon/event_point_reward_models.h"
#include "client/features/event/marathon/travel_reward_models.h"
#include "client/protocol/messages/event.records.h"
#include "client/protocol/messages/quest.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "engine/ui/text.h"

namespace Ludra {

struct InGameRewardResultPopup;

class EventPointAllRewardPopup : public LudraPopupBase {
 public:
  EventPointAllRewardPopup() = default;
  EventPointAllRewardPopup(const EventPointAllRewardPopup& o)
      : LudraPopupBase(o), _totalPointText(o._totalPointText), _totalCountLabel(o._totalCountLabel),
        _nextRewardPointText(o._nextRewardPointText), _presentBoxText(o._presentBoxText), _listRoot(o._listRoot) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _totalPointText, _totalCountLabel, _nextRewardPointText, _presentBoxText;
  engine::Ref<engine::Transform> _listRoot;  // one text row per reward

  using LudraPopupBase::Initialize;
  // A marathon event's rewards just reached.
  void Initialize(const std::vector<LimitedEventPointRewardInfo>& rewards, int32_t totalPoint);
  // A world raid's; a next point below 1 shows "--".
  void Initialize(const std::vector<RaidPointRewardInfo>& rewards, int32_t totalPoint, int32_t nextPoint);
  const EventPointAllRewardContents& Contents() const { return contents_; }
  // The rows shown ("1,000 <item> x10").
  const std::vector<std::string>& RowTexts() const { return rows_; }

  static void RegisterTemplates();

 private:
  void Show(EventPointAllRewardContents contents);
  EventPointAllRewardContents contents_;
  std::vector<std::string> rows_;
};

class TravelRewardResultPopup : public LudraPopupBase {
 public:
  TravelRewardResultPopup() = default;
  TravelRewardResultPopup(const TravelRewardResultPopup& o)
      : LudraPopupBase(o), _storyNameText(o._storyNameText), _episodeNameText(o._episodeNameText), _rewardText(o._rewardText),
        _presentBoxText(o._presentBoxText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _storyNameText, _episodeNameText, _rewardText, _presentBoxText;

  using LudraPopupBase::Initialize;
  void Initialize(const LimitedEventEpisodeRewardInfo& reward);
  const TravelRewardResultContents& Contents() const { return contents_; }

  static void RegisterTemplate();

 private:
  TravelRewardResultContents contents_;
};

struct EventResultPopups {
  // The keys of the texts (ours).
  static constexpr const char* NextRewardPointKey = "EventPointAllRewardNextPoint";
  static constexpr const char* PresentBoxKey = "EventRewardPresentBoxText";
  static constexpr const char* kNotMade = "The event reward popup could not be made; the results go on without it";

  // Opens the popup the reward page asks for and calls `closed` once, when it is gone (at once
  // when it cannot be made). The reward page's opener.
  static void Open(const InGameRewardResultPopup& popup, std::function<void()> closed);
};

}  // namespace Ludra
