// Behaviour attached to the generated messages and records.
#include <algorithm>
#include <gtest/gtest.h>

#include "client/net/messages/account.records.h"
#include "client/net/messages/event.records.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/guild.records.h"
#include "client/net/messages/guild_chat.records.h"
#include "client/net/messages/home.records.h"
#include "client/net/messages/investigation.records.h"
#include "client/net/messages/multi.records.h"
#include "client/net/messages/quest.records.h"
#include "client/net/messages/supporter.records.h"
#include "client/net/messages/record_samples.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

// A multi-quest record is valid in two ways: with an episode and a quest type both above 0, or
// with an info code from 3600 to 3699 and no quest at all. The rows probe both ends of that range:
// 3600 and 3699 pass, 3599 and 3700 fail.
TEST(ProtocolMessageBehaviour, PlayingInfoValidity) {
  struct Case {
    int32_t episode, questType, infoCode;
    bool valid;
  } cases[] = {{5, 1, -1, true},    {0, 1, -1, false},   {5, 0, -1, false},    {0, -1, 3602, true},
               {0, -1, 3600, true}, {0, -1, 3699, true}, {0, -1, 3700, false}, {0, -1, 3599, false}};
  for (const auto& c : cases) {
    MultiQuestPlayingInfo info;
    info.EpisodeId = c.episode;
    info.QuestType = c.questType;
    info.InfoCode = c.infoCode;
    EXPECT_EQ(info.IsValid(), c.valid) << c.episode << " " << c.questType << " " << c.infoCode;
  }
  // The single-player record has no info code to fall back on. An episode alone is not enough; the
  // token must be present and also non-empty.
  QuestPlayingInfo quest;
  quest.EpisodeId = 3;
  EXPECT_FALSE(quest.IsValid()) << "absent token";
  quest.Token = "";
  EXPECT_FALSE(quest.IsValid()) << "empty token";
  quest.Token = "t";
  EXPECT_TRUE(quest.IsValid());
}

TEST(ProtocolMessageBehaviour, PlayingInfosAreBuiltFromTheResumeAnswers) {
  // The sample sets every field to a value of its own, so a field that the conversion forgets or
  // swaps shows up as a difference in the JSON.
  auto playing = ServerRecords::Sample<ResponseQuestPlaying>();
  QuestPlayingInfo info = playing.CreateQuestPlayingInfo();
  EXPECT_EQ(engine::json::ToJson(info), engine::json::ToJson(playing)) << "the same fields, each copied";
  EXPECT_TRUE(info.IsValid());

  auto multi = ServerRecords::Sample<ResponseMultiquestPlayingnew>();
  MultiQuestPlayingInfo m = multi.CreateMultiQuestPlayingInfo();
  EXPECT_EQ(m.EpisodeId, multi.EpisodeId);
  EXPECT_EQ(m.QuestType, multi.QuestType);
  EXPECT_EQ(engine::json::ToJson(m.QuestData), engine::json::ToJson(multi.QuestData));
  EXPECT_EQ(engine::json::ToJson(m.RoomPlayerInfoList), engine::json::ToJson(multi.RoomPlayerInfoList));
  // Sample numbers count up from 1, so -1 cannot have come from the response: the conversion
  // leaves this field at its starting value.
  EXPECT_EQ(m.InfoCode, -1) << "left unassigned";
}

TEST(ProtocolMessageBehaviour, RoomCommentsAndFlagsOfResponses) {
  engine::TestWorld world;
  // The brackets prove that a text went through localisation. The default hook returns the key
  // itself, which could not be told apart from a raw key.
  SharedRecordServices::Localize() = [](const std::string& key) { return "<" + key + ">"; };
  MultiRoominfo room;
  room.Comment1 = 0;
  room.Comment2 = 17;
  // Stored value 0 means no comment was picked. Its text is "" and not "<>", so an empty key is
  // never handed to the localisation hook.
  EXPECT_FALSE(room.HasComment1());
  EXPECT_EQ(room.Comment1Text(), "");
  EXPECT_TRUE(room.HasComment2());
  EXPECT_EQ(room.Comment2Text(), "<RoomSettingBonusTypeText>");
  room.Comment1 = 1;
  EXPECT_EQ(room.Comment1Text(), "<RoomSettingSeriousCaptureText>");
  // 17 still has a text above, so 18 is the first value past the upper end of the list.
  room.Comment1 = 18;
  EXPECT_EQ(room.Comment1Text(), "") << "outside the enumeration";
  // The hook is static and outlives this test. Left in place, the brackets would appear in the
  // texts of later tests in the same process.
  SharedRecordServices::Localize() = [](const std::string& key) { return key; };

  ResponseMypageTop dummy = ResponseMypageTop::CreateDummyData();
  EXPECT_FALSE(dummy.IsStoneSale());
  EXPECT_FALSE(dummy.IsNewGacha());
  EXPECT_FALSE(dummy.BannerList || dummy.MerchantInfo || dummy.LoginBonusInfo || dummy.InvestigationInfo);
  // The dummy mixes two kinds of empty: the present count is a real 0, while the flag and the last
  // message id keep -1, the mark of a number that was not sent.
  EXPECT_EQ(dummy.PresentCount, 0);
  EXPECT_EQ(dummy.NewGachaFlg, -1);
  EXPECT_EQ(dummy.LegionChatLastMessageId, -1);

  ResponseManageLogin login;
  EXPECT_FALSE(login.NeedAgreeToTerms());
  // An absent list and an empty one both mean that there is nothing to agree to; a single entry is
  // enough to ask for agreement, whichever of the two responses carries it.
  login.TermsTypeList = std::vector<int32_t>{};
  EXPECT_FALSE(login.NeedAgreeToTerms());
  login.TermsTypeList = std::vector<int32_t>{2};
  EXPECT_TRUE(login.NeedAgreeToTerms());
  ResponseManageRegister reg;
  reg.TermsTypeList = std::vector<int32_t>{1};
  EXPECT_TRUE(reg.NeedAgreeToTerms());

  ResponseDatalinkIdpasswordQuarncheck check;
  check.OsType = -1;
  EXPECT_FALSE(check.IsDatalinked());
  check.OsType = 6;
  EXPECT_TRUE(check.IsDatalinked());

  ResponseRaidStart start;
  // As with a resumed quest, an absent token and an empty one count the same: no battle can start.
  EXPECT_FALSE(start.IsBattlePossible());
  start.Token = "";
  EXPECT_FALSE(start.IsBattlePossible());
  start.Token = "t";
  EXPECT_TRUE(start.IsBattlePossible());
  auto top = ParseResponseMain<ResponseRaidTop>(R"({"Response":{"BP":3}})");
  // ASSERT rather than EXPECT, because the next line dereferences the optional; a failure has to
  // leave the test first.
  ASSERT_TRUE(top.Response);
  EXPECT_EQ(top.Response->ReceivedDamage(), -1) << "not sent";
  // Parsing normally drops a nested record whose IsAssigned is false, which an empty object would
  // lead to. This one stays, so callers can read it even when the server sent no field in it.
  top = ParseResponseMain<ResponseRaidTop>(R"({"Response":{}})");
  ASSERT_TRUE(top.Response) << "always assigned";
  EXPECT_EQ(top.Response->ReceivedDamage(), -1);
  // 9000000000 is above the 32-bit maximum of 2147483647, so a damage value narrowed to int32_t
  // anywhere on the way would fail here.
  top = ParseResponseMain<ResponseRaidTop>(R"({"Response":{"DamagedHP":9000000000}})");
  EXPECT_EQ(top.Response->ReceivedDamage(), 9000000000);
}

TEST(ProtocolMessageBehaviour, GachaShopGuildAndMissionProperties) {
  GachaButtonInfo button;
  // The two properties exclude each other, and both are false without a list: one entry gives only
  // HasOnlyOneBonus, two give only HasManyBonus.
  EXPECT_FALSE(button.HasManyBonus());
  EXPECT_FALSE(button.HasOnlyOneBonus()) << "no bonus list";
  button.BonusList = std::vector<GachaBonusInfo>(1);
  EXPECT_TRUE(button.HasOnlyOneBonus());
  button.BonusList->resize(2);
  EXPECT_TRUE(button.HasManyBonus());
  EXPECT_FALSE(button.HasOnlyOneBonus());

  LegionMemberInfo member;
  member.IsSupport = 0;
  EXPECT_FALSE(member.IsFriend());
  member.IsSupport = 1;
  EXPECT_TRUE(member.IsFriend());

  ResponseLegionShow show;
  // The pointer leads to the response itself, so it is valid only as long as the response lives.
  // The by-code response answers null, which callers must check for.
  EXPECT_EQ(show.AvailableEmblemInfo(), &show);
  ResponseLegionShowByCode byCode;
  EXPECT_EQ(byCode.AvailableEmblemInfo(), nullptr);

  LegionMissionInfo mission;
  // An MVP needs a non-empty name and a progress that was sent. Progress 0 counts as sent, since
  // only -1 means unassigned.
  EXPECT_FALSE(mission.HasMVP());
  mission.MvpPlayerName = "a";
  EXPECT_FALSE(mission.HasMVP()) << "progress not sent";
  mission.MvpProgress = 0;
  EXPECT_TRUE(mission.HasMVP());
  mission.MvpPlayerName = "";
  EXPECT_FALSE(mission.HasMVP());
}

TEST(ProtocolMessageBehaviour, GuildFlagsEnumsRoleNamesAndLevelOrder) {
  // Plain auto copies the hook. A reference would follow the assignment on the next line, and
  // there would be nothing to restore.
  auto saved = SharedRecordServices::Localize();
  SharedRecordServices::Localize() = [](const std::string& key) { return "[" + key + "]"; };
  struct Case {
    int32_t role;
    const char* name;
  } roles[] = {{1, "[GuildRoleLeader]"}, {5, "[GuildRoleRookie]"}, {0, ""}, {6, ""}, {-1, ""}};
  // Roles 1 and 5 are the two ends of the named range. Values outside it give "" and not "[]", so
  // localisation is not asked for them.
  for (const auto& c : roles) {
    LegionMemberInfo m;
    m.RoleType = c.role;
    EXPECT_EQ(m.RoleTypeAsString(), c.name) << c.role;
  }
  SharedRecordServices::Localize() = saved;
  LegionMemberInfo cell;
  cell.IsLastCell = true;
  EXPECT_EQ(engine::json::ToJson(cell).find("IsLastCell"), std::string::npos) << "a screen flag is never sent";

  // 1 alone reads as true; unsent (-1) and other values as false.
  ResponseLegionMissionReceive receive;
  EXPECT_FALSE(receive.IsOverflowPlayerRewardAsBool());
  receive.IsOverflowPlayerReward = 1;
  receive.IsOverflowLegionReward = 2;
  EXPECT_TRUE(receive.IsOverflowPlayerRewardAsBool());
  EXPECT_FALSE(receive.IsOverflowLegionRewardAsBool());
  ResponseLegionMissionBulkReceive bulk;
  bulk.IsOverflowLegionReward = 1;
  EXPECT_TRUE(bulk.IsOverflowLegionRewardAsBool());
  EXPECT_FALSE(bulk.IsOverflowPlayerRewardAsBool());
  ResponseLegionMemberList members;
  members.IsMemberAuthorizer = 1;
  EXPECT_TRUE(members.IsMemberAuthorizerAsBool());
  EXPECT_FALSE(members.IsRequestJoinApproverAsBool());

  LegionRewardInfo reward;
  reward.ItemType = static_cast<int32_t>(ItemType::PaidStone);
  EXPECT_EQ(reward.ItemTypeAsEnum(), ItemType::PaidStone);
  SupporterInfo supporter;
  // The literal 7 pins the enumerator's number on the wire. The item type above is cast from its
  // own enumerator, so that check would follow a renumbering unnoticed.
  supporter.InviteeStatus = 7;
  EXPECT_EQ(supporter.InviteeStatusAsEnum(), InviteeStatus::SelfSolicitationLimit);

  std::vector<LegionProfileInfo> guilds(3);
  guilds[0].Level = 4;
  guilds[1].Level = 9;
  guilds[2].Level = 1;
  guilds[1].IsPlayerLowerLevel = 1;
  // The flags are checked before sorting because sorting moves the records: the level 9 guild at
  // index 1 ends up at index 2 in ascending order.
  EXPECT_TRUE(guilds[1].IsPlayerLowerLevelAsBool());
  EXPECT_FALSE(guilds[0].IsPlayerLowerLevelAsBool());
  // Both comparers are handed to std::sort, so they must be strict: two guilds of equal level may
  // not each come before the other.
  std::sort(guilds.begin(), guilds.end(), LegionProfileInfo::CompareLevelAscending);
  EXPECT_EQ((std::vector<int32_t>{guilds[0].Level, guilds[1].Level, guilds[2].Level}), (std::vector<int32_t>{1, 4, 9}));
  std::sort(guilds.begin(), guilds.end(), LegionProfileInfo::CompareLevelDescending);
  EXPECT_EQ((std::vector<int32_t>{guilds[0].Level, guilds[1].Level, guilds[2].Level}), (std::vector<int32_t>{9, 4, 1}));
}

TEST(ProtocolMessageBehaviour, AllBoughtAgainstServerTimeAndTheHeldVip) {
  // Category 2 packages are judged by the held VIP, and their limits of 0 do not matter. Category
  // 1 packages count as bought when they have a limit above 0 and nothing remains.
  auto package = [](int32_t category, int32_t limitBuy, int32_t remain) {
    ShopPackageInfo p;
    p.Category = category;
    p.LimitBuy = limitBuy;
    p.LimitBuyRemain = remain;
    return p;
  };
  struct Case {
    std::vector<ShopPackageInfo> packages;
    // The VIP counts as held only while its limit is strictly later than now: 2000 against 1000
    // holds, 1000 against 1000 has expired, and -1 stands for none. An empty package list counts
    // as all bought.
    int64_t vipLimit, now;
    bool allBought;
  } cases[] = {
      {{package(2, 0, 0), package(1, 3, 0)}, 2000, 1000, true},
      {{package(2, 0, 0), package(1, 3, 1)}, 2000, 1000, false},  // one other package left to buy
      {{package(2, 0, 0), package(1, 3, 0)}, 1000, 1000, false},  // the VIP expires now
      {{package(2, 0, 0)}, -1, 1000, false},                      // no VIP held
      {{package(1, 0, 0)}, 2000, 1000, false},                    // unlimited package
      {{}, -1, 1000, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ShopTopitemInfo group;
    group.ShopPackageList = cases[i].packages;
    EXPECT_EQ(group.IsAllBought(cases[i].vipLimit, cases[i].now), cases[i].allBought) << i;
  }
  // Without arguments: the held VIP and the server clock of the services.
  engine::TestWorld world;
  MessageMasterServices::HeldVipLimitTime() = [] { return int64_t{5000}; };
  SharedRecordServices::CurrentServerUnixTime() = [] { return int64_t{4000}; };
  ShopTopitemInfo group;
  group.ShopPackageList = std::vector<ShopPackageInfo>{package(2, 0, 0)};
  EXPECT_TRUE(group.IsAllBought());
  // Only the clock moves, from 4000 to 6000, past the VIP limit of 5000. The answer flips on the
  // same group, so it is worked out anew on each call.
  SharedRecordServices::CurrentServerUnixTime() = [] { return int64_t{6000}; };
  EXPECT_FALSE(group.IsAllBought());
}

TEST(ProtocolMessageBehaviour, RequirePointReadsTheRaidRewardMaster) {
  // A master fixture: (raid, reward) -> points.
  std::map<std::pair<int32_t, int32_t>, int32_t> master = {{{7, 1}, 100}, {{7, 2}, 250}, {{8, 1}, 40}};
  // The lambda holds the local map by reference, so this hook must be replaced before the test
  // returns.
  MessageMasterServices::RaidPointRewardRequirePoint() = [&](int32_t raid, int32_t reward) -> std::optional<int32_t> {
    auto it = master.find({raid, reward});
    if (it == master.end()) return std::nullopt;
    return it->second;
  };
  RaidPointRewardInfo info;
  info.RaidId = 7;
  info.RaidPointRewardId = 2;
  EXPECT_EQ(info.RequirePoint(), 250);
  // Reward 1 exists for raids 7 and 8 with 100 and 40 points, so 40 shows that the raid id takes
  // part in the lookup and not the reward id alone.
  info.RaidId = 8;
  info.RaidPointRewardId = 1;
  EXPECT_EQ(info.RequirePoint(), 40);
  info.RaidPointRewardId = 9;
  EXPECT_EQ(info.RequirePoint(), -1) << "no row";
  MessageMasterServices::RaidPointRewardRequirePoint() = [](int32_t, int32_t) { return std::optional<int32_t>(); };
}

TEST(ProtocolMessageBehaviour, ChatMessageConvertCopiesEveryFieldAndTheServerSendTime) {
  engine::EngineOptions options;
  options.wall_clock = std::make_shared<engine::ManualWallClock>(0, 2 * 3600);  // device at UTC+2
  engine::TestWorld world(options);
  LegionChatMessageInfo info = ServerRecords::Sample<LegionChatMessageInfo>(1, 1);
  // Overwrites the sample's counter value with a known moment, so that the formatted date below
  // can be written out.
  info.sent_at = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
  ChatMessage m = ChatMessage::Convert(info);
  EXPECT_EQ(m.id, info.id);
  EXPECT_EQ(m.type, info.type);
  EXPECT_EQ(m.player_code, info.player_code);
  EXPECT_EQ(m.player_name, info.player_name);
  EXPECT_EQ(m.leader_unit_id, info.leader_unit_id);
  EXPECT_EQ(m.role_type, info.role_type);
  EXPECT_EQ(m.comment, info.comment);
  EXPECT_EQ(m.legion_stamp_id, info.legion_stamp_id);
  EXPECT_EQ(m.sent_at, info.sent_at);
  ASSERT_TRUE(m.multi_room_info && info.multi_room_info);
  EXPECT_EQ(engine::json::ToJson(*m.multi_room_info), engine::json::ToJson(*info.multi_room_info));
  ASSERT_TRUE(m.SentDateTime);
  // The server's wall clock (UTC+9), whatever the device's zone.
  EXPECT_EQ(m.SentDateTime->ToString(), "2023/11/15 07:13:20");
  // The send time is local bookkeeping: the chat's JSON has exactly the ten wire keys.
  auto object = engine::json::Parse(engine::json::ToJson(m)).as_object();
  // The sample fills every field, so no key can be missing merely because its value was absent;
  // the count catches both a lost key and an added one.
  EXPECT_EQ(object.size(), 10u);
  EXPECT_FALSE(object.contains("SentDateTime"));
  // An absent room stays absent.
  info.multi_room_info.reset();
  EXPECT_FALSE(ChatMessage::Convert(info).multi_room_info);
}

// The rows themselves come from the master-data layer (tested with a real master file there);
// here the lookups must ask with the record's ids, and the mission ones only once.
TEST(ProtocolMessageBehaviour, MissionAndBoostLookupsAskTheMasterByTheirIds) {
  std::vector<int32_t> missionCalls, boostCalls, shopCalls;
  std::vector<std::pair<int32_t, int32_t>> detailCalls;
  // The recording hooks note each id they are asked for and return null. The shared header only
  // declares the master row types, and an empty shared_ptr does not need their definition.
  MessageMasterServices::LegionMission() = [&](int32_t id) {
    missionCalls.push_back(id);
    return std::shared_ptr<const MasterLegionMission>();
  };
  MessageMasterServices::LegionMissionDetail() = [&](int32_t id, int32_t level) {
    detailCalls.push_back({id, level});
    return std::shared_ptr<const MasterLegionMissionDetail>();
  };
  MessageMasterServices::PlayerBoostItem() = [&](int32_t id) {
    boostCalls.push_back(id);
    return std::shared_ptr<const MasterPlayerBoostItem>();
  };
  MessageMasterServices::ShopPackage() = [&](int32_t id) {
    shopCalls.push_back(id);
    return std::shared_ptr<const MasterShopPackage>();
  };

  LegionPickupMissionInfo pickup;
  // Both ids are set before the first getter, because each lookup runs once and its answer is
  // kept.
  pickup.MasterLegionMissionId = 4;
  pickup.Level = 3;
  EXPECT_EQ(pickup.GetMissionTitle(), "") << "no row, no text";
  EXPECT_EQ(pickup.GetMissionDescription(), "");
  EXPECT_EQ(pickup.GetMasterLegionMissionData(), nullptr);
  EXPECT_EQ(pickup.DetailMaster(), nullptr);
  EXPECT_EQ(pickup.DetailMaster(), nullptr);
  // Title, description and row getter together caused one lookup. Null is a kept answer too, so a
  // null pointer alone cannot serve as the sign that nothing was fetched yet.
  EXPECT_EQ(missionCalls, std::vector<int32_t>{4}) << "fetched once and kept, a missing row too";
  EXPECT_EQ(detailCalls, (std::vector<std::pair<int32_t, int32_t>>{{4, 3}}));

  ShopPlayerExpBoostItemInfo boost;
  boost.ShopPackageId = 77;
  // One id serves both lookups: ShopPackageId is passed as the boost item's id and as the shop
  // package's id.
  EXPECT_EQ(boost.GetExpBoostMasterInfo(), nullptr);
  EXPECT_EQ(boost.GetExpBoostShopInfo(), nullptr);
  EXPECT_EQ(boostCalls, std::vector<int32_t>{77});
  EXPECT_EQ(shopCalls, std::vector<int32_t>{77});

  // The recording hooks hold this test's vectors by reference, so they are replaced with ones that
  // find nothing before those vectors go out of scope.
  MessageMasterServices::LegionMission() = [](int32_t) { return std::shared_ptr<const MasterLegionMission>(); };
  MessageMasterServices::LegionMissionDetail() = [](int32_t, int32_t) {
    return std::shared_ptr<const MasterLegionMissionDetail>();
  };
  MessageMasterServices::PlayerBoostItem() = [](int32_t) { return std::shared_ptr<const MasterPlayerBoostItem>(); };
  MessageMasterServices::ShopPackage() = [](int32_t) { return std::shared_ptr<const MasterShopPackage>(); };
}

// Fixture for the investigation table, which is static state of ResponseInvestigationTop and so
// carries over from test to test unless it is cleared. Return times are the server clock plus the
// remaining seconds, so the clock is fixed through `now`.
class ProtocolInvestigationTable : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::TestWorld>();
    // The hook reads `now` through the fixture at each call, so a test may change the time midway.
    SharedRecordServices::CurrentServerUnixTime() = [this] { return now; };
    ResponseInvestigationTop::Clear();
  }
  void TearDown() override {
    // The clock hook captured this fixture and has to be replaced before the fixture is destroyed,
    // or a later call would read freed memory.
    SharedRecordServices::CurrentServerUnixTime() = [] { return int64_t{0}; };
    world.reset();
  }
  // Builds one slot. Status 1 counts as investigating, 2 as complete and 0 as neither; `remain` is
  // in seconds from now.
  static InvestigationInfo Info(int32_t no, int32_t status, int32_t remain, std::vector<int32_t> units = {}) {
    InvestigationInfo info;
    info.No = no;
    info.Status = status;
    info.CompleteRemainSeconds = remain;
    info.InvestigationingUnitIdList = units;
    return info;
  }
  std::unique_ptr<engine::TestWorld> world;
  int64_t now = 36000;  // 10:00
  // The marker written in place of a return time that gets no notice of its own.
  static constexpr int64_t kMin = ResponseInvestigationTop::kMinTime;
};

TEST_F(ProtocolInvestigationTable, ReturnsWithinFiveMinutesNeedNoNoticeOfTheirOwn) {
  struct Case {
    std::vector<int32_t> remain;
    // A return at most 300 seconds after the last one kept gets kMin. Distance is measured from
    // the kept return, not from a dropped one: with 0, 300 and 301, the second is grouped, yet the
    // third keeps 36301, being 301 seconds after 36000 though only one after its neighbour.
    std::vector<int64_t> expected;
  } cases[] = {
      {{0, 180, 1200}, {36000, kMin, 37200}},  // 10:00, 10:03, 10:20
      {{0, 360, 540}, {36000, 36360, kMin}},   // 10:00, 10:06, 10:09
      {{1200, 0, 180}, {37200, 36000, kMin}},  // order by time, written back by index
      {{0, 300, 301}, {36000, kMin, 36301}},   // exactly five minutes groups
  };
  for (const auto& c : cases) {
    ResponseInvestigationTop::Clear();
    ResponseInvestigationTop::SetInvestigationReturnTime(c.remain);
    EXPECT_EQ(ResponseInvestigationTop::InvestigationReturnTimeList(), c.expected);
  }
  ResponseInvestigationTop::Clear();
  // The cut to three goes by position and not by time: 10 and 20 would be the earliest returns,
  // yet they are ignored.
  ResponseInvestigationTop::SetInvestigationReturnTime({600, 1200, 1800, 10, 20});
  EXPECT_EQ(ResponseInvestigationTop::InvestigationReturnTimeList(), (std::vector<int64_t>{36600, 37200, 37800}))
      << "only the first three";
}

TEST_F(ProtocolInvestigationTable, SlotsSummaryAndOutOfRangeNumbers) {
  EXPECT_EQ(ResponseInvestigationTop::GetMypageInvestigationInfo().InvestigationingCount, 0);
  // Slots 3 and 1 arrive out of order and slot 2 is added afterwards, so the ordered results below
  // come from the slot numbers and not from the order of arrival.
  ResponseInvestigationTop::ReplaceInvestigaitonUnitIdListShared({Info(3, 2, 0, {7}), Info(1, 1, 600, {4, 5})});
  ResponseInvestigationTop::UpdateInvestigationingUnitIdListShared(Info(2, 1, 1200, {9}));
  auto summary = ResponseInvestigationTop::GetMypageInvestigationInfo();
  EXPECT_EQ(summary.InvestigationingCount, 2);
  EXPECT_EQ(summary.InvestigationCompleteCount, 1);
  EXPECT_EQ(summary.InvestigationStatusList, (std::vector<int32_t>{1, 1, 2})) << "in slot order";
  EXPECT_FALSE(summary.InvestigationRemainSecondsList);
  EXPECT_EQ(ResponseInvestigationTop::InvestigationingUnitIdListShared(), (std::vector<int32_t>{4, 5, 9, 7}));
  // 36000 plus 600, 1200 and 0. The complete slot returns at the present time, and the gaps of 600
  // seconds are too wide for grouping.
  EXPECT_EQ(ResponseInvestigationTop::InvestigationReturnTimeList(), (std::vector<int64_t>{36600, 37200, 36000}));

  // A slot number outside 1 to 3 is logged and kept out; the table stays as it was.
  for (int32_t bad : {0, 4, -1}) ResponseInvestigationTop::UpdateInvestigationingUnitIdListShared(Info(bad, 1, 5));
  // The numbers tried lie just below the range, just above it, and at the unassigned -1. Had one
  // been stored, its 5 remaining seconds would have changed the return times checked below.
  EXPECT_TRUE(world->LogContains("outside 1 to 3"));
  EXPECT_EQ(ResponseInvestigationTop::InvestigationInfoListShared().size(), 3u);
  EXPECT_EQ(ResponseInvestigationTop::InvestigationReturnTimeList(), (std::vector<int64_t>{36600, 37200, 36000}));
  EXPECT_FALSE(ResponseInvestigationTop::GetInvestigationInfoShared(4));
  ASSERT_TRUE(ResponseInvestigationTop::GetInvestigationInfoShared(2));

  // With no investigating or complete slot the summary counts nothing.
  ResponseInvestigationTop::Clear();
  // Status 0 occupies the slot but is neither investigating nor complete, so both counts stay 0
  // although the table is not empty.
  ResponseInvestigationTop::UpdateInvestigationingUnitIdListShared(Info(1, 0, 0));
  summary = ResponseInvestigationTop::GetMypageInvestigationInfo();
  EXPECT_EQ(summary.InvestigationingCount, 0);
  EXPECT_EQ(summary.InvestigationCompleteCount, 0);
}

}  // namespace
}  // namespace Ludra
