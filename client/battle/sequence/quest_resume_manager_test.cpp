/*
 * Drives the resume check against a scripted server and a save on disk, and compares what the
 * callback hears, which requests were sent and whether a battle is still there to resume. A
 * typical table row scripts its answers per path, stores a battle record, runs the steps to their
 * end and then looks at the save through a fresh manager instance. The save manager, the login's
 * open quests, the question hook and the purchase store are shared by the whole process, so a row
 * has to undo what would reach the next one. A second fixture adds a small master file and records
 * screen moves, for the flows that go on past the decision.
 */
#include "client/battle/sequence/quest_resume_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/battle/sequence/in_game_next_screen.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/user/in_game_save.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "sdk/purchase/purchase_store.h"
#include "tools/mdbuild/master_file_builder.h"
#include "client/data/user/local_save_data.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "engine/application.h"
#include "engine/json.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// Shared ground for the tests of the check. `Store` puts a solo record on disk and `Check` runs
// the altered-data step over whatever is stored; tests that need another kind of record build it
// themselves.
class BattleSequenceResumeCheck : public testing_support::ClientScenario {
 protected:
  // What start-up installs into the check: the shop's restore and the co-op room data.
  void SetUp() override {
    ClientScenario::SetUp();
    // With this hook unset nothing is settled, and the title row of the purchase test would end
    // with its purchase still pending.
    QuestResumeManager::PurchaseRestoreHook() = [] {
      return LudraIAPManager::SettlePendingEnumerator(LudraIAPManager::NormalRestoreWaitForTimeoutByIdleTime);
    };
    // The conversions reach the co-op data only through this hook; the conversion test reads the
    // room back from `MultiDataManager`.
    QuestResumeManager::SelectRoomHook() = &MultiDataManager::SelectRoom;
  }
  void TearDown() override {
    // Dropped while the scenario is still up, in the reverse order of `SetUp`.
    LudraLocalInGameSaveManager::RemoveInstance();
    ClientScenario::TearDown();
  }
  // A battle record to resume; `decodes` false gives a unit entry that is not a unit record.
  static void Store(bool decodes) {
    // Mode 1 is the solo mode, the one `ConvertReturnDataToSingle` writes.
    InGameReturnSaveData record;
    record.ReturnData.emplace().Mode = 1;
    // The entry is valid JSON, so the record as a whole is still written and parsed; only decoding
    // the unit fails, on a word where `Hp` takes a number. That makes the read end as `Altered`.
    if (!decodes) record.ReturnData->PlayerList.push_back(boost::json::parse(R"({"Hp":"lots"})"));
    record.ReturnPersonalData.emplace().ShouldReturn = true;
    InGameSaveWriter::ReplaceSaveData(record, std::nullopt);
    // The next access has to start from the file just written, not from what an earlier instance
    // holds.
    LudraLocalInGameSaveManager::RemoveInstance();
  }
  // Runs the altered-data step to its end and returns the outcome its callback heard. A callback
  // that never ran is recorded as a failure here; the `Read` fallback only keeps an empty optional
  // from being dereferenced.
  InGameSnapshotReadOutcome Check() {
    std::optional<InGameSnapshotReadOutcome> heard;
    EXPECT_TRUE(Run(QuestResumeManager::CheckAlteredEnumerator([&](InGameSnapshotReadOutcome o) { heard = o; })));
    EXPECT_TRUE(heard);
    return heard.value_or(InGameSnapshotReadOutcome::Read);
  }
};

// The server is asked in order, solo first and co-op only when no solo token came back, and at
// most one retire follows. The save goes in all four rows, also when nothing was open or the co-op
// question got an error.
TEST_F(BattleSequenceResumeCheck, AlteredDataRetiresTheOpenQuestAndIsDeleted) {
  struct Case {
    const char* name;
    const char* playing;     // the /quest/playing answer
    const char* multi;       // the /multiquest/playingnew answer, or null for an error answer
    const char* retirePath;  // where the retire goes, or null
  } cases[] = {
      {"solo quest open", R"({"Token":"T-1"})", R"({"RoomPlayerInfoList":[{"PlayerCode":"9"}]})", "/quest/retire"},
      {"co-op quest open", R"({"Token":""})", R"({"RoomPlayerInfoList":[{"PlayerCode":"9"}]})", "/multiquest/retire"},
      {"co-op without players", "{}", R"({"RoomPlayerInfoList":[]})", nullptr},
      {"co-op answers an error", "{}", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Scripted answers queue per path: each case scripts only what it is asked.
    server.ClearRequests();
    Store(false);
    // Derived from where the retire goes. In the first row it is true, so the row's co-op answer
    // is never scripted and no "/multiquest/playingnew" request may appear, although the row lists
    // a room player.
    bool solo = c.retirePath && std::string(c.retirePath) == "/quest/retire";
    Answer("/quest/playing", c.playing);
    // A null `multi` in a row without a solo quest becomes an error code instead of an answer: an
    // error there means no retire, not a stop before the deletion.
    if (!solo && c.multi)
      Answer("/multiquest/playingnew", c.multi);
    else if (!solo)
      AnswerCode("/multiquest/playingnew", 0, 3601);
    // Scripted only where a retire is due, since an unused answer would stay queued on its path
    // for a later row.
    if (c.retirePath) Answer(c.retirePath, "{}");
    EXPECT_EQ(Check(), InGameSnapshotReadOutcome::Altered) << c.name;
    EXPECT_EQ(Bodies("/quest/playing").size(), 1u) << c.name;
    EXPECT_EQ(Bodies("/multiquest/playingnew").size(), solo ? 0u : 1u) << c.name;
    for (const char* path : {"/quest/retire", "/multiquest/retire"}) {
      auto bodies = Bodies(path);
      if (c.retirePath && std::string(c.retirePath) == path) {
        ASSERT_EQ(bodies.size(), 1u) << c.name;
        // Status 2 is what both retires of altered data carry; the decision tests below expect
        // other numbers for other reasons.
        EXPECT_NE(bodies[0].find("\"RetireStatus\":2"), std::string::npos) << bodies[0];
        if (solo) {
          EXPECT_NE(bodies[0].find("\"Token\":\"T-1\""), std::string::npos) << bodies[0];
        }
      } else {
        EXPECT_TRUE(bodies.empty()) << c.name << " " << path;
      }
    }
    // A fresh instance before the question makes the answer come from the stored save; the one
    // after it leaves the next row nothing loaded.
    LudraLocalInGameSaveManager::RemoveInstance();
    EXPECT_FALSE(LudraLocalInGameSaveManager::ShouldReturnInGame()) << c.name;
    LudraLocalInGameSaveManager::RemoveInstance();
  }
}

// The two outcomes that must leave everything alone: data that decodes, and a read that fails for
// a reason outside the data. Neither may send a request or delete the save.
TEST_F(BattleSequenceResumeCheck, ReadableOrUnreadableDataRetiresNothingAndStays) {
  Store(true);
  EXPECT_EQ(Check(), InGameSnapshotReadOutcome::Read);
  LudraLocalInGameSaveManager::RemoveInstance();
  // The folder's place taken by a plain file: the read fails without saying anything of the data.
  fs::path folder = engine::Application::persistentDataPath();
  // The suffix is added to the string, not joined as a path, so the new name is a sibling of the
  // folder and not a child of it: "data" becomes "data.aside".
  fs::path aside = folder.string() + ".aside";
  fs::rename(folder, aside);
  { std::ofstream(folder.string()) << "x"; }
  // The stream above is a temporary and closes at the end of its statement, so the plain file is
  // complete before the check runs.
  EXPECT_EQ(Check(), InGameSnapshotReadOutcome::Unreadable);
  // Drops the instance that met the failed read, so the last expectation loads from the restored
  // folder.
  LudraLocalInGameSaveManager::RemoveInstance();
  // The plain file has to go first, because a folder cannot be renamed onto a file.
  fs::remove(folder);
  fs::rename(aside, folder);
  // Requests were not cleared in between, so this covers both checks.
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(LudraLocalInGameSaveManager::ShouldReturnInGame());
}

// Each conversion starts from the same snapshot and may change just two things, the mode and
// `ShouldReturn`. The other fields set here get telling values so that one lost on the way shows
// up in the comparison.
TEST_F(BattleSequenceResumeCheck, AConversionKeepsTheSnapshotWithTheNewModeToResume) {
  InGameSnapshot saved;
  saved.ReturnData.Mode = 2;
  saved.ReturnData.RoomHash = "hash";
  saved.ReturnData.RoomId = "R-5";
  saved.ReturnData.WsUri = "wss://room.example/r5";
  saved.ReturnData.WaveCount = 3;
  saved.ReturnData.PlayerList.push_back({});
  saved.ReturnData.PlayerList[0].UniqueId = "pC1";
  // Larger than 32 bits can hold (at most 4,294,967,295 unsigned), so a narrowing on the way
  // through the save would change it.
  saved.ReturnData.PlayerList[0].Hp = 5'000'000'000;
  saved.PersonalData.IsAdvSkip = true;
  saved.PersonalData.SingleBattleRandomSeed = 12;
  struct Case {
    void (*convert)();
    int32_t mode;
  } cases[] = {{&QuestResumeManager::ConvertReturnDataToSingle, 1},
               {&QuestResumeManager::ConvertReturnDataToMulti, 2},
               {&QuestResumeManager::ConvertReturnDataToMultiFallback, 3}};
  for (const auto& c : cases) {
    InGameSnapshotStore::Write(saved);
    LudraLocalInGameSaveManager::RemoveInstance();
    // Proves the snapshot is readable before the conversion touches it, so a failed read
    // afterwards points at the conversion.
    ASSERT_EQ(InGameSnapshotStore::Read(nullptr), InGameSnapshotReadOutcome::Read);
    // All three conversions select the same room. Without first pointing the co-op data elsewhere,
    // the room left by the previous pass would satisfy the checks even if this conversion selected
    // nothing.
    MultiRoominfo other;
    other.RoomId = "elsewhere";
    MultiDataManager::SetSelectedRoomInfo(other);
    MultiDataManager::WebSocketUri() = "";
    c.convert();
    // Every conversion, a solo one included, points the co-op data at the saved room.
    EXPECT_EQ(MultiDataManager::RoomId(), "R-5") << c.mode;
    EXPECT_EQ(MultiDataManager::RoomHash(), "hash") << c.mode;
    EXPECT_EQ(MultiDataManager::WebSocketUri(), "wss://room.example/r5") << c.mode;
    LudraLocalInGameSaveManager::RemoveInstance();
    InGameSnapshot back;
    ASSERT_EQ(InGameSnapshotStore::Read(&back), InGameSnapshotReadOutcome::Read);
    // `saved` never sets `ShouldReturn`, so the conversion itself has to turn it on. In the co-op
    // pass the mode goes from 2 to 2 and that flag is the only change asked for.
    auto expected = saved;
    expected.ReturnData.Mode = c.mode;
    expected.PersonalData.ShouldReturn = true;
    // Comparing the JSON text covers every field that is serialised, including ones this test does
    // not name.
    EXPECT_EQ(engine::json::ToJson(back.ReturnData), engine::json::ToJson(expected.ReturnData)) << c.mode;
    EXPECT_EQ(engine::json::ToJson(back.PersonalData), engine::json::ToJson(expected.PersonalData)) << c.mode;
  }
  // Only a resume with its own data keeps the saved story skip.
  EXPECT_TRUE(QuestResumeManager::IsAdvSkipForSoloResume(ReturnType::ReturnSingle, saved));
  // The saved flag is true here, so this false comes from the return type alone.
  EXPECT_FALSE(QuestResumeManager::IsAdvSkipForSoloResume(ReturnType::LostReturnSingle, saved));
}

// The error code is looked at first, then whether the answer still lists room players, then the
// saved room hash, then whether the win was already sent. The rows pin the result, the retire
// status, the end request and the fate of the save together, because the same result can come with
// different side effects: `None` occurs with retire 1, retire 5 and no retire at all.
TEST_F(BattleSequenceResumeCheck, TheCoOpDecisionByCodeOpenQuestAndSavedRoom) {
  // The enemy at position 2 exists only in this answer, not in the saved record, so finding it in
  // the end request shows that the wave data was taken from the server.
  const char* open =
      R"({"EpisodeId":5,"QuestType":31,"RoomPlayerInfoList":[{"PlayerCode":"9"}],"QuestData":[{"Wave":1,"EnemyList":[{"Position":2}]}]})";
  // The same quest without room players, which counts as not open.
  const char* empty = R"({"EpisodeId":5,"QuestType":31,"RoomPlayerInfoList":[]})";
  struct Case {
    const char* name;
    int code;            // the /multiquest/playingnew error code, 0 for the answer below
    const char* answer;  // the open quest
    // `retry` is handed on as `isRetryOnSocketConnectError` and turns "none open" from `None` into
    // `BattleEnd`. `reportAnswer` matters only in the two rows with `endSent`: yes sends
    // "/multiquest/end", no retires with 5, and both hear `CallMultiEndApi`.
    bool roomSaved, endSent, retry, reportAnswer;
    ReturnType expected;
    int retireStatus;  // 0: no retire
    // `kept` is whether a battle is still there to resume afterwards. With 3605 the save outlives
    // the decision, although the result is `BattleEnd`.
    bool endRequest, kept;
  } cases[] = {
      {"3605", 3605, nullptr, true, false, false, true, ReturnType::BattleEnd, 6, false, true},
      {"3602 with a room", 3602, nullptr, true, false, false, true, ReturnType::MultiFallback, 0, false, true},
      {"3602 without a room", 3602, nullptr, false, false, false, true, ReturnType::None, 1, false, false},
      {"another code", 3999, nullptr, true, false, false, true, ReturnType::None, 0, false, true},
      {"open without a room", 0, open, false, false, false, true, ReturnType::None, 5, false, false},
      {"open with a room", 0, open, true, false, false, true, ReturnType::ReturnMulti, 0, false, true},
      {"win sent, report", 0, open, true, true, false, true, ReturnType::CallMultiEndApi, 0, true, false},
      {"win sent, no report", 0, open, true, true, false, false, ReturnType::CallMultiEndApi, 5, false, false},
      {"none open", 0, empty, true, false, false, true, ReturnType::None, 0, false, false},
      {"none open on a retry", 0, empty, true, false, true, true, ReturnType::BattleEnd, 0, false, false},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    InGameReturnSaveData record;
    auto& r = record.ReturnData.emplace();
    r.Mode = 2;
    r.RoomId = "R-1";
    // The room id is set in every row, so the hash alone decides whether a room counts as saved:
    // "open without a room" has the id "R-1" and is still retired with 5.
    if (c.roomSaved) r.RoomHash = "H-1";
    auto& p = record.ReturnPersonalData.emplace();
    p.ShouldReturn = true;
    p.DontCallMultiQuestEndApi = c.endSent;
    InGameSaveWriter::ReplaceSaveData(record, std::nullopt);
    LudraLocalInGameSaveManager::RemoveInstance();
    if (c.code)
      AnswerCode("/multiquest/playingnew", 0, c.code);
    else
      Answer("/multiquest/playingnew", c.answer);
    QuestResumeManager::QuestionAnswer() = [&](const std::string&) { return c.reportAnswer; };
    std::optional<ReturnType> heard;
    EXPECT_TRUE(Run(QuestResumeManager::CheckMultiPlayingEnumerator(
        [&](ReturnType t, const std::optional<ResponseMultiquestPlayingnew>&) { heard = t; }, c.retry)))
        << c.name;
    // The lambda holds a reference into the local table, so it must not stay installed past the
    // test.
    QuestResumeManager::QuestionAnswer() = nullptr;
    EXPECT_EQ(heard, c.expected) << c.name;
    auto retires = Bodies("/multiquest/retire");
    if (c.retireStatus) {
      ASSERT_EQ(retires.size(), 1u) << c.name;
      EXPECT_NE(retires[0].find("\"RetireStatus\":" + std::to_string(c.retireStatus)), std::string::npos) << retires[0];
    } else {
      EXPECT_TRUE(retires.empty()) << c.name;
    }
    auto ends = Bodies("/multiquest/end");
    // An assertion and not an expectation, since the body is indexed right after it.
    ASSERT_EQ(ends.size(), c.endRequest ? 1u : 0u) << c.name;
    if (c.endRequest) {
      // "R-1" and "H-1" appear only in the saved record, so the room in the request comes from
      // there and not from the answer.
      EXPECT_NE(ends[0].find("\"RoomId\":\"R-1\""), std::string::npos) << ends[0];
      EXPECT_NE(ends[0].find("\"RoomHash\":\"H-1\""), std::string::npos) << ends[0];
      EXPECT_NE(ends[0].find("\"Position\":2"), std::string::npos) << ends[0];
    }
    LudraLocalInGameSaveManager::RemoveInstance();
    EXPECT_EQ(LudraLocalInGameSaveManager::ShouldReturnInGame(), c.kept) << c.name;
    if (c.expected == ReturnType::ReturnMulti) {
      EXPECT_EQ(InGameSnapshotStore::Current().value_or(InGameSnapshot{}).ReturnData.Mode, 2) << c.name;
    }
    LudraLocalInGameSaveManager::RemoveInstance();
  }
}

// An unexpected code is logged by its result code name where the server's codes name it, by its
// number where they do not.
TEST_F(BattleSequenceResumeCheck, AnUnexpectedCoOpCodeIsLoggedByItsName) {
  // The first three codes have a name and are logged by it; 3999 and 8 have none and appear as
  // digits.
  const std::pair<int32_t, const char*> cases[] = {{3600, "想定外エラーコード:InfoCodeMultiQuestRoomNothing"},
                                                   {6504, "想定外エラーコード:InfoCodeVelkPointBalanceShortage"},
                                                   {999999999, "想定外エラーコード:InfoCodeUnitTestError"},
                                                   {3999, "想定外エラーコード:3999"},
                                                   {8, "想定外エラーコード:8"}};
  for (const auto& [code, line] : cases) {
    // Without this a line logged by an earlier pass could stand in for the missing one.
    world->ClearLogs();
    std::optional<ReturnType> heard;
    // Called directly with a code and no open quest, which leaves out the request. The outcome is
    // `None` for each code; only the log line differs.
    EXPECT_TRUE(Run(QuestResumeManager::CheckMultiPlayingResponceAndInfoEnumerator(
        code, std::nullopt, [&](ReturnType t) { heard = t; }, false)));
    EXPECT_EQ(heard, ReturnType::None) << code;
    // The newline ties the match to the end of the line. Without it the row for 8 would also
    // accept a line ending in 80.
    EXPECT_NE(Logs().find(std::string(line) + "\n"), std::string::npos) << Logs();
  }
}

// Saved fallback data is looked at before any solo quest, which is why the fallback rows never ask
// "/quest/playing". A yes to either question resumes; only two noes retire the quest and delete
// the save.
TEST_F(BattleSequenceResumeCheck, TheSoloAndFallbackDecisionAsksTwiceBeforeGivingUp) {
  struct Case {
    const char* name;
    int savedMode;  // 0: nothing saved
    bool roomHash;
    const char* loginToken;  // the login's open solo quest, or null to ask the server
    const char* playing;     // the /quest/playing answer
    // One reply per question, in order. {false, true} declines the first question and changes
    // course at the second, so the battle is resumed as if the first had been a yes.
    std::vector<bool> answers;
    ReturnType expected;
    const char* retirePath;  // the retire sent with status 1, or null
    // `kept` is true for "data lost" although that row stores nothing beforehand: resuming a lost
    // solo battle writes a record of its own.
    bool asksPlaying, kept;
  } cases[] = {
      {"fallback resumed", 3, true, nullptr, nullptr, {true}, ReturnType::ReturnMultiFallback, nullptr, false, true},
      {"fallback no then yes", 3, true, nullptr, nullptr, {false, true}, ReturnType::ReturnMultiFallback, nullptr, false, true},
      {"fallback given up", 3, true, nullptr, nullptr, {false, false}, ReturnType::None, "/multiquest/retire", false, false},
      {"solo with its data", 1, false, nullptr, R"({"Token":"T-2"})", {true}, ReturnType::ReturnSingle, nullptr, true, true},
      {"solo from the login, data lost", 0, false, "T-2", nullptr, {true}, ReturnType::LostReturnSingle, nullptr, false, true},
      {"solo given up", 1, false, nullptr, R"({"Token":"T-2"})", {false, false}, ReturnType::None, "/quest/retire", true, false},
  };
  for (const auto& c : cases) {
    server.ClearRequests();
    if (c.savedMode) {
      InGameReturnSaveData record;
      record.ReturnData.emplace().Mode = c.savedMode;
      if (c.roomHash) record.ReturnData->RoomHash = "H-1";
      record.ReturnPersonalData.emplace().ShouldReturn = true;
      InGameSaveWriter::ReplaceSaveData(record, std::nullopt);
    }
    LudraLocalInGameSaveManager::RemoveInstance();
    if (c.playing) Answer("/quest/playing", c.playing);
    // Stands for what the login reported. With it set the check must not ask the server, and it
    // has to be empty again afterwards.
    if (c.loginToken) QuestResumeManager::QuestPlayingInfoFromLogin.emplace().Token = c.loginToken;
    size_t asked = 0;
    std::vector<std::string> questions;
    QuestResumeManager::QuestionAnswer() = [&](const std::string& key) {
      questions.push_back(key);
      // A `std::vector<bool>` may hand out a proxy instead of a bool; the cast gives both arms of
      // the conditional one type. A question past the end of the list is answered no.
      return asked < c.answers.size() ? static_cast<bool>(c.answers[asked++]) : false;
    };
    std::optional<ReturnType> heard;
    std::optional<QuestPlayingInfo> solo;
    EXPECT_TRUE(Run(QuestResumeManager::ReturnCheckEnumerator(
        [&](ReturnType t, const std::optional<QuestPlayingInfo>& s, const std::optional<MultiQuestPlayingInfo>&) {
          heard = t;
          solo = s;
        },
        false)))
        << c.name;
    // The lambda refers to `asked` and `questions`, which end with this pass, so it has to be
    // taken out before then.
    QuestResumeManager::QuestionAnswer() = nullptr;
    EXPECT_EQ(heard, c.expected) << c.name;
    EXPECT_EQ(asked, c.answers.size()) << c.name;
    // Two replies mean the first was a no, so the last question put must be the final
    // confirmation.
    if (c.answers.size() == 2) {
      EXPECT_EQ(questions.back(), "InGameReturnFinalyConfirmPopupText") << c.name;
    }
    EXPECT_FALSE(QuestResumeManager::QuestPlayingInfoFromLogin) << c.name;
    EXPECT_EQ(Bodies("/quest/playing").size(), c.asksPlaying ? 1u : 0u) << c.name;
    // The solo and fallback paths never reach the co-op check.
    EXPECT_TRUE(Bodies("/multiquest/playingnew").empty()) << c.name;
    for (const char* path : {"/quest/retire", "/multiquest/retire"}) {
      auto bodies = Bodies(path);
      if (c.retirePath && std::string(c.retirePath) == path) {
        ASSERT_EQ(bodies.size(), 1u) << c.name;
        // Status 1 marks a battle the player gave up, unlike the 2 of altered data.
        EXPECT_NE(bodies[0].find("\"RetireStatus\":1"), std::string::npos) << bodies[0];
        if (std::string(path) == "/quest/retire") {
          EXPECT_NE(bodies[0].find("\"Token\":\"T-2\""), std::string::npos) << bodies[0];
        }
      } else {
        EXPECT_TRUE(bodies.empty()) << c.name << " " << path;
      }
    }
    // Both solo results must hand the open quest to the callback, because the flow that follows
    // takes it from there. The stored record is in mode 1 in either case, also where nothing was
    // saved at the start.
    if (c.expected == ReturnType::ReturnSingle || c.expected == ReturnType::LostReturnSingle) {
      ASSERT_TRUE(solo) << c.name;
      EXPECT_EQ(solo->Token.value_or(""), "T-2");
      EXPECT_EQ(InGameSnapshotStore::Current().value_or(InGameSnapshot{}).ReturnData.Mode, 1) << c.name;
    }
    LudraLocalInGameSaveManager::RemoveInstance();
    EXPECT_EQ(LudraLocalInGameSaveManager::ShouldReturnInGame(), c.kept) << c.name;
    // The next row relies on an empty store. "Data lost" follows a row that keeps its save, and
    // with that still on disk it would hear `ReturnSingle`.
    InGameSnapshotStore::Delete();
    LudraLocalInGameSaveManager::RemoveInstance();
  }
}

// A co-op record from the login is used in place of a request even when it names no quest: the
// result is `None`, and the record is cleared so that a later check asks the server.
TEST_F(BattleSequenceResumeCheck, ALoginsInvalidCoOpRecordLeadsToNoneWithoutAsking) {
  // An answer without a token means no open solo quest, which lets the check go on to the co-op
  // part.
  Answer("/quest/playing", "{}");
  QuestResumeManager::MultiQuestPlayingInfoFromLogin.emplace().InfoCode = 0;  // no episode, no quest type
  std::optional<ReturnType> heard;
  EXPECT_TRUE(Run(QuestResumeManager::ReturnCheckEnumerator(
      [&](ReturnType t, const std::optional<QuestPlayingInfo>&, const std::optional<MultiQuestPlayingInfo>&) { heard = t; },
      false)));
  EXPECT_EQ(heard, ReturnType::None);
  EXPECT_TRUE(Bodies("/multiquest/playingnew").empty());
  EXPECT_FALSE(QuestResumeManager::MultiQuestPlayingInfoFromLogin);
}

// A purchase is settled only when both hold: the check is the title's, and a solo quest is open.
// Each of the other two rows drops one of these conditions and must leave the purchase pending.
TEST_F(BattleSequenceResumeCheck, TheTitlesCheckSettlesPaidPurchasesBeforeTheSoloQuestion) {
  using sdk::purchase::PurchaseStore;
  struct Case {
    const char* name;
    bool restoreCheck;
    bool soloOpen;
    bool credited;  // the pending purchase is credited and finished
  } cases[] = {
      {"title, solo quest open", true, true, true},
      {"suspended co-op battle", false, true, false},
      {"title, no solo quest", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearRequests();
    bool paid = false;
    // The store outlives a row, so only the first one to get here initialises it.
    if (!PurchaseStore::IsInitialized()) PurchaseStore::Initialize({"stone-60"}, nullptr);
    // Leaves a paid but unfinished purchase behind. The result arrives through the callback, hence
    // the wait; the count of one then shows that no earlier purchase is mixed in.
    PurchaseStore::Purchase("stone-60", [&](sdk::purchase::PurchaseResult, const sdk::purchase::Receipt&) { paid = true; });
    ASSERT_TRUE(RunUntil([&] { return paid; }));
    ASSERT_EQ(PurchaseStore::Pending().size(), 1u);
    Answer("/quest/playing", c.soloOpen ? R"({"Token":"T-3"})" : "{}");
    if (!c.soloOpen) Answer("/multiquest/playingnew", R"({"RoomPlayerInfoList":[]})");
    // Scripted in all rows, so a settlement in a row that should have none would run through and
    // show in the counts below.
    Answer("/purchase/androidregister", R"({"PurchaseTransactionId":"P-1"})");
    Answer("/purchase/androidupdate", R"({"PurchaseTransactionId":"P-1","UpdateStatus":1})");
    std::optional<size_t> updatesWhenAsked;
    QuestResumeManager::QuestionAnswer() = [&](const std::string&) {
      // Takes the count at the first question only. A 1 here proves the order: the update had been
      // sent before the player was asked.
      if (!updatesWhenAsked) updatesWhenAsked = Bodies("/purchase/androidupdate").size();
      return true;
    };
    std::optional<ReturnType> heard;
    EXPECT_TRUE(Run(QuestResumeManager::ReturnCheckEnumerator(
        [&](ReturnType t, const std::optional<QuestPlayingInfo>&, const std::optional<MultiQuestPlayingInfo>&) { heard = t; },
        c.restoreCheck)));
    QuestResumeManager::QuestionAnswer() = nullptr;
    // Nothing is saved in any row, so an open solo quest can only be resumed as lost.
    EXPECT_EQ(heard, c.soloOpen ? ReturnType::LostReturnSingle : ReturnType::None);
    EXPECT_EQ(Bodies("/purchase/androidupdate").size(), c.credited ? 1u : 0u);
    EXPECT_EQ(PurchaseStore::Pending().empty(), c.credited);
    if (c.soloOpen) {
      ASSERT_TRUE(updatesWhenAsked);
      EXPECT_EQ(*updatesWhenAsked, c.credited ? 1u : 0u);  // settled before the question
    }
    while (!PurchaseStore::Pending().empty()) PurchaseStore::Finish(PurchaseStore::Pending().front().transactionId);
    // The first row's resume writes a solo record; left in place, the second row would find data
    // of its own and hear `ReturnSingle`. The loop above does the same for purchases, which must
    // start from none.
    InGameSnapshotStore::Delete();
    LudraLocalInGameSaveManager::RemoveInstance();
  }
}

// The marathon event screens' event: set by a marathon quest's end and by a marathon co-op
// fallback the server offered, never by a fallback confirmed from saved data.
class BattleSequenceResumeMarathonEvent : public BattleSequenceResumeCheck {
 protected:
  void SetUp() override {
    BattleSequenceResumeCheck::SetUp();
    using master_testing::TableOf;
    // A chain of two lookups: episode 7000 belongs to story 70, and story 70 to event 700. Both
    // tables are needed to get from a quest's episode to its event.
    mdbuild::WriteMasterFile(
        {TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "70"}, {"limited_event_id", "700"}}}),
         TableOf<MasterLimitedEventEpisode>({{{"limited_event_episode_id", "7000"}, {"limited_event_story_id", "70"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // Takes the place of the screen change, so a test can see where the flow led and with which
    // type.
    QuestResumeManager::Ui().MoveScreen = [this](const ResumeScreenMove& m) { moves.push_back(m); };
  }
  void TearDown() override {
    // The flag and the database instance are static; left set, they would offer this small master
    // to a later test.
    MasterDataDatabase::SetIsReadyFlag(false);
    MasterDataDatabase::RemoveInstance();
    BattleSequenceResumeCheck::TearDown();
  }
  // A fallback record as the check recognises it: mode 3 with a room hash.
  static void StoreFallback() {
    InGameReturnSaveData record;
    record.ReturnData.emplace().Mode = 3;
    record.ReturnData->RoomHash = "H-1";
    record.ReturnPersonalData.emplace().ShouldReturn = true;
    InGameSaveWriter::ReplaceSaveData(record, std::nullopt);
    LudraLocalInGameSaveManager::RemoveInstance();
  }
  std::vector<ResumeScreenMove> moves;
};

// Both entry points get the same kind of server answer and lead to the battle screen; what differs
// is whether the stored event changes. It must take both an offered fallback and a marathon quest
// type.
TEST_F(BattleSequenceResumeMarathonEvent, OnlyAFallbackTheServerOfferedSetsIt) {
  struct Case {
    const char* name;
    bool offered;  // else confirmed from the saved fallback data
    int questType;
    int32_t expected;
  } cases[] = {
      {"offered marathon", true, 31, 700},
      {"offered main quest", true, 1, 5},
      {"confirmed marathon", false, 31, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    moves.clear();
    // A marker that differs from the 700 the episode leads to, so an expected 5 means the storage
    // was not touched.
    MarathonEventStorageModel::Instance().EventId = 5;
    StoreFallback();
    // The episode is 7000 in every row, also for quest type 1. The main quest row could therefore
    // resolve to 700 as well, and only its quest type keeps the 5 in place.
    Answer("/multiquest/fallbackplaying",
           R"({"EpisodeId":7000,"QuestType":)" + std::to_string(c.questType) + R"(,"RoomPlayerInfoList":[{"PlayerCode":"9"}]})");
    QuestResumeManager::QuestionAnswer() = [](const std::string&) { return true; };
    EXPECT_TRUE(Run(c.offered ? QuestResumeManager::MultiFallbackEnumerator(ReturnType::MultiFallback)
                              : QuestResumeManager::ReturnMultiFallbackEnumerator(ReturnType::ReturnMultiFallback)));
    QuestResumeManager::QuestionAnswer() = nullptr;
    ASSERT_EQ(moves.size(), 1u);
    // Screen 1 is the battle screen; the move's type tells it which of the two fallbacks it is to
    // start.
    EXPECT_EQ(moves[0].Screen, 1);
    EXPECT_EQ(moves[0].Type, c.offered ? ReturnType::MultiFallback : ReturnType::ReturnMultiFallback);
    EXPECT_EQ(MarathonEventStorageModel::Instance().EventId, c.expected);
    InGameSnapshotStore::Delete();
    LudraLocalInGameSaveManager::RemoveInstance();
  }
}

// The decision has a side effect: besides returning the move it stores the event for the marathon
// screens. The same input is reused and changed step by step, so each call sees what the earlier
// ones stored.
TEST_F(BattleSequenceResumeMarathonEvent, AMarathonQuestsEndStoresItsEpisodesEvent) {
  InGameNextScreenInput in;
  in.QuestType = 31;
  in.EpisodeId = 7000;
  MarathonEventStorageModel::Instance().EventId = 5;
  MasterDataDatabase::SetIsReadyFlag(true);  // start-up has the master in place
  // No event is given, so it is looked up from the episode: 7000 to story 70 to event 700. The
  // result has to appear in the move and in the storage alike.
  auto move = InGameNextScreen::DecideAdjustToQuestType(in);
  EXPECT_EQ(move.Screen, InGameExitScreen::MarathonEventTopScreen);
  EXPECT_EQ(move.MarathonEventId, 700);
  EXPECT_EQ(MarathonEventStorageModel::Instance().EventId, 700);
  // An event given with the input wins; other quest types leave the storage alone.
  in.MarathonEventId = 701;
  // With a saved event the move leads to the episode selection instead of the event's top screen.
  // Episode 7000 still belongs to 700, so the 701 expected below can only come from the input.
  in.HasSavedMarathonEvent = true;
  EXPECT_EQ(InGameNextScreen::DecideAdjustToQuestType(in).Screen, InGameExitScreen::MarathonEventEpisodeSelectScreen);
  EXPECT_EQ(MarathonEventStorageModel::Instance().EventId, 701);
  in.QuestType = 21;
  InGameNextScreen::DecideAdjustToQuestType(in);
  EXPECT_EQ(MarathonEventStorageModel::Instance().EventId, 701);
}

}  // namespace
}  // namespace Ludra
