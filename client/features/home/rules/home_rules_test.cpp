/*
 * Pins the home screen's rules to worked numbers, mostly as tables of cases that a loop feeds to a
 * pure function. The rules take the time, the random generator and the level table as arguments,
 * so the tests supply fixed dates, seeds and a small fixture instead of a clock or loaded tables.
 * Rows crowd around the borders of a rule, so that turning a strict comparison into an inclusive
 * one fails a row. The start-up resolution is the exception: it lives outside the rules, and its
 * test resets it before and after use.
 */
#include "client/features/home/rules/home_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Ludra;
using Zel::Common::DateTime;

namespace {

// Seconds default to 0, so only the rows that test a border to the second spell them out.
DateTime At(int y, int mo, int d, int h, int mi, int s = 0) { return DateTime(y, mo, d, h, mi, s); }

TEST(HomeView, FieldOfViewFollowsTheScreenShape) {
  struct Case {
    float w, h, fov, zoom;
  } cases[] = {
      {2000, 1000, 40, 18},         // 2:1 clamps to the wide end
      {1920, 1080, 40, 18},         // 16:9
      {1500, 1000, 47.5f, 19.25f},  // 3:2: t = 0.625
      {1024, 768, 52, 20},          // 4:3
      {1000, 1000, 52, 20},         // narrower clamps to the narrow end
  };
  for (const auto& c : cases) {
    // A tolerance is needed because ratios such as 16:9 have no exact float value.
    EXPECT_NEAR(HomeRules::DefaultFieldOfView(c.w, c.h), c.fov, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(HomeRules::ZoomFieldOfView(c.w, c.h), c.zoom, 1e-4) << c.w << "x" << c.h;
  }
  EXPECT_NEAR(40 * HomeRules::FirstEntryFieldOfViewScale, 55, 1e-4);
}

// The two resets treat their border differently. The notice needs now to be strictly later than
// 04:00:00, so the exact hour leaves it alone and one second more resets it, while the day flags
// already reset at 00:00:00 itself.
TEST(HomeDailyReset, NoticeAtTheFirstFourOClockAndDayFlagsAtTheFirstMidnight) {
  struct Case {
    DateTime last, now;
    bool notice, day;
  } cases[] = {
      // A visit at 03:30 resets the notice once 04:00 of the same day has passed.
      {At(2026, 5, 10, 3, 30), At(2026, 5, 10, 4, 0, 0), false, false},
      {At(2026, 5, 10, 3, 30), At(2026, 5, 10, 4, 0, 1), true, false},
      // One at 04:00 only after 04:00 of the next day.
      {At(2026, 5, 10, 4, 0), At(2026, 5, 10, 23, 0), false, false},
      {At(2026, 5, 10, 4, 0), At(2026, 5, 11, 4, 0, 1), true, true},
      // The day flags at the first midnight, also less than 24 hours later.
      {At(2026, 5, 10, 23, 59), At(2026, 5, 11, 0, 0), false, true},
      {At(2026, 5, 10, 23, 59), At(2026, 5, 10, 23, 59, 59), false, false},
      // A fresh save (the smallest date) resets both.
      {DateTime(), At(2026, 5, 10, 12, 0), true, true},
  };
  for (const auto& c : cases) {
    auto r = HomeRules::CheckDateStraddling(c.last, c.now);
    // The rows carry no names, so the message prints both dates to tell which one failed.
    EXPECT_EQ(r.resetNotice, c.notice) << c.last.ToString() << " -> " << c.now.ToString();
    EXPECT_EQ(r.resetDay, c.day) << c.last.ToString() << " -> " << c.now.ToString();
  }
}

// The saved form keeps whole seconds, so a time without a fraction survives the round trip
// unchanged. A saved smallest date and an unreadable text give the same value, and a caller cannot
// tell them apart.
TEST(HomeDailyReset, SavedTextReadsBackAndAFreshOrBrokenOneIsTheSmallestDate) {
  DateTime now = At(2026, 12, 31, 23, 59, 58);
  EXPECT_EQ(HomeRules::FormatLastTransition(now), "2026-12-31 23:59:58");
  EXPECT_EQ(HomeRules::ParseLastTransition(HomeRules::FormatLastTransition(now)), now);
  EXPECT_EQ(HomeRules::ParseLastTransition("0001-01-01 00:00:00"), DateTime());
  EXPECT_EQ(HomeRules::ParseLastTransition("yesterday"), DateTime());
}

// Both marks belong to the shorter range: exactly 7 days left is still Day, and exactly 24 hours
// left is already Hour. An expiry that has passed also gives Hour, not None.
TEST(HomeArrival, PresentExpiryWarningByTimeLeft) {
  DateTime now = At(2026, 3, 1, 12, 0);
  struct Case {
    DateTime expiry;
    bool opened;
    HomeRules::PresentWarning want;
  } cases[] = {
      {now.AddDays(8), false, HomeRules::PresentWarning::None},
      {now.AddDays(3), false, HomeRules::PresentWarning::Day},
      {now.AddDays(7), false, HomeRules::PresentWarning::Day},  // the day mark itself
      {now.AddHours(24), false, HomeRules::PresentWarning::Hour},
      {now.AddHours(10), false, HomeRules::PresentWarning::Hour},
      {now.AddHours(-1), false, HomeRules::PresentWarning::Hour},
      {now.AddDays(3), true, HomeRules::PresentWarning::None},  // already shown today
  };
  for (const auto& c : cases)
    EXPECT_EQ(HomeRules::CheckPresentTimeOut(1, c.expiry, now, c.opened), c.want) << c.expiry.ToString();
  // A first period time of 0 rules the warning out whatever the dates say. An expiry equal to now
  // would otherwise fall in the Hour range, which is why the rows above pass 1.
  EXPECT_EQ(HomeRules::CheckPresentTimeOut(0, now, now, false), HomeRules::PresentWarning::None);
}

// The cap applies after the step up: 14 gives 15, 15 would give 16 and is held at 15, and a class
// already beyond the cap, such as 20, comes down to 15.
TEST(HomeArrival, VipClassEndAnnouncesTheNextClassUpToFifteen) {
  EXPECT_EQ(HomeRules::VipTimeOutAnnouncedClass(3), 4);
  EXPECT_EQ(HomeRules::VipTimeOutAnnouncedClass(14), 15);
  EXPECT_EQ(HomeRules::VipTimeOutAnnouncedClass(15), 15);
  EXPECT_EQ(HomeRules::VipTimeOutAnnouncedClass(20), 15);
}

// All three conditions must hold together. The last two rows keep the months different, so that
// only the flag under test can hide the button.
TEST(HomeBadge, VipAppealTappedInMarchStaysHiddenUntilApril) {
  EXPECT_FALSE(HomeRules::IsVipAppealVisible(true, false, 3, 3));
  EXPECT_TRUE(HomeRules::IsVipAppealVisible(true, false, 3, 4));
  EXPECT_FALSE(HomeRules::IsVipAppealVisible(true, true, 3, 4));    // VIP already
  EXPECT_FALSE(HomeRules::IsVipAppealVisible(false, false, 3, 4));  // feature not open
}

TEST(HomeArrival, LoginBonusShownOnlyWithABonusInIt) {
  LoginBonusInfo none;
  EXPECT_FALSE(HomeRules::NeedDisplayLoginBonus(none));
  LoginBonusInfo normal;
  // A default record is enough, because the rule asks whether the record is there and not what it
  // holds.
  normal.NormalBonus = LoginBonusNormalInfo{};
  EXPECT_TRUE(HomeRules::NeedDisplayLoginBonus(normal));
  LoginBonusInfo event;
  // This makes the optional hold a list that is still empty, which separates a list being present
  // from a list having entries.
  event.EventBonuses.emplace();
  EXPECT_FALSE(HomeRules::NeedDisplayLoginBonus(event));  // an empty list is no bonus
  event.EventBonuses->emplace_back();
  EXPECT_TRUE(HomeRules::NeedDisplayLoginBonus(event));
}

// Keeps the given order and sets only the id and the status, the fields these tests look at.
// Status 0 stands for unread.
std::vector<LocateCharacterInfo> Characters(std::initializer_list<std::pair<int, int>> unitAndStatus) {
  std::vector<LocateCharacterInfo> out;
  for (auto [unit, status] : unitAndStatus) {
    LocateCharacterInfo c;
    c.UnitId = unit;
    c.Status = status;
    out.push_back(c);
  }
  return out;
}

// Reduces a list to its ids, so that two orders compare as plain integers and print readably on
// failure.
std::vector<int> Units(const std::vector<LocateCharacterInfo>& list) {
  std::vector<int> u;
  for (auto& c : list) u.push_back(c.UnitId);
  return u;
}

TEST(HomeCharacter, LocatedCharactersAreShuffledAndAReadOneEndsLast) {
  // All unread: only shuffled (a permutation, the same for the same seed).
  std::mt19937_64 a(7), b(7);
  // Two generators with the same seed must give the same order, which shows that the shuffle draws
  // its randomness from the argument alone.
  auto unread = Characters({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
  auto first = HomeRules::ArrangeLocatorCharacters(unread, a);
  EXPECT_EQ(Units(first), Units(HomeRules::ArrangeLocatorCharacters(unread, b)));
  // Sorting removes the order and leaves the contents, so a lost or doubled character would show
  // here.
  auto sorted = Units(first);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4}));
  // One read entry always ends last, whatever the seed.
  for (uint64_t seed = 0; seed < 20; ++seed) {
    // Several seeds move the read character through different places after the shuffle, so the
    // check does not rest on one lucky order.
    std::mt19937_64 r(seed);
    auto arranged = HomeRules::ArrangeLocatorCharacters(Characters({{1, 0}, {2, 1}, {3, 0}}), r);
    // The size is asserted first because back() on an empty vector is undefined.
    ASSERT_EQ(arranged.size(), 3u);
    EXPECT_EQ(arranged.back().UnitId, 2) << seed;
  }
  // An empty list has no last entry to swap with and must come back empty.
  std::mt19937_64 r(1);
  EXPECT_TRUE(HomeRules::ArrangeLocatorCharacters({}, r).empty());
}

// Levels 2, 3 and 4 fill with 100, 120 and 150 points; 5 is the maximum (0).
std::optional<int32_t> FriendlyPointMaxFixture(int32_t level) {
  // Level 5 has a record holding 0, while an unlisted level has no record at all. The rules treat
  // these differently: 0 sends the gauge to the level below for its measure, and a missing record
  // measures 0.
  switch (level) {
    case 2: return 100;
    case 3: return 120;
    case 4: return 150;
    case 5: return 0;
    default: return std::nullopt;
  }
}

// The points before the gain are the sum of the passed levels plus the current points minus the
// gain. For two levels that is 100 + 120 + 10 - 200 = 30, so the first fill starts at 30 / 100 =
// 0.3. For the final talk it is 120 - 20 = 100, and the fill ends at 1, not at 120 / 150 = 0.8.
TEST(HomeFriendship, GaugeFillsEachLevelTheGainTouchedAgainstItsOwnMaximum) {
  using P = HomeRules::FriendshipGaugePass;
  struct Case {
    const char* name;
    int32_t level, point, add, up;
    int32_t currentExp;
    std::vector<P> passes;
  } cases[] = {
      {"within one level", 2, 80, 50, 0, 30, {{2, 100, 0.3f, 0.8f}}},
      // (2, 30) + 200 -> (4, 10): 70 fill level 2, 120 fill level 3, 10 are left in level 4.
      {"two levels", 4, 10, 200, 2, 30, {{2, 100, 0.3f, 1}, {3, 120, 0, 1}, {4, 150, 0, 10.0f / 150}}},
      // (4, 90) + 60 -> (5, 0): the maximum level is measured against level 4.
      {"to the maximum", 5, 0, 60, 1, 90, {{4, 150, 0.6f, 1}, {5, 150, 0, 0}}},
      // A final talk at the maximum level runs the gauge to full.
      {"final talk", 5, 120, 20, 0, 100, {{5, 150, 100.0f / 150, 1}}},
  };
  for (const auto& c : cases) {
    // Adds the case name to each failure message inside this turn of the loop.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HomeRules::FriendshipCurrentExp(c.level, c.point, c.add, c.up, FriendlyPointMaxFixture), c.currentExp);
    auto got = HomeRules::FriendshipGaugePasses(c.level, c.point, c.add, c.up, FriendlyPointMaxFixture);
    // Stops the test when the counts differ, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(got.size(), c.passes.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].level, c.passes[i].level) << i;
      EXPECT_EQ(got[i].levelMaxExp, c.passes[i].levelMaxExp) << i;
      EXPECT_FLOAT_EQ(got[i].from, c.passes[i].from) << i;
      EXPECT_FLOAT_EQ(got[i].to, c.passes[i].to) << i;
    }
  }
  // A level without a record measures nothing.
  EXPECT_EQ(HomeRules::CurrentLevelMaxExp(9, FriendlyPointMaxFixture), 0);
}

// Rows set flags that later rules would also match, to prove the order. The first row has a voice
// and an episode, yet the maximum level wins; the third has both again, and the voice wins over
// the episode. Only the maximum level hides the level block.
TEST(HomeFriendship, LevelUpPopupTextIsTheFirstRuleThatApplies) {
  struct Case {
    bool max, empty, voice, episode;
    const char* header;
    const char* text;
    bool levelBlock;
  } cases[] = {
      {true, false, true, true, "MyPageFriendshipHeaderLevelMaxText", "MyPageFriendshipRewardCharacterFriendShipMax", false},
      {false, true, true, true, "MyPageFriendshipHeaderText", "MyPageFriendshipLevelUpText", true},
      {false, false, true, true, "MyPageFriendshipHeaderText", "MyPageFriendshipRewardCharacterVoice", true},
      {false, false, false, false, "MyPageFriendshipHeaderText", "MyPageFriendshipRewardItem", true},
      {false, false, false, true, "MyPageFriendshipHeaderText", "MyPageFriendshipRewardCharacterStory", true},
  };
  for (const auto& c : cases) {
    auto got = HomeRules::FriendshipLevelUpPopupTexts(c.max, c.empty, c.voice, c.episode);
    EXPECT_EQ(got.headerKey, c.header) << c.text;
    EXPECT_EQ(got.textKey, c.text);
    EXPECT_EQ(got.levelBlockShown, c.levelBlock) << c.text;
  }
}

// Pitch is an Euler angle from 0 to 360, so looking up reads as a value just below 360: 300 is 60
// up and is held at 325, which is 35 up. The forbidden range splits at 180, where 179 goes to 15
// and 180 to 325.
TEST(HomeCamera, ViewPointsTheirHeadingsAndTheClamps) {
  EXPECT_EQ(HomeRules::ViewPointHeading(ViewPoint::Center), 180);
  EXPECT_EQ(HomeRules::ViewPointHeading(ViewPoint::Left), 125);
  EXPECT_EQ(HomeRules::ViewPointHeading(ViewPoint::Right), 235);
  struct Case {
    float in, out;
  } xs[] = {{0, 0}, {14.9f, 14.9f}, {15, 15}, {90, 15}, {179, 15}, {180, 325}, {300, 325}, {325, 325}, {340, 340}, {359, 359}};
  // Exact comparison works here because a clamp returns either its input or a whole-number limit.
  for (const auto& c : xs) EXPECT_EQ(HomeRules::ClampCameraAngleX(c.in), c.out) << c.in;
  Case ys[] = {{90, 105}, {105, 105}, {106, 106}, {180, 180}, {254, 254}, {255, 255}, {300, 255}};
  for (const auto& c : ys) EXPECT_EQ(HomeRules::ClampCameraAngleY(c.in), c.out) << c.in;
  // From 340 the level position is 20 away through 360 but 340 away through 0, so the target is
  // 360. Exactly 180 is equally far both ways and takes 0.
  EXPECT_EQ(HomeRules::SettlePitch(340), 360);
  EXPECT_EQ(HomeRules::SettlePitch(10), 0);
  EXPECT_EQ(HomeRules::SettlePitch(180), 0);
}

// Between two borders the result depends on the current view point and the direction of travel,
// not on the heading alone. Moving from 200 to 207 turns Center into Right, while Right moving
// from 206 to 207 crosses nothing and stays. Below 205, Right falls back even without movement, as
// the row with 204 in both frames shows.
TEST(HomeCamera, DragTracksTheViewPointAcrossItsBorders) {
  using V = ViewPoint;
  struct Case {
    V from;
    float y, prev;
    V to;
  } cases[] = {
      {V::Center, 207, 200, V::Right},                                    // across 205
      {V::Center, 212, 208, V::Right},                                    // across 210
      {V::Center, 204, 200, V::Center}, {V::Center, 153, 160, V::Left},   // across 155
      {V::Center, 148, 152, V::Left},                                     // across 150
      {V::Center, 156, 160, V::Center}, {V::Right, 209, 212, V::Center},  // back across 210
      {V::Right, 204, 204, V::Center},                                    // below 205
      {V::Right, 207, 206, V::Right},   {V::Left, 151, 148, V::Center},   // back across 150
      {V::Left, 156, 156, V::Center},                                     // above 155
      {V::Left, 152, 153, V::Left},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HomeRules::TrackViewPoint(c.from, c.y, c.prev), c.to) << static_cast<int>(c.from) << " " << c.y << " " << c.prev;
}

// An arrow names the side to go to, while a flick drags the scene, so the same direction gives
// opposite steps. Both stop at the outer view points and do not wrap round.
TEST(HomeCamera, ArrowsStepTowardsTheirSideAndFlicksTurnTheOtherWay) {
  using V = ViewPoint;
  using D = HomeRules::CameraMoveDirection;
  EXPECT_EQ(HomeRules::ArrowViewPoint(V::Right, D::Left), V::Center);
  EXPECT_EQ(HomeRules::ArrowViewPoint(V::Center, D::Left), V::Left);
  EXPECT_EQ(HomeRules::ArrowViewPoint(V::Left, D::Left), V::Left);
  EXPECT_EQ(HomeRules::ArrowViewPoint(V::Left, D::Right), V::Center);
  EXPECT_EQ(HomeRules::ArrowViewPoint(V::Center, D::Right), V::Right);
  EXPECT_EQ(HomeRules::ArrowViewPoint(V::Right, D::Right), V::Right);
  // The value 1 lies between the two named directions and must leave the view point as it is.
  EXPECT_EQ(HomeRules::ArrowViewPoint(V::Center, static_cast<D>(1)), V::Center);
  EXPECT_EQ(HomeRules::FlickViewPoint(V::Left, D::Left), V::Center);
  EXPECT_EQ(HomeRules::FlickViewPoint(V::Center, D::Left), V::Right);
  EXPECT_EQ(HomeRules::FlickViewPoint(V::Right, D::Left), V::Right);
  EXPECT_EQ(HomeRules::FlickViewPoint(V::Right, D::Right), V::Center);
  EXPECT_EQ(HomeRules::FlickViewPoint(V::Center, D::Right), V::Left);
  EXPECT_EQ(HomeRules::FlickViewPoint(V::Left, D::Right), V::Left);
  // A 100 px movement straight right turns the heading by -5 at full resolution, half at half.
  auto swipe = HomeRules::SwipeSpeed(1, 0, 1, 100);
  // With the cosine at 1 and the sine at 0, the whole movement goes into the heading, at 0.05 per
  // pixel and with the sign reversed.
  EXPECT_FLOAT_EQ(swipe.horizontal, -5);
  EXPECT_FLOAT_EQ(swipe.vertical, 0);
  // The vertical part follows the sine and keeps its sign: 0.5 * 1 * 100 * 0.05 = 2.5.
  EXPECT_FLOAT_EQ(HomeRules::SwipeSpeed(0.5f, 1, 0, 100).vertical, 2.5f);
}

// The start-up resolution outlives a single test, so it is cleared first to reach the unknown
// state and cleared last to keep it from later tests. The checks are EXPECT, which lets the final
// reset run even after a failure.
TEST(HomeCameraRules, TheFingersScaleFollowsTheRenderingQuality) {
  ResolutionQualitySetting::ResetForTests();
  EXPECT_FLOAT_EQ(HomeRules::CameraResolutionRate(Quality::Normal), 1.0f) << "no start-up resolution known";
  // Started at 1920 x 1080: the highest quality renders at 1080, normal at 640, saving at 450.
  ResolutionQualitySetting::SetInitialResolution(1920, 1080);
  EXPECT_FLOAT_EQ(HomeRules::CameraResolutionRate(Quality::Highest), 1.0f);
  // The scale is 1080 / 640 = 1.6875, so a finger movement that covers fewer rendered pixels still
  // turns the camera as far.
  EXPECT_FLOAT_EQ(HomeRules::CameraResolutionRate(Quality::Normal), 1080.0f / 640.0f);
  EXPECT_FLOAT_EQ(HomeRules::CameraResolutionRate(Quality::EnergySaving), 1080.0f / 450.0f);
  ResolutionQualitySetting::ResetForTests();
}

}  // namespace

namespace {

// The dates are passed as text because the table stores its Unix seconds that way.
MasterMypageBackground Bg(int32_t id, int32_t background, int32_t priority, const char* start, const char* end) {
  MasterMypageBackground row;
  row.mypage_background_id = id;
  row.background_id = background;
  row.priority = priority;
  row.start_date = start;
  row.end_date = end;
  return row;
}

// Several rows overlap on purpose, and the highest priority overall is neither first nor last, so
// taking the first match or ignoring the season would fail. The case at 999 also needs the texts
// read as numbers: compared as text, "1000" would sort before "999".
TEST(HomeBackground, TheHighestPriorityInSeasonStartIncludedEndNot) {
  const std::vector<MasterMypageBackground> rows{
      Bg(1, 10, 1, "0", "2000000000"),  // the all-year background
      Bg(2, 20, 5, "1000", "2000"),     // a season of higher priority
      Bg(3, 30, 9, "2000", "3000"),     // a later season of the highest priority
      Bg(4, 40, 7, "1500", "1600"),     // inside the second, priority between
  };
  struct Case {
    int32_t now;
    int32_t background;
  } cases[] = {
      {999, 10},               // before every season: the all-year one
      {1000, 20},              // the start is in season
      {1550, 40},              // three in season: priority 7 over 5 and 1
      {1600, 20},              // the end is no longer in season
      {1999, 20}, {2000, 30},  // the second's end is the third's start
      {3000, 10},
  };
  for (const auto& c : cases) {
    auto picked = HomeRules::PickMypageBackground(rows, c.now);
    // The result is an optional, so the test must stop here before reading through an empty one.
    ASSERT_TRUE(picked) << c.now;
    EXPECT_EQ(picked->background_id, c.background) << c.now;
  }
  EXPECT_FALSE(HomeRules::PickMypageBackground(rows, 2000000000)) << "past every end: none in season";
  EXPECT_FALSE(HomeRules::PickMypageBackground({}, 5));
}

}  // namespace
