// The investigation result popup, frame-stepped: a member's gauges (a full fill for each level
// passed, nothing past the closeness maximum), the boxes opening together, the closeness level-up
// popups one after another, and the close button working only at the end.
#include "client/features/investigation/investigation_result_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/investigation/investigation_install.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// A level-up popup that records its levels and ends at once.
class InvestigationResultTestLevelUp : public PopupCommandBase {
 public:
  // `seen` is borrowed: it points at the fixture's `levelUps`, so a command must not be run after
  // the fixture is gone.
  InvestigationResultTestLevelUp(std::vector<std::pair<int32_t, int32_t>>* seen, int32_t before, int32_t after)
      : seen_(seen), before_(before), after_(after) {}
  // The `co_return` makes this a coroutine that finishes without yielding a frame, and the
  // callback stays unnamed and uncalled. The levels are recorded when the body runs, not when the
  // command is built, so a command that is created but never executed leaves no entry.
  engine::Steps Execute(std::function<void()>) override {
    seen_->push_back({before_, after_});
    co_return;
  }

 private:
  std::vector<std::pair<int32_t, int32_t>>* seen_;
  int32_t before_, after_;
};

// Replaces the two outward services of the popup, the treasure boxes and the closeness level-up
// command, with recorders that note the value of `frame` at each call. Tests can then compare the
// order of the performance's stages without knowing their exact timing.
class InvestigationResultPopup : public testing_support::ClientScenario {
 protected:
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    // Experience: 100 a level for levels 1 to 3. Closeness: 50 points at level 1, level 2 the top.
    mdbuild::WriteMasterFile(
        {master_testing::TableOf<MasterUnit>(
             {{{"unit_id", "101"}, {"character_id", "1"}, {"variation_id", "7"}, {"rarity", "1"}},
              {{"unit_id", "102"}, {"character_id", "2"}, {"variation_id", "8"}, {"rarity", "1"}}}),
         master_testing::TableOf<MasterUnitRarityLevel>({{{"rarity", "1"}, {"level", "1"}, {"exp_max", "100"}},
                                                         {{"rarity", "1"}, {"level", "2"}, {"exp_max", "100"}},
                                                         {{"rarity", "1"}, {"level", "3"}, {"exp_max", "100"}}}),
         master_testing::TableOf<MasterFriendlyLevel>(
             {{{"level", "1"}, {"point_max", "50"}}, {{"level", "2"}, {"point_max", "50"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // Each format gives a distinct text, so an assertion shows which key was used: "Lv3" is a unit
    // level, "C2" a closeness level, "+1" a bonus count and a bare "0" the no-bonus wording.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nInvestigationResultLevelFormat,Lv{0}\nInvestigationResultClosenessLevelFormat,C{0}\n"
                            "Common_PlusValue,+{0}\nInvestigationBonusItemCount,+{0}\nInvestigationBonusItemNone,{0}\n");
    InstallInvestigation();
    // The player owns character 1 alone, already at closeness level 2, the level after the
    // investigation. The second test relies on character 5 being absent here.
    PlayerData p;
    CharacterInfo c;
    c.CharacterId = 1;
    c.FriendlyLevel = 2;
    p.CharacterList.push_back(c);
    DataManager::SetPlayerData(p);
    TreasureBoxServices::Make() = [this](engine::Transform* parent, IconBase::IconSize) {
      TreasureBoxServices::Box box;
      box.object = engine::GameObject::CreateUI("Box", parent);
      box.switchType = [](TreasureBoxType) {};
      box.open = [this](const ItemIconData&, TreasureBoxType, const std::string&, engine::Transform*) {
        // Stamped when the opening is requested, not when its 0.2 second sequence ends, so equal
        // stamps mean that the boxes were asked to open within the same tick.
        openedAtFrame.push_back(frame);
        return engine::tween::Tweens::NewSequence().AppendInterval(0.2f);
      };
      return std::optional<TreasureBoxServices::Box>(box);
    };
    // The two flags are checked inside the factory, on every request, because the finished command
    // no longer carries them. The frame is stamped here at creation, while the levels reach
    // `levelUps` only through the command's `Execute`.
    FriendshipLevelUpServices::Command() = [this](int32_t before, int32_t after, const UpCharacterFriendlyInfo&, bool autoClose,
                                                  bool overridePopup) -> std::shared_ptr<PopupCommandBase> {
      EXPECT_FALSE(autoClose);
      EXPECT_TRUE(overridePopup);
      levelUpAtFrame.push_back(frame);
      return std::make_shared<InvestigationResultTestLevelUp>(&levelUps, before, after);
    };
    detail = BuildInvestigationDetailView(nullptr, 1);
    InvestigationListScrollViewCellData cell;
    cell.Info.No = 1;
    cell.Info.IsAvailable = 1;
    cell.Info.Status = 2;
    cell.StateType = InvestigationStateType::Complete;
    detail->SetupData(cell);
    // This tick bypasses `Step`, so `frame` is still 0 when a test starts and counts only the
    // test's own steps.
    world->Tick();
  }
  // Player and master data are global, so both are cleared here to keep one test's character and
  // tables from reaching the next.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
  }
  // Parses the reply and hands it to the popup through the creation callback, before `Open` is
  // called here. Returns null when no popup was created, so callers assert the pointer before
  // using it.
  InvestigationResultPopupPresenter* Open(const std::string& json) {
    ResponseInvestigationReceive r;
    r = engine::json::FromJson<ResponseInvestigationReceive>(json);
    auto* p = LudraPopupManager::CreateOncePopup<InvestigationResultPopupPresenter>(
        InvestigationResultPopupPresenter::PrefabPath,
        [this, r](InvestigationResultPopupPresenter* q) { q->SetupData(detail, r); });
    if (p) p->Open();
    return p;
  }
  // The counter goes up before the tick, so whatever is recorded during the first step carries 1,
  // and everything recorded within one tick shares a number.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      world->Tick();
    }
  }
  InvestigationDetailView* detail = nullptr;
  int frame = 0;
  std::vector<int> openedAtFrame, levelUpAtFrame;
  std::vector<std::pair<int32_t, int32_t>> levelUps;
};

// Member 101: level 1 (50 exp) to level 3 (25 exp), closeness 1 (40 points) to the top level 2.
// Member 102: no closeness record. Two rewards; one closeness level up and one entry without.
const char* kReceive =
    R"({"BeforeUnitList":[{"UnitId":101,"Level":1,"Exp":50},{"UnitId":102,"Level":2,"Exp":10}],)"
    R"("AfterUnitList":[{"UnitId":101,"Level":3,"Exp":25},{"UnitId":102,"Level":2,"Exp":10}],)"
    R"("BeforeCharacterList":[{"CharacterId":1,"FriendlyLevel":1,"FriendlyPoint":40,"InvestigationDoneFlg":1}],)"
    R"("AfterCharacterList":[{"CharacterId":1,"FriendlyLevel":2,"FriendlyPoint":0}],)"
    R"("RewardList":[{"ItemType":1,"ItemId":1,"Count":100},{"ItemType":38,"ItemId":1,"Count":2}],)"
    R"("UpCharacterFriendlyList":[{"CharacterId":1,"UpLevel":1},{"CharacterId":1,"UpLevel":0}]})";

// Checks the popup in three stages: the starting values after one step, the recorded order and
// final values once the performance has ended, and last the closing by the button.
TEST_F(InvestigationResultPopup, InvestigationResultFillsEachLevelPassedAndWiresCloseAtTheEnd) {
  auto* p = Open(kReceive);
  ASSERT_NE(p, nullptr);
  // The popup may be destroyed on closing, which would leave `p` dangling; `ref` can still be
  // asked whether the object exists.
  engine::Ref<InvestigationResultPopupPresenter> ref = p;
  Step();
  InvestigationResultPopupView* v = p->_view.get();
  EXPECT_EQ(v->_bonusItemText->text(), "+1") << "two members: one bonus item";
  InvestigationResultCharaStatusView* m1 = v->_statusViews[0].get();
  InvestigationResultCharaStatusView* m2 = v->_statusViews[1].get();
  EXPECT_TRUE(m1->gameObject()->activeSelf());
  EXPECT_TRUE(m2->gameObject()->activeSelf());
  EXPECT_FALSE(v->_statusViews[2]->gameObject()->activeSelf());
  EXPECT_EQ(m1->_levelText->text(), "Lv1");
  EXPECT_EQ(m1->_gotExpText->text(), "+175") << "50 + 100 to pass two levels, then 25";
  EXPECT_TRUE(m1->_closenessGotTodayMark->activeSelf());
  EXPECT_FALSE(m2->_closenessRoot->activeSelf()) << "no record: no closeness";
  using S = InvestigationGaugeStep;
  // A step holds the level, the start and end of the fill, and whether the level is passed. With
  // 100 experience a level, 50 gives the start 0.5 and the last 25 ends at 0.25; level 2 is
  // crossed whole, from 0 to 1.
  EXPECT_EQ(m1->ExpSteps(), (std::vector<S>{{1, 0.5f, 1.f, true}, {2, 0.f, 1.f, true}, {3, 0.f, 0.25f, false}}));
  // 40 of 50 points start the bar at 0.8. Reaching level 2 adds no second step, since that is the
  // top level.
  EXPECT_EQ(m1->ClosenessSteps(), (std::vector<S>{{1, 0.8f, 1.f, true}})) << "nothing to fill at the top";
  EXPECT_EQ(m2->ExpSteps(), (std::vector<S>{{2, 0.1f, 0.1f, false}})) << "no gain: still one step";
  EXPECT_EQ(v->_rewardList->Cells.size(), 2u);
  EXPECT_TRUE(v->_screenGraphicsCast->activeSelf());

  bool closedEarly = false;
  // The cap of 600 steps turns a performance that never ends into a failed assertion below instead
  // of a hanging test.
  for (int i = 0; i < 600 && !p->IsPerformanceEnded(); ++i) {
    Step();
    if (!closedEarly && frame == 30 && ref.get()) {
      engine::InputSimulator::Tap(v->_closeButton->gameObject());  // mid-performance: the screen cast takes it
      // `ref` is tested first so that `IsPopupActive` is not called on a destroyed popup. Either a
      // vanished or an inactive popup counts as closed.
      closedEarly = !ref.get() || !ref->IsPopupActive();
    }
  }
  ASSERT_TRUE(p->IsPerformanceEnded());
  EXPECT_FALSE(closedEarly);
  // The count is asserted, not just expected, because the next lines index into the vector.
  ASSERT_EQ(openedAtFrame.size(), 2u);
  EXPECT_EQ(openedAtFrame[0], openedAtFrame[1]) << "the boxes open together";
  EXPECT_EQ(levelUps, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}})) << "UpLevel 0: no popup";
  ASSERT_EQ(levelUpAtFrame.size(), 1u);
  // Strictly later: a level-up popup requested in the same tick as the boxes would fail.
  EXPECT_GT(levelUpAtFrame[0], openedAtFrame[0]);
  EXPECT_EQ(m1->_levelText->text(), "Lv3");
  EXPECT_TRUE(m1->_levelUpText->gameObject()->activeSelf());
  // The only closeness step belongs to level 1, so the label reaches 2 by that level being passed,
  // not by a step of its own.
  EXPECT_EQ(m1->_closenessLevelText->text(), "C2");
  EXPECT_NEAR(m1->_expGauge->UpValue(), 0.25f, 1e-4f);
  EXPECT_FALSE(m2->_levelUpText->gameObject()->activeSelf());
  EXPECT_FALSE(v->_screenGraphicsCast->activeSelf());

  EXPECT_TRUE(engine::testing::Tap(v->_closeButton));
  // Closing may take several frames, so this waits until the popup is gone or inactive.
  EXPECT_TRUE(RunUntil([&] { return !ref.get() || !ref->IsPopupActive(); }));
}

// Covers the empty paths: the unit is not in the master tables, the reply has no character lists,
// and the only level-up entry names a character the player lacks. The performance must still reach
// its end.
TEST_F(InvestigationResultPopup, InvestigationResultWithoutRewardsOrPartnersStillEnds) {
  // A unit the master lacks is shown without its records; no rewards open no box.
  auto* p = Open(R"({"BeforeUnitList":[{"UnitId":999,"Level":1,"Exp":0}],"AfterUnitList":[{"UnitId":999,"Level":1,"Exp":0}],)"
                 R"("RewardList":[],"UpCharacterFriendlyList":[{"CharacterId":5,"UpLevel":1}]})");
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 600 && !p->IsPerformanceEnded(); ++i) Step();
  EXPECT_TRUE(p->IsPerformanceEnded());
  EXPECT_TRUE(openedAtFrame.empty());
  EXPECT_TRUE(levelUps.empty()) << "a character the player lacks is skipped";
  // An empty `levelUps` alone could also mean that the level-up stage never ran; the log line
  // shows that the entry was reached and passed over.
  EXPECT_NE(Logs().find("no character 5"), std::string::npos);
  // A single member earns no bonus item, so the text comes from the no-bonus format, without a
  // plus sign.
  EXPECT_EQ(p->_view->_bonusItemText->text(), "0");
}

}  // namespace
}  // namespace Ludra
