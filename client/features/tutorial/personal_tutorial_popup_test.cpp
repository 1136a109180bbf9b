// The help pages: their slides and buttons, the once-only rule, the confirm recorded on the
// server (and the help button's pages never recorded), the queued command.
#include "client/features/tutorial/personal_tutorial_popup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/features/tutorial/tutorial_install.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/screens/common/popups/personal_tutorial_popup_command.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "testserver/tick_until.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// Runs the help pages in a ticked game world with the main tutorial already over. Popups open and
// close over several frames, so the tests wait through `WaitActive` and `WaitNone` instead of
// looking straight after a call.
class PersonalTutorialTest : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    // The in-memory store is set before the base set-up, so whatever that stores or reads already
    // goes to memory.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    ClientScenario::SetUp();
    auto& info = DataManager::MutablePlayerData().PlayerInfo;
    info.TutorialStep = 1000;  // the main tutorial is over
    InstallTutorial();
    world->Tick();
  }
  void TearDown() override {
    // The player data is reached through static calls and would outlive the fixture: without this,
    // a `TutorialList` of {7} could make number 7 count as seen in the next test.
    DataManager::SetPlayerData(std::nullopt);
    ClientScenario::TearDown();
  }
  // Gives null when the wait runs out, so callers assert on the result before using it. If several
  // popups were active, the last one found would win; a test therefore waits for the first to go
  // before opening a second.
  PersonalTutorialPopup* WaitActive() {
    PersonalTutorialPopup* found = nullptr;
    testserver::TickUntil(*world, [&] {
      for (auto* p : engine::FindObjectsOfType<PersonalTutorialPopup>())
        if (p->CurrentState() == PopupState::Active) found = p;
      return found != nullptr;
    });
    return found;
  }
  bool WaitNone() {
    return testserver::TickUntil(*world, [] { return engine::FindObjectsOfType<PersonalTutorialPopup>().empty(); });
  }
  // Counts over the whole test, not since the last call, and matches part of the path, so a prefix
  // in front of it does not matter.
  int Recorded() {
    int n = 0;
    for (const auto& r : server.Requests())
      if (r.path.find("tutorial/setnumber") != std::string::npos) ++n;
    return n;
  }
  // Reads the button object's own flag, so a hidden parent goes unnoticed. A reference that is not
  // set counts as hidden too.
  static bool Shown(const engine::Ref<LudraButton>& b) { return b && b->gameObject()->activeSelf(); }
};

TEST_F(PersonalTutorialTest, PagesSlideToTheLastBeforeTheConfirmShowsAndOnePageShowsOnlyTheConfirm) {
  TutorialStateHelper::OpenPersonalTutorial(31);
  PersonalTutorialPopup* one = WaitActive();
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->PageCount(), 1);
  PersonalTutorialSlideView* v = one->slideView.get();
  EXPECT_TRUE(Shown(v->confirmButton));
  EXPECT_FALSE(Shown(v->nextButton));
  EXPECT_FALSE(Shown(v->arrowLeftButton));
  EXPECT_FALSE(Shown(v->arrowRightButton));
  one->Close();
  ASSERT_TRUE(WaitNone());

  TutorialStateHelper::OpenPersonalTutorial(24);
  PersonalTutorialPopup* six = WaitActive();
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->PageCount(), 6);
  v = six->slideView.get();
  EXPECT_FALSE(Shown(v->arrowLeftButton)) << "the left arrow starts hidden";
  // `page` counts from 1 and the view's index from 0: the tap for page 2 waits for index 1, the
  // one for page 6 for index 5. The confirm is checked before each tap, which covers pages 1 to 5.
  for (int page = 2; page <= 6; ++page) {
    SCOPED_TRACE(page);
    EXPECT_FALSE(Shown(v->confirmButton));
    EXPECT_TRUE(engine::testing::Tap(v->nextButton));
    testserver::TickUntil(
        *world, [&] { return v->GetCurrentIndex() == page - 1; }, 5);
    EXPECT_TRUE(Shown(v->arrowLeftButton));
  }
  EXPECT_TRUE(Shown(v->confirmButton)) << "only on page 6";
  EXPECT_FALSE(Shown(v->nextButton));
  EXPECT_FALSE(Shown(v->arrowRightButton));
  EXPECT_TRUE(engine::testing::Tap(v->confirmButton));
  ASSERT_TRUE(WaitNone());
  EXPECT_EQ(Recorded(), 0) << "the help button's pages are never recorded";
}

TEST_F(PersonalTutorialTest, PagesCountedFromTheServerListStopAtTheFirstPictureItLacks) {
  using Zel::ResourceControl::testing::Bytes;
  auto logic = std::make_shared<Zel::ResourceControl::testing::FixtureLogic>(world->dataDir() + "/res");
  Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
  // Lists a picture on the server and, when `downloaded`, adds a local row as well, so that a case
  // can differ in the list, in the local files or in both.
  auto publish = [&](int32_t no, int32_t page, bool downloaded) {
    const std::string key = AssetPathTable::GetPersonalTutorialPopupImage(no, page);
    logic->Publish(key, Bytes("picture " + key));
    if (!downloaded) return;
    auto local = std::make_shared<Zel::ResourceControl::Zel_LocalAssetData>();
    local->key = key;
    // The server's own hash is used, so the local row matches the listed picture.
    local->hash = logic->server.rows[key]->hash;
    logic->local.rows[key] = local;
  };
  publish(7, 1, false);  // 7: pictures 1, 2 and 4 listed, none downloaded
  publish(7, 2, false);
  publish(7, 4, false);
  publish(8, 1, true);  // 8: all three downloaded
  publish(8, 2, true);
  publish(8, 3, true);
  publish(9, 1, true);  // 9: a downloaded page before one that is not
  publish(9, 2, false);
  struct Case {
    int32_t no, pages;
  } cases[] = {{7, 2}, {8, 3}, {9, 2}, {12, 0}};
  // Number 7 lists pictures 1, 2 and 4: the count stops at the missing 3 and gives 2. Number 9
  // gives 2 although its second picture is not downloaded, since the list decides and not the
  // local files. Number 12 lists none and gives 0.
  for (const auto& c : cases) {
    engine::Ref<PersonalTutorialPopup> popup =
        LudraPopupManager::CreateOncePopup<PersonalTutorialPopup>(PersonalTutorialPopup::PrefabPath);
    ASSERT_TRUE(popup) << c.no;
    popup->SetData(c.no, false);
    EXPECT_EQ(popup->PageCount(), c.pages) << c.no;
    EXPECT_EQ(popup->slideView->UseDataList().size(), static_cast<size_t>(c.pages)) << c.no;
    // Destroyed on the spot, without waiting for a close, so this case's popup is gone before the
    // next one is created.
    engine::Object::DestroyImmediate(popup->gameObject());
  }
}

TEST_F(PersonalTutorialTest, ADueNumberIsRecordedOnConfirmOrCloseAndASeenOneOpensNothing) {
  // The server holds the number's answer until the popup is gone: the close button closes the
  // popup at once, and the end must still come with the answer.
  auto release = std::make_shared<std::atomic<bool>>(false);
  // The present handler is fetched before it is replaced; the new one holds the request back and
  // then passes it on, so the answer itself stays the usual one.
  testserver::ApiHandler record = server.Handler("/tutorial/setnumber");
  server.Handle("/tutorial/setnumber", [record, release](const testserver::ApiCall& call) {
    while (!*release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return record ? record(call) : testserver::ApiAnswer::Ok();
  });
  bool ended = false;
  TutorialStateHelper::ExecutePersonalTutorial(7, [&] { ended = true; });
  PersonalTutorialPopup* due = WaitActive();
  ASSERT_NE(due, nullptr);
  EXPECT_FALSE(due->IsCloseButtonExist()) << "the frame's close button is hidden";
  // The close button's handler alone (hidden here): shown by a caller, it ends it like the confirm.
  due->OnCloseButtonClicked();
  // The popup has to go while the answer is still held back. `ended` must stay false until
  // `release` is set, which shows that the end waits for the record and not for the popup.
  ASSERT_TRUE(WaitNone());
  EXPECT_FALSE(ended);
  *release = true;
  EXPECT_TRUE(testserver::TickUntil(*world, [&] { return ended; }));
  EXPECT_EQ(Recorded(), 1);

  DataManager::MutablePlayerData().TutorialList = {7};
  bool again = false;
  TutorialStateHelper::ExecutePersonalTutorial(7, [&] { again = true; });
  // Checked before any tick, so the callback has to run inside the call itself.
  EXPECT_TRUE(again) << "seen: ended at once";
  // One tick gives a popup opened by mistake the chance to appear before the search.
  world->Tick();
  EXPECT_TRUE(engine::FindObjectsOfType<PersonalTutorialPopup>().empty());

  // The queued command goes on at once for a seen number.
  PersonalTutorialPopupCommand command(7);
  bool opened = false;
  engine::Steps steps = command.Execute([&] { opened = true; });
  bool finished = false;
  // The steps and the flag are passed as parameters because a coroutine keeps its parameters in
  // its own frame. Captures would belong to the temporary lambda, which is gone after this
  // statement while the coroutine may still run.
  world->engine().StartDetached([](engine::Steps s, bool* done) -> engine::Steps {
    co_yield s;
    *done = true;
  }(std::move(steps), &finished));
  world->Tick();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(finished);
}

TEST_F(PersonalTutorialTest, TheSelectOpenerShowsOneButtonPerEntryInItsPlace) {
  using B = TutorialStateHelper::PersonalTutorialSelectButton;
  // The second value of an entry is its place: 0 fills `Top` and 1 fills `Center`. No entry has 2,
  // so `Bottom` must stay hidden.
  TutorialStateHelper::OpenPersonalTutorialSelect({B{1, 0, "CharacterStrengthenText"}, B{2, 1, "CharacterLimitBreakText"}});
  PersonalTutorialSelectPopup* found = nullptr;
  testserver::TickUntil(*world, [&] {
    for (auto* p : engine::FindObjectsOfType<PersonalTutorialSelectPopup>())
      if (p->CurrentState() == PopupState::Active) found = p;
    return found != nullptr;
  });
  ASSERT_NE(found, nullptr);
  using T = PersonalTutorialSelectPopup::ButtonArrangementType;
  EXPECT_TRUE(found->Slot(T::Top)->ButtonRoot->activeSelf());
  // The entry carries a text key, so the label is compared with the localized text and not with
  // the key.
  EXPECT_EQ(found->Slot(T::Top)->ButtonText->text(), Localization::Get("CharacterStrengthenText"));
  EXPECT_TRUE(found->Slot(T::Center)->ButtonRoot->activeSelf());
  EXPECT_EQ(found->Slot(T::Center)->ButtonText->text(), Localization::Get("CharacterLimitBreakText"));
  EXPECT_FALSE(found->Slot(T::Bottom)->ButtonRoot->activeSelf()) << "no entry there";
}

}  // namespace
}  // namespace Ludra
