// The notification banner over the model's queue, frame by frame at 60 and 30 fps: three
// messages queued in one frame follow each other, each holding the banner for 1 frame + 1 s in
// + 4 s + 0.75 s out (346 frames at 60 fps; 1 + 30 + 120 + 23 = 174 at 30 fps, where 0.75 s ends
// in the 23rd frame); the banner slides 140 below its resting place, and is 30 a line plus 15 high.
#include "client/battle/presentation/panels/in_game_notification.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/testing/panels_test_fixture.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

using panels_testing::BattlePresentationPanels;

struct Frame {
  std::string text;
  float alpha, y, height;
};

TEST_F(BattlePresentationPanels, NotificationsShowOneAfterAnotherForTheirFullTime) {
  for (auto [dt, perMessage] : std::vector<std::pair<double, int>>{{1.0 / 60, 346}, {1.0 / 30, 174}}) {
    SCOPED_TRACE(dt);
    engine::GameObject* g = engine::InstantiateTemplate(InGameNotificationPresenter::kTemplatePath);
    auto* p = g->GetComponent<InGameNotificationPresenter>();
    InGameNotificationView* view = p->_view.get();
    world_->Tick(dt);
    const float rest = view->_root->localPosition().y;
    EXPECT_EQ(view->DefaultY(), rest);
    EXPECT_EQ(view->_canvasGroup->alpha(), 0);

    // An empty queue leaves the banner transparent where it rests.
    world_->Ticks(10, dt);
    EXPECT_EQ(view->_canvasGroup->alpha(), 0);
    EXPECT_EQ(view->_root->localPosition().y, rest);
    EXPECT_FALSE(p->IsPlayingNotification());

    IInGameNotificationPresenter* seam = p;
    seam->CreateNotification("one");
    seam->CreateNotification("two\nlines");
    seam->CreateNotification("three");
    std::vector<Frame> frames;
    for (int i = 0; i < 3 * perMessage + 5; ++i) {
      world_->Tick(dt);
      frames.push_back({view->_notificationMessage->text(), view->_canvasGroup->alpha(), view->_root->localPosition().y,
                        view->_root->sizeDelta().y});
    }
    // The frames where each message first shows.
    std::vector<int> starts;
    for (size_t i = 0; i < frames.size(); ++i)
      if (i == 0 || frames[i].text != frames[i - 1].text) starts.push_back(static_cast<int>(i));
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], 0) << "shown in the first frame after queueing";
    EXPECT_EQ(starts[1] - starts[0], perMessage);
    EXPECT_EQ(starts[2] - starts[1], perMessage);
    EXPECT_EQ(frames[starts[1]].text, "two\nlines");

    // One message: opaque throughout, 140 down during its stay, back at rest at its end.
    int staying = starts[0] + static_cast<int>(3.0 / dt);
    EXPECT_EQ(frames[staying].alpha, 1);
    EXPECT_NEAR(frames[staying].y, rest - 140, 1e-3);
    EXPECT_EQ(frames[staying].height, 45) << "one line";
    EXPECT_EQ(frames[starts[1] + static_cast<int>(3.0 / dt)].height, 75) << "two lines";
    EXPECT_GT(frames[starts[0] + static_cast<int>(0.5 / dt)].y, rest - 140) << "still sliding in";
    EXPECT_LT(frames[starts[0] + static_cast<int>(0.5 / dt)].y, rest - 70) << "eased out: past half way at half time";
    // A message ends in the frame its slide back completes, and the next one shows in that frame.
    EXPECT_EQ(frames[starts[1]].y, rest);
    EXPECT_LT(frames[starts[1] - 1].y, rest);

    int last = starts[2] + perMessage;
    EXPECT_EQ(frames[last].alpha, 0) << "the last message has ended";
    EXPECT_EQ(frames[last - 1].alpha, 1);
    EXPECT_FALSE(p->IsPlayingNotification());
    EXPECT_EQ(p->Model().NotifyMessageSize(), 0u);

    // A message queued later plays again at once; by key, its localised text.
    p->CreateNotificationByKey("InGameBattleLogGuard");
    world_->Tick(dt);
    EXPECT_EQ(view->_notificationMessage->text(), "guard");
    EXPECT_EQ(view->_canvasGroup->alpha(), 1);
    engine::Object::Destroy(g);
    world_->Tick(dt);
  }
}

}  // namespace
}  // namespace Ludra
