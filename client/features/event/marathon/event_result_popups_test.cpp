// The event's popups on a quest's reward page, with the event area installed as the app installs
// it: the point rewards reached and the travel reward open in that order, each awaited until it is
// closed by its close button; the marathon points are recorded for the marathon screens; a popup
// that cannot be made lets the page go on.
#include "client/features/event/marathon/event_result_popups.h"

#include <gtest/gtest.h>

#include "client/battle/input/in_game_mode.h"
#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/hud/result/in_game_reward_result.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/item_models.h"
#include "client/features/event/event_install.h"
#include "client/features/event/marathon/limited_event_models.h"
#include "client/features/event/marathon/marathon_popups.h"
#include "client/screens/common/icons/icons.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using master_testing::S;
using master_testing::TableOf;

// Has no behaviour of its own; it only gives the tests an object on which to start the page's
// coroutine.
class EventResultPopupsTestRunner : public engine::MonoBehaviour {};

// Sets up one small event, the event area and the result templates for each test. The page and the
// popups share static hooks and models, so SetUp gives some of them known values and TearDown
// clears the hooks again.
class EventResultPopupsTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Event 7: point rewards at 100, 500 and 1,500 (items 20, 21, 22, three each); story 10 with
    // episode 102 whose travel reward is twenty of item 2.
    std::vector<master_testing::Row> points;
    // Row i gets reward id i + 1 and item 20 + i, so reward id 2 is item 21 at 500 points.
    // EventResultPopupsReached repeats this pairing and has to change with it.
    const int32_t need[] = {100, 500, 1500};
    for (int i = 0; i < 3; ++i)
      points.push_back({{"limited_event_id", "7"},
                        {"limited_event_point_reward_id", S(i + 1)},
                        {"reward_type", "4"},
                        {"reward_id", S(20 + i)},
                        {"reward_count", "3"},
                        {"require_point", S(need[i])}});
    // The end date matters to the travel list test, which clears the episode once before it and
    // once just after it.
    Install(
        {TableOf<MasterLimitedEvent>(
             {{{"limited_event_id", "7"}, {"medal_id", "0"}, {"end_date", "1800000000"}, {"episode_reward_flg", "1"}}}),
         TableOf<MasterLimitedEventPointReward>(points),
         TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "10"}, {"limited_event_id", "7"}, {"name", "The Road"}}}),
         TableOf<MasterLimitedEventEpisode>(
             {{{"limited_event_episode_id", "102"}, {"limited_event_story_id", "10"}, {"name", "Leg 2"}}}),
         TableOf<MasterLimitedEventEpisodeReward>({{{"limited_event_id", "7"},
                                                    {"limited_event_episode_id", "102"},
                                                    {"reward_type", "4"},
                                                    {"reward_id", "2"},
                                                    {"reward_count", "20"}}})});
    // The leading space in " pt reached" belongs to the value, because the popup joins number and
    // text directly.
    Localization::LoadTable("English", "Key,English\nCounter,x{0}\nEventPointRewardPopupGetReward, pt reached\n");
    // The name carries the item id, so an expected "item21" also proves that the right reward
    // reached the cell.
    RewardInfoModel::ItemNameSource() = [](int32_t, int32_t id) { return "item" + std::to_string(id); };
    InstallEvent();
    InGameResultTemplates::Register();
    canvas = engine::testing::MakeCanvas("Canvas");
    runner = engine::GameObject::Create("Runner")->AddComponent<EventResultPopupsTestRunner>();
    // A static value, reset here so that points held by an earlier test do not carry over.
    InGameRewardResultPresenter::MarathonPointHeld() = 0;
  }
  // These hooks are static and outlive the fixture; left set, they would act in whichever test
  // runs next.
  void TearDown() override {
    InGameRewardResultPresenter::PopupOpener() = nullptr;
    InGameRewardResultPresenter::MarathonRecorder() = nullptr;
    RewardInfoModel::ItemNameSource() = nullptr;
    MasterFixture::TearDown();
  }
  // Builds the result root and its reward page directly, without playing the steps before it. The
  // root is initialized first because the page is instantiated under a transform of the root's
  // view.
  InGameRewardResultPresenter* MakePage(const ResponseQuestend& answer) {
    auto result = std::make_shared<QuestEndResultModel>(std::make_shared<ResponseQuestendModel>(answer),
                                                        InGameResultStage{31, InGameMode::Single, false, true, 11});
    auto* root =
        engine::InstantiateTemplate(InGameResultTemplates::Root, canvas->transform())->GetComponent<InGameResultPresenter>();
    root->Initialize(11, 0);
    auto* page = engine::InstantiateTemplate(InGameResultTemplates::RewardResult, root->View()->InGameResultPerformanceRoot.get())
                     ->GetComponent<InGameRewardResultPresenter>();
    // The page gets its root before Initialize and is then entered as the root's current
    // performance, so that both sides know each other before the coroutine starts.
    page->Root = root;
    page->Initialize(std::move(result), 0);
    root->performanceBase = page;
    return page;
  }
  // Ticks the world until a popup of type T has become Active, for at most 300 ticks of 0.02, or 6
  // seconds of simulated time. Waiting for that state, and not just for the object, lets the
  // opening finish before a test taps a button. Returns null when the time runs out, so callers
  // assert on the result.
  template <class T>
  T* ActivePopup() {
    T* found = nullptr;
    world_->TickUntil(
        [&] {
          for (auto* p : engine::FindObjectsOfType<T>())
            if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) found = p;
          return found != nullptr;
        },
        300, 0.02);
    return found;
  }

  engine::Canvas* canvas = nullptr;
  EventResultPopupsTestRunner* runner = nullptr;
};

// Builds the server's record of a reached reward. It holds no threshold, so the "100" and "500"
// expected in the cells must come from the master rows.
LimitedEventPointRewardInfo EventResultPopupsReached(int32_t rewardId) {
  LimitedEventPointRewardInfo r;
  r.LimitedEventId = 7;
  r.LimitedEventPointRewardId = rewardId;
  r.ItemType = 4;
  // Matches the master rows: reward id 1 is item 20 and id 3 is item 22.
  r.ItemId = 19 + rewardId;
  r.Count = 3;
  return r;
}

// Plays the whole page with both kinds of reward: the coroutine opens a popup, waits for its close
// button, opens the next one and only then offers the page's own button.
TEST_F(EventResultPopupsTest, TheRewardPageShowsThePointAndTravelRewardsInOrderAndRecordsThePoints) {
  PlayerData data;
  data.PlayerInfo.Money = 100;
  DataManager::SetPlayerData(data);
  ResponseQuestend answer;
  answer.EventPointRewardList =
      std::vector<LimitedEventPointRewardInfo>{EventResultPopupsReached(1), EventResultPopupsReached(2)};
  // 600 points pass the thresholds 100 and 500 but not 1,500, which fits the two rewards listed
  // above.
  answer.EventPoint = 600;
  LimitedEventEpisodeRewardInfo travel;
  travel.LimitedEventId = 7;
  travel.LimitedEventEpisodeId = 102;
  answer.EventEpisodeRewardInfo = travel;
  // Seeded before the page runs, so that the check at the end can tell a kept ranking from an
  // overwritten one.
  MarathonEventScreenParam::Instance().EventInfoModel->SetRanking(12);
  auto* page = MakePage(answer);
  engine::Coroutine run = runner->StartCoroutine(page->BehaviourEnunerator());

  auto* points = ActivePopup<EventPointAllRewardPopup>();
  ASSERT_NE(points, nullptr);
  // The next button must stay off while a popup is up, or the player could leave the page beneath
  // it.
  EXPECT_FALSE(page->View->IsNextButtonActive()) << "the page waits for the popup";
  EXPECT_EQ(points->gameObject()->name(), "EventPointAllRewardPopup");
  // One recycled cell per reward just reached: its threshold, name, count and icon.
  const auto cells = points->_scrollView->ShownCells();
  ASSERT_EQ(cells.size(), 2u);
  // Threshold, name and count of each cell, in the order in which the answer lists the rewards.
  const char* expected[][3] = {{"100", "item20", "x3"}, {"500", "item21", "x3"}};
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->_pointValueText->text(), expected[i][0]);
    EXPECT_EQ(cells[i]->_nameText->text(), expected[i][1]);
    EXPECT_EQ(cells[i]->_countText->text(), expected[i][2]);
    ASSERT_EQ(cells[i]->Icons().size(), 1u);
    EXPECT_NE(cells[i]->Icons()[0]->GetComponent<MoneyIcon>(), nullptr);
  }
  EXPECT_EQ(points->_scrollView->_totalPointValueText->text(), "600");
  EXPECT_TRUE(points->_scrollView->_nextRewardPointValueText->gameObject()->activeSelf());
  // The text gives the points still missing: 1,500 - 600 = 900.
  EXPECT_EQ(points->_scrollView->_nextRewardPointValueText->text(), "900") << "1,500 is the next threshold";
  EXPECT_FLOAT_EQ(points->_scrollRoot->localPosition().y, 0) << "two rewards: the list stays";
  EXPECT_TRUE(points->_presentBoxText->gameObject()->activeSelf());
  EXPECT_TRUE(engine::FindObjectsOfType<TravelRewardResultPopup>().empty()) << "one popup after another";
  // The tap closes the popup; its destruction runs the callback that the page waits for, which
  // lets the travel popup open.
  ASSERT_TRUE(engine::InputSimulator::Tap(points->_okButton->gameObject()));

  auto* travelPopup = ActivePopup<TravelRewardResultPopup>();
  ASSERT_NE(travelPopup, nullptr);
  EXPECT_EQ(travelPopup->_scrollView->_storyNameText->text(), "The Road");
  EXPECT_EQ(travelPopup->_scrollView->_episodeNameText->text(), "Leg 2");
  const auto travelCells = travelPopup->_scrollView->ShownCells();
  ASSERT_EQ(travelCells.size(), 1u) << "always exactly the one reward";
  EXPECT_EQ(travelCells[0]->_nameText->text(), "item2");
  EXPECT_EQ(travelCells[0]->_countText->text(), "x20");
  ASSERT_EQ(travelCells[0]->Icons().size(), 1u);
  // The icon has to hang under the cell's own icon root; a reference not remapped when the cell
  // was cloned would put it elsewhere.
  EXPECT_EQ(travelCells[0]->Icons()[0]->gameObject()->transform()->parent(), travelCells[0]->_iconRoot.get());
  EXPECT_TRUE(travelPopup->_presentBoxText->gameObject()->activeSelf());
  ASSERT_TRUE(engine::InputSimulator::Tap(travelPopup->_okButton->gameObject()));

  // Comes on only after the second popup has gone as well.
  ASSERT_TRUE(world_->TickUntil([&] { return page->View->IsNextButtonActive(); }, 300, 0.02));
  const auto& progress = *MarathonEventScreenParam::Instance().EventInfoModel;
  EXPECT_EQ(progress.EventId(), 7) << "the marathon screens read the event of the first point reward";
  EXPECT_EQ(progress.Point(), 600);
  EXPECT_EQ(progress.Ranking(), 12) << "recorded without a ranking: the last one stays";
  // The last tap ends the page, and the coroutine has to run out instead of waiting on.
  ASSERT_TRUE(engine::InputSimulator::Tap(page->View->NextButton->gameObject()));
  EXPECT_TRUE(world_->TickUntil([&] { return !run.IsRunning(); }, 200, 0.02));
}

// Instantiates the popup without the page or the opener, so Initialize is tested alone, first with
// marathon rewards and then with those of a world raid.
TEST_F(EventResultPopupsTest, OneRewardAtTheHighestThresholdMovesTheListDownAndHidesTheNextText) {
  auto* popup = engine::InstantiateTemplate(EventPointAllRewardContents::PrefabPath, canvas->transform())
                    ->GetComponent<EventPointAllRewardPopup>();
  ASSERT_NE(popup, nullptr);
  LimitedEventPointRewardInfo last = EventResultPopupsReached(3);
  // This send type is what turns the present box text off; the rewards in the page test leave the
  // field at its default and show the text.
  last.SendType = 1;
  // 1,600 lies above the last threshold of 1,500, so no next reward remains and its text is
  // hidden.
  popup->Initialize(std::vector<LimitedEventPointRewardInfo>{last}, 1600);
  // The template puts the root at 0 and a single reward adds -40.
  EXPECT_FLOAT_EQ(popup->_scrollRoot->localPosition().y, -40);
  EXPECT_FALSE(popup->_scrollView->_nextRewardPointValueText->gameObject()->activeSelf()) << "1,500 is the highest";
  EXPECT_EQ(popup->_scrollView->_totalPointValueText->text(), "1,600");
  EXPECT_FALSE(popup->_presentBoxText->gameObject()->activeSelf()) << "sent straight to the player";
  ASSERT_EQ(popup->_scrollView->ShownCells().size(), 1u);
  EXPECT_EQ(popup->_scrollView->ShownCells()[0]->_pointValueText->text(), "1,500");
  // The world raid's variant on the same popup: a next point of 0 shows "--".
  RaidPointRewardInfo raid;
  raid.ItemType = 4;
  raid.ItemId = 5;
  // Four digits, so that the separator in the count text is covered too.
  raid.Count = 1200;
  auto* world = engine::InstantiateTemplate(EventPointAllRewardContents::WorldRaidPrefabPath, canvas->transform())
                    ->GetComponent<EventPointAllRewardPopup>();
  world->Initialize(std::vector<RaidPointRewardInfo>{raid}, 3500, 0);
  EXPECT_EQ(world->_scrollView->_nextRewardPointValueText->text(), "--");
  ASSERT_EQ(world->_scrollView->ShownCells().size(), 1u);
  EXPECT_EQ(world->_scrollView->ShownCells()[0]->_countText->text(), "x1,200");
}

// Fills the popup twice before opening it, then checks that one press calls the listener once and
// closes the popup.
TEST_F(EventResultPopupsTest, TheSingleRewardPopupShowsTheRewardAndCallsItsListenerBeforeClosing) {
  auto* popup = engine::InstantiateTemplate("EventPointRewardPopup", canvas->transform())->GetComponent<EventPointRewardPopup>();
  ASSERT_NE(popup, nullptr);
  // The 5000 is the reward's count; the popup has no text for it, so the texts below come only
  // from the three point values.
  popup->SetRewardParameter(RewardInfoModel(4, 0, 5000), 1500, 1620, 2000, false);
  EXPECT_EQ(popup->_rewardText->text(), "1,500 pt reached");
  EXPECT_EQ(popup->_totalEventPointText->text(), "1,620");
  EXPECT_EQ(popup->_nextRewardPointText->text(), "2,000");
  EXPECT_TRUE(popup->_nextRewardRoot->activeSelf());
  ASSERT_EQ(popup->Icons().size(), 1u);
  EXPECT_EQ(popup->Icons()[0]->gameObject()->transform()->parent(), popup->_iconParent.get());
  // The second call covers the case without a next reward and checks that icons do not pile up.
  popup->SetRewardParameter(RewardInfoModel(4, 0, 10), 2000, 2100, 0, true);
  EXPECT_FALSE(popup->_nextRewardRoot->activeSelf()) << "no next reward";
  EXPECT_EQ(popup->Icons().size(), 1u) << "the earlier icon went";
  int pressed = 0;
  popup->OnButtonClickedListener = [&pressed] { ++pressed; };
  popup->Open();
  ASSERT_TRUE(world_->TickUntil([&] { return popup->CurrentState() == Zel::UI::Popup::PopupState::Active; }, 300, 0.02));
  // The popup may be destroyed while the world ticks, so the wait below goes through a Ref instead
  // of the raw pointer.
  engine::Ref<EventPointRewardPopup> ref(popup);
  ASSERT_TRUE(engine::InputSimulator::Tap(popup->_button->gameObject()));
  EXPECT_EQ(pressed, 1);
  // Either outcome counts as closed: the object is gone, or it has left the Active state.
  EXPECT_TRUE(world_->TickUntil([&] { return !ref || ref->CurrentState() != Zel::UI::Popup::PopupState::Active; }, 300, 0.02));
}

TEST_F(EventResultPopupsTest, TheTravelRewardListShowsEachEpisodeRewardMarkedWhenObtainedInsideTheEvent) {
  PlayerData data;
  LimitedEventEpisodeInfo cleared;
  cleared.LimitedEventEpisodeId = 102;
  // Before the event's end of 1'800'000'000, so the episode counts as obtained and both the
  // complete icon and the gray mask are on.
  cleared.FirstClearTime = 1'700'000'000;
  data.LimitedEventEpisodeInfoList.push_back(cleared);
  DataManager::SetPlayerData(data);
  auto* popup = engine::InstantiateTemplate(MarathonTravelRewardListPopup::PrefabPath, canvas->transform())
                    ->GetComponent<MarathonTravelRewardListPopup>();
  ASSERT_NE(popup, nullptr);
  popup->SetMarathonEventInfoModel(7);
  const auto cells = popup->_scrollView->ShownCells();
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->_storyNameText->text(), "The Road");
  EXPECT_EQ(cells[0]->_episodeNameText->text(), "Leg 2");
  EXPECT_EQ(cells[0]->_nameText->text(), "item2");
  EXPECT_EQ(cells[0]->_rewardCountText->text(), "x20");
  EXPECT_TRUE(cells[0]->_completeIcon->activeSelf());
  EXPECT_TRUE(cells[0]->_grayMask->activeSelf());
  ASSERT_EQ(cells[0]->Icons().size(), 1u);
  EXPECT_NE(cells[0]->Icons()[0]->GetComponent<MoneyIcon>(), nullptr);
  // Cleared after the event's end: not obtained.
  data.LimitedEventEpisodeInfoList[0].FirstClearTime = 1'800'000'001;
  // The first clear time is now one past the event's end, so the same episode no longer counts.
  DataManager::SetPlayerData(data);
  // A fresh instance reads the changed player data; the first popup still exists and keeps what it
  // was filled with.
  auto* later = engine::InstantiateTemplate(MarathonTravelRewardListPopup::PrefabPath, canvas->transform())
                    ->GetComponent<MarathonTravelRewardListPopup>();
  later->SetMarathonEventInfoModel(7);
  ASSERT_EQ(later->_scrollView->ShownCells().size(), 1u);
  EXPECT_FALSE(later->_scrollView->ShownCells()[0]->_completeIcon->activeSelf());
  EXPECT_FALSE(later->_scrollView->ShownCells()[0]->_grayMask->activeSelf());
}

// Covers the failure path of Open: the callback runs although no popup was ever there to be
// destroyed.
TEST_F(EventResultPopupsTest, APopupThatCannotBeMadeLetsThePageGoOn) {
  InGameRewardResultPopup popup;
  popup.Type = InGameRewardResultPopup::Kind::TravelReward;
  // No template is registered under this name, so creation yields no popup.
  popup.Template = "NoSuchPopup";
  int closed = 0;
  EventResultPopups::Open(popup, [&closed] { ++closed; });
  // The extra ticks give a second call the chance to appear; the count must still be exactly 1.
  world_->Ticks(5, 0.02);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(world_->LogContains(EventResultPopups::kNotMade));
}

}  // namespace
}  // namespace Ludra
