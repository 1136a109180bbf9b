/*
 * Runs the small wake-up levels through the real manager, with the name popup and the asset loader
 * replaced by hooks the test controls. The fixture installs the makers first, because a run asks
 * the manager for them. Tests then tick the world and look at the run's result, the popups shown
 * and the sound manager's dictionary.
 */
#include <gtest/gtest.h>

#include "client/boot/wakeup/wake_up_small_levels.h"
#include "client/net/api/api_services.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/test_world.h"

using namespace Ludra;
using Level = WakeUpManager::Level;

namespace {

struct SmallLevels : ::testing::Test {
  engine::TestWorld w;
  WakeUpManager* m = nullptr;
  void SetUp() override {
    InstallSmallWakeUpLevels();
    m = WakeUpManager::Instance();
  }
  // Gives nullopt when the run has not ended within the frames. The callback writes to a local of
  // this call, so pass enough frames for the run to finish.
  std::optional<bool> Run(std::vector<Level> list, int frames = 10) {
    std::optional<bool> out;
    m->StartWakeUp(std::move(list), [&](bool r) { out = r; });
    w.Ticks(frames);
    return out;
  }
};

TEST_F(SmallLevels, NameEntryOpensOnlyAtStep790AndWaitsForTheServer) {
  // The neighbours 789 and 791 show that the step must match exactly; a "from 790 on" test in the
  // level would fail at 791.
  for (int32_t step : {789, 790, 791}) {
    int opened = 0;
    std::function<void(const std::string&)> success;
    WakeUpProcessInputName::TutorialStepSource() = [step] { return step; };
    WakeUpProcessInputName::OpenerHook() = [&](std::function<void(const std::string&)> s) {
      ++opened;
      // Kept so that the test can play the server's answer later and see the level wait until
      // then.
      success = std::move(s);
    };
    std::optional<bool> out;
    m->StartWakeUp({Level::InputName}, [&](bool r) { out = r; });
    w.Ticks(5);
    EXPECT_EQ(opened, step == 790 ? 1 : 0) << step;
    if (step == 790) {
      EXPECT_FALSE(out.has_value()) << "waits for the name";
      success("Aria");
      w.Ticks(3);
    }
    EXPECT_EQ(out, std::optional<bool>(true)) << step;
  }
}

TEST_F(SmallLevels, CueSheetTableLoadsOrFailsTheRun) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    std::optional<bool> result;
    bool popup;  // the download error popup, whose Retry ends the run
  } cases[] = {
      {"loaded", std::string("sheet_a,cue_1\nsheet_b,cue_1\nsheet_c,cue_2\n"), true, false},
      {"missing", std::nullopt, false, true},
      {"empty", std::string(), false, false},
  };
  auto ui = std::make_shared<RecordingApiUi>();
  ApiServices::SetUi(ui);
  for (auto& c : cases) {
    w.ClearLogs();
    ui->popups.clear();
    // The sound manager outlives a single case, so the entries of the "loaded" case must go before
    // the failing cases expect an empty dictionary.
    LudraSoundManager::Instance()->SetCueSheetDictionary({});
    std::string key;
    WakeUpProcessCueSheetLoad::BytesLoaderHook() = [&](const std::string& k,
                                                       std::function<void(std::optional<std::vector<uint8_t>>)> done) {
      key = k;
      if (c.bytes)
        done(std::vector<uint8_t>(c.bytes->begin(), c.bytes->end()));
      else
        done(std::nullopt);
    };
    std::optional<bool> out;
    // Logger does not report, so the result expected here is the one CueSheetLoad gave.
    m->StartWakeUp({Level::CueSheetLoad, Level::Logger}, [&](bool r) { out = r; });
    w.Ticks(10);
    ASSERT_EQ(ui->popups.size(), c.popup ? 1u : 0u) << c.name;
    if (c.popup) {
      EXPECT_EQ(ui->popups[0].content.title + "/" + ui->popups[0].content.text, "Error/ErrorRetry");
      EXPECT_FALSE(out.has_value()) << "the run waits for the popup";
      // Answering the popup only ends the wait; the level still reports false, and nothing is
      // loaded again in this run.
      ui->Press(ui->popups[0], 0);
      w.Ticks(3);
    }
    EXPECT_EQ(out, c.result) << c.name;
    EXPECT_EQ(key, "text/cuesheet");
    const auto& dic = LudraSoundManager::Instance()->CueSheetDic();
    if (*c.result) {
      // cue_1 stands on sheet_a and then on sheet_b: the first row wins, so three rows make two
      // entries.
      EXPECT_EQ(dic.at("cue_1"), "sheet_a") << "the first row of a cue counts";
      EXPECT_EQ(dic.size(), 2u);
    } else {
      EXPECT_TRUE(dic.empty());
      EXPECT_TRUE(w.LogContains("キューシートの読み込みに失敗しました")) << c.name;
    }
  }
}

TEST_F(SmallLevels, PlatformLoginSucceedsAtOnce) {
  EXPECT_EQ(Run({Level::PlatformGametServicesLogin}, 3), std::optional<bool>(true));
}

}  // namespace
