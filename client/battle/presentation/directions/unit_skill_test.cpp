// Skills (short, long, buff), escape, command focus and the counter's guard wait.
#include "client/battle/presentation/testing/unit_action_test_world.h"

namespace Ludra {
namespace {

using Cb = UnitActionDirectionEnum::DirectionCallbackType;

// Adds to the shared test world a record of which report came in which frame, so the tests can
// compare the timing of the skills with times in seconds.
class BattlePresentationSkill : public DirectionsWorld {
 protected:
  // The recorder's barrier and cut-in entries contain this id, so the tests use it to build the
  // expected text.
  std::string Owner(Character3dInGameBasePresenter* u) const { return u->BaseBattleDataModel()->UniqueUnitId(); }
  // The frames of each report.
  std::function<void(Cb)> Reports(std::vector<std::pair<Cb, int>>* into) {
    // Keeps a pointer to the caller's vector, which must outlive the direction being played.
    return [this, into](Cb c) { into->emplace_back(c, frame_); };
  }
  // Gives the frame of the first matching report, or -1 if it has not come. Frames count from 1,
  // so the tests wait with "> 0".
  static int FrameOfReport(const std::vector<std::pair<Cb, int>>& reports, Cb c) {
    for (const auto& [r, f] : reports)
      if (r == c) return f;
    return -1;
  }
  static int CountOfReport(const std::vector<std::pair<Cb, int>>& reports, Cb c) {
    int n = 0;
    for (const auto& [r, f] : reports) n += r == c;
    return n;
  }
};

// A battle torn down in the middle of a skill (the scene reloaded): nothing of the skill's
// direction runs on, neither on the host nor on the units, once its controller is gone.
TEST_F(BattlePresentationSkill, NothingOfASkillRunsOnOnceItsControllerIsGone) {
  Stage(2, 1);
  host_->ClipLengths = {{UnitActionClips::PlayerShortSkillIn, 0.5f}};
  std::vector<std::pair<Cb, int>> reports;
  controller_->PlayShortSkill(Command(Side::Player, 0, Side::Enemy, {0}), Timeline("skill", 1.0), Reports(&reports));
  // At 60 frames per second this is about 0.17 s, well inside the 0.5 s lead-in, so the approach,
  // timeline, hit and end are all still to come.
  Frames(10);
  const size_t calls = recorder_->Calls().size();
  // Destroyed at once, and the pointer is cleared so that nothing uses the dead controller
  // afterwards.
  engine::Object::DestroyImmediate(controller_->gameObject());
  controller_ = nullptr;
  // Long enough at 60 frames per second for the whole 2.53 s direction, so any step left running
  // would show up in the call count.
  Frames(200);
  EXPECT_EQ(recorder_->Calls().size(), calls) << recorder_->Calls().back();
  EXPECT_EQ(CountOfReport(reports, Cb::EndDirection), 0);
}

TEST_F(BattlePresentationSkill, PlayerShortSkillShowsTheUserAloneUntilTheHitAt60And30Fps) {
  Stage(2, 1);
  host_->ClipLengths = {{UnitActionClips::PlayerShortSkillIn, 0.5f}};
  // Taken once before the loop, so the second run also proves that the first one brought the user
  // home exactly.
  engine::Vector3 home = P(0)->transform()->position();
  for (double fps : {60.0, 30.0}) {
    SCOPED_TRACE("fps " + std::to_string(fps));
    fps_ = fps;
    // Each rate starts with a fresh record, because the expected frames count from the start of
    // the run.
    Restart();
    std::vector<std::pair<Cb, int>> reports;
    int hit = -1;
    P(0)->AddJustHitGameCommandListener([&] { hit = frame_; });
    controller_->PlayShortSkill(Command(Side::Player, 0, Side::Enemy, {0}), Timeline("skill", 1.0), Reports(&reports));
    Frame();
    EXPECT_EQ(FrameOfReport(reports, Cb::ShowSkillName), 1);
    EXPECT_EQ(FrameOf("Camera.Play(ing_cam_mot_player_skill_s_in,false)"), 1);
    EXPECT_EQ(FrameOf("Camera.SkillCutin(" + Owner(P(0)) + ")"), 1);
    EXPECT_EQ(FrameOf("Barrier(" + Owner(P(1)) + ").Hyde"), 1);
    // Only the other player units are hidden; the user and the enemy stay visible.
    EXPECT_FALSE(P(1)->Model()->Is3dObjectEnabled().Value()) << "the other player units hidden";
    EXPECT_TRUE(P(0)->Model()->Is3dObjectEnabled().Value());
    EXPECT_TRUE(E(0)->Model()->Is3dObjectEnabled().Value());
    RunUntil([&] { return FrameOfReport(reports, Cb::EndDirection) > 0; });
    // Lead-in of the in-clip's 0.5 s, approach 0.43 s, the timeline 1 s and the buffer, the way
    // back 0.4 s, the home turn 0.1 s.
    EXPECT_EQ(FrameOf("Director.PlayTimeLine(skill)"), At(0.93));
    EXPECT_EQ(FrameOf("Camera.Play(ing_cam_mot_player_skill_s_loop,false)"), At(0.93));
    // The timeline starts at 0.93 s and the wait is 1.1 s, which gives 2.03 s. Barrier and camera
    // are restored in the same callback, hence the same frame.
    EXPECT_EQ(hit, At(2.03));
    EXPECT_EQ(FrameOf("Barrier(" + Owner(P(1)) + ").Unhyde"), At(2.03));
    EXPECT_EQ(FrameOf("Camera.Play(ing_cam_mot_battle_def,true)"), At(2.03));
    EXPECT_EQ(FrameOfReport(reports, Cb::EndDirection), At(2.53));
    EXPECT_EQ(FrameOf("Director.RestoreGameSpeed"), At(2.53));
    EXPECT_TRUE(P(1)->Model()->Is3dObjectEnabled().Value());
    ExpectNear(P(0)->transform()->position(), home, "home again");
    // A few more frames would reveal a second end report.
    Frames(3);
    EXPECT_EQ(CountOfReport(reports, Cb::EndDirection), 1);
    // The fixture's unit has no active skills: the voice is one error and nothing plays.
    EXPECT_EQ(ErrorCount("PlayPlayerActiveSkillVoice"), 1);
    EXPECT_TRUE(CallsStartingWith("Sound.").empty());
  }
}

TEST_F(BattlePresentationSkill, VoiceByRarityThirdSkillAndBurstRemap) {
  using C = InGameCommonUnitActionController;
  // Skills 11, 12 (an element-burst skill naming 20), 13; effect types 101, 102, 103.
  const std::vector<C::SkillVoiceSkill> three = {{11, {}, 101}, {12, {20}, 102}, {13, {}, 103}};
  // The effect type is compared only when the voice is not unique.
  struct Case {
    const char* name;
    int32_t rarity;
    std::vector<C::SkillVoiceSkill> skills;
    int32_t skillId;
    bool unique;
    int32_t effectType;
  };
  // Skill 99 matches nothing, so its position is the list size, 3, and the voice is unique. In the
  // last case the burst skill 14 names 13, so the id becomes 14 at position 4, and the cut-in
  // voice with type 104 is chosen although 13 itself is third.
  const Case cases[] = {
      {"rarity 3, third skill: cut-in", 3, three, 13, false, 103},
      {"rarity 4, third skill: unique", 4, three, 13, true, 0},
      {"rarity 4, first skill: cut-in", 4, three, 11, false, 101},
      {"rarity 5, burst of 20 speaks as skill 12", 5, three, 20, false, 102},
      {"rarity 4, no skill matches a list of three: unique", 4, three, 99, true, 0},
      {"rarity 4, a burst naming the third skill",
       4,
       {{11, {}, 101}, {12, {}, 102}, {13, {}, 103}, {14, {13}, 104}},
       13,
       false,
       104},
  };
  for (const Case& c : cases) {
    C::SkillVoice v = C::PickSkillVoice(c.rarity, c.skills, c.skillId);
    EXPECT_EQ(v.unique, c.unique) << c.name;
    if (!c.unique) {
      EXPECT_EQ(v.effectType, c.effectType) << c.name;
    }
  }
  // The cut-in voice needs a skill: none matching a list of two, or rarity 1 to 3 with none.
  EXPECT_THROW(C::PickSkillVoice(4, {{11, {}, 101}, {12, {}, 102}}, 99), std::runtime_error);
  // The same list and id give a unique voice at rarity 4, but rarity 2 has none, so the unmatched
  // id is an error.
  EXPECT_THROW(C::PickSkillVoice(2, three, 99), std::runtime_error);
  // Here the skill is found, but it has no effect type to choose a cut-in voice by.
  EXPECT_THROW(C::PickSkillVoice(2, {{11, {}, std::nullopt}}, 11), std::runtime_error);
}

TEST_F(BattlePresentationSkill, EnemyLongSkillProtectorStepsInBeforeTheHit) {
  Stage(3, 1);
  host_->ClipLengths = {{UnitActionClips::EnemyLongSkillIn, 0.3f}};
  engine::Vector3 enemyHome = E(0)->transform()->position();
  engine::Vector3 protectorHome = P(1)->transform()->position();
  engine::Vector3 marker = info_->GetLongRangePositionTransform(0, Side::Enemy)->position();
  // Unit 1 is the target and acts as the protector, and unit 0 is the one it protects.
  auto a = Command(Side::Enemy, 0, Side::Player, {1});
  Protect(a, 0);
  std::vector<std::pair<Cb, int>> reports;
  int hit = -1;
  E(0)->AddJustHitGameCommandListener([&] { hit = frame_; });
  controller_->PlayLongSkill(a, Timeline("enemy_skill", 1.0), Reports(&reports));
  Frame();
  ExpectNear(E(0)->transform()->position(), marker, "placed at its long-range marker at once");
  // One frame has passed already, so this stops at 0.73 s: the 0.3 s lead-in and 0.43 s for the
  // protector's step.
  Frames(At(0.73) - 1);
  EXPECT_TRUE(P(1)->DirectionState()->IsDefenseState) << "the protector stands in front after the lead-in";
  // The timeline does not wait for the protector. It starts right after the lead-in, while the
  // step is still under way.
  EXPECT_EQ(FrameOf("Director.PlayTimeLine(enemy_skill)"), At(0.3));
  RunUntil([&] { return FrameOfReport(reports, Cb::EndDirection) > 0; });
  // The test timeline fires no hit of its own, so -1 shows that the direction left the listener
  // alone.
  EXPECT_EQ(hit, -1) << "a surviving protector leaves the hit to the timeline";
  EXPECT_FALSE(P(1)->DirectionState()->IsDefenseState);
  ExpectNear(P(1)->transform()->position(), protectorHome, "the protector stepped back");
  ExpectNear(E(0)->transform()->position(), enemyHome, "the user walked back");
  // Comparing the whole list also rules out extra camera changes, and not just a wrong order.
  EXPECT_EQ(CallsStartingWith("Camera.Play"), (std::vector<std::string>{"Camera.Play(ing_cam_mot_enemy_skill_l_in,false)",
                                                                        "Camera.Play(ing_cam_mot_enemy_skill_l_loop,true)",
                                                                        "Camera.Play(ing_cam_mot_battle_def,true)"}));
}

TEST_F(BattlePresentationSkill, ImmovableEnemyShortSkillStaysInPlace) {
  Stage(1, 1);
  engine::Vector3 home = E(0)->transform()->position();
  auto a = Command(Side::Enemy, 0, Side::Player, {0});
  a.IsImmovablePositionWhenCommandDirection = true;
  std::vector<std::pair<Cb, int>> reports;
  controller_->PlayShortSkill(a, Timeline("enemy_skill", 0.5), Reports(&reports));
  // The limit of 200 frames lets the test fail instead of hanging if the end is never reported.
  // The position is checked in each frame, since a move out and back would not show at the end.
  for (int i = 0; i < 200 && FrameOfReport(reports, Cb::EndDirection) < 0; ++i) {
    Frame();
    ExpectNear(E(0)->transform()->position(), home, "frame " + std::to_string(frame_));
  }
  // The timeline and its buffer; then the look home (joined to the hit) and the home turn.
  EXPECT_EQ(FrameOfReport(reports, Cb::EndDirection), At(0.6 + 0.1 + 0.1));
}

TEST_F(BattlePresentationSkill, BuffSkillsOfBothSides) {
  Stage(1, 1);
  // An enemy user never moves.
  engine::Vector3 enemyHome = E(0)->transform()->position();
  std::vector<std::pair<Cb, int>> reports;
  controller_->PlayBuffSkill(Command(Side::Enemy, 0, Side::Enemy, {0}), Timeline("buff", 1.0), Reports(&reports));
  RunUntil([&] { return FrameOfReport(reports, Cb::EndDirection) > 0; });
  EXPECT_EQ(FrameOfReport(reports, Cb::ShowSkillName), 1);
  EXPECT_EQ(FrameOf("Director.PlayTimeLine(buff)"), 1);
  // With no step forward or back, just the 1 s timeline and 0.1 s of buffer remain.
  EXPECT_EQ(FrameOfReport(reports, Cb::EndDirection), At(1.1));
  ExpectNear(E(0)->transform()->position(), enemyHome, "the enemy stood still");
  // A player user steps to its long-range marker and back.
  Restart();
  // The vector is used again, and old reports would be found first by FrameOfReport.
  reports.clear();
  engine::Vector3 home = P(0)->transform()->position();
  engine::Vector3 marker = info_->GetLongRangePositionTransform(0, Side::Player)->position();
  controller_->PlayBuffSkill(Command(Side::Player, 0, Side::Player, {0}), Timeline("buff", 1.0), Reports(&reports));
  Frames(At(0.4));
  ExpectNear(P(0)->transform()->position(), marker, "stepped forward");
  // The name is shown on arrival at the marker, not when the skill begins.
  EXPECT_EQ(FrameOfReport(reports, Cb::ShowSkillName), At(0.4));
  RunUntil([&] { return FrameOfReport(reports, Cb::EndDirection) > 0; });
  EXPECT_EQ(FrameOfReport(reports, Cb::EndDirection), At(0.4 + 1.1 + 0.4));
  ExpectNear(P(0)->transform()->position(), home, "stepped back");
}

TEST_F(BattlePresentationSkill, EscapeFadesBeforeItsEnd) {
  Stage(1, 1);
  struct Case {
    double length, fade, finished;
  };
  // A timeline shorter than the fade starts the fade with the escape.
  for (const Case& c : {Case{2.0, 1.76, 1.9}, Case{0.2, 0, 0.1}}) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    Restart();
    int finished = -1;
    controller_->PlayEscape(Timeline("escape", c.length), [&] { finished = frame_; });
    Frames(At(c.length) + 2);
    EXPECT_EQ(FrameOf("Director.PlayTimeLine(escape)"), 1);
    // A fade due at time 0 is recorded in the first frame, so the expected frame is at least 1.
    EXPECT_EQ(FrameOf("Fade.Out(0.24)"), std::max(1, At(c.fade)));
    EXPECT_EQ(FrameOf("Fade.Color(0,0,0,1)"), std::max(1, At(c.fade)));
    EXPECT_EQ(finished, At(c.finished));
  }
}

TEST_F(BattlePresentationSkill, FocusClipsPerSlot) {
  Stage(1, 1);
  for (int i = 0; i < 4; ++i) controller_->PlayPlayerFocusDirection(i, nullptr);
  EXPECT_EQ(CallsStartingWith("Camera.Play"),
            (std::vector<std::string>{"Camera.Play(ing_cam_mot_cmd_char_01,true)", "Camera.Play(ing_cam_mot_cmd_char_02,true)",
                                      "Camera.Play(ing_cam_mot_cmd_char_03,true)", "Camera.Play(ing_cam_mot_cmd_char_04,true)"}));
  // Clears the four valid calls, so the empty record below proves that bad indices do not reach
  // the camera.
  Restart();
  controller_->PlayPlayerFocusDirection(4, nullptr);
  controller_->PlayPlayerFocusDirection(-1, nullptr);
  EXPECT_EQ(ErrorCount("PlayPlayerFocusDirection"), 2);
  EXPECT_TRUE(recorder_->Calls().empty());
}

TEST_F(BattlePresentationSkill, HokenFiresTheHitAfterFourSecondsOnlyWhenNothingDid) {
  Stage(1, 1);
  int hits = -1;
  P(0)->AddJustHitGameCommandListener([&] { hits = frame_; });
  controller_->StartCoroutine(controller_->Hoken(P(0)));
  // One frame past the due time, so that a late hit would be recorded with the wrong frame number.
  Frames(At(4.0) + 1);
  EXPECT_EQ(hits, At(4.0));
  // Fired before: the listener is gone and the late call changes nothing.
  Restart();
  // Counts calls this time, because a second call matters here and not its frame.
  int count = 0;
  P(0)->AddJustHitGameCommandListener([&] { ++count; });
  controller_->StartCoroutine(controller_->Hoken(P(0)));
  Frames(10);
  P(0)->OnJustHitGameCommandListener();
  // Together with the ten frames before, this passes the moment at which the coroutine makes its
  // own call.
  Frames(At(4.0));
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace Ludra
