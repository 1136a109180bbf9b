// The character information screen: stepping through the handed list (arrows and flicks, both
// ends, a list without the unit, no list), the tab kept across units, the three tabs and their
// contents, the unit effect only above rarity 3, the co-op background, the profile text's line
// feed, and the way back to the character select with the co-op flag.
#include "client/features/character/ui/character_information_screen.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/character/character_install.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Tab = CharacterInformationTabs::TabCategory;

// The select screen below the information screen: it records the co-op flag handed back.
class InformationTestSelectScreen : public LudraScreenPresenter, public ICharacterSelectReceiver {
 public:
  ScreenName GetScreenName() const override { return ScreenName::CharacterSelectScreen; }
  void SetIsMulti(bool isMulti) override { handedMulti = isMulti; }
  static inline std::optional<bool> handedMulti;
};

// Units (unit, character, rarity, level, limit break): 1 (10, 4, 5, 0), 2 (20, 3, 10, 0) at its
// cap with a limit break left, 3 (30, 3, 30, 2) at its final cap. Rarities 3 and 4 cap at 10, 20,
// 30 for limit breaks 0, 1, 2; every level needs 100.
class CharacterInformationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    std::vector<master_testing::Row> units{
        {{"unit_id", "1"},
         {"character_id", "10"},
         {"rarity", "4"},
         {"type", "2"},
         {"variation_id", "101"},
         {"profile", "A knight<br>of the north"},
         {"hp_min", "1234"},
         {"hp_max", "1234"}},
        {{"unit_id", "2"}, {"character_id", "20"}, {"rarity", "3"}, {"type", "1"}, {"variation_id", "201"}},
        {{"unit_id", "3"}, {"character_id", "30"}, {"rarity", "3"}, {"type", "1"}, {"variation_id", "301"}}};
    std::vector<master_testing::Row> caps, levels;
    for (const char* rarity : {"3", "4"}) {
      for (int lb = 0; lb <= 2; ++lb)
        caps.push_back({{"rarity", rarity}, {"limit_break", std::to_string(lb)}, {"level_max", std::to_string(10 * (lb + 1))}});
      for (int level = 1; level <= 30; ++level)
        levels.push_back({{"rarity", rarity}, {"level", std::to_string(level)}, {"exp_max", "100"}});
    }
    mdbuild::WriteMasterFile(
        {master_testing::TableOf<MasterUnit>(units),
         master_testing::TableOf<MasterUnitRarity>(
             {{{"rarity", "3"}, {"limit_break_max", "2"}}, {{"rarity", "4"}, {"limit_break_max", "2"}}}),
         master_testing::TableOf<MasterUnitRarityLimitBreak>(caps), master_testing::TableOf<MasterUnitRarityLevel>(levels)},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("English",
                            "Key,English\n"
                            "CharacterInformation_NextLevelExp,NEXT {0}\n"
                            "CharacterInformation_LimitBreakHint,Limit break to go on\n"
                            "CharacterInformation_NextLevelMax,NEXT {0}\n"
                            "CharacterInformation_LevelMax,/{0}\n");
    InstallCharacter();
    const std::string select(ScreenNameText(ScreenName::CharacterSelectScreen));
    engine::Templates::Register(select, [select] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<InformationTestSelectScreen>(select, view);
    });
    // The unit effect of type 2 (rarity 4 units only show it).
    engine::Templates::Register(ResourcePathUtility::GetUnitEffect(2), [] { return engine::GameObject::Create("UnitEffect2"); });
    InformationTestSelectScreen::handedMulti.reset();
    auto& player = DataManager::MutablePlayerData();
    struct U {
      int32_t unit, level, exp, limitBreak;
    };
    for (const U& u : {U{1, 5, 40, 0}, U{2, 10, 0, 0}, U{3, 30, 0, 2}}) {
      UnitInfo info;
      info.UnitId = u.unit;
      info.Level = u.level;
      info.Exp = u.exp;
      info.LimitBreak = u.limitBreak;
      player.UnitList.push_back(info);
    }
    world.Tick();
  }
  void TearDown() override {
    engine::Templates::Unregister(ResourcePathUtility::GetUnitEffect(2));
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    Localization::LoadTable("English", "Key,English\n");
  }
  static std::shared_ptr<UnitModel> Unit(int32_t id) { return PlayerManager::PlayerModel().GetUnitInfoModel(id); }
  static CharacterUnitList Units(std::vector<int32_t> ids) {
    CharacterUnitList out;
    for (int32_t id : ids) out.push_back(Unit(id));
    return out;
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  template <class P>
  P* WaitFor() {
    P* screen = nullptr;
    world.TickUntil(
        [&] {
          screen = dynamic_cast<P*>(M()->CurrentScreen());
          return screen && !M()->IsScreenChanging();
        },
        600);
    return screen;
  }
  // The information screen over the select screen, handed `unit`, `tab` and `list`.
  CharacterInformationScreenPresenter* Open(int32_t unit, Tab tab, std::vector<int32_t> list, bool isMulti = false) {
    M()->MoveScreen(ScreenName::CharacterSelectScreen, {.dispose = true});
    if (!WaitFor<InformationTestSelectScreen>()) return nullptr;
    MoveScreenOptions<> p{.dispose = true};
    p.dispose = false;
    p.sendParam = [unit, tab, list, isMulti](ScreenPresenterBase* s) {
      auto* target = dynamic_cast<ICharacterInformationReceiver*>(s);
      ASSERT_NE(target, nullptr);
      target->SetUnitInfoModel(Unit(unit), tab, Units(list));
      target->SetIsMulti(isMulti);
    };
    M()->MoveScreen(ScreenName::CharacterInformationScreen, std::move(p));
    return WaitFor<CharacterInformationScreenPresenter>();
  }
  static int32_t ShownUnit(CharacterInformationScreenPresenter* s) { return s->ScreenModel()->UnitData->UnitId; }
  Zel::UI::testing::GameWorld world;
};

TEST_F(CharacterInformationFixture, CharacterInformationStepsThroughTheListWrappingAndKeepsTheTab) {
  auto* screen = Open(3, Tab::TabSkill, {1, 2, 3});
  ASSERT_NE(screen, nullptr);
  auto* view = screen->View();
  EXPECT_TRUE(view->_leftButton->gameObject()->activeSelf());
  EXPECT_TRUE(view->_rightButton->gameObject()->activeSelf());
  EXPECT_EQ(screen->ScreenModel()->UnitIndex, 2);
  struct Step {
    const char* how;
    int32_t expected;
  };
  // Right from the last is the first, left from the first the last; a flick left steps right,
  // right steps left, up keeps the unit.
  for (const Step s :
       {Step{"right", 1}, Step{"left", 3}, Step{"left", 2}, Step{"flick-left", 3}, Step{"flick-right", 2}, Step{"flick-up", 2}}) {
    const std::string how = s.how;
    if (how == "right") {
      EXPECT_TRUE(engine::testing::Tap(view->_rightButton));
    }
    if (how == "left") {
      EXPECT_TRUE(engine::testing::Tap(view->_leftButton));
    }
    if (how == "flick-left") screen->OnFlick(MoveDirection::Left);
    if (how == "flick-right") screen->OnFlick(MoveDirection::Right);
    if (how == "flick-up") screen->OnFlick(MoveDirection::Up);
    world.Tick(30);
    EXPECT_EQ(ShownUnit(screen), s.expected) << how;
    EXPECT_EQ(screen->ScreenModel()->TabType.Value(), Tab::TabSkill) << how;
    EXPECT_TRUE(view->_skillTab->activeSelf()) << how;
    EXPECT_FALSE(view->_statusTab->gameObject()->activeSelf()) << how;
    EXPECT_EQ(view->TabSelecting, (std::vector<bool>{false, true, false})) << how;
  }
  // The skill rows are the shown unit's.
  for (const auto& row : view->_skillTabPresenter->Data()) EXPECT_EQ(row.UnitData->UnitId, 2);
}

TEST_F(CharacterInformationFixture, CharacterInformationWithoutAListOrWithoutTheUnitInIt) {
  auto* screen = Open(2, Tab::TabStatus, {});
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->View()->_leftButton->gameObject()->activeSelf());
  EXPECT_FALSE(screen->View()->_rightButton->gameObject()->activeSelf());
  screen->OnFlick(MoveDirection::Left);
  world.Tick(10);
  EXPECT_EQ(ShownUnit(screen), 2) << "no list: a flick changes nothing";

  // A list that lacks the unit leaves the index at -1: the next step right shows its first unit.
  screen->SetUnitInfoModel(Unit(2), Tab::TabStatus, Units({3, 1}));
  EXPECT_EQ(screen->ScreenModel()->UnitIndex, -1);
  screen->UnitChange(+1);
  EXPECT_EQ(ShownUnit(screen), 3);
  // The gacha result turns stepping off: no arrows, no flick.
  screen->SetCharacterChangeEnabled(false);
  EXPECT_FALSE(screen->View()->_rightButton->gameObject()->activeSelf());
  screen->OnFlick(MoveDirection::Left);
  EXPECT_EQ(ShownUnit(screen), 3);
}

TEST_F(CharacterInformationFixture, CharacterInformationStatusTabNextLevelMessages) {
  auto* screen = Open(1, Tab::TabStatus, {1, 2, 3});
  ASSERT_NE(screen, nullptr);
  const auto& shown = screen->View()->_statusTab->Shown();
  // Below the cap: what the level still needs (100 - 40); at a cap with limit breaks left the hint;
  // at the final cap 0.
  EXPECT_EQ(shown.NextLevel, "NEXT 60");
  EXPECT_EQ(shown.LevelMax, "/10");
  EXPECT_FLOAT_EQ(shown.ExpRate, 0.4f);
  EXPECT_EQ(shown.Hp, "1,234");
  screen->UnitChange(+1);
  EXPECT_EQ(shown.NextLevel, "Limit break to go on");
  screen->UnitChange(+1);
  EXPECT_EQ(shown.NextLevel, "NEXT 0");
  EXPECT_EQ(shown.LevelMax, "/30");
  // Limit break 2 of 2: every mark reached and drawn as the maximum.
  ASSERT_EQ(shown.LimitBreak.size(), 5u);
  EXPECT_TRUE(shown.LimitBreak[0].Reached && shown.LimitBreak[0].IsMax && shown.LimitBreak[0].Enabled);
  EXPECT_FALSE(shown.LimitBreak[1].Enabled);
}

TEST_F(CharacterInformationFixture, CharacterInformationUnitEffectOnlyAboveRarityThree) {
  auto* screen = Open(1, Tab::TabStatus, {1, 2});
  ASSERT_NE(screen, nullptr);
  auto* image = screen->View()->_characterImage.get();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->UnitEffect(), nullptr) << "rarity 4 has its type's effect";
  EXPECT_EQ(image->UnitEffect()->name().rfind("UnitEffect2", 0), 0u);
  EXPECT_TRUE(image->UnitEffect()->activeSelf());
  EXPECT_EQ(image->Shown().ImageKey, ResourcePathUtility::GetCharacterImage(101));
  EXPECT_EQ(image->Shown().StarCount, 4);
  screen->UnitChange(+1);
  world.Tick(30);
  EXPECT_FALSE(image->CanShowUnitEffect());
  EXPECT_TRUE(!image->UnitEffect() || !image->UnitEffect()->activeSelf()) << "rarity 3: none shown";
}

TEST_F(CharacterInformationFixture, CharacterInformationDetailTabAndProfileText) {
  auto* screen = Open(1, Tab::TabDetail, {});
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->View()->_detailTab->Cells().size(), 1u);
  EXPECT_EQ(screen->View()->_detailTab->Cells()[0].DetailText, "A knight\nof the north\n");
  EXPECT_TRUE(screen->View()->_detailTab->gameObject()->activeSelf());
  EXPECT_FALSE(screen->View()->_skillTab->activeSelf());
  // The list's one cell is as high as its laid-out text plus the list's softness, at least the
  // text's font size; an empty profile gives one empty cell.
  DetailTabScrollView* list = screen->View()->_detailTab->_scrollView.get();
  ASSERT_NE(list, nullptr);
  auto shown = list->ShownCells();
  ASSERT_EQ(shown.size(), 1u);
  engine::Text* text = shown[0]->_detailText.get();
  EXPECT_EQ(text->text(), "A knight\nof the north\n");
  const float height = text->preferredHeight() + list->Softness();
  EXPECT_GT(height, static_cast<float>(text->fontSize()));
  EXPECT_FLOAT_EQ(text->gameObject()->rectTransform()->sizeDelta().y, height);
  EXPECT_FLOAT_EQ(shown[0]->gameObject()->rectTransform()->sizeDelta().y, height);
  screen->View()->_detailTab->SetProfile("");
  world.Tick();
  shown = list->ShownCells();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->_detailText->text(), "");
  EXPECT_FLOAT_EQ(shown[0]->gameObject()->rectTransform()->sizeDelta().y,
                  std::max(shown[0]->_detailText->preferredHeight() + list->Softness(),
                           static_cast<float>(shown[0]->_detailText->fontSize())));
  // A tab button chooses its tab, then tells its own listener.
  std::vector<std::string> told;
  auto* view = screen->View();
  view->OnStatusButtonClickedListener = [&] { told.push_back("status"); };
  view->OnSkillButtonClickedListener = [&] { told.push_back("skill"); };
  view->OnDetailButtonClickedListener = [&] { told.push_back("detail"); };
  ASSERT_EQ(view->_tabButtons.size(), 3u);
  EXPECT_TRUE(engine::testing::Tap(view->_tabButtons[1]));
  EXPECT_EQ(screen->ScreenModel()->TabType.Value(), Tab::TabSkill);
  EXPECT_TRUE(engine::testing::Tap(view->_tabButtons[0]));
  EXPECT_TRUE(engine::testing::Tap(view->_tabButtons[2]));
  EXPECT_EQ(told, (std::vector<std::string>{"skill", "status", "detail"}));
  struct Case {
    const char* profile;
    const char* text;
  };
  for (const Case c : {Case{"", ""}, Case{"One line", "One line\n"}, Case{"Ends<br>", "Ends\n"}, Case{"Ends\n", "Ends\n"}})
    EXPECT_EQ(CharacterDetailTabView::DetailText(c.profile), c.text) << c.profile;
}

TEST_F(CharacterInformationFixture, CharacterInformationCoopBackgroundAndBackToTheSelectWithTheFlag) {
  auto* screen = Open(1, Tab::TabStatus, {}, true);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(static_cast<int32_t>(screen->GetBackgroundId()), 16);
  screen->OnBackScreen();
  ASSERT_NE(WaitFor<InformationTestSelectScreen>(), nullptr);
  EXPECT_EQ(InformationTestSelectScreen::handedMulti, std::optional<bool>(true));
}

}  // namespace
}  // namespace Ludra
