// The character top screen against the loopback server's login: it shows the first party's leader
// (its illustration without the name block), during the tutorial and after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/character/testing/character_screen_scenario.h"
#include "client/features/character/ui/character_top_screen.h"

namespace Ludra {
namespace {

// Party 1 leads with unit 102 (the player's second unit): its illustration shows, without its name
// block, at the tutorial's party step (910) as after the tutorial.
std::string CharacterTopLogin(int32_t step) {
  return R"({"TutorialStep":)" + std::to_string(step) + R"(,"PlayerInfo":{"TutorialStep":)" + std::to_string(step) + R"(},
      "UnitList":[{"UnitId":101,"Level":1,"GetTime":1},{"UnitId":102,"Level":1,"GetTime":2}],
      "PartyList":[{"PartyNo":1,"PartySlotInfoList":[{"UnitId":102},{"UnitId":101}]},
                   {"PartyNo":2,"PartySlotInfoList":[{"UnitId":101}]}]})";
}

class CharacterTopLeaderScenario : public character_testing::CharacterScreenScenario<ScreenName::CharacterListScreen>,
                                   public ::testing::WithParamInterface<int32_t> {
 protected:
  CharacterTopLeaderScenario() : CharacterScreenScenario(WrittenLogin("character-top")) {}
  void SetUp() override {
    SetUpScenario({master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"character_id", "1"}, {"name", "Arl"}},
                                                        {{"unit_id", "102"}, {"character_id", "2"}, {"name", "Bel"}}})},
                  CharacterTopLogin(GetParam()),
                  [](testserver::LoopbackServer&, std::shared_ptr<testserver::EndpointAnswerState>) {});
  }
  // The server reads the login's starting values when it is made: the file is there before it.
  static std::string WrittenLogin(const std::string& name) {
    const auto root = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::ofstream(root / "login.json") << CharacterTopLogin(GetParam());
    return name;
  }
};

TEST_P(CharacterTopLeaderScenario, CharacterTopShowsTheFirstPartysLeader) {
  EXPECT_EQ(CharacterTopScreenPresenter::LeaderUnitId(), 102);
  M()->MoveScreen(ScreenName::CharacterTopScreen, {.dispose = true});
  auto* top = WaitFor<CharacterTopScreenPresenter>();
  ASSERT_NE(top, nullptr);
  auto* view = dynamic_cast<CharacterTopScreenView*>(top->_view.get());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->_characterImage) << "the illustration was made";
  EXPECT_EQ(view->_characterImage->Shown().Name, "Bel");
  EXPECT_TRUE(view->_characterImage->gameObject()->activeInHierarchy());
  if (view->_characterImage->_unitNameRoot) {
    EXPECT_FALSE(view->_characterImage->_unitNameRoot->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(TutorialAndAfter, CharacterTopLeaderScenario, ::testing::Values(910, 1000));

}  // namespace
}  // namespace Ludra
