// The downloading display's model, digits and slides.
#include "client/boot/wakeup/downloading_display.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/test_world.h"

namespace Ludra {
namespace {

TEST(DownloadingDisplay, ProgressAndDigitsFollowTheCounts) {
  engine::TestWorld world;
  using Digit = std::tuple<bool, int32_t, float>;
  // Keeps the last call for each image, keyed by row and index, so a check sees the state after
  // the latest SetProgress.
  std::map<std::pair<bool, int32_t>, Digit> digits;
  auto at = [&](bool isMax, int32_t i) { return digits[std::make_pair(isMax, i)]; };
  float gauge = -1;
  DownloadingDisplayPresenter p;
  DownloadingDisplayView v;
  v.setGauge = [&](float g) { gauge = g; };
  v.setDigit = [&](bool isMax, int32_t i, bool shown, int32_t d, float x) { digits[{isMax, i}] = {shown, d, x}; };
  p.Initialize(v);
  p.SetProgress(7, 120);
  EXPECT_FLOAT_EQ(gauge, 7.0f / 120.0f);
  // 7 has a single digit: image 0 shows it, and the row of the current count stays at x 0.
  EXPECT_EQ(at(false, 0), Digit(true, 7, 0.0f));
  EXPECT_FALSE(std::get<0>(at(false, 1)));
  // 120: three digits, least significant rightmost.
  EXPECT_EQ(at(true, 0), Digit(true, 0, 20.0f));
  EXPECT_EQ(at(true, 1), Digit(true, 2, 10.0f));
  EXPECT_EQ(at(true, 2), Digit(true, 1, 0.0f));
  EXPECT_FALSE(std::get<0>(at(true, 3)));
  // The gauge stood at 7/120 before, so the 0 checked next comes from this call.
  p.SetProgress(0, 0);
  EXPECT_EQ(gauge, 0.0f) << "a maximum of 0 shows 0";
  for (auto [n, count] : std::vector<std::pair<int64_t, int32_t>>{{0, 1}, {7, 1}, {10, 2}, {99, 2}, {100, 3}})
    EXPECT_EQ(DownloadingDisplayPresenter::DigitCount(n), count) << n;
}

TEST(DownloadingDisplay, SlidesAreTheAppCharactersAndThoseWhoseImageIsHere) {
  engine::TestWorld world;
  // The rows end in carriage return and line feed. Cato's row has a sixth cell, which is ignored;
  // the last row has the five cells it needs, so it is the id check that drops it.
  const DownloadingCharacterTable table(
      "character_id,name,romanization_name,description,is_appin\r\n100101,Ayla,AYLA,A,1\r\n100201,Bren,BREN,B,0\r\n"
      "100301,Cato,CATO,C,0,extra\r\nbad,row,,,1\r\n");
  DownloadingDisplayPresenter::CharacterSource() = [&]() -> const DownloadingCharacterTable& { return table; };
  auto ids = [] {
    std::vector<int32_t> out;
    for (const auto& c : DownloadingDisplayPresenter::CreateDownloadingCharacterDataList()) out.push_back(c.CharacterId);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int32_t>{100101})) << "no server file list: only characters of the app";
  // Ayla comes in through the app flag and Cato through the image; Bren has neither and stays out.
  DownloadingDisplayPresenter::StandImageCheck() = [](int32_t id) { return id == 100301; };
  EXPECT_EQ(ids(), (std::vector<int32_t>{100101, 100301}));

  DownloadingDisplayPresenter p;
  // In an empty view each function is absent, so the presenter works on its own state alone.
  p.Initialize({});
  p.Show();
  // A list built now would hold all three characters, so the size of 2 below shows that the first
  // list was kept.
  DownloadingDisplayPresenter::StandImageCheck() = [](int32_t) { return true; };
  p.Show();
  EXPECT_EQ(p.Slides().size(), 2u) << "a second Show keeps the first slides";
  p.Hide();
  EXPECT_FALSE(p.IsViewAcive());
}

}  // namespace
}  // namespace Ludra
