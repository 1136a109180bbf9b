// The use-material icon's count: taps and minus kept within 0 and the pieces held (ending a
// hold), the hold's sound only on steps that changed the count, and the booking after an upgrade.
#include "client/screens/common/character/use_material_icon_model.h"

#include <gtest/gtest.h>

namespace Ludra {
namespace {

TEST(StrengthenMaterialCount, TapsStayWithinNoneAndThePiecesHeld) {
  UseMaterialIconModel m(1, 2, 0);
  EXPECT_FALSE(m.IsMinusShown());
  m.AddOne();
  m.AddOne();
  EXPECT_EQ(m.UseCount, 2);
  EXPECT_FALSE(m.IsIconInteractable()) << "all pieces chosen";
  m.IsLongPress = true;
  m.AddOne();
  EXPECT_EQ(m.UseCount, 2);
  EXPECT_FALSE(m.IsLongPress) << "the hold ends at the stock";
  m.SubOne();
  m.SubOne();
  m.IsLongPress = true;
  m.SubOne();
  EXPECT_EQ(m.UseCount, 0);
  EXPECT_FALSE(m.IsLongPress) << "the hold ends at 0";
  UseMaterialIconModel none(2, 0, 0);
  EXPECT_FALSE(none.IsIconInteractable()) << "a size not held";
}

TEST(StrengthenMaterialCount, AHoldSoundsOnlyOnStepsThatChangedTheCount) {
  UseMaterialIconModel m(1, 3, 0);
  m.IsLongPress = true;
  int32_t remembered = m.UseCount;
  std::vector<bool> sounds;
  bool play = false;
  while (UseMaterialRepeatStep::Run(m, true, remembered, play)) sounds.push_back(play);
  // Steps: tap to 1 (silent: nothing changed yet), to 2, to 3, the capped tap ends the hold.
  EXPECT_EQ(sounds, (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(m.UseCount, 3);
  // A piece the screen takes back inside each tap keeps the count: the hold goes on silently.
  UseMaterialIconModel refused(1, 5, 2);
  refused.IsLongPress = true;
  int32_t r = refused.UseCount;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(UseMaterialRepeatStep::Run(refused, true, r, play));
    EXPECT_FALSE(play);
    refused.SubUseItemCount(1);
  }
  EXPECT_EQ(refused.UseCount, 2);
}

TEST(StrengthenMaterialCount, ABookedUpgradeLowersTheStockAndClearsTheCount) {
  UseMaterialIconModel m(1, 10, 3);
  int32_t notified = 0;
  auto model = std::make_shared<UseMaterialIconModel>(1, 10, 3);
  auto sub = model->MaterialData().Subscribe([&](UseMaterialIconModel* const& v) {
    if (v) ++notified;
  });
  model->UpdateUseItemCount();
  model->UseCountClear();
  model->UpdateMaterialData();
  model->UpdateMaterialData();
  EXPECT_EQ(model->HaveCount, 7);
  EXPECT_EQ(model->UseCount, 0);
  EXPECT_EQ(notified, 2) << "every re-store redraws";
  sub.Dispose();
  m.SubUseItemCount(1);
  EXPECT_EQ(m.UseCount, 2);
  m.UseCountClear();
  m.SubUseItemCount(1);
  EXPECT_EQ(m.UseCount, 0) << "nothing taken back at 0";
}

}  // namespace
}  // namespace Ludra
