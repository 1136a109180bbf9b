// The party select over the common party presenter: the decision button's sortie for the party
// on show (the start request, the battle's start record, the leader's voice 0.1 s after the
// move), a refused start, the raid start, a guest's return, the co-op controls and the room
// settings kept or dropped by the move out.
#include "client/features/party/party_select_screen.h"

#include <gtest/gtest.h>

#include "client/battle/screen/in_game_screen.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/core/log/localization.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "sdk/sound/sound.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/user/battle_unit_models.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/episode_info_models.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/features/party/party_select_sortie.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/common/character/character_hand_over.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/party/party_sortie_services.h"
#include "client/screens/common/sort/sort_models.h"
#include "client/screens/background_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

PartySlotInfo Slot(int32_t unit) {
  PartySlotInfo s;
  s.UnitId = unit;
  s.PlayerEquipmentId = "";
  return s;
}

class PartySelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Raid 7 with its boss of rank 2, for the raid sortie.
    mdbuild::WriteMasterFile(
        {master_testing::TableOf<MasterPlayerLevel>({{{"level", "1"}, {"stamina_max", "100"}}}),
         master_testing::TableOf<MasterUnit>({{{"unit_id", "102"}, {"character_id", "2"}, {"voice_type", "5"}}}),
         master_testing::TableOf<MasterRaidEvent>({{{"raid_id", "7"}, {"raid_enemy_manage", "30"}, {"bgm_no", "21"}}}),
         master_testing::TableOf<MasterRaidEnemyManage>(
             {{{"raid_enemy_manage", "30"}, {"rank_id", "2"}, {"enemy1_id", "501"}, {"gameover_trun", "5"}}}),
         // Story 40 of chapter 2: episode 10108 has a story before its battle, 10109 one after it only.
         master_testing::TableOf<MasterMainChapter>({{{"main_chapter_id", "4"}, {"chapter_no", "2"}, {"main_part_id", "1"}}}),
         master_testing::TableOf<MasterMainStory>({{{"main_story_id", "40"}, {"main_chapter_id", "4"}, {"story_no", "3"}}}),
         master_testing::TableOf<MasterMainEpisode>(
             {{{"main_episode_id", "10108"}, {"main_story_id", "40"}, {"episode_no", "1"}, {"before_adv", "1"}},
              {{"main_episode_id", "10109"}, {"main_story_id", "40"}, {"episode_no", "2"}, {"after_adv", "1"}}}),
         // Limited event 6 (open from 100 to 900) gives unit 102 a bonus of 1500 hundredths: 15 %.
         master_testing::TableOf<MasterLimitedEvent>({{{"limited_event_id", "6"}, {"start_date", "100"}, {"end_date", "900"}}}),
         master_testing::TableOf<MasterLimitedEventPartyBonus>(
             {{{"limited_event_id", "6"}, {"item_type", "2"}, {"item_id", "102"}, {"bonus_effect_rate", "1500"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    InGameScreenPresenter::RegisterTemplate();
    auto& p = DataManager::MutablePlayerData();
    PartyInfo first, second;
    first.PartyNo = 1;
    first.PartyName = "First";
    first.PartySlotInfoList = std::vector<PartySlotInfo>{Slot(101)};
    second.PartyNo = 2;
    second.PartyName = "Second";
    second.PartySlotInfoList = std::vector<PartySlotInfo>{Slot(102), Slot(103)};
    p.PartyList = {first, second};
    for (auto [id, level] : {std::pair{101, 1}, std::pair{102, 12}, std::pair{103, 3}}) {
      UnitInfo unit;
      unit.UnitId = id;
      unit.Level = level;
      p.UnitList.push_back(unit);
    }
    auto& storage = QuestStageStorageModel::Instance();
    storage.SetSelectedEpisodeId(10101);
    storage.SetQuestType(QuestType::Main);
    storage.SetMultiQuestData(MultiPlayModeData{});
    LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 2;
    InstallParty();
    QuestStageStorageModel::ExtraTopTime() = 0;
    server.Start();
    HttpClient::SetExtraCaFile(server.CaFile());
    server.SetSession("tok", "PersonalKey-0002", "salt", "1");
    auto* session = ApiServices::DefaultSession();
    session->playerToken = "tok";
    session->personalKey = "PersonalKey-0002";
    session->parameterSalt = "salt";
    session->playerCode = "1";
    session->serverData.ApiDefaultServerUrl = server.BaseUrl();
    world.Tick();
  }
  void TearDown() override {
    server.Stop();
    HttpClient::SetExtraCaFile("");
    QuestEntryServices::Get().raidSortieSelection = nullptr;
    QuestEntryServices::Get().questLimitTimeOver = nullptr;
    QuestStageStorageModel::Instance().SetEpisodeInfoModelBase(nullptr);
    PartySortieServices::Get().hostRoomMade = nullptr;
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  PartySelectScreenPresenter* Arrive() {
    M()->MoveScreen(ScreenName::PartySelectScreen, {.dispose = true});
    PartySelectScreenPresenter* screen = nullptr;
    world.TickUntil(
        [&] {
          screen = dynamic_cast<PartySelectScreenPresenter*>(M()->CurrentScreen());
          return screen && !M()->IsScreenChanging();
        },
        600);
    return screen;
  }
  static void TapDecision(PartySelectScreenPresenter* screen) {
    EXPECT_TRUE(engine::testing::Tap(screen->UIView()->DecisionButton));
  }
  // The cues of the sortie voices the sound middleware was asked for.
  static std::vector<std::string> SortieVoices() {
    std::vector<std::string> cues;
    for (const auto& e : sdk::sound::SoundSystem::events())
      if (e.cue.rfind("voice_type_ingame_sortie", 0) == 0) cues.push_back(e.cue);
    return cues;
  }
  std::vector<std::string> Sent(const std::string& path) {
    std::vector<std::string> bodies;
    for (const auto& r : server.Requests())
      if (r.path == path) bodies.push_back(r.json);
    return bodies;
  }
  testserver::LoopbackServer server;
  Zel::UI::testing::GameWorld world;
};

TEST_F(PartySelectTest, PartySelectSortieSendsTheStoredEpisodeWithTheCurrentPartyAndOpensTheBattle) {
  testserver::ScriptedResponse s;
  s.response = R"({"Token":"T-1","QuestData":[{"Wave":1,"EnemyList":[{"Position":1,"EnemyId":1,"EnemyLevel":1,
    "TreasureBox":0,"StealBox":0}]}],"PartySlotInfoList":[{"UnitId":102,"PlayerEquipmentId":""}],"PartyNo":2,
    "EpisodeId":10101,"QuestType":1})";
  server.Script("/quest/start", s);
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->CurrentPartyNo(), 2) << "the selected party's page, not the first";
  EXPECT_EQ(screen->UIView()->_decisionButtonText->text(), Localization::Get("PartySelectSortieButtonText"));
  LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 1;  // the sortie saves the page's party again
  LudraSoundManager::Instance()->SetCueSheetDictionary(
      LudraSoundManager::ParseCueSheetTable("voice_type_0002,voice_type_ingame_sortie_0002_05\n"));
  sdk::sound::SoundSystem::ClearEvents();
  TapDecision(screen);
  TapDecision(screen);  // a second tap while sending sends nothing
  // The leader (unit 102: character 2, voice type 5) speaks 0.1 s after the battle move began.
  testserver::TickUntil(world, [&] { return M()->IsScreenChanging(); });
  EXPECT_TRUE(SortieVoices().empty()) << "not with the move";
  for (int i = 0; i < 5; ++i) world.Tick(1.0 / 60);
  EXPECT_TRUE(SortieVoices().empty()) << "not before 0.1 s";
  for (int i = 0; i < 2; ++i) world.Tick(1.0 / 60);
  EXPECT_EQ(SortieVoices(), std::vector<std::string>{"voice_type_ingame_sortie_0002_05"});
  InGameScreenPresenter* battle = nullptr;
  testserver::TickUntil(world, [&] {
    battle = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen());
    return battle && battle->ScreenModel() && battle->ScreenModel()->SingleStartData;
  });
  auto sent = Sent("/quest/start");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], R"({"PartySlotInfoList":[{"UnitId":102,"PlayerEquipmentId":""},{"UnitId":103,"PlayerEquipmentId":""}],)"
                     R"("PartyNo":2,"EpisodeId":10101,"QuestType":1,"ExtraTopTime":0})");
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(battle->ScreenModel() && battle->ScreenModel()->SingleStartData);
  EXPECT_EQ(battle->ScreenModel()->SingleStartData->Token, "T-1");
  EXPECT_EQ(battle->ScreenModel()->SingleStartData->EpisodeId, 10101);
  EXPECT_EQ(LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo, 2);
}

TEST_F(PartySelectTest, PartySelectRefusedStartOpensNoBattle) {
  testserver::ScriptedResponse refused;
  refused.info = R"({"Status":1,"Code":805})";
  server.Script("/quest/start", refused);
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  sdk::sound::SoundSystem::ClearEvents();
  TapDecision(screen);
  testserver::TickUntil(world, [&] { return Sent("/quest/start").size() == 1; });
  for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60);
  EXPECT_EQ(Sent("/quest/start").size(), 1u);
  EXPECT_EQ(M()->CurrentScreen(), screen) << "no battle after a refused start";
  EXPECT_TRUE(SortieVoices().empty()) << "no voice without a sortie";
}

// The raid top, as far as the party select needs it: a screen to return to.
class PartySelectTestRaidTopPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::RaidEventTopScreen; }
};

// A raid battle: "/raid/start" with the AP and rank the raid area chose, then the battle screen
// with the world raid start record; an answer without a token shows why and returns to the raid top.
TEST_F(PartySelectTest, PartySelectRaidSortieStartsTheWorldRaidOrReturnsToTheRaidTop) {
  QuestStageStorageModel::Instance().SetQuestType(QuestType::Raid);
  QuestStageStorageModel::Instance().SetSelectedEpisodeId(7);
  QuestEntryServices::Get().raidSortieSelection = [] { return std::optional<RaidSortieSelection>({7, 3, 2}); };
  testserver::ScriptedResponse started;
  started.response = R"({"Token":"RAID-1","BP":1,"Rank":2,"DamagedHP":400,"AttackRate":300})";
  server.Script("/raid/start", started);
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  TapDecision(screen);
  InGameScreenPresenter* battle = nullptr;
  testserver::TickUntil(world, [&] {
    battle = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen());
    return battle && battle->ScreenModel() && battle->ScreenModel()->WorldRaidStartData;
  });
  EXPECT_EQ(Sent("/raid/start"), (std::vector<std::string>{R"({"CostBP":3,"Rank":2,"PartyNo":2})"}));
  EXPECT_TRUE(Sent("/quest/start").empty());
  ASSERT_NE(battle, nullptr);
  const auto& raid = *battle->ScreenModel()->WorldRaidStartData;
  EXPECT_EQ(raid.Token, "RAID-1");
  EXPECT_EQ(raid.EpisodeId, 7);
  EXPECT_EQ(raid.BossRank, 2);
  EXPECT_EQ(raid.DamagedBossHP, 400);
  EXPECT_EQ(raid.AttckBounusRate, 300);
  EXPECT_EQ(raid.PartyNo, 2);
  EXPECT_EQ(raid.PartySlotInfoList.size(), 2u);
  ASSERT_TRUE(raid.WorldRaidSaveData);
  EXPECT_EQ(raid.WorldRaidSaveData->Token, "RAID-1");
}

// A raid's party select plays the raid's BGM; any other quest, or a raid without a chosen raid or
// without its master row, none of its own.
TEST_F(PartySelectTest, PartySelectBgmIsTheRaidsOwnOnlyForARaid) {
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  auto& storage = QuestStageStorageModel::Instance();
  std::optional<RaidSortieSelection> chosen = RaidSortieSelection{7, 1, 2};
  QuestEntryServices::Get().raidSortieSelection = [&] { return chosen; };
  EXPECT_EQ(screen->Bgm(), std::nullopt) << "a main quest";
  storage.SetQuestType(QuestType::Raid);
  EXPECT_EQ(screen->Bgm(), std::optional<BgmDefine::Bgm>(static_cast<BgmDefine::Bgm>(21)));
  chosen->RaidId = 8;
  EXPECT_EQ(screen->Bgm(), std::nullopt) << "no master row";
  chosen.reset();
  EXPECT_EQ(screen->Bgm(), std::nullopt) << "no raid chosen";
}

TEST_F(PartySelectTest, PartySelectRaidSortieWithoutATokenReturnsToTheRaidTop) {
  QuestStageStorageModel::Instance().SetQuestType(QuestType::Raid);
  QuestEntryServices::Get().raidSortieSelection = [] { return std::optional<RaidSortieSelection>({7, 1, 2}); };
  testserver::ScriptedResponse fallen;
  fallen.response = R"({"Token":"","BP":4,"Rank":3,"DamagedHP":0,"AttackRate":0})";
  server.Script("/raid/start", fallen);
  Popups::RegisterCommonPopupTemplates();
  const std::string raidTop(ScreenNameText(ScreenName::RaidEventTopScreen));
  engine::Templates::Register(raidTop, [raidTop] {
    LudraScreenView* view = nullptr;
    return BuildScreenTemplateRoot<PartySelectTestRaidTopPresenter>(raidTop, view);
  });
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  TapDecision(screen);
  LudraSimplePopup* popup = nullptr;
  testserver::TickUntil(world, [&] {
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
      if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) popup = p;
    return popup != nullptr;
  });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(M()->CurrentScreen(), screen) << "no battle without a token";
  popup->Close();
  testserver::TickUntil(
      world, [&] { return dynamic_cast<PartySelectTestRaidTopPresenter*>(M()->CurrentScreen()) && !M()->IsScreenChanging(); });
  EXPECT_NE(dynamic_cast<PartySelectTestRaidTopPresenter*>(M()->CurrentScreen()), nullptr);
}

// A screen the party select moves to, as far as these tests need one.
template <ScreenName N>
class PartySelectTestStubPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return N; }
  static void Register() {
    const std::string name(ScreenNameText(N));
    engine::Templates::Register(name, [name] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<PartySelectTestStubPresenter<N>>(name, view);
    });
  }
};

template <ScreenName N>
bool PartySelectTestArrivedAt(LudraTransitionScreenManager* m) {
  return dynamic_cast<PartySelectTestStubPresenter<N>*>(m->CurrentScreen()) && !m->IsScreenChanging();
}

// The room screen as the host meets it: what the stage storage holds of the room when the screen
// initializes (it shows the quest, comments and password from there).
class PartySelectTestRoomScreen : public LudraScreenPresenter {
 public:
  static inline std::string roomIdAtInitialize;
  ScreenName GetScreenName() const override { return ScreenName::MultiRoomScreen; }
  engine::Steps OnInitialize() override {
    roomIdAtInitialize = QuestStageStorageModel::Instance().MultiRoominfo().RoomId.value_or("");
    return LudraScreenPresenter::OnInitialize();
  }
  static void Register() {
    engine::Templates::Register(std::string(ScreenNameText(ScreenName::MultiRoomScreen)), [] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<PartySelectTestRoomScreen>(std::string(ScreenNameText(ScreenName::MultiRoomScreen)), view);
    });
  }
};

// A co-op guest chooses a party and goes back to the lobby with it: the party is saved as
// selected and nothing is sent.
TEST_F(PartySelectTest, PartySelectGuestSavesThePartyAndReturnsToTheLobbyWithoutARequest) {
  QuestStageStorageModel::Instance().SetMultiQuestData({true, MultiPlayerType::Guest, MultiSoloType::Multi});
  PartySelectTestStubPresenter<ScreenName::MultiLobbyScreen>::Register();
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->UIView()->_decisionButtonText->text(), Localization::Get("Decision"));
  M()->SetLastTransitionParent(ScreenName::PartySelectScreen, ScreenName::MultiLobbyScreen);
  LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 0;
  TapDecision(screen);
  testserver::TickUntil(world, [&] { return PartySelectTestArrivedAt<ScreenName::MultiLobbyScreen>(M()); });
  EXPECT_TRUE(PartySelectTestArrivedAt<ScreenName::MultiLobbyScreen>(M()));
  EXPECT_EQ(LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo, 2);
  const auto& data = QuestStageStorageModel::Instance().MultiQuestData();
  EXPECT_TRUE(data.IsMulti);
  EXPECT_EQ(data.MultiPlayerType, MultiPlayerType::Guest);
  EXPECT_TRUE(Sent("/quest/start").empty());
  EXPECT_TRUE(Sent("/multi/makeroom").empty());
}

// What the co-op flags show: a host of a quest that allows co-op gets the multi change button
// (and the room setting button in co-op) in place of the party name; everyone else the name.
TEST_F(PartySelectTest, PartySelectCoopControlsFollowTheModeData) {
  struct Case {
    MultiPlayModeData data;
    bool multiButton, roomButton, nameFrame, singleText, multiText;
    const char* decisionKey;
  };
  const Case cases[] = {
      {{false, MultiPlayerType::None, MultiSoloType::Solo}, false, false, true, false, false, "PartySelectSortieButtonText"},
      {{true, MultiPlayerType::Guest, MultiSoloType::Both}, false, false, true, false, false, "Decision"},
      {{false, MultiPlayerType::Host, MultiSoloType::Solo}, false, false, true, false, false, "PartySelectSortieButtonText"},
      {{false, MultiPlayerType::Host, MultiSoloType::Both}, true, false, false, true, false, "PartySelectSortieButtonText"},
      {{true, MultiPlayerType::Host, MultiSoloType::Multi}, true, true, false, false, true, "Decision"},
  };
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  auto* v = screen->View();
  auto shown = [](const auto& ref) { return ref->gameObject()->activeSelf(); };
  for (const auto& c : cases) {
    screen->ScreenModel()->SetMultiQuestData(c.data);
    SCOPED_TRACE(std::string(c.decisionKey) + " host " + std::to_string(static_cast<int>(c.data.MultiPlayerType)) +
                 " solo type " + std::to_string(static_cast<int>(c.data.MultiSoloType)));
    EXPECT_EQ(shown(v->MultiChangeButton), c.multiButton);
    EXPECT_EQ(shown(v->RoomSettingButton), c.roomButton);
    EXPECT_EQ(screen->UIView()->_partyNameFrameRoot->activeSelf(), c.nameFrame);
    EXPECT_EQ(shown(v->_singleBattleModeText), c.singleText);
    EXPECT_EQ(shown(v->_multipleBattleModeText), c.multiText);
    EXPECT_EQ(screen->UIView()->_decisionButtonText->text(), Localization::Get(c.decisionKey));
  }
  // The host's switch flips the held data in place: solo → co-op labels and buttons.
  screen->ScreenModel()->SetMultiQuestData({false, MultiPlayerType::Host, MultiSoloType::Both});
  auto held = screen->ScreenModel()->MultiQuestData().Value();
  EXPECT_TRUE(engine::testing::Tap(v->MultiChangeButton));
  EXPECT_EQ(screen->ScreenModel()->MultiQuestData().Value(), held) << "the same object";
  EXPECT_TRUE(held->IsMulti);
  EXPECT_TRUE(shown(v->RoomSettingButton));
  EXPECT_EQ(v->_multiChangeButtonText->text(), Localization::Get("PartyMultiChangeButtonMultiText"));
  EXPECT_EQ(screen->UIView()->AutoFormationButton->rectTransform()->sizeDelta().x, 204.0f);
  EXPECT_EQ(screen->UIView()->AutoFormationButton->rectTransform()->anchoredPosition().x, -535.0f);
}

// A host of a quest open to both modes: the co-op background waits hidden on its own layer, the
// switch shows it in place of the solo one and makes it the screen's, and the solo one is dropped
// when the screen is left unless the next screen shows it too.
TEST_F(PartySelectTest, PartySelectModeSwitchShowsTheModesBackground) {
  PartySelectTestStubPresenter<ScreenName::CharacterSelectScreen>::Register();
  PartySelectTestStubPresenter<ScreenName::QuestEpisodeSelectScreen>::Register();
  QuestStageStorageModel::Instance().SetMultiQuestData({false, MultiPlayerType::Host, MultiSoloType::Both});
  const std::string solo = BackgroundPathUtility::GetBackgroundImagePath(BackgroundId::Common);
  const std::string coop = BackgroundPathUtility::GetBackgroundImagePath(BackgroundId::MultiParty);
  auto* backgrounds = BackgroundManager::Instance();
  for (ScreenName next : {ScreenName::CharacterSelectScreen, ScreenName::QuestEpisodeSelectScreen}) {
    SCOPED_TRACE(ScreenNameText(next));
    auto* screen = Arrive();
    ASSERT_NE(screen, nullptr);
    auto* waiting = backgrounds->GetBackgroundPresenter(coop);
    ASSERT_NE(waiting, nullptr) << "loaded on arrival";
    EXPECT_FALSE(waiting->IsRootActive());
    ASSERT_NE(waiting->Camera(), nullptr);
    EXPECT_EQ(waiting->Camera()->cullingMask, 1 << 22);
    EXPECT_TRUE(engine::testing::Tap(screen->View()->MultiChangeButton));
    EXPECT_TRUE(waiting->IsRootActive());
    if (auto* shown = backgrounds->GetBackgroundPresenter(solo)) {
      EXPECT_FALSE(shown->IsRootActive());
    }
    EXPECT_EQ(backgrounds->MaskRenderCamera(), waiting->Camera());
    EXPECT_EQ(screen->BackgroundPath(), coop);
    M()->MoveScreen(next, {.dispose = true});
    testserver::TickUntil(world, [&] {
      return dynamic_cast<PartySelectScreenPresenter*>(M()->CurrentScreen()) == nullptr && !M()->IsScreenChanging();
    });
    EXPECT_EQ(backgrounds->GetBackgroundPresenter(solo) != nullptr, next == ScreenName::CharacterSelectScreen);
  }
}

// The room settings live while the player moves among the party screens and are dropped when the
// screen is left for anything else.
TEST_F(PartySelectTest, PartySelectRoomSettingsKeptForPartyScreensAndDroppedOtherwise) {
  PartySelectTestStubPresenter<ScreenName::CharacterSelectScreen>::Register();
  PartySelectTestStubPresenter<ScreenName::QuestEpisodeSelectScreen>::Register();
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetRoomSettingCommentNoList({7, 3});
  storage.SetRoomSettingPassword("pw");
  ASSERT_NE(Arrive(), nullptr);
  M()->MoveScreen(ScreenName::CharacterSelectScreen, {.dispose = true});
  testserver::TickUntil(world, [&] { return PartySelectTestArrivedAt<ScreenName::CharacterSelectScreen>(M()); });
  EXPECT_EQ(storage.RoomSettingCommentNoList(), (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(storage.RoomSettingPassword(), "pw");
  ASSERT_NE(Arrive(), nullptr);
  M()->MoveScreen(ScreenName::QuestEpisodeSelectScreen, {.dispose = true});
  testserver::TickUntil(world, [&] { return PartySelectTestArrivedAt<ScreenName::QuestEpisodeSelectScreen>(M()); });
  EXPECT_TRUE(storage.RoomSettingCommentNoList().empty());
  EXPECT_EQ(storage.RoomSettingPassword(), "");
}

// A co-op host's sortie makes a room for the party on show with the stored comments (the smaller
// first) and no password, then opens the room screen with the answer handed to the co-op area.
TEST_F(PartySelectTest, PartySelectHostMakesARoomAndHandsItToTheRoomScreen) {
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetMultiQuestData({true, MultiPlayerType::Host, MultiSoloType::Both});
  storage.SetRoomSettingCommentNoList({7, 3});
  storage.SetRoomSettingPassword("");
  PartySelectTestRoomScreen::Register();
  PartySelectTestRoomScreen::roomIdAtInitialize.clear();
  ScreenPresenterBase* handedTo = nullptr;
  std::string handedUri;
  int32_t handedLeader = 0;
  PartySortieServices::Get().hostRoomMade = [&](ScreenPresenterBase* room, const ResponseMultiMakeroom& r, int32_t leader) {
    handedTo = room;
    handedUri = r.WsUri.value_or("");
    handedLeader = leader;
  };
  testserver::ScriptedResponse made;
  made.response = R"({"RoomInfo":{"RoomId":"room-9"},"WsUri":"wss://rooms.example/room"})";
  server.Script("/multi/makeroom", made);
  auto RoomArrived = [&] { return dynamic_cast<PartySelectTestRoomScreen*>(M()->CurrentScreen()) && !M()->IsScreenChanging(); };
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  TapDecision(screen);
  testserver::TickUntil(world, [&] { return RoomArrived(); });
  EXPECT_EQ(Sent("/multi/makeroom"),
            (std::vector<std::string>{R"({"PartySlotInfoList":[{"UnitId":102,"UnitLevel":12},{"UnitId":103,"UnitLevel":3}],)"
                                      R"("PartyNo":2,"EpisodeId":10101,"QuestType":1,"Comment1":3,"Comment2":7,"UsePassword":0,)"
                                      R"("Password":"0000","ExtraTopTime":0})"}));
  EXPECT_TRUE(Sent("/quest/start").empty());
  ASSERT_TRUE(RoomArrived());
  EXPECT_EQ(handedTo, M()->CurrentScreen());
  EXPECT_EQ(handedUri, "wss://rooms.example/room");
  EXPECT_EQ(handedLeader, 102);
  EXPECT_EQ(storage.CurrentPartyNo(), 2);
  EXPECT_EQ(storage.MultiRoominfo().RoomId.value_or(""), "room-9");
  EXPECT_EQ(PartySelectTestRoomScreen::roomIdAtInitialize, "room-9");
}

// A quest whose saved limit time the quest area reports over stops the sortie: the limit time is
// cleared (and saved) and nothing is sent.
TEST_F(PartySelectTest, PartySelectQuestTimeOverClearsTheLimitAndSendsNothing) {
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  save.SetLimitTime(1'600'000'000);
  std::vector<int32_t> asked;
  QuestEntryServices::Get().questLimitTimeOver = [&](int32_t limit) {
    asked.push_back(limit);
    return true;
  };
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  TapDecision(screen);
  for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60);
  EXPECT_EQ(asked, std::vector<int32_t>{1'600'000'000});
  EXPECT_EQ(save.LimitTime, 0);
  EXPECT_TRUE(Sent("/quest/start").empty());
  EXPECT_EQ(M()->CurrentScreen(), screen);
  EXPECT_FALSE(screen->IsSending()) << "the player may try again";
}

// An uncleared episode with a story asks first: a cancel stays with no request and no voice;
// skip starts the battle with the story skipped; play opens the story screen (the battle starts
// from there). With a story after the battle only, play starts the battle without skipping.
TEST_F(PartySelectTest, PartySelectStoryQuestionDecidesWhatTheSortieStarts) {
  struct Case {
    const char* name;
    int32_t episode;
    int button;  // 0 skip, 1 play, 2 closed without an answer
    bool battle, story;
    bool advSkip;
  };
  const Case cases[] = {
      {"cancel", 10108, 2, false, false, false},
      {"skip the story before", 10108, 0, true, false, true},
      {"play the story before", 10108, 1, false, true, false},
      {"play with a story after only", 10109, 1, true, false, false},
  };
  PartySelectTestStubPresenter<ScreenName::AdventureScreen>::Register();
  Popups::RegisterCommonPopupTemplates();
  LudraSoundManager::Instance()->SetCueSheetDictionary(
      LudraSoundManager::ParseCueSheetTable("voice_type_0002,voice_type_ingame_sortie_0002_05\n"));
  AdventurePlayConfirmPopupUtility::DownloadSizeSource() = [](const std::vector<std::string>&) { return int64_t{0}; };
  testserver::ScriptedResponse read;
  read.response = "{}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearRequests();
    server.Script("/adventure/read", read);
    testserver::ScriptedResponse started;
    started.response = R"({"Token":"T-2","QuestData":[{"Wave":1,"EnemyList":[{"Position":1,"EnemyId":1,"EnemyLevel":1,)"
                       R"("TreasureBox":0,"StealBox":0}]}],"PartySlotInfoList":[{"UnitId":102,"PlayerEquipmentId":""}],)"
                       R"("PartyNo":2,"EpisodeId":)" +
                       std::to_string(c.episode) + R"(,"QuestType":1})";
    server.Script("/quest/start", started);
    auto& storage = QuestStageStorageModel::Instance();
    storage.SetSelectedEpisodeId(c.episode);
    MainEpisodeInfo record;
    record.MainEpisodeId = c.episode;
    storage.SetEpisodeInfoModelBase(std::make_shared<MainEpisodeInfoModel>(record));
    auto* screen = Arrive();
    ASSERT_NE(screen, nullptr);
    sdk::sound::SoundSystem::ClearEvents();
    TapDecision(screen);
    Popups::LudraSimplePopup* popup = nullptr;
    testserver::TickUntil(world, [&] {
      for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
        if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) popup = p;
      return popup != nullptr;
    });
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Sent("/quest/start").empty()) << "nothing before the answer";
    if (c.button == 0) {
      EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    }
    if (c.button == 1) {
      EXPECT_TRUE(engine::testing::Tap(popup->_noButton));
    }
    if (c.button == 2) engine::Object::Destroy(popup->gameObject());
    InGameScreenPresenter* battle = nullptr;
    if (c.battle) {
      testserver::TickUntil(world, [&] {
        battle = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen());
        return battle && battle->ScreenModel() && battle->ScreenModel()->SingleStartData && !M()->IsScreenChanging();
      });
      ASSERT_NE(battle, nullptr);
      EXPECT_EQ(battle->ScreenModel()->SingleStartData->IsAdvSkip, c.advSkip);
    } else if (c.story) {
      testserver::TickUntil(world, [&] { return PartySelectTestArrivedAt<ScreenName::AdventureScreen>(M()); });
      EXPECT_TRUE(PartySelectTestArrivedAt<ScreenName::AdventureScreen>(M()));
    } else {
      for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60);
      EXPECT_EQ(M()->CurrentScreen(), screen);
      EXPECT_FALSE(screen->IsSending());
    }
    for (int i = 0; i < 10; ++i) world.Tick(1.0 / 60);
    EXPECT_EQ(Sent("/quest/start").size(), c.battle ? 1u : 0u);
    EXPECT_EQ(SortieVoices().empty(), c.button == 2) << "the leader speaks unless cancelled";
  }
}

// The room setting button opens the co-op area's popup with the title and decision keys and the
// stored settings; the popup's choice goes back to the storage, and the next room is made with it.
TEST_F(PartySelectTest, PartySelectRoomSettingButtonOpensThePopupWithTheStoredSettings) {
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetMultiQuestData({true, MultiPlayerType::Host, MultiSoloType::Multi});
  storage.SetRoomSettingCommentNoList({5});
  storage.SetRoomSettingPassword("1234");
  std::vector<PartySortieServices::RoomSettingOpening> opened;
  PartySortieServices::Get().openRoomSetting = [&](PartySortieServices::RoomSettingOpening o) { opened.push_back(o); };
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->View()->RoomSettingButton->gameObject()->activeSelf()) << "a host in co-op sees the button";
  EXPECT_TRUE(engine::testing::Tap(screen->View()->RoomSettingButton));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].Title, Localization::Get("PartyRoomSettingText"));
  EXPECT_EQ(opened[0].DecisionText, Localization::Get("Decision"));
  EXPECT_EQ(opened[0].CommentNoList, std::vector<int32_t>{5});
  EXPECT_EQ(opened[0].Password, "1234");
  ASSERT_TRUE(opened[0].Listener);
  opened[0].Listener({7, 3}, "");
  EXPECT_EQ(storage.RoomSettingCommentNoList(), (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(storage.RoomSettingPassword(), "");
  const PartySelectRoomSettings room = PartySelectSortie::RoomSettings();
  EXPECT_EQ(room.RoomComment1SetNo, 3);
  EXPECT_EQ(room.RoomComment2SetNo, 7);
  EXPECT_EQ(room.UsePassword, 0);
  PartySortieServices::Get().openRoomSetting = nullptr;
  EXPECT_TRUE(engine::testing::Tap(screen->View()->RoomSettingButton));  // nothing installed: logged, nothing opens
  EXPECT_EQ(opened.size(), 1u);
}

// A solo marathon sortie keeps the marathon storage's event as the quest's event (saved) before
// anything is sent; another quest type, or a co-op room, leaves the saved event as it was.
TEST_F(PartySelectTest, PartySelectMarathonSortieSavesItsEvent) {
  struct Case {
    QuestType type;
    bool multi;
    int32_t savedEvent;
  };
  testserver::ScriptedResponse refused;
  refused.info = R"({"Status":1,"Code":805})";
  size_t sent = 0;
  for (const Case& c :
       std::vector<Case>{{QuestType::Marathon, false, 9}, {QuestType::Main, false, 0}, {QuestType::Marathon, true, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.multi);
    server.Script("/quest/start", refused);
    server.Script("/multi/makeroom", refused);
    auto& local = LudraLocalSaveManager::LocalData().MarathonEventSaveData;
    local.SetLimitedEventModel(QuestLimitedEventModel{});
    MarathonEventStorageModel::Instance().EventId = 9;
    auto& storage = QuestStageStorageModel::Instance();
    storage.SetQuestType(c.type);
    storage.SetMultiQuestData(c.multi ? MultiPlayModeData{true, MultiPlayerType::Host, MultiSoloType::Both}
                                      : MultiPlayModeData{});
    auto* screen = Arrive();
    ASSERT_NE(screen, nullptr);
    TapDecision(screen);
    ++sent;
    testserver::TickUntil(world, [&] { return Sent("/quest/start").size() + Sent("/multi/makeroom").size() == sent; });
    EXPECT_EQ(local.LimitedEventModel.LimitedEventId, c.savedEvent);
    EXPECT_EQ(Sent("/multi/makeroom").size(), c.multi ? 1u : 0u);
    for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60);
  }
}

// The screens a slot opens, each keeping what the party select handed it.
class PartySelectTestCharacterSelect : public PartySelectTestStubPresenter<ScreenName::CharacterSelectScreen>,
                                       public ICharacterSelectReceiver {
 public:
  void SetIsMulti(bool isMulti) override { multi = isMulti; }
  std::optional<bool> multi;
};
class PartySelectTestCharacterInformation : public PartySelectTestStubPresenter<ScreenName::CharacterInformationScreen>,
                                            public ICharacterInformationReceiver {
 public:
  void SetUnitInfoModel(std::shared_ptr<UnitModel> u, CharacterInformationTabs::TabCategory, CharacterUnitList list) override {
    unit = u ? u->UnitId : 0;
    listed = list.size();
  }
  void SetIsMulti(bool isMulti) override { multi = isMulti; }
  void SetCharacterChangeEnabled(bool enabled) override { changeEnabled = enabled; }
  int32_t unit = 0;
  size_t listed = 0;
  std::optional<bool> multi, changeEnabled;
};
class PartySelectTestEquipInformation : public PartySelectTestStubPresenter<ScreenName::EquipInfoScreen>,
                                        public IEquipInformationReceiver {
 public:
  void SetPlayerEquipDataModel(std::shared_ptr<EquipmentInfoModel> equipment, const EquipmentModelList* list) override {
    piece = equipment ? equipment->UniqueEquipId() : "";
    order.clear();
    if (list)
      for (const auto& e : *list) order.push_back(e->UniqueEquipId());
  }
  void SetEquipChangeEnabled(bool enabled) override { changeEnabled = enabled; }
  void SetProtectIconActive(bool) override {}
  void SetIsMulti(bool isMulti) override { multi = isMulti; }
  void SetBackScreenSelectSaveData(std::any) override {}
  std::string piece;
  std::vector<std::string> order;
  std::optional<bool> multi, changeEnabled;
};
template <class T>
void PartySelectTestRegisterReceiver() {
  const std::string name(ScreenNameText(T{}.GetScreenName()));
  engine::Templates::Register(name, [name] {
    LudraScreenView* view = nullptr;
    return BuildScreenTemplateRoot<T>(name, view);
  });
}

// A co-op host's slots hand the co-op mode on: the character select (for a unit, and for an empty
// slot), the character information with the owned units to page, and the equipment information
// with every owned piece in the equipment sort's order, the party's pieces ascending; neither
// information screen may exchange. A slot without a piece opens no equipment information.
// A slot's event bonus badge shows the bonus in percent: the master's rate is in hundredths.
TEST_F(PartySelectTest, PartySelectSlotsEventBonusBadgeShowsThePercentage) {
  struct HookReset {
    ~HookReset() {
      EventBonusScreenContext::IsOnScreenStack() = nullptr;
      MasterTableHooks::ScreenInTime() = nullptr;
    }
  } reset;
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  // Entered at 500, with the character top screen on the stack: a screen where bonuses show.
  EventBonusScreenContext::IsOnScreenStack() = [](int32_t s) { return s == 8; };
  MasterTableHooks::ScreenInTime() = [] { return 500; };
  screen->SlideView()->ReRender();
  auto* page = screen->SlideView()->CurrentPage();
  ASSERT_NE(page, nullptr);
  PartySlotView* leader = page->Slot(0)->_view.get();
  PartySlotView* second = page->Slot(1)->_view.get();
  ASSERT_TRUE(leader->_bonusText);
  EXPECT_TRUE(leader->_bonusText->gameObject()->activeSelf()) << "unit 102 has the event's bonus";
  EXPECT_EQ(leader->_bonusText->text(), "15%");
  EXPECT_FALSE(second->_bonusText->gameObject()->activeSelf()) << "unit 103 has none";

  // The badge blinks with the shared icon curve: here one that holds 0.25 all the time.
  UiAnimationManager::Instance()->IconData.EventBonusAlphaCurve = engine::AnimationCurve::Linear(0, 0.25f, 1e9f, 0.25f);
  world.Tick();
  EXPECT_FLOAT_EQ(leader->_bonusImage->color().a, 0.25f);
  EXPECT_FLOAT_EQ(leader->_bonusText->color().a, 0.25f) << "the text takes the image's colour";
  UiAnimationManager::Instance()->IconData.EventBonusAlphaCurve = LinearCurve();
}

TEST_F(PartySelectTest, PartySelectSlotsHandTheCoopModeAndTheListsToTheScreensTheyOpen) {
  auto& player = DataManager::MutablePlayerData();
  for (const char* id : {"e1", "e2", "e3"}) {
    EquipmentInfo piece;
    piece.PlayerEquipmentId = id;
    piece.EquipmentId = 201;
    player.EquipmentList.push_back(piece);
  }
  player.PartyList[1].PartySlotInfoList->at(0).PlayerEquipmentId = "e2";
  std::optional<SortSetting> asked;
  EquipListSortServices::Sort() = [&](const SortSetting& setting, const EquipListSortServices::EquipList& list) {
    asked = setting;
    return EquipListSortServices::EquipList(list.rbegin(), list.rend());
  };
  PartySelectTestRegisterReceiver<PartySelectTestCharacterSelect>();
  PartySelectTestRegisterReceiver<PartySelectTestCharacterInformation>();
  PartySelectTestRegisterReceiver<PartySelectTestEquipInformation>();
  QuestStageStorageModel::Instance().SetMultiQuestData({true, MultiPlayerType::Host, MultiSoloType::Both});
  auto slotOf = [](PartySelectScreenPresenter* screen, int32_t index) {
    auto* page = screen->SlideView() ? screen->SlideView()->CurrentPage() : nullptr;
    return page ? page->Slot(index) : nullptr;
  };
  // A player's long press: held where a tap would reach the button.
  auto hold = [](const engine::Ref<LudraButton>& button) {
    engine::Vector2 at;
    const auto reaches = engine::testing::TapReaches(button ? button->gameObject() : nullptr, at);
    if (reaches) engine::InputSimulator::Hold(at.x, at.y, 0.5f);
    return reaches;
  };
  auto arriveAt = [&](auto* typed) {
    using T = std::remove_pointer_t<decltype(typed)>;
    testserver::TickUntil(world, [&] { return dynamic_cast<T*>(M()->CurrentScreen()) && !M()->IsScreenChanging(); });
    return dynamic_cast<T*>(M()->CurrentScreen());
  };

  for (bool blank : {false, true}) {
    SCOPED_TRACE(blank ? "empty slot" : "unit");
    auto* screen = Arrive();
    ASSERT_NE(screen, nullptr);
    auto* slot = slotOf(screen, blank ? 3 : 0);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(engine::testing::Tap(blank ? slot->_view->BlankButton : slot->_view->CharacterButton));
    auto* select = arriveAt(static_cast<PartySelectTestCharacterSelect*>(nullptr));
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->multi, std::optional<bool>(true));
  }

  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(hold(slotOf(screen, 0)->_view->CharacterButton));
  auto* information = arriveAt(static_cast<PartySelectTestCharacterInformation*>(nullptr));
  ASSERT_NE(information, nullptr);
  EXPECT_EQ(information->unit, 102);
  EXPECT_EQ(information->listed, 3u);
  EXPECT_EQ(information->multi, std::optional<bool>(true));
  EXPECT_EQ(information->changeEnabled, std::optional<bool>(false));

  screen = Arrive();
  ASSERT_NE(screen, nullptr);
  // The worn piece's icon on its slot (size M, its level shown); a slot without one shows the
  // empty picture and no level; neither icon takes a tap from the slot's equipment button.
  for (int32_t index : {0, 1}) {
    SCOPED_TRACE(index);
    PartySlotView* view = slotOf(screen, index)->_view.get();
    ASSERT_TRUE(view->EquipIcon);
    EXPECT_EQ(view->EquipIcon->transform()->parent(), view->EquipButton->transform());
    EXPECT_FLOAT_EQ(view->EquipIcon->transform()->localScale().x, 0.8f);
    const bool worn = index == 0;
    EXPECT_EQ(view->EquipIcon->levelText->gameObject()->activeSelf(), worn);
    EXPECT_EQ(view->EquipIcon->rarityFrame->gameObject()->activeSelf(), worn);
    EXPECT_EQ(view->EquipIcon->emptyImage->gameObject()->activeSelf(), !worn);
    for (auto* graphic : view->EquipIcon->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
      EXPECT_FALSE(graphic->raycastTarget()) << graphic->gameObject()->name();
  }
  ASSERT_TRUE(hold(slotOf(screen, 1)->_view->EquipButton));
  for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60);
  EXPECT_EQ(M()->CurrentScreen(), screen) << "a slot without a piece opens nothing";
  ASSERT_TRUE(hold(slotOf(screen, 0)->_view->EquipButton));
  auto* piece = arriveAt(static_cast<PartySelectTestEquipInformation*>(nullptr));
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->piece, "e2");
  EXPECT_EQ(piece->order, (std::vector<std::string>{"e3", "e2", "e1"}));
  EXPECT_EQ(piece->multi, std::optional<bool>(true));
  EXPECT_EQ(piece->changeEnabled, std::optional<bool>(false));
  ASSERT_TRUE(asked.has_value());
  EXPECT_TRUE(asked->IsAsCendingPartyEdited());
  EXPECT_FALSE(asked->IsPartyEditedCheck() || asked->IsPartyEditing() || asked->IsLockedEquipLowPriority() ||
               asked->IsReinforceMaterialedEquipLowPriority() || asked->IsSellMaterialedEquipLowPriority() ||
               asked->IsLimitBreakMaxLevelMaxEquipLowPriority());
  EXPECT_TRUE(asked->PriorityEquipIdDictionary()->empty());
  EquipListSortServices::Sort() = nullptr;
}

}  // namespace
}  // namespace Ludra
