// What the app fills for the home screen: its grade-up effect shows the key's text from the
// built-in table and ends the arrival's wait exactly once, whether its animation plays out or a
// tap clears it early; the footer's marathon bubble and home's marathon banner enter the event's
// top the quest lists' way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/testing/app_installers.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/core/log/localization.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/event/marathon/limited_event_models.h"
#include "client/features/home/home_seams.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/screens/footer_view.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/tap_test_util.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

void LoadTheAppsTextTable() {
  std::ifstream in(std::string(LUDRA_SOURCE_DIR) + "/app/Resources/Localization.csv", std::ios::binary);
  std::stringstream table;
  table << in.rdbuf();
  Ludra::Localization::LoadTable("Japanese", table.str());
}

Ludra::OutGameUpgradeEffectView* HomeWiringShownEffect() {
  for (auto* view : engine::FindObjectsOfType<Ludra::OutGameUpgradeEffectView>())
    if (view->gameObject()->activeInHierarchy()) return view;
  return nullptr;
}

TEST(HomeWiring, TheGradeupEffectShowsItsTextAndEndsTheWaitOnceByItsEndOrByATap) {
  engine::TestWorld world;
  ludra_app::testing::RunTheAppsInstallers(world);
  LoadTheAppsTextTable();
  auto& effect = Ludra::HomeServices::Get().gradeupEffect;
  ASSERT_TRUE(effect) << "home's grade-up effect is not installed";

  struct Case {
    const char* key;
    bool tap;  // cleared by a tap; else left to play out
  };
  for (Case c : {Case{"MyPageTutorialClearEffect", false}, Case{"MyPageTutorialClearEffect", true},
                 Case{"LoginBonus_ReceivedEffectTitle", true}}) {
    SCOPED_TRACE(std::string(c.key) + (c.tap ? " tapped" : " played out"));
    int ended = 0;
    effect(c.key, [&ended] { ++ended; });
    world.Tick();
    Ludra::OutGameUpgradeEffectView* view = HomeWiringShownEffect();
    ASSERT_NE(view, nullptr);
    const std::string text = Ludra::Localization::Get(c.key);
    EXPECT_FALSE(text.empty()) << "the built-in table has no text for " << c.key;
    EXPECT_EQ(view->AnimationText(), text);
    EXPECT_EQ(ended, 0) << "ended before its animation or a tap";
    if (c.tap) {
      ASSERT_TRUE(engine::testing::Tap(view->_anyTapButton));
    }
    ASSERT_TRUE(world.TickUntil([&] { return ended > 0; }, 60 * 4)) << "the arrival would wait for ever";
    world.Ticks(60 * 3);  // well past the animation's end: nothing more is reported
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(HomeWiringShownEffect(), nullptr) << "the effect stays after its end";
  }
}

// The bubble is a banner: the solo quest storage, then the quest lists' entry, which tells the
// event's top (whose back move reads it) that a banner led there.
// Event 7 open for years yet; event 8 over, its results too.
void WriteTheMarathonEvents() {
  Ludra::MasterDataEnvironment::Reset();
  Ludra::mdbuild::WriteMasterFile(
      {Ludra::master_testing::TableOf<Ludra::MasterLimitedEvent>({{{"limited_event_id", "7"},
                                                                   {"quest_type", "31"},
                                                                   {"start_date", "1"},
                                                                   {"end_date", "2000000000"},
                                                                   {"result_start_date", "2000000000"},
                                                                   {"result_end_date", "2100000000"}},
                                                                  {{"limited_event_id", "8"},
                                                                   {"quest_type", "31"},
                                                                   {"start_date", "1"},
                                                                   {"end_date", "2"},
                                                                   {"result_start_date", "2"},
                                                                   {"result_end_date", "3"}}})},
      Ludra::MasterDataDatabase::MasterDbFilePath(), Ludra::CryptDatabaseSettings::CipherKey());
}

TEST(HomeWiring, TheFootersMarathonBubbleEntersTheEventTopSoloAsFromABanner) {
  engine::TestWorld world;
  ludra_app::testing::RunTheAppsInstallers(world);
  WriteTheMarathonEvents();
  auto& move = Ludra::NewFooterView::MarathonEventTopHook();
  ASSERT_TRUE(move) << "the footer's marathon bubble leads nowhere";
  auto& quest = Ludra::QuestStageStorageModel::Instance();
  quest.SetIsMulti(true);
  quest.SetMultiPlayerType(Ludra::MultiPlayerType::Host);
  Ludra::LudraLocalSaveManager::LocalData().MarathonEventSaveData.SetReadPrologueAdvEventIdList({7});
  Ludra::MarathonEventScreenParam::Instance().SetIsChangeScreenFromBanner(false);
  move(7, true);
  world.Tick();
  EXPECT_FALSE(quest.MultiQuestData().IsMulti);
  EXPECT_EQ(quest.MultiQuestData().MultiPlayerType, Ludra::MultiPlayerType::None);
  EXPECT_EQ(Ludra::MarathonEventScreenParam::Instance().EventId(), 7);
  EXPECT_TRUE(Ludra::MarathonEventScreenParam::Instance().IsChangeScreenFromBanner())
      << "the event top's back would lead to the quest lists instead of home";
}

// Home's marathon banner takes the bubble's way in: an ended event leads nowhere, an unread
// prologue comes before the top, and only a visited open event's top is entered (from a banner).
TEST(HomeWiring, TheMarathonBannerEntersOnlyAVisitedOpenEventsTopAsFromABanner) {
  engine::TestWorld world;
  ludra_app::testing::RunTheAppsInstallers(world);
  WriteTheMarathonEvents();
  auto& entry = Ludra::HomeServices::Get().bannerEntry;
  ASSERT_TRUE(entry) << "home's marathon banner leads nowhere";
  struct Case {
    const char* name;
    int32_t eventId;
    bool prologueRead;
    bool entered;
  };
  for (Case c : {Case{"ended", 8, true, false}, Case{"first visit", 7, false, false}, Case{"visited", 7, true, true}}) {
    SCOPED_TRACE(c.name);
    auto& param = Ludra::MarathonEventScreenParam::Instance();
    param.SetEventId(0);
    param.SetIsChangeScreenFromBanner(false);
    Ludra::LudraLocalSaveManager::LocalData().MarathonEventSaveData.SetReadPrologueAdvEventIdList(
        c.prologueRead ? std::vector<int32_t>{c.eventId} : std::vector<int32_t>{});
    Ludra::BannerInfo banner;
    banner.BannerId = 3;
    banner.LinkType = 5;
    banner.LinkValue = std::to_string(c.eventId);
    entry(banner);
    world.Tick();
    EXPECT_EQ(param.EventId(), c.entered ? c.eventId : 0);
    EXPECT_EQ(param.IsChangeScreenFromBanner(), c.entered);
  }
}

}  // namespace
