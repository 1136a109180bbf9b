// The guild top screen against the loopback server's guild store: what it shows after a member's
// mission receipt, the notices it then plays with the game's popups, its refusal popup and its
// buttons.
#include "client/features/guild/top/guild_top_screen.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/features/guild/bonus/guild_bonus_popups.h"
#include "client/features/guild/edit/guild_info_edit_popup.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/guild/testing/guild_scenario_testing.h"
#include "client/features/guild/top/guild_top_popups.h"
#include "client/screens/home_entry.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// Stands in for the home screen (its own area's).
class GuildTopScreenTestHome : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MyPageScreen; }
};

class GuildTopScreenTest : public guild_testing::GuildScreenScenario {
 protected:
  void SetUp() override {
    GuildScreenScenario::SetUp();
    using master_testing::Row;
    using master_testing::TableOf;
    // The client's rows match the server's: level 1 holds 100 experience, mission 7 needs 2 clears.
    UseClientData(
        {TableOf<MasterLegionLevel>({Row{{"legion_level", "1"}, {"legion_exp_max", "100"}}}),
         TableOf<MasterUnit>({Row{{"unit_id", "101"}, {"variation_id", "7"}, {"rarity", "3"}}}),
         TableOf<MasterLegionMission>({Row{{"legion_mission_id", "7"}, {"mission_type", "0"}, {"title", "Clear quests"}}}),
         TableOf<MasterLegionMissionDetail>({Row{{"legion_mission_id", "7"}, {"level", "1"}, {"mission_value", "2"}},
                                             Row{{"legion_mission_id", "7"}, {"level", "2"}, {"mission_value", "1500"}}})},
        "GuildExpGetTitle,Experience\n"
        "GuildExpGetDescriptioin,Gained {0}\nGuildPointGetTitle,Points\nGuildPointGetDescriptioin,Got {0}\n"
        "GuildErrorPopupTitle,Guild\nGuildNotJoinPlayerErrorPopupDescriptionByGuildDeleteOrGuildBanish,Gone\n"
        "GuildTopMissionLevelFormat,Lv{0}\nGuildTopMissionProgressFormat,{0}/{1}\n"
        "GuildTopMissionCountFormat,{0} of {1}\nGuildTopDailyGuildPointFormat,{0} pt\n"
        "GuildTopDailyPlayerPointFormat,{0} pt\n");
  }
  GuildTopScreenPresenter* Enter() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GuildTopScreen, {.dispose = true});
    GuildTopScreenPresenter* top = nullptr;
    Pump([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      top = dynamic_cast<GuildTopScreenPresenter*>(m->CurrentScreen());
      return top && !m->IsScreenChanging() && top->NotificationsStarted();
    });
    return top;
  }
};

TEST_F(GuildTopScreenTest, ShowsTheGuildAndPlaysTheGainedExperiencePointsAndBonusesInTurn) {
  ASSERT_TRUE(FoundGuild());
  store->AddClearedQuest("1", server.ServerTime());
  store->AddClearedQuest("1", server.ServerTime());
  ASSERT_TRUE(ReceiveMission(7));

  GuildTopScreenPresenter* top = Enter();
  ASSERT_NE(top, nullptr);
  GuildTopScreenView* v = top->View();
  EXPECT_EQ(v->_guildNameText->text(), "Alpha");
  // The guild's emblem: the founded symbol and frame (1, 1).
  ASSERT_TRUE(v->_guildEmblem && v->_guildEmblem->Symbol());
  EXPECT_EQ(v->_guildEmblem->Symbol()->SymbolKey(), "2d/guild/emblem/symbol_1");
  EXPECT_EQ(v->_guildEmblem->Symbol()->FrameForegroundKey(), "2d/guild/emblem/frame_fg_1");
  EXPECT_EQ(v->_guildEmblem->Symbol()->FrameBackgroundKey(), "2d/guild/emblem/frame_bg_1");
  ASSERT_EQ(v->_guildLevelNumber->ImageNumberList().size(), 1u) << "one digit image for level 1";
  EXPECT_EQ(v->_guildLevelNumber->ImageNumberList()[0]->SpriteName(), "num_guild_level_1");
  EXPECT_FLOAT_EQ(v->_expGauge->value(), 0.6f) << "60 of level 1's 100";
  EXPECT_EQ(v->_loginCountText->text(), "1/1");
  EXPECT_EQ(v->_dailyGuildPointText->text(), "60 pt");
  // The pick-up mission has its line.
  ASSERT_EQ(v->MissionCellCount(), 1u);
  GuildTopMissionCellView* cell = nullptr;
  for (auto* c : v->_missionRoot->gameObject()->GetComponentsInChildren<GuildTopMissionCellView>(false)) cell = c;
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->_missionLevelText->text(), "Lv1");
  EXPECT_EQ(cell->_missionProgressText->text(), "2/2") << "the two clears of the level's two";
  EXPECT_TRUE(v->_missionBalloon->activeSelf());
  EXPECT_TRUE(v->MissionButton->gameObject()->activeSelf());
  EXPECT_FALSE(v->ChatNotiView->IsNotiActive());

  // The notices: the experience popup ends with its button, then the points popup, then the
  // bonus popup (the guild's 700 coins) and, once it is closed, the server is told.
  Popups::LudraSimplePopup* exp = ActiveSimple();
  EXPECT_EQ(TitleOf(exp), "Experience");
  EXPECT_EQ(TextOf(exp), "Gained 60");
  for (int i = 0; i < 5; ++i) world->Tick();
  EXPECT_EQ(ActiveSimple(), exp) << "one notice at a time";
  EXPECT_TRUE(engine::testing::Tap(exp->_okButton));
  Popups::LudraSimplePopup* points = nullptr;
  ASSERT_TRUE(Pump([&] {
    points = nullptr;
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p != exp && p->CurrentState() == PopupState::Active) points = p;
    return points != nullptr;
  }));
  EXPECT_EQ(TitleOf(points), "Points");
  EXPECT_EQ(TextOf(points), "Got 60");
  EXPECT_EQ(CountRequests("/legion/popupfirst"), 0u);
  EXPECT_TRUE(engine::testing::Tap(points->_okButton));
  GuildGetBonusPopup* bonus = nullptr;
  ASSERT_TRUE(Pump([&] {
    for (auto* p : engine::FindObjectsOfType<GuildGetBonusPopup>())
      if (p->CurrentState() == PopupState::Active) bonus = p;
    return bonus != nullptr;
  }));
  EXPECT_EQ(bonus->guildSection.coinText->text(), "700");
  EXPECT_FALSE(bonus->playerSection.root->activeSelf());
  for (int i = 0; i < 5; ++i) world->Tick();
  EXPECT_EQ(CountRequests("/legion/popupfirst"), 0u);
  EXPECT_TRUE(engine::testing::Tap(bonus->confirmButton));
  ASSERT_TRUE(Pump([&] { return CountRequests("/legion/popupfirst") == 1; }));
  EXPECT_EQ(CountRequests("/legion/offnotify"), 0u) << "no level-up notice";

  // The bonus button shows the guild's thresholds from "/legion/bonus/list".
  EXPECT_TRUE(engine::testing::Tap(v->BonusButton));
  GuildBonusInfoPopup* info = nullptr;
  ASSERT_TRUE(Pump([&] {
    for (auto* p : engine::FindObjectsOfType<GuildBonusInfoPopup>())
      if (p->CurrentState() == PopupState::Active) info = p;
    return info != nullptr;
  }));
  info->tabGroup->SelectedValue().SetValue(1);
  EXPECT_EQ(info->Cells().size(), 1u) << "the one threshold row";
  EXPECT_TRUE(engine::testing::Tap(info->confirmButton));

  // The chat button hands the members' leader units to the chat and clears the badge.
  v->ChatNotiView->SetNotiActive(true);
  EXPECT_TRUE(engine::testing::Tap(v->ChatButton));
  ASSERT_TRUE(Pump([&] { return CountRequests("/legion/member/getleaderunitinfo") == 1 && !v->ChatNotiView->IsNotiActive(); }));
  // So does a tap on the chat preview, whose lines take none of it.
  ASSERT_TRUE(v->ChatPreview && v->ChatPreview->chatCellBase);
  EXPECT_FALSE(v->ChatPreview->chatCellBase->playerMessageLabel->raycastTarget());
  EXPECT_TRUE(engine::testing::Tap(v->ChatPreviewButton));
  ASSERT_TRUE(Pump([&] { return CountRequests("/legion/member/getleaderunitinfo") == 2; }));
}

TEST_F(GuildTopScreenTest, AGuildThatIsGoneShowsTheRefusalAndTheScreenKeepsItsDefaults) {
  // The player's record still names a guild the server no longer has.
  LegionInfo stale;
  stale.LegionId = 99;
  DataManager::MutablePlayerData().PlayerInfo.LegionInfo = stale;
  GuildTopScreenPresenter* top = Enter();
  ASSERT_NE(top, nullptr);
  Popups::LudraSimplePopup* refusal = ActiveSimple();
  EXPECT_EQ(TitleOf(refusal), "Guild");
  EXPECT_EQ(TextOf(refusal), "Gone");
  GuildTopScreenView* v = top->View();
  EXPECT_EQ(v->MissionCellCount(), 0u);
  EXPECT_FALSE(v->_missionBalloon->activeSelf());
  EXPECT_FALSE(v->MissionButton->gameObject()->activeSelf());
}

// The level-up notice's two popups as the area installs them: the effect closes itself after its
// `closeTime`, then the simple popup shows the attention under its text until OK.
TEST_F(GuildTopScreenTest, TheLevelUpEffectClosesItselfAndTheLevelUpPopupShowsItsAttention) {
  int effectClosed = 0;
  GuildTopPopups::Installed().levelUpEffect([&] { ++effectClosed; });
  GuildLevelUpEffectPopup* effect = nullptr;
  Pump([&] {
    effect = engine::FindObjectOfType<GuildLevelUpEffectPopup>();
    return effect && effect->CurrentState() == PopupState::Active;
  });
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->closeTime, 1.0f);
  for (int i = 0; i < 30; ++i) world->Tick();  // half a second: still shown
  EXPECT_EQ(effectClosed, 0);
  ASSERT_TRUE(Pump([&] { return effectClosed == 1; })) << "closed by itself";

  int closed = 0;
  GuildTopPopups::Installed().levelUp("Level 2", "More seats", [&] { ++closed; });
  GuildSimplePopup* popup = nullptr;
  Pump([&] {
    popup = engine::FindObjectOfType<GuildSimplePopup>();
    return popup && popup->CurrentState() == PopupState::Active;
  });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextOf(popup), "Level 2");
  EXPECT_EQ(popup->attentionText->text(), "More seats");
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  ASSERT_TRUE(Pump([&] { return closed == 1; }));
}

// The leaders' places: one copy of the 3D character per known unit under its own root, with its
// shadow on; an unknown unit leaves its root empty and ids beyond the roots are left out.
TEST_F(GuildTopScreenTest, LeadersLoadOneCharacterPerKnownUnitUnderItsRoot) {
  engine::GameObject* screen = engine::InstantiateTemplate(std::string(ScreenNameText(ScreenName::GuildTopScreen)));
  ASSERT_NE(screen, nullptr);
  auto* view = screen->GetComponentInChildren<GuildTopScreenView>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->charaLocators.size(), 3u);
  view->charaLocators[1]->shadow->SetActive(true);  // switched off first
  bool done = false;
  auto run = [](GuildTopScreenView* v, bool* flag) -> engine::Steps {
    engine::Steps load = v->LoadCharacters({101, 999, 101, 101});
    co_yield load;
    *flag = true;
  };
  view->StartCoroutine(run(view, &done));
  ASSERT_TRUE(Pump([&] { return done; }));
  ASSERT_EQ(view->Characters().size(), 2u);
  const bool shadows[] = {true, false, true};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(view->charaLocators[i]->shadow->activeSelf(), shadows[i]) << i;
  EXPECT_EQ(view->Characters()[0]->transform()->parent(), view->charaLocators[0]->transform());
  EXPECT_EQ(view->Characters()[1]->transform()->parent(), view->charaLocators[2]->transform());
  engine::Object::Destroy(screen);
}

// The guild information opened from the top: the emblem it takes while open shows on the screen
// at once, and the name and emblem it ends with once it has closed.
TEST_F(GuildTopScreenTest, AnEditInTheGuildInformationShowsOnTheScreen) {
  ASSERT_TRUE(FoundGuild());
  GuildTopScreenPresenter* top = Enter();
  ASSERT_NE(top, nullptr);
  GuildTopScreenView* v = top->View();
  EXPECT_TRUE(engine::testing::Tap(v->OpenGuildInfo));
  GuildInfoEditPopup* info = Zel::UI::testing::WaitActivePopup<GuildInfoEditPopup>(*world);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->ReadModel(), nullptr);
  // As a decided edit sets the popup's values.
  auto symbol = std::make_shared<MasterLegionEmblemSymbol>();
  symbol->legion_emblem_symbol_id = 5;
  info->ReadModel()->EmblemSymbol.SetValue(symbol);
  info->ReadModel()->GuildName.SetValue("Beta");
  EXPECT_EQ(top->TopModel()->EmblemSymbolId.Value(), 5);
  ASSERT_TRUE(v->_guildEmblem && v->_guildEmblem->Symbol());
  EXPECT_EQ(v->_guildEmblem->Symbol()->SymbolKey(), "2d/guild/emblem/symbol_5");
  EXPECT_EQ(v->_guildNameText->text(), "Alpha") << "the name follows once the popup has closed";
  engine::Ref<GuildInfoEditPopup> ref(info);
  info->Close();
  ASSERT_TRUE(Pump([&] { return !ref; }));
  EXPECT_EQ(v->_guildNameText->text(), "Beta");
  EXPECT_EQ(v->_guildEmblem->Symbol()->SymbolKey(), "2d/guild/emblem/symbol_5");
  EXPECT_EQ(v->_guildEmblem->Symbol()->FrameForegroundKey(), "2d/guild/emblem/frame_fg_1");
}

// Back leads home with the black loading and hands the entering home the turn to its centre.
TEST_F(GuildTopScreenTest, BackLeadsHomeTurnedToTheCentre) {
  const std::string home(ScreenNameText(ScreenName::MyPageScreen));
  engine::Templates::Register(home, [home] {
    LudraScreenView* view = nullptr;
    return BuildScreenTemplateRoot<GuildTopScreenTestHome>(home, view);
  });
  std::vector<ScreenName> centred;
  auto restore = engine::ReplaceHook<void(ScreenPresenterBase*)>(
      HomeEntryServices::Get().centerViewPoint,
      [&](ScreenPresenterBase* target) { centred.push_back(target ? target->GetScreenName() : ScreenName::None); });
  ASSERT_TRUE(FoundGuild());
  GuildTopScreenPresenter* top = Enter();
  ASSERT_NE(top, nullptr);
  top->OnBackScreen();
  auto* screens = LudraTransitionScreenManager::Instance();
  ASSERT_TRUE(Pump([&] { return screens->CurrentScreenName() == ScreenName::MyPageScreen && !screens->IsScreenChanging(); }));
  EXPECT_EQ(centred, std::vector<ScreenName>{ScreenName::MyPageScreen});
}

}  // namespace
}  // namespace Ludra
