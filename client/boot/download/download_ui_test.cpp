// The download screen, its confirmation popup and the downloading display of the UI root.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/boot/download/download_check_box_popup.h"
#include "client/boot/download/download_screen.h"
#include "client/boot/download/downloading_display_view.h"
#include "client/core/app/device_managers.h"
#include "client/core/log/localization.h"
#include "client/data/user/local_save_data.h"
#include "client/boot/testing/download_ui_test_dialogs.h"
#include "client/resources/ui/ui_cache_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::testing::GameWorld;

// Looks the page up by the current index at each call, since a page kept from before a slide is no
// longer the one shown.
DownloadingDisplaySlideViewContents* ShownPage(DownloadingDisplayBehaviour* d) {
  return d->SlideView->GetSlideContentsByIndex(d->SlideView->GetCurrentIndex());
}

std::string Dump() {
  std::ostringstream out;
  engine::DumpUiTree(out);
  return out.str();
}

// Opens popups whose listeners write to one list of events, so a test can check which listeners
// ran and in what order.
class DownloadUi : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table must be loaded before a popup is created, because the title and check texts are
    // looked up during initialisation.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nDownload,ダウンロード\nDownloadSizeCheckboxPopupText,{0}MB\n"
                            "DownloadCheckboxCheckText,自動\n");
    RegisterDownloadCheckBoxPopupTemplate();
  }
  DownloadCheckBoxPopup* OpenPopup(bool savedAutoDownload) {
    // Written before the popup is created, since the box takes its first value from the setting.
    // Writing false matters as well: a ticked box would start the countdown in tests that do not
    // want it.
    LudraLocalSaveManager::LocalData().PopupSettingSaveData.SetIsAutoDownload(savedAutoDownload);
    auto* p = LudraPopupManager::CreateOncePopup<DownloadCheckBoxPopup>(DownloadCheckBoxPopup::TemplatePath);
    p->OnYesButtonClickedListener = [this] { events.push_back("yes"); };
    p->OnCloseButtonClickedListener = [this] { events.push_back("close"); };
    p->OnToggleValueChangedListener = [this](bool on) { events.push_back(on ? "on" : "off"); };
    p->Open();
    return p;
  }
  bool Active(DownloadCheckBoxPopup* p) {
    // Allows up to 200 ticks of 0.02 s, or 4 s, for the popup to open. The countdown starts only
    // from there, so the tests count their time from this point.
    return world.TickUntil([&] { return p->IsCurrentState(PopupState::Active); }, 200, 0.02);
  }
  GameWorld world;
  std::vector<std::string> events;
};

// A megabyte is 1048576 bytes here. 1572864 bytes are 1.5 of them and show as 1, so the fraction
// is dropped from 1 MB up. Below that one decimal is shown: 943718 bytes give 0.9, and a single
// byte still counts as 0.1 instead of looking like nothing. The last case, 5368709120 bytes, does
// not fit in 32 bits.
TEST_F(DownloadUi, PopupSizeTextInMegabytes) {
  struct Case {
    int64_t bytes;
    const char* text;
  };
  // The reference turns null once the popup is destroyed, which a raw pointer would not show.
  engine::Ref<DownloadCheckBoxPopup> p = OpenPopup(false);
  ASSERT_TRUE(Active(p.get()));
  for (Case c :
       {Case{0, "0MB"}, Case{1, "0.1MB"}, Case{1572864, "1MB"}, Case{943718, "0.9MB"}, Case{int64_t{5} << 30, "5120MB"}}) {
    p->SetText(c.bytes);
    EXPECT_EQ(p->text->text(), c.text) << c.bytes;
  }
  EXPECT_EQ(p->titleText->text(), "ダウンロード");
  EXPECT_EQ(p->checkText->text(), "自動");
}

TEST_F(DownloadUi, PopupTickedByTheSavedSettingClosesAfterOneSecondThroughClose) {
  engine::Ref<DownloadCheckBoxPopup> p = OpenPopup(true);
  ASSERT_TRUE(Active(p.get()));
  EXPECT_TRUE(p->IsToggleOn());
  world.Ticks(20, 0.02);  // 0.4 s
  // Checked before the gauge is read, because a popup that closed too early would leave nothing to
  // read. After 0.4 s the gauge should stand a frame behind the timer, near 0.38, so 0.3 leaves
  // some room.
  ASSERT_TRUE(p);
  EXPECT_TRUE(events.empty());
  EXPECT_GT(p->gaugeView->fillAmount(), 0.3f);
  // Another 0.8 s brings the total to 1.2 s, past the one-second limit.
  world.Ticks(40, 0.02);
  EXPECT_EQ(events, std::vector<std::string>{"close"}) << "the countdown closes, the yes listener stays silent";
}

TEST_F(DownloadUi, PopupToggleRestartsOrStopsTheCountdownAndSavesTheSetting) {
  engine::Ref<DownloadCheckBoxPopup> p = OpenPopup(false);
  ASSERT_TRUE(Active(p.get()));
  // These 60 ticks are 1.2 s, long enough for a running countdown to have closed the popup.
  world.Ticks(60, 0.02);
  EXPECT_TRUE(events.empty()) << "no countdown while the box is clear";
  p->SetToggleValue(true);
  EXPECT_TRUE(LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsAutoDownload);
  world.Ticks(30, 0.02);
  EXPECT_GT(p->timer, 0.5f);
  p->SetToggleValue(false);
  EXPECT_FALSE(LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsAutoDownload);
  EXPECT_EQ(p->timer, 0.0f);
  EXPECT_EQ(p->gaugeView->fillAmount(), 0.0f);
  world.Ticks(60, 0.02);
  EXPECT_EQ(p->gaugeView->fillAmount(), 0.0f);
  // The first run had reached about 0.6 s. If it had been kept, the 0.5 s that follow would pass
  // the limit and add a close event.
  p->SetToggleValue(true);  // from 0 again: not closed after half a second
  world.Ticks(25, 0.02);
  EXPECT_TRUE(p);
  EXPECT_EQ(events, (std::vector<std::string>{"on", "off", "on"}));
}

// The box is clear, so the close event can only come from the button.
TEST_F(DownloadUi, PopupYesRunsTheYesThenTheCloseListener) {
  engine::Ref<DownloadCheckBoxPopup> p = OpenPopup(false);
  ASSERT_TRUE(Active(p.get()));
  EXPECT_TRUE(engine::testing::Tap(p->yesButton));
  world.Ticks(30, 0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"yes", "close"}));
  EXPECT_FALSE(p);
}

TEST_F(DownloadUi, DisplayDigitsStandLeastSignificantFirstAndShowKeepsItsSlides) {
  DownloadingCharacterTable table;
  // Only the first character's last flag is true. It marks those that come with the app, so B is
  // left out while there is no server file list.
  table.DownloadingCharacterList = {{1, "A", "a", "", true}, {2, "B", "b", "", false}};
  // The source hands out the local table by reference, so the character added later is visible to
  // it. That the slides stay at one is then the display's doing and not a stale table.
  DownloadingDisplayPresenter::CharacterSource() = [&]() -> const DownloadingCharacterTable& { return table; };
  DownloadingDisplayBehaviour* d = DownloadingDisplayBehaviour::OfUiRoot();
  ASSERT_EQ(DownloadingDisplayBehaviour::OfUiRoot(), d) << "one display per UI root";
  EXPECT_FALSE(d->rootObj->activeSelf());
  d->Presenter().Show();
  EXPECT_TRUE(d->rootObj->activeSelf());
  EXPECT_EQ(ShownPage(d)->name->text(), "A") << "without a server file list only the characters in the app";
  EXPECT_FALSE(d->SlideView->arrowLeftButton->gameObject()->activeSelf()) << "one character: nothing to slide to";
  EXPECT_FALSE(d->SlideView->myScrollBar->gameObject()->activeSelf());
  table.DownloadingCharacterList.push_back({3, "C", "c", "", true});
  d->Presenter().Show();
  EXPECT_EQ(d->Presenter().Slides().size(), 1u) << "a second Show keeps the first list";
  // Index 0 holds the ones digit. 7 fills one image and leaves four blank, while 100 reads 0, 0, 1
  // from index 0 upwards. On screen the ones digit stands 20 to the right of the hundreds, so the
  // number still reads normally.
  d->Presenter().SetProgress(7, 100);
  EXPECT_EQ(d->DigitSprites(false), (std::vector<std::string>{"download_number_7", "", "", "", ""}));
  EXPECT_EQ(d->DigitSprites(true),
            (std::vector<std::string>{"download_number_0", "download_number_0", "download_number_1", "", ""}));
  EXPECT_EQ(d->downloadMaxValueImages[0]->rectTransform()->anchoredPosition().x, 20.0f);
  EXPECT_EQ(d->downloadMaxValueImages[2]->rectTransform()->anchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(d->gaugeImage->fillAmount(), 0.07f);
  // The tens image was blank at 7 and has to come back at 10.
  d->Presenter().SetProgress(10, 10);
  EXPECT_EQ(d->DigitSprites(false)[1], "download_number_1");
  // A maximum of 0 must give an empty gauge, not the result of a division by zero.
  d->Presenter().SetProgress(0, 0);
  EXPECT_EQ(d->gaugeImage->fillAmount(), 0.0f);
  d->Presenter().Hide();
  EXPECT_FALSE(d->rootObj->activeSelf());
}

TEST_F(DownloadUi, SlideViewArrowsSlideAndTellTheListenerOnlyWhileActive) {
  DownloadingCharacterTable table;
  table.DownloadingCharacterList = {{11, "A", "a", "da", true}, {12, "B", "b", "db", true}, {13, "C", "c", "dc", true}};
  DownloadingDisplayPresenter::CharacterSource() = [&]() -> const DownloadingCharacterTable& { return table; };
  DownloadingDisplayBehaviour* d = DownloadingDisplayBehaviour::OfUiRoot();
  d->Presenter().Show();
  DownloadingDisplaySlideView* v = d->SlideView.get();
  ASSERT_NE(v, nullptr);
  int slides = 0;
  // Counts the slides the view reports, so a slide that is refused can be told from one that is
  // carried out.
  v->OnSlideListener = [&] { ++slides; };
  DownloadingDisplaySlideViewContents* page = ShownPage(d);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ContentsSize(), (engine::Vector2{1200, 600})) << "pages take the view's size";
  EXPECT_EQ(page->StandImageKey(), "2d/downloading/stand_character_11");
  EXPECT_EQ(page->standCharacterImage->LoadWeight(), INT32_MIN) << "the stand image loads first";
  EXPECT_EQ(page->romanizationName->text(), "a");
  EXPECT_EQ(page->characterDescription->text(), "da");
  EXPECT_TRUE(v->arrowRightButton->gameObject()->activeSelf());
  EXPECT_TRUE(v->myScrollBar->gameObject()->activeSelf());
  EXPECT_NE(Dump().find("DownloadingDisplaySlideView(slides=3 index=0 arrows)"), std::string::npos) << Dump();

  // The index goes from 0 to 1, back to 0, and then round to 2, which makes three reported slides.
  // The scroll bar places index 1 of 0 to 2 at 0.5.
  EXPECT_TRUE(engine::testing::Tap(v->arrowRightButton));
  EXPECT_EQ(slides, 1);
  world.Ticks(20, 0.02);  // the slide's tween is over
  EXPECT_EQ(ShownPage(d)->name->text(), "B");
  EXPECT_FLOAT_EQ(v->myScrollBar->value(), 0.5f);
  EXPECT_TRUE(engine::testing::Tap(v->arrowLeftButton));
  world.Ticks(20, 0.02);
  EXPECT_TRUE(engine::testing::Tap(v->arrowLeftButton));  // past the first: the slides go round
  world.Ticks(20, 0.02);
  EXPECT_EQ(slides, 3);
  EXPECT_EQ(ShownPage(d)->name->text(), "C");
  EXPECT_NE(Dump().find("DownloadingDisplaySlideViewContents(character=13 stand=\"2d/downloading/stand_character_13\")"),
            std::string::npos);

  // Turning the arrows off must stop sliding itself and not just hide the buttons, so both a tap
  // and a direct SlideAfter are tried below.
  v->SetArrowButtonActive(false);
  EXPECT_FALSE(v->arrowLeftButton->gameObject()->activeSelf());
  EXPECT_FALSE(v->arrowRightButton->gameObject()->activeSelf());
  const int32_t index = v->GetCurrentIndex();
  engine::InputSimulator::Tap(v->arrowRightButton->gameObject());  // where the hidden arrow lay
  v->SlideAfter();                                                 // a drag's slide goes the same way
  world.Ticks(20, 0.02);
  EXPECT_EQ(v->GetCurrentIndex(), index);
  EXPECT_EQ(slides, 3) << "no slide, no word to the listener";
  EXPECT_EQ(ShownPage(d)->name->text(), "C");
  v->SetScrollBarActive(false);
  EXPECT_FALSE(v->myScrollBar->gameObject()->activeSelf());
  EXPECT_NE(Dump().find("no-arrows"), std::string::npos);
  // With the arrows back, the same call counts again. This shows that the flag held the slide back
  // and that the listener was still attached.
  v->SetArrowButtonActive(true);
  v->SlideAfter();
  EXPECT_EQ(slides, 4);
}

TEST_F(DownloadUi, UiCacheMakesEachViewOnceUnderTheManager) {
  int made = 0;
  // Counts how often the template is built. The lambda refers to this test's local counter, so the
  // template must be unregistered before the test ends.
  engine::Templates::Register("CharacterListIconScrollViewDirector", [&] {
    ++made;
    return engine::GameObject::Create("CharacterList");
  });
  UICacheManager* cache = UICacheManager::Instance();
  engine::GameObject* first = cache->CharacterListIconScrollView();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache->CharacterListIconScrollView(), first);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(first->transform()->parent(), cache->transform());
  EXPECT_EQ(cache->EquipListIconScrollView(), nullptr) << "no template: nothing made";
  engine::Templates::Unregister("CharacterListIconScrollViewDirector");
}

// A home screen that only records that it was reached.
class HomeScreen : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MyPageScreen; }
};

TEST_F(DownloadUi, ScreenShowsProgressRetriesWhatFailedAndMovesHomeOnlyWhenNothingIsMissing) {
  download_test::InstallRecordingDialogs();
  RegisterDownloadScreenTemplate();
  engine::Templates::Register("MyPageScreen", [] {
    auto* g = engine::GameObject::Create("MyPageScreen");
    // The screen's view is attached by hand, as the download screen's own template does.
    g->AddComponent<HomeScreen>()->_view = g->AddComponent<LudraScreenView>();
    return g;
  });
  struct Batch {
    std::vector<std::string> keys;
    std::function<void(int32_t, int32_t)> progress;
    std::function<void(int32_t)> ended;
  };
  std::vector<Batch> batches;
  // Stores the callbacks instead of downloading, so the test decides when progress arrives and
  // when a round ends. Each entry in the list is one round.
  DownloadScreenPresenter::DownloaderHook() = [&](const std::vector<std::string>& keys, auto progress, auto ended) {
    batches.push_back({keys, progress, ended});
  };
  LudraTransitionScreenManager* screens = LudraTransitionScreenManager::Instance();
  ASSERT_EQ(screens->MoveScreen<DownloadScreenPresenter>(ScreenName::DownloadScreen, {.dispose = true,
                                                                                      .sendParam =
                                                                                          [](DownloadScreenPresenter* s) {
                                                                                            // The keys get through only if this runs after the
                                                                                            // screen has made its model, which the check of the
                                                                                            // first batch confirms.
                                                                                            s->SetData({"a", "b", "c"});
                                                                                          }}),
            TransitionRequestResult::Accepted);
  ASSERT_TRUE(world.TickUntil([&] { return !batches.empty(); }, 600));
  EXPECT_EQ(batches[0].keys, (std::vector<std::string>{"a", "b", "c"}));
  DownloadingDisplayBehaviour* d = DownloadingDisplayBehaviour::OfUiRoot();
  auto sleepHeld = [] { return LudraSleepManager::Instance()->IsNeverSleepActive(LudraSleepManager::SleepType::Downloading); };
  EXPECT_TRUE(sleepHeld());
  EXPECT_FALSE(d->Presenter().IsViewAcive()) << "shown from the first progress report";
  batches[0].progress(1, 3);
  EXPECT_TRUE(d->Presenter().IsViewAcive());
  EXPECT_EQ(d->Presenter().Model().NowValue, 1);
  batches[0].ended(2);  // two files did not arrive
  // A few ticks let the coroutine notice the end of the round and open the dialog. They would also
  // reveal a second round started without Retry.
  world.Ticks(3);
  ASSERT_EQ(download_test::OpenDialogs(), 1u);
  EXPECT_EQ(download_test::LastDialogTitle(), "Error");
  EXPECT_EQ(batches.size(), 1u) << "nothing runs again before Retry";
  // The device stays awake while the question is open, since the download is not over.
  EXPECT_TRUE(sleepHeld());
  download_test::PressLastDialog();
  ASSERT_TRUE(world.TickUntil([&] { return batches.size() == 2; }, 20));
  // A retry takes place on the same screen, with no move in between.
  EXPECT_EQ(screens->CurrentScreen()->GetScreenName(), ScreenName::DownloadScreen);
  batches[1].ended(0);
  // Asking for a screen only starts the transition, so this waits until it is over. The current
  // screen is tested for null before its name is read.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        return !screens->IsScreenChanging() && screens->CurrentScreen() &&
               screens->CurrentScreen()->GetScreenName() == ScreenName::MyPageScreen;
      },
      600));
  // Both the display and the hold on sleep must be released by the time the player is home, or
  // they would outlive the download.
  EXPECT_FALSE(d->Presenter().IsViewAcive());
  EXPECT_FALSE(sleepHeld());
  engine::Templates::Unregister("MyPageScreen");
}

}  // namespace
}  // namespace Ludra
