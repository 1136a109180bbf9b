#include "client/features/event/marathon/event_result_popups.h"

#include <memory>

#include "client/battle/hud/result/in_game_reward_result.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

void EventResultSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void EventResultShowPresentBox(const engine::Ref<engine::Text>& text, bool shown) {
  if (!text) return;
  text->gameObject()->SetActive(shown);
  if (shown) text->SetText(Localization::Get(EventResultPopups::PresentBoxKey));
}

std::string EventResultRewardText(const RewardInfoModel& reward) {
  return reward.ItemName() + " x" + Zel::Common::StringUtility::Get3digitSeparatorString(reward.Count);
}

// Makes the popup of `path`, hands it to `prepare` and opens it; `closed` runs once, when it is
// destroyed, or at once when it could not be made.
template <class T>
void EventResultOpen(const std::string& path, std::function<void(T*)> prepare, std::function<void()> closed) {
  auto once = std::make_shared<std::function<void()>>(std::move(closed));
  auto finish = [once] {
    if (!*once) return;
    auto run = std::move(*once);
    *once = nullptr;
    run();
  };
  T* made = LudraPopupManager::CreateOncePopup<T>(path, [prepare, finish](T* popup) {
    if (!popup) return;
    popup->SetDestroyedAction(finish);
    prepare(popup);
    popup->Open();
  });
  if (!made) {
    engine::Debug::LogError(std::string(EventResultPopups::kNotMade) + " (" + path + ")");
    finish();
  }
}

}  // namespace

// ---- the point rewards ----

void EventPointAllRewardPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_totalPointText);
  map.Remap(_totalCountLabel);
  map.Remap(_nextRewardPointText);
  map.Remap(_presentBoxText);
  map.Remap(_listRoot);
}

void EventPointAllRewardPopup::Initialize(const std::vector<LimitedEventPointRewardInfo>& rewards, int32_t totalPoint) {
  Show(EventPointAllRewardContents::ForEvent(rewards, totalPoint));
}

void EventPointAllRewardPopup::Initialize(const std::vector<RaidPointRewardInfo>& rewards, int32_t totalPoint,
                                          int32_t nextPoint) {
  Show(EventPointAllRewardContents::ForWorldRaid(rewards, totalPoint, nextPoint));
}

void EventPointAllRewardPopup::Show(EventPointAllRewardContents contents) {
  contents_ = std::move(contents);
  EventResultSetText(_totalPointText, contents_.TotalPointText);
  if (!contents_.TotalCountLabelKey.empty())
    EventResultSetText(_totalCountLabel, Localization::Get(contents_.TotalCountLabelKey));
  if (_nextRewardPointText) {
    _nextRewardPointText->gameObject()->SetActive(contents_.NextRewardPointText.has_value());
    if (contents_.NextRewardPointText)
      _nextRewardPointText->SetText(Localization::Format(EventResultPopups::NextRewardPointKey, *contents_.NextRewardPointText));
  }
  EventResultShowPresentBox(_presentBoxText, !contents_.HiddenPresentBoxText);
  rows_.clear();
  engine::Transform* root = _listRoot ? _listRoot.get() : transform();
  float y = contents_.ScrollRootAddY;
  for (const auto& cell : contents_.Cells) {
    std::string text =
        Zel::Common::StringUtility::Get3digitSeparatorString(cell.PointValue) + " " + EventResultRewardText(cell.RewardModel);
    PopupLayout::MakeText("Row", root, {0, y}, {600, 40})->SetText(text);
    rows_.push_back(std::move(text));
    y -= 50;
  }
}

void EventPointAllRewardPopup::RegisterTemplates() {
  using namespace PopupLayout;
  for (const char* path : {EventPointAllRewardContents::PrefabPath, EventPointAllRewardContents::WorldRaidPrefabPath})
    engine::Templates::Register(path, [path] {
      EventPointAllRewardPopup* p = nullptr;
      engine::Transform* inner = nullptr;
      engine::GameObject* root = BuildFrame<EventPointAllRewardPopup>(path, 620, true, p, inner);
      p->_totalCountLabel = MakeText("TotalCountLabel", inner, {-120, 250}, {300, 40});
      p->_totalPointText = MakeText("TotalPointText", inner, {160, 250}, {260, 40});
      p->_nextRewardPointText = MakeText("NextRewardPointText", inner, {0, 200}, {600, 40});
      p->_listRoot = MakeRect("List", inner, {0, 130}, {600, 300})->transform();
      p->_presentBoxText = MakeText("PresentBoxText", inner, {0, -230}, {600, 40});
      return root;
    });
}

// ---- the travel reward ----

void TravelRewardResultPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_storyNameText);
  map.Remap(_episodeNameText);
  map.Remap(_rewardText);
  map.Remap(_presentBoxText);
}

void TravelRewardResultPopup::Initialize(const LimitedEventEpisodeRewardInfo& reward) {
  contents_ = TravelRewardRules::ResultOf(reward);
  EventResultSetText(_storyNameText, contents_.StoryName);
  EventResultSetText(_episodeNameText, contents_.EpisodeName);
  std::string rewards;
  for (const auto& r : contents_.Rewards) rewards += (rewards.empty() ? "" : " ") + EventResultRewardText(r);
  EventResultSetText(_rewardText, rewards);
  EventResultShowPresentBox(_presentBoxText, contents_.ShowPresentBoxText);
}

void TravelRewardResultPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(TravelRewardResultContents::PrefabPath, [] {
    TravelRewardResultPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<TravelRewardResultPopup>(TravelRewardResultContents::PrefabPath, 520, true, p, inner);
    p->_storyNameText = MakeText("StoryNameText", inner, {0, 180}, {600, 40});
    p->_episodeNameText = MakeText("EpisodeNameText", inner, {0, 130}, {600, 40});
    p->_rewardText = MakeText("RewardText", inner, {0, 30}, {600, 40});
    p->_presentBoxText = MakeText("PresentBoxText", inner, {0, -150}, {600, 40});
    return root;
  });
}

// ---- the reward page's opener ----

void EventResultPopups::Open(const InGameRewardResultPopup& popup, std::function<void()> closed) {
  using Kind = InGameRewardResultPopup::Kind;
  switch (popup.Type) {
    case Kind::EventPointAllReward:
      EventResultOpen<EventPointAllRewardPopup>(
          popup.Template, [popup](EventPointAllRewardPopup* p) { p->Initialize(popup.EventPointRewards, popup.TotalEventPoint); },
          std::move(closed));
      return;
    case Kind::WorldRaidPointAllReward:
      EventResultOpen<EventPointAllRewardPopup>(
          popup.Template,
          [popup](EventPointAllRewardPopup* p) {
            p->Initialize(popup.WorldRaidPointRewards, popup.TotalEventPoint, popup.NextRewardPointDiff);
          },
          std::move(closed));
      return;
    case Kind::TravelReward:
      EventResultOpen<TravelRewardResultPopup>(
          popup.Template, [popup](TravelRewardResultPopup* p) { p->Initialize(popup.TravelReward); }, std::move(closed));
      return;
  }
  if (closed) closed();
}

}  // namespace Ludra
