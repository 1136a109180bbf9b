#include "client/battle/sequence/quest_resume_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/data/user/in_game_save.h"
#include "client/data/user/local_save_data.h"
#include "client/protocol/clients/client_test_support.h"
#include "engine/application.h"
#include "engine/json.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

class BattleSequenceResumeCheck : public testing_support::ClientScenario {
 protected:
  void TearDown() override {
    LudraLocalInGameSaveManager::RemoveInstance();
    ClientScenario::TearDown();
  }
  // A battle record to resume; `decodes` false gives a unit entry that is not a unit record.
  static void Store(bool decodes) {
    InGameReturnSaveData record;
    record.ReturnData.emplace().Mode = 1;
    if (!decodes) record.ReturnData->PlayerList.push_back(boost::json::parse(R"({"Hp":"lots"})"));
    record.ReturnPersonalData.emplace().ShouldReturn = true;
    InGameSaveWriter::ReplaceSaveData(record, std::nullopt);
    LudraLocalInGameSaveManager::RemoveInstance();
  }
  InGameSnapshotReadOutcome Check() {
    std::optional<InGameSnapshotReadOutcome> heard;
    EXPECT_TRUE(Run(QuestResumeManager::CheckAlteredEnumerator([&](InGameSnapshotReadOutcome o) { heard = o; })));
    EXPECT_TRUE(heard);
    return heard.value_or(InGameSnapshotReadOutcome::Read);
  }
};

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
    bool solo = c.retirePath && std::string(c.retirePath) == "/quest/retire";
    Answer("/quest/playing", c.playing);
    if (!solo && c.multi)
      Answer("/multiquest/playingnew", c.multi);
    else if (!solo)
      AnswerCode("/multiquest/playingnew", 0, 3601);
    if (c.retirePath) Answer(c.retirePath, "{}");
    EXPECT_EQ(Check(), InGameSnapshotReadOutcome::Altered) << c.name;
    EXPECT_EQ(Bodies("/quest/playing").size(), 1u) << c.name;
    EXPECT_EQ(Bodies("/multiquest/playingnew").size(), solo ? 0u : 1u) << c.name;
    for (const char* path : {"/quest/retire", "/multiquest/retire"}) {
      auto bodies = Bodies(path);
      if (c.retirePath && std::string(c.retirePath) == path) {
        ASSERT_EQ(bodies.size(), 1u) << c.name;
        EXPECT_NE(bodies[0].find("\"RetireStatus\":2"), std::string::npos) << bodies[0];
        if (solo) {
          EXPECT_NE(bodies[0].find("\"Token\":\"T-1\""), std::string::npos) << bodies[0];
        }
      } else {
        EXPECT_TRUE(bodies.empty()) << c.name << " " << path;
      }
    }
    LudraLocalInGameSaveManager::RemoveInstance();
    EXPECT_FALSE(LudraLocalInGameSaveManager::ShouldReturnInGame()) << c.name;
    LudraLocalInGameSaveManager::RemoveInstance();
  }
}

TEST_F(BattleSequenceResumeCheck, ReadableOrUnreadableDataRetiresNothingAndStays) {
  Store(true);
  EXPECT_EQ(Check(), InGameSnapshotReadOutcome::Read);
  LudraLocalInGameSaveManager::RemoveInstance();
  // The folder's place taken by a plain file: the read fails without saying anything of the data.
  fs::path folder = engine::Application::persistentDataPath();
  fs::path aside = folder.string() + ".aside";
  fs::rename(folder, aside);
  { std::ofstream(folder.string()) << "x"; }
  EXPECT_EQ(Check(), InGameSnapshotReadOutcome::Unreadable);
  LudraLocalInGameSaveManager::RemoveInstance();
  fs::remove(folder);
  fs::rename(aside, folder);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(LudraLocalInGameSaveManager::ShouldReturnInGame());
}

TEST_F(BattleSequenceResumeCheck, AConversionKeepsTheSnapshotWithTheNewModeToResume) {
  InGameSnapshot saved;
  saved.ReturnData.Mode = 2;
  saved.ReturnData.RoomHash = "hash";
  saved.ReturnData.WaveCount = 3;
  saved.ReturnData.PlayerList.push_back({});
  saved.ReturnData.PlayerList[0].UniqueId = "pC1";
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
    ASSERT_EQ(InGameSnapshotStore::Read(nullptr), InGameSnapshotReadOutcome::Read);
    c.convert();
    LudraLocalInGameSaveManager::RemoveInstance();
    InGameSnapshot back;
    ASSERT_EQ(InGameSnapshotStore::Read(&back), InGameSnapshotReadOutcome::Read);
    auto expected = saved;
    expected.ReturnData.Mode = c.mode;
    expected.PersonalData.ShouldReturn = true;
    EXPECT_EQ(engine::json::ToJson(back.ReturnData), engine::json::ToJson(expected.ReturnData)) << c.mode;
    EXPECT_EQ(engine::json::ToJson(back.PersonalData), engine::json::ToJson(expected.PersonalData)) << c.mode;
  }
  // Only a resume with its own data keeps the saved story skip.
  EXPECT_TRUE(QuestResumeManager::IsAdvSkipForSoloResume(ReturnType::ReturnSingle, saved));
  EXPECT_FALSE(QuestResumeManager::IsAdvSkipForSoloResume(ReturnType::LostReturnSingle, saved));
}

}  // namespace
}  // namespace Ludra
