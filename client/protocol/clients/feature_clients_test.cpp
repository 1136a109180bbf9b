// Scenarios of the feature clients against the loopback server, a suite per client.
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/equipment_api.h"
#include "client/protocol/clients/exchange_api_clients.h"
#include "client/protocol/clients/gacha_api.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/protocol/clients/investigation_api_utility.h"
#include "client/protocol/clients/multi_api.h"
#include "client/protocol/clients/party_api_client.h"
#include "client/protocol/clients/purchase_api_client.h"
#include "client/protocol/clients/quest_api.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/protocol/clients/reward_api_clients.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "client/protocol/clients/tutorial_api_client.h"
#include "client/protocol/clients/unit_api_clients.h"

namespace Ludra {
namespace {

using testing_support::ClientScenario;

// Plain substring search, which lets a scenario check one field of a JSON body without fixing the
// rest of it.
bool Has(const std::string& body, const std::string& part) { return body.find(part) != std::string::npos; }

class QuestApiScenario : public ClientScenario {};

// Goes through the key story code twice: first by way of a quest start, where the screen move must
// wait until the popup is dismissed, then by calling the check directly. The move list is not
// reset in between, so the final count of 1 means that the second pass added none.
TEST_F(QuestApiScenario, KeyStoryPeriodOverShowsThePopupThenMoves) {
  AnswerCode("/quest/start", 0, 821);
  int started = 0;
  ASSERT_TRUE(Run(QuestApi::RequestQuestStartEnumerator({}, [&](const ResponseQuestStart&) { ++started; })));
  EXPECT_EQ(started, 0);
  ASSERT_EQ(ui->OpenCount(), 1u);
  EXPECT_EQ(ui->LastOpen()->content.title, "ExtraQuestReleasePopupTitle");
  EXPECT_TRUE(ui->screenMoves.empty()) << "the move waits for the popup";
  ui->Dismiss(*ui->LastOpen());
  ASSERT_EQ(ui->screenMoves.size(), 1u);
  EXPECT_EQ(ui->screenMoves[0].first, ApiScreenTarget::ExtraQuestReleaseScreen);
  EXPECT_EQ(ui->screenMoves[0].second, TransitionEffect::Black);

  // The first popup has been dismissed by now, so an open count of 0 shows that 820 opened
  // nothing.
  EXPECT_FALSE(QuestApi::CheckKeyReleaseQuestApiErrorCode(820, nullptr, true));
  EXPECT_EQ(ui->OpenCount(), 0u);
  bool called = false;
  EXPECT_TRUE(QuestApi::CheckKeyReleaseQuestApiErrorCode(
      821, [&] { called = true; }, false));
  ui->Dismiss(*ui->LastOpen());
  EXPECT_TRUE(called);
  EXPECT_EQ(ui->screenMoves.size(), 1u) << "no move asked";
}

// Covers two small conversions: the bool for using an item is sent as 0 or 1, and a story path is
// cut down to its file name.
TEST_F(QuestApiScenario, UnlockFlagAndStoryFileNames) {
  Answer("/quest/unlock", "{}");
  ASSERT_TRUE(Run(QuestApi::RequestQuestUnlockEnumerator(5, false, 77, nullptr, nullptr)));
  EXPECT_EQ(LastBody("/quest/unlock"), R"({"KeyStoryId":5,"IsUseItem":0,"ExtraTopTime":77})");
  // Only the part after the last slash is sent: a/b/c.txt becomes c.txt, a name without a slash
  // stays whole, and a trailing slash leaves an empty name.
  for (auto [name, sent] : {std::pair{"a/b/c.txt", "c.txt"}, {"plain", "plain"}, {"dir/", ""}}) {
    bool done = false;
    // This call returns no steps to run, so the scenario waits for its callback instead.
    AdventureApiUtility::RequestAdventureSkip(name, 1, 0, 2, 3, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_TRUE(Has(LastBody("/adventure/read"), std::string(R"("FileName":")") + sent + "\"")) << name;
  }
}

class MultiApiScenario : public ClientScenario {
 protected:
  // Gives the player party 2 with the units 11, 12 and 13. The base SetUp runs first, and the
  // player data is filled after it.
  void SetUp() override {
    ClientScenario::SetUp();
    PlayerData& p = DataManager::MutablePlayerData();
    PartyInfo party;
    party.PartyNo = 2;
    party.PartySlotInfoList = std::vector<PartySlotInfo>(3);
    int32_t ids[] = {11, 12, 13};
    for (int i = 0; i < 3; ++i) (*party.PartySlotInfoList)[i].UnitId = ids[i];
    p.PartyList = {party};
    // The units are stored in the order 13, 11, 12, unlike the party slots. A client that matched
    // slots and units by position would send wrong levels, for example 30 for unit 11 instead of
    // 10.
    for (auto [id, level] : {std::pair{13, 30}, {11, 10}, {12, 20}}) {
      UnitInfo u;
      u.UnitId = id;
      u.Level = level;
      p.UnitList.push_back(u);
    }
  }
};

// Makes a room without and with a password, then tries two requests that cannot be filled in. With
// the password switch at 0 the body carries 0000, even though a password was passed in. The slots
// must come out in party order, each with the level of its unit.
TEST_F(MultiApiScenario, RoomPasswordSlotsAndExtraTime) {
  QuestStageStorageModel::ExtraTopTime() = 555;
  for (int32_t use : {0, 1}) {
    Answer("/multi/makeroom", "{}");
    ASSERT_TRUE(Run(MultiApi::RequestMultiMakeroomEnumerator(1, 9, 2, nullptr, nullptr, 0, 0, use, "room-secret")));
    std::string body = LastBody("/multi/makeroom");
    EXPECT_TRUE(Has(body, use == 1 ? R"("Password":"room-secret")" : R"("Password":"0000")")) << body;
    EXPECT_TRUE(Has(body, R"("UsePassword":)" + std::to_string(use)));
    EXPECT_TRUE(Has(body, R"("ExtraTopTime":555)"));
    EXPECT_TRUE(Has(
        body, R"("PartySlotInfoList":[{"UnitId":11,"UnitLevel":10},{"UnitId":12,"UnitLevel":20},{"UnitId":13,"UnitLevel":30}])"))
        << body;
  }
  // Checked after both rounds, so it covers the one in which the password really was part of the
  // body.
  EXPECT_EQ(Logs().find("room-secret"), std::string::npos);

  // An unknown party, or a slot's unit the player lacks, sends nothing and completes at once.
  size_t sent = server.RequestCount();
  // Left empty at first, so that a callback which did not run can be told from one that reported
  // false.
  std::optional<bool> isError;
  ASSERT_TRUE(Run(MultiApi::RequestMultiJoinroomcheckEnumerator(
      9, "r", [&](const auto& r, bool e, bool) { isError = e, (void)r; }, 0, "0000")));
  EXPECT_EQ(isError, true);
  // Drops unit 12, which was added last and sits in the party's second slot. Party 2 still exists,
  // but its slot list can no longer be completed. The request count taken before both attempts
  // must stay the same.
  DataManager::MutablePlayerData().UnitList.pop_back();
  ASSERT_TRUE(Run(MultiApi::RequestMultiMakeroomEnumerator(1, 9, 2, nullptr, nullptr, 0, 0, 0, "")));
  EXPECT_EQ(server.RequestCount(), sent);
  EXPECT_TRUE(world->LogContains("nothing sent"));
}

// Each code must give a null response with the error flag set; only 2603 and 2604 also set the
// room-full flag. 2605 is the neighbour that shows where that range ends.
TEST_F(MultiApiScenario, JoinFlagsTellAFullRoomFromOtherFailures) {
  struct Case {
    int code;
    bool isRoomMax;
  } cases[] = {{2603, true}, {2604, true}, {2605, false}};
  for (const auto& c : cases) {
    AnswerCode("/multi/joinroomcheck", 3, c.code);
    std::optional<ResponseMultiJoinroomcheck> response;
    // The response is empty before the call as well as after a failure, so this flag is what
    // proves that the callback ran.
    bool called = false, isError = false, isRoomMax = false;
    ASSERT_TRUE(Run(MultiApi::RequestMultiJoinroomcheckEnumerator(
        2, "room-1", [&](const auto& r, bool e, bool m) { called = true, response = r, isError = e, isRoomMax = m; }, 0,
        MultiApi::kNoPassword)));
    EXPECT_TRUE(called);
    EXPECT_FALSE(response);
    EXPECT_TRUE(isError) << c.code;
    EXPECT_EQ(isRoomMax, c.isRoomMax) << c.code;
  }
}

// Compares two ways a start can fail. With 806 both callbacks run without a popup; with 3601 the
// response callback gets null at once, while errorAction is held back until the popup is closed.
// Both counters run on through the two halves, so the second half starts from 1 and 1.
TEST_F(MultiApiScenario, StartErrorsPopupFirstForTermAndKeyStoryCodes) {
  int actions = 0, nulls = 0;
  AnswerCode("/multiquest/start", 0, 806);
  ASSERT_TRUE(Run(MultiApi::RequestMultiquestStart(
      "r", "h", [&](const auto& r) { nulls += !r; }, [&] { ++actions; })));
  EXPECT_EQ(actions, 1) << "806: at once";
  EXPECT_EQ(nulls, 1);
  EXPECT_EQ(ui->OpenCount(), 0u);

  // Switched on beforehand so that the later check for an inactive modal proves the failure path
  // turned it off.
  ui->SetActiveModal(ApiModalKind::Common, true);
  AnswerCode("/multiquest/start", 0, 3601);
  ASSERT_TRUE(Run(MultiApi::RequestMultiquestStart(
      "r", "h", [&](const auto& r) { nulls += !r; }, [&] { ++actions; })));
  EXPECT_EQ(nulls, 2) << "the callback gets null at once";
  EXPECT_EQ(actions, 1) << "errorAction waits for the popup";
  ASSERT_EQ(ui->OpenCount(), 1u);
  EXPECT_EQ(ui->LastOpen()->content.title, "MultiRoomAbandonTitle");
  EXPECT_FALSE(ui->IsActiveModalFromModalType(ApiModalKind::Common));
  ui->PressClose(*ui->LastOpen());
  EXPECT_EQ(actions, 2);
}

// Turns off ten switches, five for the kind of quest and five for difficulty, and compares the
// whole body, so field names and their order count too.
TEST_F(MultiApiScenario, FilterSwitchesAsSaved) {
  MultiFilterSaveData filter;
  filter.IsDailyQuestChecked = filter.IsTimeQuestChecked = filter.IsMarathonQuestChecked = filter.IsGuerrillaQuestChecked =
      filter.IsReleaseQuestChecked = false;
  filter.IsDifficultyBeginnerChecked = filter.IsDifficultyIntermediateChecked = filter.IsDifficultyAdvancedChecked =
      filter.IsDifficultySuperChecked = filter.IsDifficultyImmortalChecked = false;
  Answer("/multi/roomlistnew", "{}");
  ASSERT_TRUE(Run(MultiApi::RequestMultiRoomlistWithFilterEnumerator(false, "", filter, nullptr)));
  // RankHell is the only field sent as 1. None of the ten switches turned off above feeds it,
  // which makes this the line to look at when the filter gains or loses a field.
  EXPECT_EQ(LastBody("/multi/roomlistnew"),
            R"({"UsePassword":0,"RoomPassword":"","SwitchDaily":0,"SwitchTime":0,"SwitchGuerrilla":0,"SwitchMarathon":0,)"
            R"("SwitchKey":0,"RankNovice":0,"RankMiddle":0,"RankAdvance":0,"RankSuper":0,"RankHell":1,"RankImmortal":0})");
}

class RaidEventApiUtilityScenario : public ClientScenario {};

// Checks the argument order of a raid start, the width of the damage value, the silence of a
// failed ranking and the episode lookup.
TEST_F(RaidEventApiUtilityScenario, CostDamageRankingAndEpisodes) {
  Answer("/raid/start", "{}");
  ASSERT_TRUE(Run(RaidEventApiUtility::RequestRaidStart(3, 2, 1, nullptr)));
  EXPECT_EQ(LastBody("/raid/start"), R"({"CostBP":3,"Rank":2,"PartyNo":1})");
  Answer("/raid/end", "{}");
  // The damage is larger than 2147483647, the highest value of a signed 32-bit integer, so
  // narrowing anywhere on the way to the body would change the number.
  ASSERT_TRUE(Run(RaidEventApiUtility::RequestRaidEnd(int64_t{3000000000}, {}, nullptr)));
  EXPECT_TRUE(Has(LastBody("/raid/end"), R"("Damage":3000000000)"));
  AnswerCode("/raid/ranking", 0, 5);
  int rankings = 0;
  ASSERT_TRUE(Run(RaidEventApiUtility::RequestLimitedEventRaidRankingEnumerator([&](const auto&) { ++rankings; })));
  EXPECT_EQ(rankings, 0);

  PlayerData& p = DataManager::MutablePlayerData();
  // Id 5 lies between stored ids and must find nothing, while 7 is stored twice and must still
  // give a result.
  for (int32_t id : {4, 7, 7}) {
    MainEpisodeInfo e;
    e.MainEpisodeId = id;
    p.MainEpisodeList.push_back(e);
  }
  EXPECT_FALSE(RaidEventApiUtility::GetEpisodeInfo(5));
  ASSERT_TRUE(RaidEventApiUtility::GetEpisodeInfo(7));
  EXPECT_EQ(RaidEventApiUtility::GetEpisodeInfo(7)->EpisodeId(), 7);
}

class SupporterApiClientScenario : public ClientScenario {};

// Runs one table of failures through four supporter operations. Each row states whether a popup
// opens, whether the error callback gets the code, and whether the response callback is called
// with null. These three outcomes vary separately: 700 on a removal gives only the null callback,
// and 707 on a support gives a popup and the code.
TEST_F(SupporterApiClientScenario, CodesPopupsAndCallbacks) {
  struct Case {
    // Brings operations with different signatures into one shape: the error callback goes in, and
    // null responses are counted through the pointer. The counter must live until the steps have
    // ended, which holds because Run finishes within the same loop pass.
    std::function<engine::Steps(std::function<void(int32_t)>, int*)> call;
    std::string path;
    int code;
    bool popup, errorMsg, nullCallback;
    std::string text;
  };
  auto apply = [](std::function<void(int32_t)> e, int* nulls) {
    return SupporterApiClient::RequestSupporterApplyEnumerator(
        "p", [nulls](const auto& r) { *nulls += !r; }, e);
  };
  // No response callback is passed here or in the bulk variant, so their count of null responses
  // stays 0 whatever the client does.
  auto support = [](std::function<void(int32_t)> e, int*) {
    return SupporterApiClient::RequestSupportEnumerator("p", nullptr, e);
  };
  auto bulk = [](std::function<void(int32_t)> e, int*) {
    return SupporterApiClient::RequestSupportBulkEnumerator({"p", "q"}, nullptr, e);
  };
  auto remove = [](std::function<void(int32_t)> e, int* nulls) {
    return SupporterApiClient::RequestSupportRemoveEnumerator(
        "p", [nulls](const auto& r) { *nulls += !r; }, e);
  };
  // Code 707 appears twice on purpose: the single and the bulk operation share the code but show
  // different texts.
  Case cases[] = {
      {apply, "/supporterpetition/apply", 705, true, true, true, "SupporterError705Text"},
      {support, "/supporter/support", 704, false, false, false, ""},
      {support, "/supporter/support", 707, true, true, false, "SupporterError707Text"},
      {bulk, "/supporter/bulksupport", 707, true, true, false, "SupporterError707BulkText"},
      {remove, "/supporter/remove", 700, false, false, true, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.code));
    AnswerCode(c.path, 0, c.code);
    int nulls = 0;
    std::vector<int32_t> messages;
    // The popup history keeps growing from row to row, so each row compares against the size it
    // had before its own call.
    size_t popups = ui->popups.size();
    ASSERT_TRUE(Run(c.call([&](int32_t code) { messages.push_back(code); }, &nulls)));
    EXPECT_EQ(ui->popups.size(), popups + (c.popup ? 1 : 0));
    if (c.popup) {
      EXPECT_EQ(ui->popups.back().content.text, c.text);
    }
    EXPECT_EQ(messages, c.errorMsg ? std::vector<int32_t>{c.code} : std::vector<int32_t>{});
    EXPECT_EQ(nulls, c.nullCallback ? 1 : 0);
  }
}

class TutorialApiClientScenario : public ClientScenario {};

// Sends the steps on both sides of the boundary with the same stored token. At 999 the field is
// still in the body but empty; at 1000 it holds the token, which must not show up in the logs.
TEST_F(TutorialApiClientScenario, OnlyStepThousandCarriesThePushToken) {
  DataManager::PushDeviceToken() = "push-token-secret";
  for (int32_t step : {999, 1000}) {
    Answer("/tutorial/updatestep", "{}");
    ASSERT_TRUE(Run(TutorialApiClient::RequestTutorialUpdateStepEnumerator(step, nullptr)));
  }
  // Both bodies are read after the loop, in the order they were sent, so index 0 belongs to step
  // 999.
  auto bodies = Bodies("/tutorial/updatestep");
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0], R"({"TutorialStep":999,"PushDeviceToken":""})");
  EXPECT_EQ(bodies[1], R"({"TutorialStep":1000,"PushDeviceToken":"push-token-secret"})");
  EXPECT_EQ(Logs().find("push-token-secret"), std::string::npos);
}

class InvestigationApiUtilityScenario : public ClientScenario {};

// The unit ids are passed unsorted, as 12, 5, 40, so that any reordering would show in the body.
// The second half checks that lottery code 6703 reaches the error callback exactly once and the
// success callback not at all.
TEST_F(InvestigationApiUtilityScenario, UnitOrderAndLotteryCode) {
  Answer("/investigation/start", "{}");
  ASSERT_TRUE(Run(InvestigationApiUtility::RequestInvestigationStartEnumerator(2, {12, 5, 40}, nullptr, nullptr)));
  EXPECT_EQ(LastBody("/investigation/start"), R"({"InvestigationNo":2,"UnitIdList":[12,5,40]})");
  AnswerCode("/investigation/lottery", 0, 6703);
  std::vector<int32_t> codes;
  int successes = 0;
  ASSERT_TRUE(Run(InvestigationApiUtility::RequestInvestigationLotteryEnumerator(
      1, [&](const auto&) { ++successes; }, [&](int32_t c) { codes.push_back(c); })));
  EXPECT_EQ(codes, std::vector<int32_t>{6703});
  EXPECT_EQ(successes, 0);
}

class PartyApiClientScenario : public ClientScenario {};

// A refused name must keep the operation running until the input error popup is closed, and must
// not call the callback even then.
TEST_F(PartyApiClientScenario, RefusedNameWaitsForThePopup) {
  AnswerCode("/party/checkname", 0, 43);
  int checks = 0;
  bool ended = false;
  // Started on the runner instead of through Run, because the scenario has to look at the
  // operation while it is still waiting. The shared pointer has an empty deleter since it points
  // at a local variable; that variable must outlive the coroutine.
  runner->StartCoroutine(
      testing_support::RunToEnd(PartyApiClient::RequestPartyCheckNameEnumerator(1, "bad", [&](const auto&) { ++checks; }),
                                std::shared_ptr<bool>(&ended, [](bool*) {})));
  ASSERT_TRUE(RunUntil([&] { return !ui->inputErrors.empty(); }));
  // Gives the operation a few more ticks in which it could end too early; checking right after the
  // popup appeared would prove little.
  world->Ticks(5);
  EXPECT_FALSE(ended) << "waits for the popup";
  EXPECT_EQ(ui->inputErrorHistory, std::vector<int32_t>{43});
  ui->CloseInputErrorPopup();
  ASSERT_TRUE(RunUntil([&] { return ended; }));
  EXPECT_EQ(checks, 0);

  // 500 has no popup of its own: the operation ends with no callback.
  AnswerCode("/party/update", 0, 500);
  int updates = 0;
  ASSERT_TRUE(
      Run(PartyApiClient::RequestPartyUpdateEnumerator({}, [&](bool) { ++updates; }), [&] { ui->CloseInputErrorPopup(); }));
  EXPECT_EQ(updates, 0);
}

class ShopApiClientScenario : public ClientScenario {};

// Covers three shop calls: the stone switch is sent as 1, a failed package purchase still reaches
// its callback, and the boost's expiry time is stored in the player data.
TEST_F(ShopApiClientScenario, StoneFlagPurchaseFailureAndBoostExpiry) {
  Answer("/raid/bpitem", "{}");
  ASSERT_TRUE(Run(ShopApiClient::RequestRaidApItemEnumerator(8, 50, true, nullptr)));
  EXPECT_EQ(LastBody("/raid/bpitem"), R"({"AddBP":50,"UseStone":1,"StaminaItemId":8})");
  AnswerCode("/shop/buypackage", 0, 1310);
  // Empty until the callback runs, so the comparison below fails if the purchase error is
  // swallowed. The expected tuple means not successful, code 1310 and no response object.
  std::optional<std::tuple<bool, int32_t, bool>> result;
  ASSERT_TRUE(Run(ShopApiClient::RequestShopBuyPackageEnumerator(3, [&](bool ok, int32_t code, const auto& r) {
    result = {ok, code, r.has_value()};
  })));
  EXPECT_EQ(result, std::make_tuple(false, 1310, false));
  Answer("/shop/useplayerexpboost", R"({"ExpiredTime":1900000000})");
  ASSERT_TRUE(Run(ShopApiClient::RequestUseExpBoostEnumerator(2, nullptr)));
  EXPECT_EQ(DataManager::MutablePlayerData().PlayerInfo.ExpBoostExpireTime, 1900000000) << "without a callback too";
}

class GachaApiScenario : public ClientScenario {};

// Checks three things about the gacha client: the performance flag is set in time, a broken
// connection does not repeat a draw, and the tutorial step picks the list address.
TEST_F(GachaApiScenario, DrawFlagTransportFailureAndListChoice) {
  Answer("/gacha/summon", "{}");
  bool flagBeforeCallback = false;
  // The flag is read inside the callback, because reading it after the run could not show which of
  // the two came first.
  ASSERT_TRUE(Run(GachaApi::RequestGachaSummonEnumerator(
      4, [&](const auto&) { flagBeforeCallback = GachaTransitionState::IsMoveToGachaPerformance(); })));
  EXPECT_TRUE(flagBeforeCallback);

  // A draw that fails in transport is sent once and leads to the title dialog.
  server.ClearRequests();
  server.Script("/gacha/summon", testserver::ScriptedResponse::Kind::Reset);
  int draws = 0;
  // Here the scenario waits for the dialog and not for the end of the draw. The earlier requests
  // were cleared, so a single body means that this draw was sent once, without a retry.
  runner->StartCoroutine(GachaApi::RequestGachaSummonEnumerator(4, [&](const auto&) { ++draws; }));
  ASSERT_TRUE(RunUntil([&] { return ui->OpenCount() > 0; }));
  EXPECT_EQ(Bodies("/gacha/summon").size(), 1u);
  EXPECT_EQ(draws, 0);

  // 1000 is the first step that uses the normal list; 999 still goes to the tutorial one. Requests
  // are cleared in each round, so exactly one must have been sent and its path can be read at
  // index 0.
  for (auto [step, path] : {std::pair{999, "/tutorial/gachalist"}, {1000, "/gacha/list"}}) {
    DataManager::MutablePlayerData().PlayerInfo.TutorialStep = step;
    Answer(path, "{}");
    server.ClearRequests();
    ASSERT_TRUE(Run(GachaApi::RequestGachaListOrTotiral(nullptr, nullptr)));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, path);
  }
}

class MissionApiScenario : public ClientScenario {};

// The two reward operations let different codes through to the callback. A single reward passes on
// 1005 and 2302, while the collective one passes on 2302 only, so the rows with 1005 have opposite
// outcomes. Code 7 stands for an ordinary failure that the callback does not hear of.
TEST_F(MissionApiScenario, ExpiredCodesPerOperation) {
  struct Case {
    bool all;
    int code;
    bool passed;
  } cases[] = {{false, 1005, true}, {false, 2302, true}, {false, 7, false}, {true, 2302, true}, {true, 1005, false}};
  for (const auto& c : cases) {
    // Collecting the codes in a list also catches a callback that runs twice, which a single
    // variable would hide.
    std::vector<int32_t> codes;
    if (c.all) {
      AnswerCode("/mission/getrewardmulti", 0, c.code);
      ASSERT_TRUE(
          Run(MissionApi::RequestMissionGetAllRewardEnumerator({1}, [&](const auto&, int32_t x) { codes.push_back(x); })));
    } else {
      AnswerCode("/mission/getreward", 0, c.code);
      ASSERT_TRUE(Run(MissionApi::RequestMissionGetrewardEnumerator(1, [&](const auto&, int32_t x) { codes.push_back(x); })));
    }
    EXPECT_EQ(codes, c.passed ? std::vector<int32_t>{c.code} : std::vector<int32_t>{}) << c.all << " " << c.code;
  }
}

// The call returns nothing to wait on, so done must still be false right after it. An unchanged
// loading count and an inactive server modal show that the player sees nothing of the request.
TEST_F(MissionApiScenario, LoginBonusStatusIsSilentAndDoesNotWait) {
  Answer("/loginbonus/updatedisplaystatus", "{}");
  bool done = false;
  int shown = ui->loadingShown;
  LoginBonusApiClient::RequestLoginBonusUpdateDisplayStatus(2, 9, [&] { done = true; });
  EXPECT_FALSE(done) << "returns before the answer";
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_EQ(ui->loadingShown, shown);
  EXPECT_FALSE(ui->modalServer);
  EXPECT_EQ(LastBody("/loginbonus/updatedisplaystatus"), R"({"Type":2,"TargetId":9})");
}

class EquipmentApiScenario : public ClientScenario {};

// Works on a list with a duplicate id: a, b, a, c. Protecting a must mark the pieces at 0 and 2
// but not b, and the sale must then leave only b.
TEST_F(EquipmentApiScenario, SaleRemovesEveryListedPieceAndProtectMarksOnlyTheTarget) {
  // A reference, not a copy, so the checks below see what the client changes in the player data.
  auto& list = DataManager::MutablePlayerData().EquipmentList;
  for (const char* id : {"a", "b", "a", "c"}) {
    EquipmentInfo e;
    e.PlayerEquipmentId = id;
    e.ProtectFlg = 0;
    list.push_back(e);
  }
  Answer("/equipment/protect", "{}");
  ASSERT_TRUE(Run(EquipmentApi::RequestEquipmentProtectEnumerator("a", EquipmentApi::FlgStatus::Protect, nullptr)));
  EXPECT_EQ(list[0].ProtectFlg, 1);
  EXPECT_EQ(list[1].ProtectFlg, 0);
  EXPECT_EQ(list[2].ProtectFlg, 1);
  // The answer names zz, which the player does not own; it must be passed over without disturbing
  // the other removals.
  Answer("/equipment/sell", R"({"DeletedPlayerEquipmentIdList":["a","c","zz"]})");
  bool sold = false;
  ASSERT_TRUE(Run(EquipmentApi::RequestEquipmentSellEnumerator({"a", "c"}, [&](bool b) { sold = b; })));
  EXPECT_TRUE(sold);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].PlayerEquipmentId, "b");
}

class ProfileApiScenario : public ClientScenario {};

// A refused player name must lead to the error callback alone, after its popup has been closed.
// The push switches are then updated with an answer that deliberately disagrees with the request.
TEST_F(ProfileApiScenario, RefusedInputsAndPushSwitches) {
  AnswerCode("/profile/playername", 0, 43);
  int ok = 0, errors = 0;
  ASSERT_TRUE(Run(ProfileApi::RequestProfilePlayerNameEnumerator(
                      "bad", [&] { ++ok; }, [&] { ++errors; }),
                  [&] { ui->CloseInputErrorPopup(); }));
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(ui->inputErrorHistory, std::vector<int32_t>{43});

  // The 9s differ from any value sent, so they would be noticed if the client stored the answer.
  Answer("/gamesetting/pushnotice/update", R"({"PushNotice":{"ManageFlg":9,"EventFlg":9,"RaidFlg":9}})");
  // The arguments are not in the order of the body: the second one, 0, ends up as RaidFlg, which
  // is the last field sent.
  GameSettingApiClient::RequestGameSettingPushNoticeUpdateEnumerator(1, 0, 1);
  ASSERT_TRUE(Idle());
  // Waits for the stored switches to change, taking -1 as the value they hold before the update.
  // With a different starting value this would pass at once.
  ASSERT_TRUE(RunUntil([] { return DataManager::MutablePlayerData().PushNotice.ManageFlg != -1; }));
  auto& notice = DataManager::MutablePlayerData().PushNotice;
  EXPECT_EQ(notice.ManageFlg, 1);
  EXPECT_EQ(notice.EventFlg, 1);
  EXPECT_EQ(notice.RaidFlg, 0) << "the values sent, not the answer's";
  EXPECT_EQ(LastBody("/gamesetting/pushnotice/update"), R"({"ManageFlg":1,"EventFlg":1,"RaidFlg":0})");
}

class MedalExchangeApiScenario : public ClientScenario {};

// First checks that the time in the lineup answer, 1712345678, comes back as LineupTime in the
// exchange. Then it takes a mixer draw through both of its error paths, the mixer's own popup and
// the one shown by the API manager.
TEST_F(MedalExchangeApiScenario, LineupTimeIsTheLastAnswersTimeAndMixerErrorText) {
  Answer("/medal/exchangelineup", "{}", R"({"Status":0,"Code":0,"Time":1712345678})");
  ASSERT_TRUE(Run(MedalExchangeApi::RequestMedalExchangelineupEnumerator(3, nullptr)));
  Answer("/medal/exchange", "{}");
  ASSERT_TRUE(Run(MedalExchangeApi::RequestMedalExchangeEnumerator(8, 2, nullptr)));
  EXPECT_EQ(LastBody("/medal/exchange"), R"({"MedalExchangeLineupId":8,"ExchangeCount":2,"LineupTime":1712345678})");

  RecycleMixerApiClient mixer;
  AnswerCode("/recyclemixer/draw", 0, 5);
  int actions = 0;
  RequestRecycleMixerDraw body;
  body.VorrelMixerId = 41;
  // The second argument is called while the draw is running. It has to dismiss the popup, since
  // the draw would otherwise keep waiting, and it checks first that the error action has not run
  // yet.
  ASSERT_TRUE(Run(mixer.RequestRecycleMixerDraw(body, nullptr, [&] { ++actions; }), [&] {
    if (auto* open = ui->LastOpen()) {
      EXPECT_EQ(open->content.text, "ApiInfoStatusErrorDialog\nErrorID5");
      EXPECT_EQ(actions, 0);
      ui->Dismiss(*open);
    }
  }));
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(Has(LastBody("/recyclemixer/draw"), R"("VorrelMixerId":41)"));

  // A code the API manager shows in its own popup: no second popup, and the caller is told once
  // that popup has closed.
  AnswerCode("/recyclemixer/draw", 2, 7);
  int popups = 0;
  ASSERT_TRUE(Run(mixer.RequestRecycleMixerDraw(body, nullptr, [&] { ++actions; }), [&] {
    if (auto* open = ui->LastOpen()) {
      ++popups;
      // The count is still 1 from the first draw; it may reach 2 only after this popup has closed.
      EXPECT_EQ(actions, 1);
      ui->Dismiss(*open);
    }
  }));
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(actions, 2);
}

class PurchaseApiClientScenario : public ClientScenario {};

// Follows the purchase client through two failed confirmations, a store update with its proof
// fields, an update by order id and, where compiled in, the mock updates.
TEST_F(PurchaseApiClientScenario, ConfirmOutcomesOrderIdAndMockProofFields) {
  AnswerCode("/purchase/androidconfirm", 0, 1300);
  std::vector<std::pair<bool, int32_t>> confirms;
  ASSERT_TRUE(Run(PurchaseApiClient::RequestPurchaseAndroidconfirmEnumerator("p1", [&](bool ok, int32_t code) {
    confirms.push_back({ok, code});
  })));
  // With status 2 the API manager shows its own popup, and pressing its first button lets the call
  // go on. The callback then gets code 0 instead of the 1 that was answered, whereas 1300 under
  // status 0 arrives unchanged.
  AnswerCode("/purchase/androidconfirm", 2, 1);
  ASSERT_TRUE(Run(PurchaseApiClient::RequestPurchaseAndroidconfirmEnumerator("p1",
                                                                             [&](bool ok, int32_t code) {
                                                                               confirms.push_back({ok, code});
                                                                             }),
                  [&] {
                    if (auto* open = ui->LastOpen()) ui->Press(*open, 0);
                  }));
  EXPECT_EQ(confirms, (std::vector<std::pair<bool, int32_t>>{{false, 1300}, {false, 0}}));

  // The proof of payment is forwarded unchanged and never logged.
  Answer("/purchase/androidupdate", R"({"PurchaseTransactionId":"tx-0","UpdateStatus":1})");
  std::optional<ResponsePurchaseAndroidupdate> update;
  ASSERT_TRUE(Run(PurchaseApiClient::RequestPurchaseAndroidupdateEnumerator(
      "tx-0", "cHHvh0Loy7NgaIG2sGWjjE==", "signature-secret", [&](const auto& r) { update = r; })));
  ASSERT_TRUE(update);
  EXPECT_EQ(update->UpdateStatus, 1);
  EXPECT_EQ(LastBody("/purchase/androidupdate"),
            R"({"PurchaseTransactionId":"tx-0","PurchaseData":"cHJvb2Ytb2YtcGF5bWVudA==","DataSignature":"signature-secret"})");
  // Searched for separately, because a log line could contain one proof field without the other.
  EXPECT_EQ(Logs().find("cHHvh0Loy7NgaIG2sGWjjE=="), std::string::npos);
  EXPECT_EQ(Logs().find("signature-secret"), std::string::npos);

  Answer("/purchase/quarnupdate", "{}");
  ASSERT_TRUE(Run(PurchaseApiClient::RequestPurchaseQuarnupdateEnumerator("order-9", nullptr)));
  EXPECT_EQ(LastBody("/purchase/quarnupdate"), R"({"OrderId":"order-9"})");
#if LUDRA_MOCK_PURCHASE
  // The mock updates take no proof, and the fields for it must be present in the body as null
  // rather than left out.
  Answer("/mock/purchase/iosupdate", "{}");
  ASSERT_TRUE(Run(PurchaseApiClient::RequestMockPurchaseIosupdateEnumerator("tx-1", nullptr)));
  EXPECT_EQ(LastBody("/mock/purchase/iosupdate"),
            R"({"PurchaseTransactionId":"tx-1","ReceiptData":null,"ReceiptTransactionId":null})");
  Answer("/mock/purchase/amazonupdate", "{}");
  ASSERT_TRUE(Run(PurchaseApiClient::RequestMockPurchaseAmazonupdateEnumerator("tx-2", nullptr)));
  EXPECT_EQ(LastBody("/mock/purchase/amazonupdate"),
            R"({"PurchaseTransactionId":"tx-2","PurchaseData":null,"DataSignature":null})");
#endif
}

}  // namespace
}  // namespace Ludra
