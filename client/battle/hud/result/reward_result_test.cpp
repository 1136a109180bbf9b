// The reward page and its groups, stepped frame by frame: the drop group's 1 s counters, its
// boxes opening together and its bonus texts; the luck cells' boxes opening 0.1 s apart and their
// bonus; the room member found by its exact code; the page's popups, marathon record and help in
// order, and the bonus status panel.
#include <gtest/gtest.h>

#include <array>

#include "client/battle/input/in_game_mode.h"
#include "client/battle/hud/result/in_game_result_drop_item_group.h"
#include "client/battle/hud/result/in_game_reward_result.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/battle/treasure/treasure_box.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::TableOf;

// An empty behaviour that hosts coroutines: the tests pass a group's or the page's enumerator to
// its StartCoroutine and then step the world by hand.
class RewardResultTestRunner : public engine::MonoBehaviour {};

RewardInfo RewardResultItem(int32_t type, int32_t id, int32_t count) {
  RewardInfo r;
  r.ItemType = type;
  r.ItemId = id;
  r.Count = count;
  return r;
}

// Builds one luck winner at a fixed level of 10. Its callers pass unit 101, the one unit SetUp
// puts in the master table, and the cell shows one treasure box per reward given here.
LuckRewardMap RewardResultWinner(int32_t unitId, int32_t luck, std::vector<RewardInfo> rewards) {
  LuckRewardMap m;
  LuckUnitInfo u;
  u.UnitId = unitId;
  u.Level = 10;
  u.Luck = luck;
  m.LuckUnitInfo = u;
  m.LuckRewardList = std::move(rewards);
  return m;
}

// Swaps the page's popups and marathon record for recorders, so a test can check their order and
// values. The usual path is Answer() for the server's data, Result() to wrap it with a stage, then
// MakePage() to build the page from it.
class RewardResultFixture : public master_testing::MasterFixture {
 protected:
  // The base fixture is set up before anything is installed or created, and the templates are
  // registered here because MakePage instantiates them by name.
  void SetUp() override {
    MasterFixture::SetUp();
    Install({TableOf<MasterUnit>({{{"unit_id", "101"}, {"rarity", "4"}, {"character_id", "11"}}})});
    // The host's status format has five slots and the member's four, so the panel's text alone
    // tells which one was used.
    Localization::LoadTable("English",
                            "Key,English\nCommon_PlusValue,+{0}\nInGameResultLuckBonusPrefix,+\nInGameResultLuckBonusSuffix,%\n"
                            "InGameResultBonusStatusValueHost,{0}/{1}/{2}/{3}/{4}\nInGameResultBonusStatusValue,{0}/{1}/{2}/{3}\n"
                            "InGameResultBonusStatusTitleHost,host\nInGameResultBonusStatusTitle,member\n");
    InGameResultTemplates::Register();
    Popups::RegisterCommonPopupTemplates();
    canvas = engine::testing::MakeCanvas("Canvas");
    runner = engine::GameObject::Create("Runner")->AddComponent<RewardResultTestRunner>();
    // The name is noted and closed() is called at once, so the page's sequence moves on without a
    // real popup to dismiss.
    InGameRewardResultPresenter::PopupOpener() = [this](const InGameRewardResultPopup& p, std::function<void()> closed) {
      opened.push_back(p.Template);
      closed();
    };
    InGameRewardResultPresenter::MarathonRecorder() = [this](int32_t eventId, int32_t points, int32_t ranking) {
      recorded.push_back({eventId, points, ranking});
    };
    // This is shared static state: a value left by an earlier test would otherwise carry over into
    // this one.
    InGameRewardResultPresenter::MarathonPointHeld() = 0;
    LudraSoundManager::ClearRecordedSystemSe();
  }
  // The two hooks capture this fixture, so they are emptied before it goes away; a later call
  // would otherwise reach a dead object.
  void TearDown() override {
    InGameRewardResultPresenter::PopupOpener() = nullptr;
    InGameRewardResultPresenter::MarathonRecorder() = nullptr;
    MasterFixture::TearDown();
  }
  // Money 1,000 before the battle and 1,500 now, 100 of it the clear bonus; three drops.
  ResponseQuestend Answer() {
    // The gains are differences between the player data now and BeforePlayerInfo: money 1,500 -
    // 1,000 = 500, friend points 40 - 40 = 0.
    PlayerData data;
    data.PlayerInfo.Money = 1500;
    data.PlayerInfo.FriendPoint = 40;
    data.PlayerCode = std::string("P100");
    // This writes to the shared DataManager, so calling Answer() also sets the player's own code
    // to P100, which the room member test relies on.
    DataManager::SetPlayerData(data);
    ResponseQuestend r;
    PlayerInfo before;
    before.Money = 1000;
    before.FriendPoint = 40;
    r.BeforePlayerInfo = before;
    r.GetClearGold = 100;
    // The three rewards are identical on purpose: merging equal ones would leave fewer than three
    // cells.
    r.EnemyDropRewardList =
        std::vector<RewardInfo>{RewardResultItem(4, 0, 10), RewardResultItem(4, 0, 10), RewardResultItem(4, 0, 10)};
    return r;
  }
  // The multi flag is derived from the mode, so the two cannot disagree. Quest type 1 is no
  // marathon; the marathon tests pass 31.
  static std::shared_ptr<QuestEndResultModel> Result(const ResponseQuestend& r, InGameMode mode = InGameMode::Single,
                                                     bool host = true, int32_t questType = 1) {
    const bool multi = mode == InGameMode::Multi;
    return std::make_shared<QuestEndResultModel>(std::make_shared<ResponseQuestendModel>(r),
                                                 InGameResultStage{questType, mode, multi, host, 11});
  }
  // Builds the result root under the canvas and the reward page under the root's performance node.
  // The page gets its Root before Initialize, and the root learns of the page afterwards. The
  // scene holds both objects, so a test that builds one page per case destroys
  // page->Root->gameObject() itself.
  InGameRewardResultPresenter* MakePage(std::shared_ptr<QuestEndResultModel> result) {
    auto* root =
        engine::InstantiateTemplate(InGameResultTemplates::Root, canvas->transform())->GetComponent<InGameResultPresenter>();
    root->Initialize(11, 0);
    auto* page = engine::InstantiateTemplate(InGameResultTemplates::RewardResult, root->View()->InGameResultPerformanceRoot.get())
                     ->GetComponent<InGameRewardResultPresenter>();
    page->Root = root;
    page->Initialize(std::move(result), 0);
    root->performanceBase = page;
    return page;
  }
  // A box at rest has a scale of exactly 1, so any other value means that its opening has begun.
  static float BoxScale(TreasureBoxPresenter* box) { return box->_view->_boxImage->transform()->localScale().x; }
  // Counts how often one system sound was recorded since SetUp cleared the list.
  size_t Sounds(SeDefine::System se) const {
    size_t n = 0;
    for (const auto& r : LudraSoundManager::RecordedSystemSe()) n += r.se == se;
    return n;
  }
  // Counts logged errors that contain the text; other log types are ignored even when the text
  // matches.
  size_t ErrorsWith(const std::string& text) const {
    size_t n = 0;
    for (const auto& l : world_->logs()) n += l.type == engine::LogType::Error && l.text.find(text) != std::string::npos;
    return n;
  }

  engine::Canvas* canvas = nullptr;
  RewardResultTestRunner* runner = nullptr;
  // Template names in the order the page opened them. A test that loops over cases clears this and
  // the records itself.
  std::vector<std::string> opened;
  // One entry per marathon record: event id, points, ranking.
  std::vector<std::array<int32_t, 3>> recorded;
};

class BattleResultDrop : public RewardResultFixture {};

// The money text starts at the clear bonus, 100, and runs to the 500 gained. At 0.5 s it shows 100
// + 400 × 0.5 = 300.
TEST_F(BattleResultDrop, TheCountersRunOneSecondFromTheClearBonusAndEveryBoxOpensAtOnce) {
  auto* page = MakePage(Result(Answer()));
  auto& group = *page->dropItemGroupPresenter;
  auto& view = *group.view;
  EXPECT_EQ(view.moneyAddValueText->text(), "+100");
  EXPECT_FALSE(view.friendPointRootObj->activeSelf()) << "friend points are co-op's";
  EXPECT_FALSE(view.eventPointRootObj->activeSelf()) << "not a marathon quest";
  auto& cells = view.InGameResultDropItemScrollView_->cells;
  ASSERT_EQ(cells.size(), 3u) << "one cell per reward, identical ones too";
  // The texts checked above are the state from Initialize; the counting and the boxes start with
  // this coroutine.
  engine::Coroutine run = runner->StartCoroutine(group.BehaviourEnumerator());
  world_->Ticks(25, 0.02);  // 0.5 s
  EXPECT_EQ(view.moneyAddValueText->text(), "+300") << "halfway from 100 to the 500 gained";
  for (auto& cell : cells) EXPECT_NE(BoxScale(cell->treasureBox.get()), 1.0f) << "all boxes open together";
  // Thirty more frames bring the time to 1.1 s, past the 1 s count, so the coroutine must have
  // ended too.
  world_->Ticks(30, 0.02);
  EXPECT_EQ(view.moneyAddValueText->text(), "+500");
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(Sounds(SeDefine::System::Result_AddPoint), 1u);
  EXPECT_EQ(view.BonusTextShows(), 0) << "no event points: no bonus texts";
}

// With 1,500 - 1,400 = 100 gained, the money count starts at its own end value, the clear bonus,
// and has nothing to run.
TEST_F(BattleResultDrop, NothingToCountPlaysNoSoundAndASkipLandsEveryValueOnce) {
  ResponseQuestend answer = Answer();
  answer.BeforePlayerInfo->Money = 1400;  // gained 100: the clear bonus only
  answer.EventPoint = 900;
  answer.CalcEventPoint = 0;
  auto* page = MakePage(Result(answer));
  auto& group = *page->dropItemGroupPresenter;
  // The enumerator is not started in this test, so the skip alone must set the final text, bring
  // the group to full alpha and complete the event count.
  group.SkipPerformance();  // before the group began
  EXPECT_EQ(group.view->moneyAddValueText->text(), "+100");
  EXPECT_FLOAT_EQ(group.view->CanvasGroup_->alpha(), 1.0f);
  EXPECT_EQ(group.view->BonusTextShows(), 1) << "completing the event count shows the bonus once";
  // Ten more frames give a leftover animation the chance to play the sound late.
  world_->Ticks(10, 0.02);
  EXPECT_EQ(Sounds(SeDefine::System::Result_AddPoint), 0u);
}

TEST_F(BattleResultDrop, TheBonusTextsRiseAtHalfTheCountTheHostsFirst) {
  // The event count runs 0 -> 100 in 1 s: half at 0.5 s. -1: never shown.
  struct Case {
    int32_t host, party, total;
    double hostAt, partyAt;
  };
  // With a host rate, the host's text shows at 0.5 s and the party's at 0.5 + 0.75 = 1.25 s. With
  // host rate 0 the party's takes the 0.5 s place. With a total of 0 neither shows, whatever the
  // rates are.
  for (const Case& c : {Case{5, 10, 200, 0.5, 1.25}, Case{0, 10, 200, -1, 0.5}, Case{5, 10, 0, -1, -1}}) {
    auto* page = MakePage(Result(Answer()));
    auto& view = *page->dropItemGroupPresenter->view;
    auto sequence = view.SetAddValueSequence(0, 0, 100, 0, 0, c.host, c.party, c.total);
    double hostAt = -1, partyAt = -1, hostGone = -1;
    // 150 frames of 0.02 s cover 3 s, well past the last expected change at 1.25 s.
    for (int i = 1; i <= 150; ++i) {
      world_->Tick(0.02);
      const double t = i * 0.02;
      // A time of -1 means not seen yet, so each check keeps the first frame in which its change
      // appears. The host's hiding counts only after it has been shown.
      if (hostAt < 0 && view.hostBonusTextRoot->activeSelf()) hostAt = t;
      if (hostAt >= 0 && hostGone < 0 && !view.hostBonusTextRoot->activeSelf()) hostGone = t;
      if (partyAt < 0 && view.eventBonusTextRoot->activeSelf()) partyAt = t;
    }
    const std::string name = std::to_string(c.host) + "/" + std::to_string(c.party) + "/" + std::to_string(c.total);
    // The tolerance of 0.045 s allows for two frames of 0.02 s. An expected -1 matches only if the
    // text stayed hidden, since the earliest recorded time is 0.02.
    EXPECT_NEAR(hostAt, c.hostAt, 0.045) << name;
    EXPECT_NEAR(partyAt, c.partyAt, 0.045) << name << ": 0.75 s after the host's, at once without a host rate";
    if (c.hostAt > 0) {
      EXPECT_NEAR(hostGone, c.hostAt + 0.75, 0.045) << name << ": hidden once it has risen";
    }
    EXPECT_EQ(view.BonusTextShows(), c.total > 0 ? 1 : 0) << name;
    // The old page is destroyed and one frame passes before the next case builds its own.
    engine::Object::Destroy(page->Root->gameObject());
    world_->Tick();
  }
}

class BattleResultLuck : public RewardResultFixture {};

// Four winners arrive for three cells: the first three are shown, and the fourth is left out with
// one logged error.
TEST_F(BattleResultLuck, ThreeWinnersWithTwoBoxesOpenOneTenthApartWithThePartyBonus) {
  ResponseQuestend answer = Answer();
  answer.EnemyDropRewardList = std::vector<RewardInfo>{};
  answer.EventPointPartyBonusRate = 15;
  // Two rewards for each of the three shown winners make the six boxes counted below.
  const std::vector<RewardInfo> two{RewardResultItem(4, 0, 1), RewardResultItem(4, 0, 2)};
  answer.LuckRewardMap =
      std::vector<LuckRewardMap>{RewardResultWinner(101, 30, two), RewardResultWinner(101, 40, two),
                                 RewardResultWinner(101, 50, two), RewardResultWinner(101, 60, two)};  // beyond the three cells
  auto* page = MakePage(Result(answer));
  auto& group = *page->luckBonusGroupPresenter;
  ASSERT_EQ(group.unitInfoList.size(), 3u);
  EXPECT_EQ(ErrorsWith(InGameResultLuckBonusGroupPresenter::kWinnersBeyondSlots), 1u);
  auto& first = *group.unitInfoList[0]->view;
  EXPECT_FALSE(first.playerText->gameObject()->activeSelf()) << "single play names no player";
  EXPECT_EQ(first.luckValueText->text(), "30");
  EXPECT_TRUE(first.bonusRoot->activeSelf());
  EXPECT_EQ(first.bonusText->text(), "+15%") << "the result's party bonus rate";
  // The boxes are gathered cell by cell, so boxes 0 and 1 belong to the first winner, 2 and 3 to
  // the second, 4 and 5 to the third. That is also the order in which they must open.
  std::vector<TreasureBoxPresenter*> boxes;
  for (auto& cell : group.unitInfoList)
    for (auto& box : cell->treasureBoxPresenterArray) boxes.push_back(box.get());
  ASSERT_EQ(boxes.size(), 6u);
  runner->StartCoroutine(group.BehaviourEnumerator());
  // Box k starts at k × 0.1 s.
  for (int k = 0; k < 6; ++k) {
    // Each turn of the loop lasts 3 + 7 frames of 0.01 s, one box interval. For k = 2 the check
    // falls at 0.23 s: box 2 began at 0.2 s and box 3 waits until 0.3 s.
    world_->Ticks(3, 0.01);  // 0.03 s into box k's window
    EXPECT_NE(BoxScale(boxes[static_cast<size_t>(k)]), 1.0f) << "box " << k << " has begun";
    if (k < 5) {
      EXPECT_EQ(BoxScale(boxes[static_cast<size_t>(k) + 1]), 1.0f) << "box " << k + 1 << " not yet";
    }
    world_->Ticks(7, 0.01);
  }
}

// The lookup goes from a player number to that member's code, then to the room player with the
// same code. A number that no member has falls back to the player's own code.
TEST_F(BattleResultLuck, NoBonusHidesItsBlockAndTheRoomMemberIsFoundByItsExactCode) {
  ResponseQuestend answer = Answer();
  answer.LuckRewardMap = std::vector<LuckRewardMap>{RewardResultWinner(101, 30, {RewardResultItem(4, 0, 1)})};
  auto* page = MakePage(Result(answer));
  EXPECT_FALSE(page->luckBonusGroupPresenter->unitInfoList[0]->view->bonusRoot->activeSelf()) << "rate 0";

  ResponseMultiquestEnd multi;
  OtherMemberInfo member;
  member.PlayerNo = 2;
  member.PlayerCode = "P10";
  multi.OtherMemberList = std::vector<OtherMemberInfo>{member};
  RoomPlayerInfo longer, exact;
  longer.PlayerCode = "P100";  // holds "P10" within it, and is the player's own
  exact.PlayerCode = "P10";
  // The longer code stands first, so a search by prefix or substring would stop at P100 instead of
  // P10.
  const std::vector<RoomPlayerInfo> room{longer, exact};
  QuestEndResultModel result(std::make_shared<ResponseMultiquestEndModel>(multi),
                             InGameResultStage{1, InGameMode::Multi, true, true, 11});
  auto found = InGameResultLuckBonusGroupPresenter::FindRoomPlayerInfo(2, result, room);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->PlayerCode.value_or(""), "P10");
  // Number 1 is not in OtherMemberList, so the code compared is the P100 that Answer() stored.
  found = InGameResultLuckBonusGroupPresenter::FindRoomPlayerInfo(1, result, room);
  ASSERT_TRUE(found) << "no member of that number: the player's own code";
  EXPECT_EQ(found->PlayerCode.value_or(""), "P100");
  EXPECT_EQ(InGameResultLuckBonusGroupPresenter::CalculationPlayerBonus(exact, 101, 30), 0)
      << "a party without the winner's unit gives no bonus";
}

class BattleResultReward : public RewardResultFixture {};

// Runs the whole page once per case up to its next button, then taps it. The popup list checks the
// order, and the record count checks who records.
TEST_F(BattleResultReward, ThePopupsTheMarathonRecordAndTheHelpFollowTheAnimationsInOrder) {
  struct Case {
    const char* name;
    bool timeOver;
    InGameMode mode;
    bool host;
    std::vector<std::string> popups;
    size_t records;
  };
  // Being a guest changes the record count but not the popups; the time over removes the travel
  // popup but not the record.
  const std::vector<Case> cases{
      {"single", false, InGameMode::Single, true, {"EventPointAllRewardPopup", "TravelRewardResultPopup"}, 1},
      {"time over", true, InGameMode::Single, true, {"EventPointAllRewardPopup"}, 1},
      {"guest", false, InGameMode::Multi, false, {"EventPointAllRewardPopup", "TravelRewardResultPopup"}, 0},
  };
  for (const Case& c : cases) {
    opened.clear();
    recorded.clear();
    InGameRewardResultPresenter::MarathonPointHeld() = 0;
    ResponseQuestend answer = Answer();
    LimitedEventPointRewardInfo point;
    point.LimitedEventId = 7;
    answer.EventPointRewardList = std::vector<LimitedEventPointRewardInfo>{point};
    // An episode reward without any field set is enough to bring up the travel popup when the time
    // is not over.
    answer.EventEpisodeRewardInfo = LimitedEventEpisodeRewardInfo{};
    // Set only for the time over: an absent flag (the record's -1) is no notice.
    if (c.timeOver) answer.IsEventEpisodeRewardNotReceived = 1;
    answer.EventPoint = 1200;
    auto* page = MakePage(Result(answer, c.mode, c.host, 31));
    engine::Coroutine run = runner->StartCoroutine(page->BehaviourEnunerator());
    bool noticeSeen = false;
    // Waits at most 600 frames, 12 s, for the next button, so a stuck page fails the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 600 && !page->View->IsNextButtonActive(); ++i) {
      world_->Tick(0.02);
      // The time-over notice does not go through PopupOpener: it is a real popup, so the loop has
      // to find and close it. It waits for the Active state before closing it.
      for (auto* notice : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
        if (notice->CurrentState() == Zel::UI::Popup::PopupState::Active) {
          noticeSeen = true;
          notice->Close();
        }
    }
    ASSERT_TRUE(page->View->IsNextButtonActive()) << c.name;
    EXPECT_EQ(opened, c.popups) << c.name;
    EXPECT_EQ(noticeSeen, c.timeOver) << c.name << ": the time-over notice replaces the travel reward";
    ASSERT_EQ(recorded.size(), c.records) << c.name << ": only the one who played for the room records";
    // The guest case leaves the list empty, so its first entry must not be read. The expected 7 is
    // the LimitedEventId and 1,200 the EventPoint; the answer sets no ranking, which is recorded
    // as -1.
    if (c.records) {
      EXPECT_EQ(recorded[0], (std::array<int32_t, 3>{7, 1200, -1})) << c.name;
    }
    // The page's coroutine ends after this tap, within the 200 frames, or 4 s, given below.
    engine::InputSimulator::Tap(page->View->NextButton->gameObject());
    EXPECT_TRUE(world_->TickUntil([&] { return !run.IsRunning(); }, 200, 0.02)) << c.name;
    engine::Object::Destroy(page->Root->gameObject());
    world_->Tick();
  }
}

TEST_F(BattleResultReward, AMarathonPagesNextButtonTakesATapOverItsBonusPanel) {
  ResponseQuestend answer = Answer();
  answer.EventPointPartyBonusRate = 10;
  answer.EventPoint = 1200;
  auto* page = MakePage(Result(answer, InGameMode::Single, true, 31));
  // Without the panel on screen the tap would prove nothing, so its presence is checked first.
  ASSERT_TRUE(page->bonusStatusView->gameObject()->activeSelf()) << "a party bonus shows its panel";
  engine::Coroutine run = runner->StartCoroutine(page->BehaviourEnunerator());
  ASSERT_TRUE(world_->TickUntil([&] { return page->View->IsNextButtonActive(); }, 600, 0.02));
  // The tap lands wherever the button's centre is: whatever lies on top there must let it through.
  ASSERT_TRUE(engine::InputSimulator::Tap(page->View->NextButton->gameObject()));
  EXPECT_TRUE(world_->TickUntil([&] { return !run.IsRunning(); }, 200, 0.02)) << "the tap reached the next button";
}

// The host sees base, host bonus, party bonus, luck and total; a member sees the same without the
// host bonus.
TEST_F(BattleResultReward, TheBonusStatusPanelHidesAtRateZeroAndOrdersTheHostsAndMembersValues) {
  ResponseQuestend answer = Answer();
  EXPECT_FALSE(MakePage(Result(answer))->bonusStatusView->gameObject()->activeSelf());
  ResponseMultiquestEnd multi;
  multi.EventPointPartyBonusRate = 10;
  multi.EventBasePoint = 1000;
  multi.EventHostBonusPoint = 50;
  multi.EventPartyBonusPoint = 100;
  // The total is shown as given, not added up: 1,000 + 50 + 100 + 5 would be 1,155, not 1,250.
  multi.CalcEventPoint = 1250;
  MultiLuckRewardMapInfo luck;
  // The luck value is the sum of the reward counts: 2 + 3 = 5.
  luck.LuckRewardList = std::vector<RewardInfo>{RewardResultItem(4, 0, 2), RewardResultItem(4, 0, 3)};
  multi.MultiLuckRewardMap = std::vector<MultiLuckRewardMapInfo>{luck};
  for (bool host : {true, false}) {
    QuestEndResultModel result(std::make_shared<ResponseMultiquestEndModel>(multi),
                               InGameResultStage{31, InGameMode::Multi, true, host, 11});
    // The page is built from the answer with rate 0, so its panel starts hidden and Setup has to
    // switch it on.
    auto* status = MakePage(Result(answer))->bonusStatusView.get();
    status->Setup(result);
    EXPECT_TRUE(status->gameObject()->activeSelf());
    EXPECT_EQ(status->titleText->text(), host ? "host" : "member");
    EXPECT_EQ(status->valueText->text(), host ? "1,000/50/100/5/1,250" : "1,000/100/5/1,250");
  }
}

}  // namespace
}  // namespace Ludra
