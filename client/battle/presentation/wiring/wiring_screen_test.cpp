// The field on the battle screen: the screen's canvas and view camera, the concrete progress
// presenter and the field's parts in their places and order.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "client/battle/presentation/panels/in_game_notification.h"
#include "client/battle/presentation/panels/unit_status_detail.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/presentation/stage/wave_change_gradation.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/presentation/testing/battle_screen_test_fixture.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/user/in_game_save.h"
#include "client/screens/background_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {
namespace {

using namespace battle_testing;

class BattlePresentationScreen : public BattleScreenFixture {
 protected:
  // Installs the field alone, not the whole presentation. It only sets the source the screen takes
  // its seams from, so it has to run before a battle is entered.
  void InstallPresentation() override { InstallBattlePresentationField(); }
};

// Enters a solo battle up to the command wait, when the progress presenter has asked for its
// parts, and then compares each part's parent with the place the screen gives it.
TEST_F(BattlePresentationScreen, TheFieldStandsInTheScreensPlaces) {
  auto* screen = EnterToCommandWait();
  ASSERT_TRUE(screen);
  // The screen's canvas, drawn by the view's camera.
  InGameCanvas* canvas = screen->Canvas();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->transform()->parent(), screen->transform());
  ASSERT_TRUE(screen->View() && screen->View()->MainCamera);
  EXPECT_EQ(canvas->Canvas->worldCamera(), screen->View()->MainCamera.get());

  // The test reads members of the concrete class (`Model`, `_view`, `Seams`), so the cast both
  // checks the type and gives access to them.
  auto* progress = dynamic_cast<InGameProgressPresenter*>(screen->ProgressPresenter());
  ASSERT_TRUE(progress) << "the screen makes the concrete progress presenter";
  EXPECT_TRUE(progress->Model());
  EXPECT_TRUE(progress->_view);
  EXPECT_EQ(progress->Canvas(), canvas);

  // `Of` finds the field through the seams and gives none for seams that are not the field's, so
  // this also shows that the presenter was handed the real ones.
  auto field = BattlePresentationField::Of(progress->Seams());
  ASSERT_TRUE(field);
  EXPECT_EQ(field->Canvas(), canvas) << "the field draws on the screen's canvas";
  ASSERT_TRUE(field->Root());
  // The field's root outlives the canvas it was created with, so the check looks for a leftover
  // canvas among the root's children and not for a missing root.
  for (engine::Transform* child : field->Root()->transform()->children())
    EXPECT_FALSE(child->GetComponent<InGameCanvas>()) << "the field's own canvas has gone";

  ASSERT_TRUE(field->WaveChangeGradation());
  EXPECT_EQ(field->WaveChangeGradation()->transform()->parent(), canvas->WaveCountCutInUiRoot.get());
  ASSERT_TRUE(field->UnitStatusDetailObject());
  EXPECT_EQ(field->UnitStatusDetailObject()->transform()->parent(), canvas->UnitStatusDetailRoot.get());
  // Made transparent, then faded in at once by the stage initialise.
  auto* statusDetail = field->UnitStatusDetailObject()->GetComponent<UnitStatusDetailPresenter>();
  ASSERT_TRUE(statusDetail && statusDetail->_view && statusDetail->_view->_canvasGroup);
  EXPECT_EQ(statusDetail->_view->_canvasGroup->alpha(), 1.0f);
  ASSERT_TRUE(field->UnitPresenter());
  // The presenter and its units have different parents: the presenter stands under the progress
  // presenter, the characters under the screen's 3D root, as the loop at the end checks.
  EXPECT_EQ(field->UnitPresenter()->transform()->parent(), progress->transform());
  ASSERT_TRUE(field->NotificationPresenter());
  EXPECT_EQ(field->NotificationPresenter()->transform()->parent(), canvas->LeavePlayerNotificationRoot.get());
  // A solo battle has no unit detail panel.
  EXPECT_FALSE(field->UnitDetailObject());
  // Any unit the stage made stands under the screen's 3D root.
  for (const auto& r : field->UnitPresenter()->PlayerRecords()) {
    // A record can be there without a character, and such a record is passed over.
    if (!r.Character) continue;
    // `IsChildOf` accepts any depth, so objects may stand between the 3D root and a character.
    EXPECT_TRUE(r.Character->transform()->IsChildOf(screen->InGame3dRoot()->transform()));
  }
}

// Another area's maker sees the field's parts come into being in their turn: the gradation
// before the stage title, the status panel before the battle menu, the units after the skill
// name, the banner after the cut-in.
TEST_F(BattlePresentationScreen, TheFieldsPartsComeInTheProgressPresentersOrder) {
  // What the field had done by the time one part was asked for. The first two flags mean made. The
  // last two mean moved: the presenter and the banner exist from the field's creation, so their
  // parents have to be compared.
  struct Seen {
    bool gradation, statusDetail, unitsMoved, bannerMoved;
  };
  std::map<InGameProgressPart, Seen> seen;
  std::vector<InGameProgressPart> asked;
  // The key sorts after "BattlePresentation", and the table below needs this maker to be asked
  // after the field's for the same part: at `Units`, `unitsMoved` is expected to be true already.
  InGameProgressPresenter::PartMakers()["ZRecorder"] = [&](InGameProgressPresenter& p, const InGameProgressInitializeParam& param,
                                                           const InGameSeams& seams, InGameProgressPart part) {
    // Noted before the assertion, which on failure leaves only this lambda; the order check at the
    // end still sees the part.
    asked.push_back(part);
    auto field = BattlePresentationField::Of(seams);
    ASSERT_TRUE(field);
    seen[part] = {field->WaveChangeGradation() != nullptr, field->UnitStatusDetailObject() != nullptr,
                  field->UnitPresenter() && field->UnitPresenter()->transform()->parent() == p.transform(),
                  field->NotificationPresenter() && field->NotificationPresenter()->transform()->parent() ==
                                                        param.InGameCanvas->LeavePlayerNotificationRoot.get()};
  };
  // A background left by a story scene is gone by the stage's loads.
  BackgroundManager::Instance();
  // Shows that the background exists beforehand, so that its absence after entering means the
  // stage's loads removed it.
  ASSERT_TRUE(BackgroundManager::Exist());
  ASSERT_TRUE(EnterToCommandWait());
  EXPECT_FALSE(BackgroundManager::Exist());
  using P = InGameProgressPart;
  // The whole list is compared, so an extra, missing, repeated or moved part fails. A new solo
  // part has to be added here at its place in the order.
  const std::vector<P> solo = {P::WaveCountCutIn, P::WaveChangeGradation, P::StageTitle, P::CommandInput,  P::UnitStatusDetail,
                               P::BattleMenu,     P::WaveTurnCount,       P::Fader,      P::DropItemCount, P::TurnCountCutIn,
                               P::BattleLog,      P::SkillName,           P::Units,      P::SecretCutIn,   P::Notification};
  EXPECT_EQ(asked, solo) << "a solo battle is asked no co-op part";
  struct Case {
    P part;
    Seen expected;
  };
  // The rows lie on both sides of each change. The gradation is the second part asked, so it is
  // absent at `WaveCountCutIn`, the first, and present at `StageTitle`, the third. In the same way
  // `SkillName` and `Units` enclose the units' move, and `SecretCutIn` and `Notification` the
  // banner's.
  for (const Case& c : std::vector<Case>{{P::WaveCountCutIn, {false, false, false, false}},
                                         {P::StageTitle, {true, false, false, false}},
                                         {P::BattleMenu, {true, true, false, false}},
                                         {P::SkillName, {true, true, false, false}},
                                         {P::Units, {true, true, true, false}},
                                         {P::SecretCutIn, {true, true, true, false}},
                                         {P::Notification, {true, true, true, true}}}) {
    // Indexing the map adds an all-false entry for a part that was never asked, which would look
    // like the first row's expectation; the comparison of `asked` above rules that case out.
    const Seen& s = seen[c.part];
    // The part's number is printed on failure to tell which row of the table did not hold.
    EXPECT_EQ(s.gradation, c.expected.gradation) << static_cast<int>(c.part);
    EXPECT_EQ(s.statusDetail, c.expected.statusDetail) << static_cast<int>(c.part);
    EXPECT_EQ(s.unitsMoved, c.expected.unitsMoved) << static_cast<int>(c.part);
    EXPECT_EQ(s.bannerMoved, c.expected.bannerMoved) << static_cast<int>(c.part);
  }
}

}  // namespace
}  // namespace Ludra
