// The tutorial screen against the loopback server: each entry reads the step the server holds and
// runs what it needs, in order, asking the server to move the step on; home takes every step
// from 790; a full skip asks nothing more. No story or movie asset is on the asset server here,
// so every scene ends at once (a scene that ends with an error still counts as ended).
#include "client/features/tutorial/tutorial_screen.h"

#include <gtest/gtest.h>

#include <mutex>

#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/features/tutorial/tutorial_install.h"
#include "client/protocol/clients/client_test_support.h"
#include "client/resources/manager/resources_test_fixture.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/story/player/story_templates.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "sdk/keystore/keystore.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

namespace json = boost::json;

// A screen the tutorial moves to, standing in for the battle, the gacha performance and home.
template <ScreenName N>
class TutorialTargetScreen : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return N; }
};

class TutorialScreenTest : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    ClientScenario::SetUp();
    // The game's own session, so that each answer's step reaches the player data.
    DataManager::InstallCoreHooks();
    auto game = DataManager::CreateApiSession();
    game->SetPlayerToken("tok");
    game->SetPersonalKey("PersonalKey-0002");
    game->SetParameterSalt("salt");
    game->SetPlayerCode("1");
    game->GetServerData().ApiDefaultServerUrl = server.BaseUrl();
    ApiServices::SetSession(game);
    RegisterStoryTemplates();
    logic = std::make_shared<Zel::ResourceControl::testing::FixtureLogic>(world->dataDir() + "/res");
    Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
    InstallTutorial();
    RegisterTarget<ScreenName::InGameScreen>();
    RegisterTarget<ScreenName::GachaPerformanceScreen>();
    RegisterTarget<ScreenName::MyPageScreen>();
    // The server's step: an update takes the step sent; the choice sets 400 and is kept.
    server.Handle("/tutorial/updatestep", [this](const testserver::ApiCall& call) {
      return Step(static_cast<int32_t>(call.body.at("TutorialStep").to_number<int64_t>()));
    });
    server.Handle("/tutorial/setchoice", [this](const testserver::ApiCall& call) {
      choice = static_cast<int32_t>(call.body.at("ChoiceId").to_number<int64_t>());
      return Step(400);
    });
    server.Handle("/tutorial/getchoice", [this](const testserver::ApiCall&) {
      return testserver::ApiAnswer::Ok(json::object{{"ChoiceId", choice}});
    });
    server.Handle("/tutorial/summon", [this](const testserver::ApiCall&) { return Step(700); });
    server.Handle("/tutorial/skip", [this](const testserver::ApiCall&) { return Step(990); });
    world->Tick();
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ClientScenario::TearDown();
  }
  template <ScreenName N>
  static void RegisterTarget() {
    const std::string name(ScreenNameText(N));
    engine::Templates::Register(name, [name] {
      auto* go = engine::GameObject::Create(name);
      go->AddComponent<TutorialTargetScreen<N>>();
      return go;
    });
  }
  testserver::ApiAnswer Step(int32_t step) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      serverStep = step;
    }
    testserver::ApiAnswer a = testserver::ApiAnswer::Ok(json::object{});
    a.setInfo = json::object{{"PlayerInfo", json::object{{"TutorialStep", step}}}};
    return a;
  }
  // The tutorial screen entered by a player at `step`.
  void Enter(int32_t step) {
    DataManager::MutablePlayerData().PlayerInfo.TutorialStep = step;
    server.ClearRequests();
    ASSERT_EQ(LudraTransitionScreenManager::Instance()->DisposeMoveScreen(ScreenName::TutorialScreen),
              TransitionRequestResult::Accepted);
  }
  bool Reaches(ScreenName screen) {
    return testserver::TickUntil(*world, [screen] {
      auto* m = LudraTransitionScreenManager::Instance();
      return !m->IsScreenChanging() && m->CurrentScreenName() == screen;
    });
  }
  // The tutorial requests in the order sent, with the step or choice they carried.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& r : server.Requests()) {
      const auto at = r.path.find("/tutorial/");
      if (at == std::string::npos) continue;
      std::string line = r.path.substr(at);
      const json::value body = json::parse(r.json.empty() ? "{}" : r.json);
      if (const auto* s = body.as_object().if_contains("TutorialStep")) line += " " + std::to_string(s->to_number<int64_t>());
      if (const auto* c = body.as_object().if_contains("ChoiceId")) line += " choice " + std::to_string(c->to_number<int64_t>());
      out.push_back(line);
    }
    return out;
  }

  std::shared_ptr<Zel::ResourceControl::testing::FixtureLogic> logic;
  std::mutex mutex;
  int32_t serverStep = 0;
  int32_t choice = -1;
};

TEST_F(TutorialScreenTest, OneEntryRunsSceneOneTheMovieAndSceneTwoThenStartsTheBattle) {
  Enter(100);
  ASSERT_TRUE(Reaches(ScreenName::InGameScreen));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/tutorial/updatestep 200", "/tutorial/updatestep 300",
                                              "/tutorial/setchoice 400 choice 0", "/tutorial/queststart"}));
  EXPECT_EQ(TutorialStateHelper::GetTutorialStep(), 400);
}

TEST_F(TutorialScreenTest, AfterTheBattleSceneThreeAndTheSummonThenSceneFourLeadsHome) {
  choice = 0;
  Enter(500);
  ASSERT_TRUE(Reaches(ScreenName::GachaPerformanceScreen));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/tutorial/getchoice 400", "/tutorial/updatestep 600", "/tutorial/summon"}));
  // Scene 3 jumps to the part of the character chosen: choice 0 is the jump point "*jamp0".
  EXPECT_EQ(TutorialScreenPresenter::CharacterChoiceJumps(0),
            (std::map<std::string, std::string>{{"tutorial_character_choice", "*jamp0"}}));
  Enter(700);
  ASSERT_TRUE(Reaches(ScreenName::MyPageScreen));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/tutorial/updatestep 900"}));
}

TEST_F(TutorialScreenTest, EveryStepFrom790MovesHomeAndAsksNothing) {
  for (int32_t step : {790, 800, 910, 990, 1000}) {
    SCOPED_TRACE(step);
    Enter(step);
    ASSERT_TRUE(Reaches(ScreenName::MyPageScreen));
    EXPECT_TRUE(Sent().empty());
  }
}

}  // namespace
}  // namespace Ludra
