// The equipment information screen frame-stepped against the loopback server's equipment
// answers: what it shows of an equipment, stepping through the calling screen's list (wrapping,
// flicks, a list of one), and protection toggled twice, one request each.
#include "client/features/equipment/ui/equip_info_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "client/core/log/localization.h"
#include "client/features/equipment/equip_utility.h"
#include "client/features/equipment/equipment_install.h"
#include "client/features/equipment/testing/equipment_test_tables.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/endpoint_answers.h"
#include "testserver/equipment_answers.h"
#include "tools/content/content_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using namespace equipment_testing;  // NOLINT: the fixture's ids read as names

// The process id in the name keeps test processes that run side by side out of each other's files.
// Within one process the path is the same on every call, so writing, serving and tear-down agree
// on it.
fs::path EquipInfoRoot() { return fs::temp_directory_path() / ("equip-info-" + std::to_string(::getpid())); }

// The three pieces fix the numbers used below: the stepping test wraps modulo 3, "same" has limit
// break 2 for the marks, and "base" starts unprotected so that its first toggle gives 1. "base"
// and "same" share equipment id 101, so only the player's own id tells them apart.
const char* kEquipInfoLogin =
    R"({"TutorialStep":1000,"PlayerInfo":{"Money":1000,"TutorialStep":1000,"EquipmentLimit":100},"StoneInfo":{"Paid":0,"Free":0},
        "EquipmentList":[
          {"PlayerEquipmentId":"base","EquipmentId":101,"Level":8,"Exp":20,"LimitBreak":1,"ProtectFlg":0,"GetTime":1},
          {"PlayerEquipmentId":"same","EquipmentId":101,"Level":2,"Exp":0,"LimitBreak":2,"ProtectFlg":0,"GetTime":2},
          {"PlayerEquipmentId":"crown","EquipmentId":103,"Level":4,"Exp":0,"LimitBreak":1,"ProtectFlg":1,"GetTime":4}],
        "PartyList":[]})";

// Writes the tables and the login answer before it returns. The fixture calls it while building
// its base class, so the files exist before the server is given their directory.
testserver::ServerOptions EquipInfoOptions(std::vector<std::string>* lines) {
  fs::create_directories(EquipInfoRoot());
  content::WriteServerTables(EquipmentTables(), EquipInfoRoot().string());
  // The stream is a temporary, closed at the end of this statement, so the text is flushed to disk
  // before the options are returned.
  std::ofstream(EquipInfoRoot() / "login.json") << kEquipInfoLogin;
  testserver::ServerOptions o;
  o.root = EquipInfoRoot().string();
  // The callback keeps the pointer, so what the server prints lands in the caller's vector, where
  // the tests count requests.
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// Runs the real screen against the loopback server. Tests enter through Enter, act with taps or
// flicks, and read the outcome from the view, the model and the server's printed lines.
class EquipInfoScreenTest : public testing_support::LoginScenario {
 protected:
  EquipInfoScreenTest() : LoginScenario(EquipInfoOptions(&lines)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The order matters: the equipment handlers build on the endpoint answers, both must be in place
  // before the login, and the screen templates come after it. A failed login ends SetUp here, and
  // GoogleTest then skips the test body.
  void SetUp() override {
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallEquipmentAnswers(server, answers);
    ClientScenario::SetUp();
    ASSERT_TRUE(LogIn(EquipmentTables()));
    // The {0} takes the experience still missing, so "same" with 100 to go reads "100 to the next
    // level".
    Localization::LoadTable("English", "Key,English\nEquipInfo_NextLevel,{0} to the next level\n");
    InstallEquipment();
    world->Tick();
  }
  void TearDown() override { TearDownLoggedIn(EquipInfoRoot()); }
  // Builds the models anew from the player's data, so a later call shows the current record and
  // not the state at an earlier one.
  std::vector<std::shared_ptr<EquipmentInfoModel>> Held() { return EquipUtility::CreatePlayerEquipDataModelList(); }
  // Returns the list's own shared model, not a copy, or null when no piece has the id.
  std::shared_ptr<EquipmentInfoModel> Find(const std::vector<std::shared_ptr<EquipmentInfoModel>>& list, const std::string& id) {
    for (const auto& m : list)
      if (m->UniqueEquipId() == id) return m;
    return nullptr;
  }
  // Moves to the information screen with the piece and its list, then runs frames until the move
  // is over. The result is null if the current screen has not become this presenter by the time
  // the wait ends, so callers assert on it first.
  EquipInfoScreenPresenter* Enter(const std::string& id, std::vector<std::shared_ptr<EquipmentInfoModel>> list) {
    auto shown = Find(list, id);
    LudraTransitionScreenManager::Instance()->MoveScreen<EquipInfoScreenPresenter>(
        ScreenName::EquipInfoScreen,
        {.dispose = true, .makeScreenAhead = true, .sendParam = [shown, list](EquipInfoScreenPresenter* screen) {
           // The list is passed by address; it is the callback's own captured copy, so it does not
           // depend on Enter's argument still being there when the move calls back.
           if (screen) screen->SetPlayerEquipDataModel(shown, &list);
         }});
    EquipInfoScreenPresenter* screen = nullptr;
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<EquipInfoScreenPresenter*>(m->CurrentScreen());
      // Being the current screen is not enough: the move must also have ended, or the show
      // animation could still be running when a test reads the view.
      return screen && !m->IsScreenChanging();
    });
    return screen;
  }
  // Counts what reached the server, not what was pressed. The lines pile up over a test, so
  // callers compare against a count taken earlier.
  size_t ProtectRequests() const {
    size_t n = 0;
    for (const auto& l : lines) n += l.find("Action=protect") != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
};

// Compares the opened piece with its master data, then walks the list by buttons and flicks while
// a separately computed index predicts where the screen should stand.
TEST_F(EquipInfoScreenTest, EquipInfoShowsTheEquipmentAndStepsThroughTheList) {
  auto* screen = Enter("crown", Held());
  ASSERT_NE(screen, nullptr);
  auto* v = screen->ScreenView();
  auto* m = screen->ScreenModel();
  EXPECT_EQ(v->NameText->text(), "Equip103");
  EXPECT_EQ(v->LevelText->text(), "4");
  EXPECT_EQ(v->LockButtonImage->SpriteName(), SpriteNameUtility::GetLockButtonSpriteName(1));
  ASSERT_NE(v->FrameImage.get(), nullptr);
  EXPECT_EQ(v->FrameImage->EquipImageKey(), ResourcePathUtility::GetEquipImage(103));
  EXPECT_TRUE(v->FrameImage->_rainbowFrame->activeSelf()) << "rarity 5";
  EXPECT_FALSE(v->FrameImage->_silverFrame->activeSelf());
  ASSERT_NE(v->frameBackgroundView.get(), nullptr);
  EXPECT_EQ(v->frameBackgroundView->_innerCanvasGroup->alpha(), 1.0f) << "the frame has played its show by the move's end";
  EXPECT_TRUE(v->LeftButton->gameObject()->activeSelf());
  ASSERT_EQ(m->EquipmentList.size(), 3u);
  // The position is read, not assumed, because the list's order is not fixed here; the steps below
  // only need to be relative to it.
  const int32_t start = m->EquipmentIndex;
  EXPECT_EQ(m->EquipmentList[static_cast<size_t>(start)]->UniqueEquipId(), "crown");

  // Right, flick up (same one again), then left twice: wrapping both ways.
  struct Step {
    std::function<void()> act;
    int32_t delta;
  };
  // The deltas add up to zero, so the walk ends where it began. From index 2 it goes 0, 0, 2, 1,
  // 2, crossing the end of the list both forwards and backwards.
  const Step steps[] = {{[&] { EXPECT_TRUE(engine::testing::Tap(v->RightButton)); }, 1},
                        {[&] { screen->_flickImageDetector->OnFlickListener(MoveDirection::Up); }, 0},
                        {[&] { EXPECT_TRUE(engine::testing::Tap(v->LeftButton)); }, -1},
                        {[&] { EXPECT_TRUE(engine::testing::Tap(v->LeftButton)); }, -1},
                        {[&] { screen->_flickImageDetector->OnFlickListener(MoveDirection::Left); }, 1}};
  int32_t expected = start;
  for (const Step& s : steps) {
    s.act();
    world->Tick();
    // In C++ the remainder of a negative number is negative: stepping back from 0 gives -1 % 3 =
    // -1, and adding 3 before the second remainder turns it into 2.
    expected = ((expected + s.delta) % 3 + 3) % 3;
    EXPECT_EQ(m->EquipmentIndex, expected);
    EXPECT_EQ(m->UniqueEquipId, m->EquipmentList[static_cast<size_t>(expected)]->UniqueEquipId());
    EXPECT_EQ(v->NameText->text(), m->EquipmentList[static_cast<size_t>(expected)]->EquipName());
  }

  // "same": limit break 2 of 4 — one lit mark, two unlit, the fourth hidden; 100 exp to go.
  for (int guard = 0; guard < 3 && m->UniqueEquipId != "same"; ++guard) EXPECT_TRUE(engine::testing::Tap(v->RightButton));
  // The loop above makes at most three taps, one full round of the list, so an id that is not
  // there fails here instead of looping forever.
  ASSERT_EQ(m->UniqueEquipId, "same");
  EXPECT_EQ(v->LimitBreakMarks[0]->SpriteName(), SpriteNameUtility::GetLimitBreakSpriteName(true, false));
  EXPECT_EQ(v->LimitBreakMarks[1]->SpriteName(), SpriteNameUtility::GetLimitBreakSpriteName(false, false));
  EXPECT_TRUE(v->LimitBreakMarks[2]->gameObject()->activeSelf());
  EXPECT_FALSE(v->LimitBreakMarks[3]->gameObject()->activeSelf());
  EXPECT_EQ(v->NextLevelText->text(), "100 to the next level");
  EXPECT_FALSE(v->FrameImage->_rainbowFrame->activeSelf());
  EXPECT_TRUE(v->FrameImage->_silverFrame->activeSelf()) << "rarity 3";
}

// Watches the alpha of the frame's inside over a change: it must drop below 1 and come back, which
// shows that hide and show both played.
TEST_F(EquipInfoScreenTest, EquipInfoChangeClosesTheFrameAndOpensItAgainOnTheNextEquipment) {
  auto* screen = Enter("base", Held());
  ASSERT_NE(screen, nullptr);
  auto* v = screen->ScreenView();
  engine::CanvasGroup* inner = v->frameBackgroundView->_innerCanvasGroup.get();
  // Without a fully shown frame at the start, the search for a lower alpha would succeed before
  // anything had changed.
  ASSERT_EQ(inner->alpha(), 1.0f);
  EXPECT_TRUE(engine::testing::Tap(v->RightButton));
  // The hide plays first (the frame's inside fades out), then the show brings it back.
  bool closed = false;
  // The alpha is read before each tick because the tap itself runs frames and the hide may already
  // have begun.
  for (int frame = 0; frame < 600 && !closed; ++frame) {
    closed = inner->alpha() < 1.0f;
    if (!closed) world->Tick();
  }
  EXPECT_TRUE(closed) << "the change plays the frame's hide";
  RunUntil([&] { return inner->alpha() == 1.0f; });
  EXPECT_EQ(inner->alpha(), 1.0f) << "and then its show";
  EXPECT_NE(screen->ScreenModel()->UniqueEquipId, "base");
}

// With one piece there is nothing to step to. The second half holds back the server's answer so
// that a second press surely falls within the first request.
TEST_F(EquipInfoScreenTest, EquipInfoListOfOneHasNoChangeAndProtectionTogglesOnceAPress) {
  auto held = Held();
  auto* screen = Enter("base", {Find(held, "base")});
  ASSERT_NE(screen, nullptr);
  auto* v = screen->ScreenView();
  auto* m = screen->ScreenModel();
  EXPECT_FALSE(v->LeftButton->gameObject()->activeSelf());
  EXPECT_FALSE(v->RightButton->gameObject()->activeSelf());
  // Calling the listener directly goes past the hidden buttons, so the screen's own handling of a
  // flick has to leave the piece alone.
  screen->_flickImageDetector->OnFlickListener(MoveDirection::Left);
  EXPECT_EQ(m->UniqueEquipId, "base") << "flicks do nothing";
  EXPECT_EQ(v->LockButtonImage->SpriteName(), SpriteNameUtility::GetLockButtonSpriteName(0));

  // Each answer waits until the test lets it go: the frames a tap runs could otherwise take in
  // an answer quick enough to end the request before the second press.
  auto answerMay = std::make_shared<std::atomic<bool>>(false);
  // The present handler is fetched before it is replaced, so the wrapper can still give the real
  // answer after its wait.
  testserver::ApiHandler protect = server.Handler("/equipment/protect");
  ASSERT_TRUE(protect);
  // The flag is atomic because the test's thread sets it while the handler waits elsewhere, and
  // shared so that it outlives the test body. IsStopping lets a waiting handler go if an assertion
  // ends the test with the flag still down.
  server.Handle("/equipment/protect", [answerMay, protect, srv = &server](const testserver::ApiCall& call) {
    while (!answerMay->load() && !srv->IsStopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return protect(call);
  });
  // "base" starts with protect flag 0, so the first round expects 1 and the second 0.
  for (int32_t expected : {1, 0}) {
    const size_t before = ProtectRequests();
    // The round before left the flag up, so it is lowered again before the press.
    answerMay->store(false);
    EXPECT_TRUE(engine::testing::Tap(v->LockButton));
    // A second press while the first is on its way sends nothing: it lands where the button
    // lies whether or not the request's modal layer has come up over it yet (waiting for the
    // layer to go would wait for the answer).
    ASSERT_TRUE(screen->IsProtectRequesting());
    engine::InputSimulator::Tap(v->LockButton->gameObject());
    // Released only after the second press; from here the request can end.
    answerMay->store(true);
    RunUntil([&] { return !screen->IsProtectRequesting(); });
    EXPECT_EQ(ProtectRequests(), before + 1);
    EXPECT_EQ(m->ProtectFlg, expected);
    EXPECT_EQ(v->LockButtonImage->SpriteName(), SpriteNameUtility::GetLockButtonSpriteName(expected));
    // Held is called again here so that the check reads the player's data and not the model the
    // screen has been showing.
    EXPECT_EQ(Find(Held(), "base")->IsLock(), expected == 1) << "the player's record follows";
  }
}

}  // namespace
}  // namespace Ludra
