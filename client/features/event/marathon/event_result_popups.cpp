/*
 * Fills, opens and lays out the popups for event rewards earned in a quest. Open picks the popup
 * class from the request, makes it from its template path, fills it through Initialize and ties
 * the caller's callback to its destruction. Initialize turns the reward records into a contents
 * object, which is then written to the texts and handed to a scroll list whose cells draw one
 * reward each. The single point reward popup stands apart: its opener fills it through
 * SetRewardParameter and may add a button listener. The register functions bind each template path
 * to a builder that sets the references the other methods use.
 */
#include "client/features/event/marathon/event_result_popups.h"

#include <memory>

#include "client/battle/hud/result/in_game_reward_result.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// An unset text reference is skipped, so the callers can fill a popup without checking each label
// first.
void EventResultSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// The string is looked up only when the label is shown; a hidden label keeps whatever text it had.
void EventResultShowPresentBox(const engine::Ref<engine::Text>& text, bool shown) {
  if (!text) return;
  text->gameObject()->SetActive(shown);
  if (shown) text->SetText(Localization::Get(EventResultPopups::PresentBoxKey));
}

// Groups digits by three, so 1600 becomes "1,600" and 600 stays "600".
std::string EventResultSeparated(int32_t value) { return Zel::Common::StringUtility::Get3digitSeparatorString(value); }

// "Counter" with the separated count.
std::string EventResultCountText(const RewardInfoModel& reward) {
  // The count is separated before it is put into the format: with the entry "x{0}", 1200 gives
  // "x1,200".
  return Localization::Format("Counter", EventResultSeparated(reward.Count));
}

// A press on `button` closes `popup`.
void EventResultCloseOn(LudraPopupBase* popup, const engine::Ref<LudraButton>& button) {
  if (!button) return;
  // The listener holds a Ref and tests it at press time, because the button's callback must not
  // call Close on a popup that is already gone.
  engine::Ref<LudraPopupBase> self(popup);
  button->AddClickListener([self] {
    if (self) self->Close();
  });
}

// Makes the popup of `path`, hands it to `prepare` and opens it; `closed` runs once, when it is
// destroyed, or at once when it could not be made.
template <class T>
void EventResultOpen(const std::string& path, std::function<void(T*)> prepare, std::function<void()> closed) {
  // The callback sits behind a shared pointer so that all copies of `finish`, the one stored in
  // the popup and the one used on failure, see the same state and cannot both run it.
  auto once = std::make_shared<std::function<void()>>(std::move(closed));
  auto finish = [once] {
    // Empty means that it has already run or that the caller passed no callback.
    if (!*once) return;
    // The callback is taken out and the shared slot cleared before the call, so a nested call of
    // `finish` from inside it does nothing. The explicit nullptr is needed because a moved-from
    // std::function has no specified content.
    auto run = std::move(*once);
    *once = nullptr;
    run();
  };
  T* made = LudraPopupManager::CreateOncePopup<T>(path, [prepare, finish](T* popup) {
    if (!popup) return;
    // The destroyed action goes in first, so the end is reported even if the popup goes away while
    // it is prepared or opened. Preparing comes before Open so that the popup opens with its data
    // in place.
    popup->SetDestroyedAction(finish);
    prepare(popup);
    popup->Open();
  });
  // With no popup there is no destruction to wait for, so the callback runs here and the waiting
  // page can continue.
  if (!made) {
    engine::Debug::LogError(std::string(EventResultPopups::kNotMade) + " (" + path + ")");
    finish();
  }
}

}  // namespace

// ---- the point rewards ----

void EventPointAllRewardScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  // A clone starts with the references its copy constructor took from the source; the map
  // redirects them to the clone's own objects. A new reference field therefore needs an entry in
  // both the copy constructor and this method, or the clone would write to the source's widgets.
  Base::RemapReferences(map);
  map.Remap(_pointValueText);
  map.Remap(_countText);
  map.Remap(_medalIcon);
}

// Cells are recycled, so each bind overwrites the texts and swaps the icons kept in `_icons`
// instead of adding to them.
void EventPointAllRewardScrollViewCell::SetupData(const Data& data) {
  Base::SetupData(data);
  EventRewardIcons::Replace(ItemIconLoader, _iconRoot.get(), {data.RewardModel}, _icons);
  EventResultSetText(_pointValueText, EventResultSeparated(data.PointValue));
  EventResultSetText(_nameText, data.RewardModel.ItemName());
  EventResultSetText(_countText, EventResultCountText(data.RewardModel));
  EventRewardIcons::ShowMedal(_medalIcon.get(), data.MedalId, MedalIconSize);
}

void EventPointAllRewardScrollView::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_totalPointValueText);
  map.Remap(_nextRewardPointValueText);
}

void EventPointAllRewardScrollView::SetTotalPointValueText(int32_t value) {
  EventResultSetText(_totalPointValueText, EventResultSeparated(value));
}

// Formats the number and forwards to the string overload, which also accepts text that is no
// number, such as the world raid's "--".
void EventPointAllRewardScrollView::SetNextRewardPointValueText(int32_t value) {
  SetNextRewardPointValueText(EventResultSeparated(value));
}

void EventPointAllRewardScrollView::SetNextRewardPointValueText(const std::string& value) {
  EventResultSetText(_nextRewardPointValueText, value);
}

void EventPointAllRewardScrollView::SetNextRewardPointValueTextActive(bool active) {
  if (_nextRewardPointValueText) _nextRewardPointValueText->gameObject()->SetActive(active);
}

void EventPointAllRewardPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_scrollView);
  map.Remap(_scrollRoot);
  map.Remap(_okButton);
  map.Remap(_totalCountLabel);
  map.Remap(_presentBoxText);
}

// Wired per instance, since the listener captures this very popup; without an OK button this step
// adds nothing.
void EventPointAllRewardPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  EventResultCloseOn(this, _okButton);
}

// Only the total is passed; the points to the next reward are worked out from it. With thresholds
// 100, 500 and 1,500, a total of 600 shows "900".
void EventPointAllRewardPopup::Initialize(const std::vector<LimitedEventPointRewardInfo>& rewards, int32_t totalPoint) {
  Show(EventPointAllRewardContents::ForEvent(rewards, totalPoint));
}

// Here the caller supplies the points still missing, as Open does with NextRewardPointDiff, rather
// than leaving them to be derived.
void EventPointAllRewardPopup::Initialize(const std::vector<RaidPointRewardInfo>& rewards, int32_t totalPoint,
                                          int32_t nextPoint) {
  Show(EventPointAllRewardContents::ForWorldRaid(rewards, totalPoint, nextPoint));
}

void EventPointAllRewardPopup::HiddenPresentBoxText(bool hidden) { EventResultShowPresentBox(_presentBoxText, !hidden); }

// Both Initialize overloads end here, so the two kinds of event differ only in the contents they
// build. The contents are stored first and everything is drawn from the stored copy, which keeps
// Contents() in step with the display.
void EventPointAllRewardPopup::Show(EventPointAllRewardContents contents) {
  contents_ = std::move(contents);
  // An empty key leaves the label as the template made it.
  if (!contents_.TotalCountLabelKey.empty())
    EventResultSetText(_totalCountLabel, Localization::Get(contents_.TotalCountLabelKey));
  HiddenPresentBoxText(contents_.HiddenPresentBoxText);
  if (auto* root = _scrollRoot.get()) {
    engine::Vector3 at = root->localPosition();
    // The offset is added to the root's position at the time of the call, not set outright: a
    // single reward moves it from 0 to -40, two rewards leave it at 0.
    at.y += contents_.ScrollRootAddY;
    root->SetLocalPosition(at);
  }
  auto* scroll = _scrollView.get();
  // The label, the present box text and the root offset are already applied at this point; only
  // the list and its two point texts need the scroll view.
  if (!scroll) return;
  EventResultSetText(scroll->_totalPointValueText, contents_.TotalPointText);
  // No value means that no reward is left to reach, so the text is hidden; a total of 1,600 with a
  // highest threshold of 1,500 is such a case.
  scroll->SetNextRewardPointValueTextActive(contents_.NextRewardPointText.has_value());
  if (contents_.NextRewardPointText) scroll->SetNextRewardPointValueText(*contents_.NextRewardPointText);
  // The list shares ownership of its data, so it receives a copy and `contents_` keeps its own
  // cells.
  scroll->Activate(std::make_shared<std::vector<EventPointRewardCellData>>(contents_.Cells));
}

// Both paths get the same class and layout; which rewards are shown depends on the Initialize
// overload called later. The path is captured by value because the builder can run after the loop
// variable is gone.
void EventPointAllRewardPopup::RegisterTemplates() {
  using namespace PopupLayout;
  for (const char* path : {EventPointAllRewardContents::PrefabPath, EventPointAllRewardContents::WorldRaidPrefabPath})
    engine::Templates::Register(path, [path] {
      EventPointAllRewardPopup* p = nullptr;
      engine::Transform* inner = nullptr;
      // BuildFrame fills `p` and `inner` through its arguments; the lines below rely on both being
      // set.
      engine::GameObject* root = BuildFrame<EventPointAllRewardPopup>(path, 620, true, p, inner);
      p->_totalCountLabel = MakeText("TotalCountLabel", inner, {-120, 250}, {300, 40});
      p->_scrollRoot = MakeRect("ScrollRoot", inner, {0, 0}, {640, 460})->transform();
      // The cell's references are set between the begin and end calls, while `parts` still
      // describes the list being built; the end call then yields the scroll view.
      auto parts = ScrollView::BeginScrollListTemplate<EventPointAllRewardScrollViewCell>(
          MakeRect("List", p->_scrollRoot.get(), {0, -20}, {640, 340}), "EventPointRewardCell", {640, 110});
      engine::Transform* cell = parts.cell->gameObject()->transform();
      parts.cell->_pointValueText = MakeText("PointValueText", cell, {-220, 0}, {160, 60});
      parts.cell->_medalIcon = MakeRect("MedalIcon", cell, {-120, 0}, {56, 56})->AddComponent<LudraImageCustom>();
      parts.cell->_iconRoot = MakeRect("IconParent", cell, {-40, 0}, {100, 100})->transform();
      parts.cell->_nameText = MakeText("RewardNameText", cell, {140, 15}, {260, 40});
      parts.cell->_countText = MakeText("RewardCountText", cell, {140, -25}, {260, 40});
      parts.cell->ItemIconLoader = EventRewardIcons::Factory(root->transform());
      p->_scrollView = ScrollView::EndScrollListTemplate<EventPointAllRewardScrollView>(parts, false);
      // The scroll view refers to these two texts, but they hang under `inner`, so they stay in
      // place when Show moves `_scrollRoot`.
      p->_scrollView->_totalPointValueText = MakeText("TotalPointText", inner, {160, 250}, {260, 40});
      p->_scrollView->_nextRewardPointValueText = MakeText("NextRewardPointText", inner, {0, 200}, {600, 40});
      p->_presentBoxText = MakeText("PresentBoxText", inner, {0, -230}, {600, 40});
      p->_okButton = MakeButton("OkButton", inner, {0, -290}, {240, 70});
      return root;
    });
}

// ---- one point reward ----

void EventPointRewardPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_rewardText);
  map.Remap(_totalEventPointText);
  map.Remap(_nextRewardRoot);
  map.Remap(_nextRewardPointText);
  map.Remap(_button);
  map.Remap(_iconParent);
}

// May be called again on the same popup: the icon is replaced and all texts are rewritten. Points
// of 1500, 1620 and 2000 read "1,500 pt reached", "1,620" and "2,000", so the last value is a
// threshold and not a difference.
void EventPointRewardPopup::SetRewardParameter(const RewardInfoModel& reward, int32_t achievedPoint, int32_t totalPoint,
                                               int32_t nextRewardPoint, bool hideNext) {
  EventRewardIcons::Replace(ItemIconLoader, _iconParent.get(), {reward}, icons_);
  // The two parts are joined without a separator, so a space between them has to come from the
  // localized text.
  EventResultSetText(_rewardText, EventResultSeparated(achievedPoint) + Localization::Get("EventPointRewardPopupGetReward"));
  EventResultSetText(_totalEventPointText, EventResultSeparated(totalPoint));
  // Written even when the root is about to be hidden; the value then does not matter, and callers
  // may pass 0.
  EventResultSetText(_nextRewardPointText, EventResultSeparated(nextRewardPoint));
  SetNextRewardRootActive(!hideNext);
}

void EventPointRewardPopup::SetNextRewardRootActive(bool active) {
  if (_nextRewardRoot) _nextRewardRoot->SetActive(active);
}

engine::Steps EventPointRewardPopup::OnInitializeOnce() {
  engine::Steps base = LudraPopupBase::OnInitializeOnce();
  // The base steps finish before the button is wired. `base` is a named local so that it lives in
  // the coroutine frame while this method is suspended.
  co_yield base;
  if (!_button) co_return;
  engine::Ref<EventPointRewardPopup> self(this);
  _button->AddClickListener([self] {
    if (!self) return;
    // The listener is read at press time, so it can be set after this step. The local copy stays
    // valid if the call replaces the member, and `self` is tested again because the listener may
    // have destroyed the popup.
    if (auto listener = self->OnButtonClickedListener) listener();
    if (self) self->Close();
  });
}

void EventPointRewardPopup::RegisterTemplate() {
  using namespace PopupLayout;
  const std::string path = AssetPathTable::GetEventPointRewardPopupPrefab();
  engine::Templates::Register(path, [path] {
    EventPointRewardPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<EventPointRewardPopup>(path, 520, false, p, inner);
    p->_iconParent = MakeRect("IconParent", inner, {0, 120}, {150, 150})->transform();
    p->_rewardText = MakeText("RewardText", inner, {0, 20}, {600, 40});
    p->_totalEventPointText = MakeText("TotalEventPointText", inner, {0, -30}, {600, 40});
    p->_nextRewardRoot = MakeRect("NextRewardRoot", inner, {0, -80}, {600, 40});
    // A child of the next reward root, so switching that root off hides this text with it.
    p->_nextRewardPointText = MakeText("NextRewardPointText", p->_nextRewardRoot->transform(), {}, {600, 40});
    p->_button = MakeButton("Button", inner, {0, -180}, {240, 70});
    p->ItemIconLoader = EventRewardIcons::Factory(root->transform());
    return root;
  });
}

// ---- the travel reward ----

void TravelRewardResultScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_countText);
}

void TravelRewardResultScrollViewCell::SetupData(const Data& data) {
  Base::SetupData(data);
  EventRewardIcons::Replace(ItemIconLoader, _iconRoot.get(), {data.RewardModel}, _icons);
  EventResultSetText(_nameText, data.RewardModel.ItemName());
  EventResultSetText(_countText, EventResultCountText(data.RewardModel));
}

void TravelRewardResultScrollView::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_storyNameText);
  map.Remap(_episodeNameText);
}

void TravelRewardResultScrollView::SetTravelStoryNameText(const std::string& text) { EventResultSetText(_storyNameText, text); }

void TravelRewardResultScrollView::SetTravelEpisodeNameText(const std::string& text) {
  EventResultSetText(_episodeNameText, text);
}

void TravelRewardResultPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_scrollView);
  map.Remap(_scrollRoot);
  map.Remap(_okButton);
  map.Remap(_presentBoxText);
}

void TravelRewardResultPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  EventResultCloseOn(this, _okButton);
}

// The present box text is updated outside the scroll block, so it follows the contents even when
// there is no scroll view.
void TravelRewardResultPopup::Initialize(const LimitedEventEpisodeRewardInfo& reward) {
  contents_ = TravelRewardRules::ResultOf(reward);
  if (auto* scroll = _scrollView.get()) {
    scroll->SetTravelStoryNameText(contents_.StoryName);
    scroll->SetTravelEpisodeNameText(contents_.EpisodeName);
    auto cells = std::make_shared<std::vector<RewardModelCellData>>();
    for (const auto& r : contents_.Rewards) cells->push_back({r});
    scroll->Activate(cells);
  }
  EventResultShowPresentBox(_presentBoxText, contents_.ShowPresentBoxText);
}

void TravelRewardResultPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(TravelRewardResultContents::PrefabPath, [] {
    TravelRewardResultPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<TravelRewardResultPopup>(TravelRewardResultContents::PrefabPath, 520, true, p, inner);
    p->_scrollRoot = MakeRect("ScrollRoot", inner, {0, 40}, {640, 360})->transform();
    auto parts = ScrollView::BeginScrollListTemplate<TravelRewardResultScrollViewCell>(
        MakeRect("List", p->_scrollRoot.get(), {0, -40}, {640, 200}), "TravelRewardResultCell", {640, 110});
    engine::Transform* cell = parts.cell->gameObject()->transform();
    parts.cell->_iconRoot = MakeRect("IconParent", cell, {-180, 0}, {100, 100})->transform();
    parts.cell->_nameText = MakeText("RewardNameText", cell, {60, 15}, {320, 40});
    parts.cell->_countText = MakeText("RewardCountText", cell, {60, -25}, {320, 40});
    parts.cell->ItemIconLoader = EventRewardIcons::Factory(root->transform());
    p->_scrollView = ScrollView::EndScrollListTemplate<TravelRewardResultScrollView>(parts, false);
    // Unlike the point popup's totals, these headings sit under the scroll root and move together
    // with the list.
    p->_scrollView->_storyNameText = MakeText("StoryNameText", p->_scrollRoot.get(), {0, 140}, {600, 40});
    p->_scrollView->_episodeNameText = MakeText("EpisodeNameText", p->_scrollRoot.get(), {0, 90}, {600, 40});
    p->_presentBoxText = MakeText("PresentBoxText", inner, {0, -150}, {600, 40});
    p->_okButton = MakeButton("OkButton", inner, {0, -210}, {240, 70});
    return root;
  });
}

// ---- the reward page's opener ----

void EventResultPopups::Open(const InGameRewardResultPopup& popup, std::function<void()> closed) {
  using Kind = InGameRewardResultPopup::Kind;
  // Each case returns after handing over `closed`, since the moved callback must not be used again
  // below. The lambdas capture the request by value, so they do not depend on the caller's object
  // staying alive.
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
  // Reached only for a type that no case handles; the callback still runs, so the caller does not
  // wait for a popup that was not opened.
  if (closed) closed();
}

}  // namespace Ludra
