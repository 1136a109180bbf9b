// The portrait manager's cache (keys, pending requests, the trim with and without a reserved
// character) and the loading utility's show steps, over the fixture portraits.
#include <gtest/gtest.h>

#include "client/characters3d/testing/portrait_test_fixture.h"

namespace Ludra {
namespace {

// Drives the portrait manager through its public calls and checks who gets answered, which
// portraits survive and how one is shown. A test asks for a portrait, which returns a record at
// once; it then ticks the world until the manager's callback has filled that record, and compares
// the cached keys. A cached portrait fills the record before the request even returns. The records
// hold references that turn false when a portrait is destroyed, which is how the tests see the
// trim work.
class PortraitCharacterManagerTest : public portrait_testing::PortraitFixture {
 protected:
  void SetUp() override {
    PortraitFixture::SetUp();
    // Only these four have a container. Character 77 is left out on purpose: the test for empty
    // portraits relies on it.
    for (auto [c, v] : std::vector<std::pair<int32_t, int32_t>>{{25, 1}, {2, 51}, {26, 1}, {27, 1}}) InstallPortrait(c, v);
  }
  CharacterCubismManager* M() { return CharacterCubismManager::Instance(); }
  // Asks for a portrait; the returned record counts the callbacks and keeps the last answer.
  struct Answer {
    // Stays 0 for a request that was replaced or dropped, since its callback never runs.
    int calls = 0;
    engine::Ref<CharacterCubismManagePresenter> presenter;
  };
  // The record is shared between the test and the callback, so a late answer still has somewhere
  // to write.
  std::shared_ptr<Answer> Ask(int32_t c, int32_t v) {
    auto a = std::make_shared<Answer>();
    M()->GetCubismCharacter(c, v, [a](CharacterCubismManagePresenter* m) {
      ++a->calls;
      a->presenter = m;
    });
    return a;
  }
  void Arrive(const std::shared_ptr<Answer>& a) {
    // Waits at most 30 frames. A failed assertion returns only from this helper, so the caller's
    // next lines still run.
    ASSERT_TRUE(world_->TickUntil([&] { return a->calls > 0; }, 30));
  }
  std::vector<std::string> CachedKeys() {
    std::vector<std::string> keys;
    // Keeps the manager's order of arrival, so comparing the result checks the order as well as
    // the content.
    for (auto* m : M()->CachedCharacters())
      keys.push_back(CharacterCubismManager::GetCharacterKey(m->Model.CharacterId, m->Model.VariationId));
    return keys;
  }
};

// The two pairs are chosen to collide without a separator: 25 and 1 as well as 2 and 51 would both
// read "251".
TEST_F(PortraitCharacterManagerTest, KeysSeparateCharacterAndVariation) {
  EXPECT_EQ(CharacterCubismManager::GetCharacterKey(25, 1), "25_1");
  EXPECT_EQ(CharacterCubismManager::GetCharacterKey(2, 51), "2_51");
  auto a = Ask(2, 51);
  Arrive(a);
  EXPECT_FALSE(M()->IsCachedCharacter(25, 1));
  auto b = Ask(25, 1);
  EXPECT_EQ(b->calls, 0) << "not the cached 2/51: a load of its own";
  Arrive(b);
  EXPECT_NE(b->presenter.get(), a->presenter.get());
  EXPECT_EQ(b->presenter->Character()->Model()->CharacterId, 25);
}

TEST_F(PortraitCharacterManagerTest, CacheTraceWithoutAReservation) {
  // Two requests before the load ends: only the second is answered.
  auto first = Ask(25, 1);
  // Pending requests are stored by key, so this one takes the place of the first and joins the
  // load already under way.
  auto second = Ask(25, 1);
  EXPECT_EQ(M()->Characters().size(), 1u) << "one load";
  Arrive(second);
  EXPECT_EQ(first->calls, 0);
  EXPECT_EQ(second->calls, 1);
  engine::Ref<CharacterCubismManagePresenter> a = second->presenter;
  EXPECT_EQ(CachedKeys(), std::vector<std::string>{"25_1"});
  EXPECT_TRUE(a->Character()->View()->IsLoaded());

  // Cached: answered at once.
  auto again = Ask(25, 1);
  EXPECT_EQ(again->calls, 1);
  EXPECT_EQ(again->presenter.get(), a.get());

  // A second character destroys the first when it arrives.
  auto b = Ask(26, 1);
  // The trim waits for the arrival, so the old portrait is still usable while 26/1 loads. Then
  // there are two against a limit of one, and 25/1, the older, goes.
  EXPECT_TRUE(a);
  Arrive(b);
  EXPECT_FALSE(a);
  EXPECT_EQ(CachedKeys(), std::vector<std::string>{"26_1"});
  EXPECT_FALSE(world_->LogContains("no pending task"));
}

TEST_F(PortraitCharacterManagerTest, CacheTraceWithAReservedCharacter) {
  // The reservation is only a key and loads nothing. It has to stand before 26/1 arrives, or that
  // arrival would trim 25/1.
  M()->ForceCubismCharacterIdKey = CharacterCubismManager::GetCharacterKey(25, 1);
  auto reserved = Ask(25, 1);
  Arrive(reserved);
  // Another character still loads and its request runs; the reserved one stays.
  auto b = Ask(26, 1);
  Arrive(b);
  EXPECT_EQ(b->calls, 1);
  EXPECT_TRUE(b->presenter);
  // The reserved portrait is not counted, so 26/1 alone fills the limit of one and nothing is
  // trimmed.
  EXPECT_EQ(CachedKeys(), (std::vector<std::string>{"25_1", "26_1"}));
  // A third: the oldest that is neither reserved nor new goes.
  engine::Ref<CharacterCubismManagePresenter> bRef = b->presenter;
  auto c = Ask(27, 1);
  Arrive(c);
  EXPECT_FALSE(bRef);
  EXPECT_EQ(CachedKeys(), (std::vector<std::string>{"25_1", "27_1"}));
  EXPECT_TRUE(reserved->presenter);
  // The reserved one is still answered from the cache.
  auto again = Ask(25, 1);
  EXPECT_EQ(again->calls, 1);
  EXPECT_EQ(again->presenter.get(), reserved->presenter.get());
}

TEST_F(PortraitCharacterManagerTest, EmptyPortraitsDoNotCountAgainstTheCache) {
  auto missing = Ask(77, 1);  // no container
  // A load without a container still answers its request, so waiting on the callback works here
  // too.
  Arrive(missing);
  auto a = Ask(25, 1);
  Arrive(a);
  EXPECT_EQ(CachedKeys(), (std::vector<std::string>{"77_1", "25_1"}));
  auto b = Ask(26, 1);
  Arrive(b);
  EXPECT_FALSE(a->presenter);
  // 77/1 is the oldest but is passed over as empty. The loaded ones are 25/1 and 26/1, one too
  // many, so 25/1 goes.
  EXPECT_EQ(CachedKeys(), (std::vector<std::string>{"77_1", "26_1"}));
}

TEST_F(PortraitCharacterManagerTest, DestroyAllDuringALoadLeavesTheLoadingPortrait) {
  auto cached = Ask(26, 1);
  Arrive(cached);
  auto loading = Ask(25, 1);
  // Clears the cached portraits and the pending requests, but not the load in progress.
  M()->DestroyAllCubismCharacter();
  EXPECT_TRUE(M()->CachedCharacters().empty());
  EXPECT_EQ(M()->Characters().size(), 1u) << "the load goes on";
  // Waits on the cache and not on the record, because the dropped request is never answered.
  ASSERT_TRUE(world_->TickUntil([&] { return M()->IsCachedCharacter(25, 1); }, 30));
  EXPECT_EQ(loading->calls, 0) << "its request was dropped";
  EXPECT_TRUE(world_->LogContains("CharacterCubismManager: the 2D character 25_1 has no pending task"));
  EXPECT_FALSE(cached->presenter);
}

TEST_F(PortraitCharacterManagerTest, HideLayerAndCameraReachEveryPortrait) {
  auto a = Ask(25, 1);
  Arrive(a);
  // Loaded portraits start hidden, so it must be shown first for the hiding to prove anything.
  a->presenter->SetCharacterActive(true);
  M()->AllHideCubismCharacter();
  EXPECT_FALSE(a->presenter->IsActive());
  // Any layer other than the manager's default of 22 would do; the check reads it from the model,
  // below the presenter.
  M()->SetLayer(27);
  EXPECT_EQ(M()->Layer(), 27);
  EXPECT_EQ(a->presenter->Character()->View()->CubismModel()->gameObject()->layer(), 27);
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  M()->SetRenderCamera(camera);
  EXPECT_EQ(M()->RenderCamera(), camera);
  EXPECT_EQ(M()->_canvas->worldCamera(), camera);
}

TEST_F(PortraitCharacterManagerTest, ShowingAPortraitPlacesItPlaysItsMotionsAndFadesANewOneInAFrameLate) {
  int calls = 0;
  engine::Ref<CharacterCubismManagePresenter> shown;
  std::vector<float> opacities;
  auto show = [&](NavigatorMotionIdSet motion) {
    // The -1 in the end set leaves the eye layer out. The end set is only stored here: the body
    // layer must still play 101 afterwards.
    CubismCharacterUtility::ShowCubismCharacterAndPlayAnim({25, 1, {120, -40}}, motion, CubismMotionSet{102, -1, 11},
                                                           [&](CharacterCubismManagePresenter* m) {
                                                             ++calls;
                                                             shown = m;
                                                           });
  };
  show({101, 11, 11, false});
  EXPECT_TRUE(world_->TickUntil(
      [&] {
        auto cached = M()->CachedCharacters();
        // Sampled before the answer is checked, so the last entry belongs to the answering frame
        // and the one before it to the frame still transparent.
        if (!cached.empty()) opacities.push_back(cached[0]->Character()->Alpha());
        return calls > 0;
      },
      30));
  // Arrived transparent, opaque one frame later with the answer.
  ASSERT_GE(opacities.size(), 2u);
  EXPECT_FLOAT_EQ(opacities[opacities.size() - 2], 0);
  EXPECT_FLOAT_EQ(opacities.back(), 1);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->IsActive());
  EXPECT_EQ(shown->_view->CharacterRoot()->anchoredPosition(), (engine::Vector2{120, -40}));
  CharacterCubismPresenter* c = shown->Character();
  EXPECT_EQ(c->EndAnimationMotion(), (CubismMotionSet{102, -1, 11}));
  const CharacterCubismMultipleAnimationController* ctl = c->View()->_multipleAnimationController.get();
  EXPECT_EQ(ctl->GetCurrentPlayableClip(0)->name(), "body_101");
  EXPECT_EQ(ctl->GetCurrentPlayableClip(2)->name(), "mouth_11");

  // Cached: answered at once; equal motions are left playing unless the request restarts them.
  world_->Ticks(6);
  // The clip's name is the same after a restart, so only the playable itself tells whether the
  // motion went on or began anew.
  const engine::AnimationClipPlayable body = ctl->currentPlayable(0);
  // A value that neither a transparent start nor the final opaque step would leave behind.
  shown->SetOpacity(0.5f);
  show({101, 11, 11, false});
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(ctl->currentPlayable(0) == body) << "the same body clip goes on";
  EXPECT_FLOAT_EQ(c->Alpha(), 0.5f) << "a cached portrait keeps its opacity";
  show({101, 11, 11, true});
  EXPECT_FALSE(ctl->currentPlayable(0) == body) << "restarted";
  EXPECT_EQ(ctl->GetCurrentPlayableClip(0)->name(), "body_101");
}

TEST_F(PortraitCharacterManagerTest, TheSafeFlagComparesWithTheLastIdsAskedOnEachLayer) {
  auto a = Ask(25, 1);
  Arrive(a);
  CharacterCubismManagePresenter* m = a->presenter.get();
  const CharacterCubismMultipleAnimationController* ctl = m->Character()->View()->_multipleAnimationController.get();
  // Playing a whole set also records the id of each layer, so the single mouth call below is
  // compared with the 11 from here.
  m->PlayAnimation({101, 11, 11}, false);
  const engine::AnimationClipPlayable mouth = ctl->currentPlayable(2);
  m->PlayMouthAnimation(11, true);
  EXPECT_TRUE(ctl->currentPlayable(2) == mouth);
  m->PlayMouthAnimation(12, true);
  EXPECT_EQ(ctl->GetCurrentPlayableClip(2)->name(), "mouth_12");
  m->PlayMouthAnimation(12, false);
  EXPECT_EQ(ctl->GetCurrentPlayableClip(2)->name(), "mouth_12");
  // The mouth motions played on their own do not appear in this list; it holds the one whole set.
  EXPECT_EQ(m->Character()->PlayedMotions(), (std::vector<CubismMotionSet>{{101, 11, 11}}));
}

}  // namespace
}  // namespace Ludra
