/*
 * These tests check how a navigator talk shows its character, sets motions and balloon text, and
 * plays a voice whose end goes to the character or to the screen. The fixture installs one voice
 * in a test world, and the tests tick that world because loads, fades and voice ends take frames.
 * Results are read from the character's motion history and end counter, from the talk's callbacks
 * and from the sound system's event log.
 */
#include <gtest/gtest.h>

#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/ui/common/navigator/navigator_talk.h"
#include "client/ui/common/testing/navigator_test_voice.h"
#include "engine/test_world.h"

using namespace Ludra;
using sdk::sound::EventKind;
using sdk::sound::SoundSystem;

namespace {

// Both sets share eye 12 and mouth 11 and differ in the body, 3 against 1, so a check can tell the
// talk motion from the end motion. Mouth 11 also lets lip-sync show, as it changes to 12.
const CubismMotionSet kTalk = NavigatorMotionConst::Chara2Transition;
const CubismMotionSet kEnd = NavigatorMotionConst::Chara2Wait;

NavigatorTalkData Talk(int32_t characterId) {
  return NavigatorTalkData({characterId, 1, {100, -50}}, NavigatorMotionIdSet(kTalk, false),
                           CharacterBalloonData{BalloonSizeConst::MiddleBalloonSize, "こんにちは"}, kEnd);
}

class NavigatorTalkTest : public ::testing::Test {
 protected:
  void SetUp() override { voice = Ludra::testing::InstallOneSecondShopVoice(world.dataDir()); }
  // Shows the character and waits until it is there.
  CharacterCubismManagePresenter* Show(NavigatorTalk& talk, int32_t characterId = 2) {
    // The steps are driven by hand, with one world tick after each step that is still running.
    // Without the ticks neither the load nor the fade would advance and the loop would not end.
    engine::Steps show = talk.ShowEnumerator(Talk(characterId), 0.5f);
    while (show.MoveNext()) world.Tick();
    return talk.ManagePresenter();
  }
  // Counts only starts of the fixture's voice, and over the whole log, so the number adds up
  // within a test: three PlayVoice calls give 3.
  size_t Starts() const {
    size_t n = 0;
    for (const auto& e : SoundSystem::events()) n += e.kind == EventKind::Start && e.cue == voice;
    return n;
  }
  engine::TestWorld world;
  std::string voice;
};

TEST_F(NavigatorTalkTest, ShowWaitsOnlyWithAFadeAndReusesTheCharacter) {
  NavigatorTalk talk;
  engine::Steps none = talk.ShowEnumerator(std::nullopt, 0.5f);
  EXPECT_FALSE(none.MoveNext());
  engine::Steps noFade = talk.ShowEnumerator(Talk(2), 0.0f);
  EXPECT_FALSE(noFade.MoveNext());  // does not wait for the load
  EXPECT_EQ(talk.ManagePresenter(), nullptr);
  // The load was started even though the steps ended at once, so the character turns up after a
  // few frames without anyone waiting for it.
  world.Ticks(2);
  CharacterCubismManagePresenter* first = talk.ManagePresenter();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Show(talk), first);  // the same character again: reused
  CharacterCubismPresenter* c = first->Character();
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(c->PlayedMotions().front(), kTalk);
  EXPECT_EQ(c->EndAnimationMotion(), kEnd);
  EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 100);

  talk.UpdateCharacter({16, 1, {0, 0}}, NavigatorMotionIdSet(NavigatorMotionConst::Chara16Wait, false));
  EXPECT_FALSE(first->gameObject()->activeSelf());  // every other character hidden
  world.Ticks(2);
  // Character 2 is hidden but not destroyed, so it still counts beside the new character 16.
  EXPECT_EQ(CharacterCubismManager::Instance()->Characters().size(), 2u);
  CharacterCubismManager::Instance()->DestroyAllCubismCharacter();
  world.Ticks(1);
  EXPECT_TRUE(CharacterCubismManager::Instance()->Characters().empty());
}

TEST_F(NavigatorTalkTest, OnlyATextTalkEndsWithItsBalloon) {
  NavigatorTalk talk;
  std::vector<std::string> balloon;
  talk.SetBalloonText = [&](const std::string& t) { balloon.push_back(t); };
  CharacterCubismManagePresenter* m = Show(talk);
  ASSERT_NE(m, nullptr);
  talk.SetMotionOnly(kEnd);
  // A talk of motion alone has no text to wait for, so a balloon event must not run the end
  // animation.
  talk.OnBalloonShowAllText();
  EXPECT_EQ(m->Character()->EndAnimationCount(), 0);
  EXPECT_TRUE(m->Character()->Model()->IsPlayMotionOnEndAnimation);
  talk.SetBalloonTextTalk(kTalk, "よろしく");
  EXPECT_EQ(balloon, (std::vector<std::string>{"よろしく"}));
  EXPECT_FALSE(m->Character()->Model()->IsPlayMotionOnEndAnimation);
  talk.OnBalloonShowAllText();
  EXPECT_EQ(m->Character()->EndAnimationCount(), 1);
}

TEST_F(NavigatorTalkTest, LipSyncMouthTakesTwoAsItsLastDigit) {
  struct Case {
    int32_t in, out;
  };
  // The tens stay and the last digit becomes 2: 51 gives 52, 130 gives 132, and 5 has no tens and
  // gives 2. The sign stays too, so -1 gives -2 and not 2.
  for (Case c : {Case{11, 12}, Case{21, 22}, Case{51, 52}, Case{5, 2}, Case{-1, -2}, Case{130, 132}})
    EXPECT_EQ(NavigatorTalk::LipSyncMouthId(c.in), c.out) << c.in;
}

TEST_F(NavigatorTalkTest, AVoiceLipSyncsAndItsEndFinishesTheTalkOnce) {
  NavigatorTalk talk;
  CharacterCubismManagePresenter* m = Show(talk);
  ASSERT_NE(m, nullptr);
  CharacterCubismPresenter* c = m->Character();
  talk.PlayVoice(kTalk, kEnd, VoiceDefine::SysemPrefix::Shop, 1);
  EXPECT_EQ(Starts(), 1u);
  EXPECT_EQ(c->PlayedMotions().back(), (CubismMotionSet{3, 12, 12}));
  EXPECT_TRUE(c->IsLipSynching());
  EXPECT_EQ(c->Model()->CurrentPlayingCubismCharaVoiceSoundName, voice);
  world.Ticks(90);  // the one-second voice ends
  EXPECT_FALSE(c->IsLipSynching());
  // No OnFinishVoice is set yet, so the end of the voice shows in the character's own counter.
  EXPECT_EQ(c->EndAnimationCount(), 1);
  EXPECT_TRUE(c->Model()->CurrentPlayingCubismCharaVoiceSoundName.empty());

  // A character without lip-sync keeps its mouth; the screen's own end runs instead.
  c->SetCanLipSynching(false);
  int screenEnds = 0;
  talk.OnFinishVoice = [&] { ++screenEnds; };
  talk.PlayVoice(kTalk, kEnd, VoiceDefine::SysemPrefix::Shop, 1);
  EXPECT_EQ(c->PlayedMotions().back(), kTalk);
  world.Ticks(90);
  EXPECT_EQ(screenEnds, 1);

  // Once its finish action is removed, a voice that ends calls nobody.
  talk.PlayVoice(kTalk, kEnd, VoiceDefine::SysemPrefix::Shop, 1);
  talk.RemoveCurrentPlayingVoiceFinishAction();
  world.Ticks(90);
  // OnFinishVoice is still set here, so a count that stays at 1 shows that the removal itself
  // keeps the screen from being called.
  EXPECT_EQ(screenEnds, 1);
  EXPECT_EQ(Starts(), 3u);
}

TEST_F(NavigatorTalkTest, AVoiceWithoutACharacterPlaysAlone) {
  // The counter lives outside the inner block because the callback holds a reference to it and it
  // is read after the talk is destroyed.
  int ends = 0;
  {
    NavigatorTalk talk;
    talk.OnFinishVoice = [&] { ++ends; };
    talk.PlayVoice(kTalk, kEnd, VoiceDefine::SysemPrefix::Shop, 1);
    EXPECT_EQ(Starts(), 1u);
    world.Ticks(90);
    EXPECT_EQ(ends, 1);
    // This second voice is still playing when the block ends and takes the talk with it.
    talk.PlayVoice(kTalk, kEnd, VoiceDefine::SysemPrefix::Shop, 1);
  }
  world.Ticks(90);  // the talk is gone before its voice ends: nothing is called
  EXPECT_EQ(ends, 1);
}

}  // namespace
