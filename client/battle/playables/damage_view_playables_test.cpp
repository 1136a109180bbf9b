/*
 * Plays damage view timelines through a CinemaDirector on a stage of two players and one enemy,
 * and checks which numbers reach the units. SetUp gives the director a fixed command result,
 * Timeline builds the clips, At moves the director to a time, and TakeShown parses the calls
 * recorded since it was last used. A test therefore steps to a moment and then takes what that
 * step caused.
 */
#include "client/battle/playables/damage_view_playables.h"

#include <gtest/gtest.h>

#include <regex>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/battle/director/cinema_director.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using PSide = Presentation::UnitSideType;

class DirectionPlayableDamageView : public UnitsWorld {
 protected:
  // The stage must exist before RegistCharacter, which takes the presenter's unit dictionaries,
  // and the result must be in place before a test plays its timeline, because the clips' parts are
  // computed from it.
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    players_ = Players(2);
    enemies_ = Enemies(1);
    CreateStage(players_, enemies_);
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
    // The enemy takes 600 + 400 from one effect and 300 from another; player 2 is healed 60 + 30.
    auto result = std::make_shared<InGameOneCommandResultData>();
    auto hit = [](int64_t damage) {
      auto d = std::make_shared<OneDamageDetailData>();
      d->Damage = damage;
      return HitDamageData{d, nullptr};
    };
    auto first = std::make_shared<InGameOneEffectResultData>();
    first->DamageUnitDataList.push_back({enemies_[0], {hit(600), hit(400)}});
    auto second = std::make_shared<InGameOneEffectResultData>();
    second->DamageUnitDataList.push_back({enemies_[0], {hit(300)}});
    second->HealUnitDataList.push_back({players_[1], {60, 30}, {}});
    // Two effects hit the same enemy, so the tests can tell whether parts are summed per unit
    // across effects.
    result->EffectResultList = {first, second};
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(0);
    d.SetUseUnitSideType(PSide::Player);
    d.SetTargetUnitIndexList({0});
    d.SetTargetUnitSideType(PSide::Enemy);
    d.SetOneCommandResultData(result);
    // Passes the direction data to the director; the tests then play timelines of their own over
    // it.
    cinema_->PlayLongSkillTimeline(d, nullptr, nullptr);
  }
  // `count` clips of 0.1 s every 0.2 s from 0.1 (added last first) on a 1 s timeline.
  std::shared_ptr<engine::TimelineAsset> Timeline(int count, bool hide) {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName("ing_test_damage");
    auto track = std::make_shared<Character3dDamageViewPlayableTrack>();
    // Adding the latest clip first makes list order differ from start order, so the track has to
    // sort to find a clip's rank.
    for (int i = count - 1; i >= 0; --i) {
      auto clip = std::make_shared<Character3dDamageViewPlayableClip>();
      clip->IsHiddenTextClipEnd = hide;
      track->AddClip(clip, 0.1 + 0.2 * i, 0.1);
    }
    t->AddRootTrack(track);
    // A separate track stretches the timeline to 0.95 + 0.05 = 1 s without raising the clip count
    // that the first track divides by. The tests stop before 0.95, so its clip does not add
    // numbers.
    auto tail = std::make_shared<Character3dDamageViewPlayableTrack>();
    tail->AddClip(std::make_shared<Character3dDamageViewPlayableClip>(), 0.95, 0.05);
    t->AddRootTrack(tail);
    return t;
  }
  void At(double time) {
    cinema_->_playableDirector->SetTime(time);
    cinema_->_playableDirector->Evaluate();
    world_->Tick(1.0 / 60);  // the numbers' sequences start
  }
  struct Shown {
    std::vector<std::pair<int64_t, int32_t>> damage;  // value, id
    std::vector<int64_t> heal;
    std::vector<int32_t> hidden;
  };
  Shown TakeShown() {
    Shown s;
    static const std::regex damage(R"(DamageOnly\(damage=(-?\d+) id=(\d+)\))"), heal(R"(\.Heal\((\d+)\))"),
        hide(R"(HideDamageOnly\((\d+)\))");
    for (const std::string& c : recorder_->Calls()) {
      std::smatch m;
      if (std::regex_search(c, m, hide))
        s.hidden.push_back(std::stoi(m[1]));
      else if (std::regex_search(c, m, damage))
        s.damage.emplace_back(std::stoll(m[1]), std::stoi(m[2]));
      else if (std::regex_search(c, m, heal))
        s.heal.push_back(std::stoll(m[1]));
    }
    // Cleared so that the next call reports new numbers and not these again.
    recorder_->Clear();
    return s;
  }
  CinemaDirector* cinema_ = nullptr;
  UnitList players_, enemies_;
};

// One clip shows each unit's exact totals, the two effects' parts of a unit summed (1300), the
// heal (90), and hides its numbers at its end when asked.
TEST_F(DirectionPlayableDamageView, OneClipShowsTheExactTotalsAndHidesThemAtItsEnd) {
  cinema_->PlayTimeLine(Timeline(1, true));
  At(0.0);
  // Discards what SetUp and the start of the timeline recorded, before the clip begins at 0.1.
  TakeShown();
  At(0.15);
  Shown s = TakeShown();
  ASSERT_EQ(s.damage.size(), 1u);
  EXPECT_EQ(s.damage[0].first, 1300);
  EXPECT_EQ(s.heal, std::vector<int64_t>{90});
  // Ids come from a process-wide counter, so the test reads the id back instead of expecting a
  // fixed value.
  const int32_t id = s.damage[0].second;
  // The clip ends at 0.2, so this step pauses it and triggers the hide.
  At(0.25);
  s = TakeShown();
  EXPECT_EQ(s.hidden, std::vector<int32_t>{id});
}

// Three clips: each shows one number for the enemy made of the two effects' shares (333 and 100)
// each varied by at most 10 %, under an id of its own; the parts need not add up.
TEST_F(DirectionPlayableDamageView, ThreeClipsShowVariedSharesUnderTheirOwnIds) {
  for (uint32_t seed : {1u, 7u, 42u}) {
    // Seeded before PlayTimeLine, because the random tables are drawn while the playables are
    // built.
    engine::Random::InitState(seed);
    cinema_->PlayTimeLine(Timeline(3, false));
    At(0.0);
    TakeShown();
    std::vector<int32_t> ids;
    // The middles of the clips at 0.1, 0.3 and 0.5, each 0.1 s long.
    for (double t : {0.15, 0.35, 0.55}) {
      At(t);
      Shown s = TakeShown();
      ASSERT_EQ(s.damage.size(), 1u) << t;
      const int64_t v = s.damage[0].first;
      // 1000 / 3 = 333 and 300 / 3 = 100, and 10 % of them truncates to 33 and 10, so the sum lies
      // between 390 and 476.
      EXPECT_GE(v, (333 - 33) + (100 - 10)) << "seed " << seed << " at " << t;
      EXPECT_LE(v, (333 + 33) + (100 + 10)) << "seed " << seed << " at " << t;
      ASSERT_EQ(s.heal.size(), 1u);
      // The heal of 60 + 30 = 90 gives a share of 30 per clip, varied by at most 3.
      EXPECT_GE(s.heal[0], 30 - 3);
      EXPECT_LE(s.heal[0], 30 + 3);
      EXPECT_TRUE(s.hidden.empty());
      ids.push_back(s.damage[0].second);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    cinema_->StopTimeLine();
  }
}

}  // namespace
}  // namespace Ludra
