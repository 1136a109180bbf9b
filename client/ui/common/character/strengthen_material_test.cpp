// The use-material icon held down (a piece every 0.03 s, the add or minus sound on each step that
// changed the count, a refused piece repeating silently, the release stopping it) and the needed
// material icon's shortage.
#include "client/ui/common/character/strengthen_material.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/ui/common/character/need_material_icon.h"
#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

class StrengthenMaterialHold : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.03;  // one repeat step per frame
  void SetUp() override {
    world.Tick();
    canvas = engine::testing::MakeCanvas("Canvas");
    // Made as the screens make it, from a template, so that its buttons are wired when it wakes.
    engine::Templates::Register("UseMaterialIconUnderTest",
                                [] { return UseMaterialIconPresenter::MakeTemplate("MaterialS", nullptr, {})->gameObject(); });
    icon = engine::InstantiateTemplate("UseMaterialIconUnderTest", canvas->transform())->GetComponent<UseMaterialIconPresenter>();
    LudraSoundManager::ClearRecordedSystemSe();
  }
  void Init(int32_t have, std::function<void(int32_t)> onClick = nullptr) {
    icon->Initialize(UseMaterialIconPresenter::LoadImageType::CharacterUpgradeItem, 301, 0, 1, have, 0,
                     [this, onClick](int32_t id) {
                       ++clicks;
                       if (onClick) onClick(id);
                     });
  }
  std::vector<SeDefine::System> Sounds() const {
    std::vector<SeDefine::System> out;
    for (const auto& r : LudraSoundManager::RecordedSystemSe()) out.push_back(r.se);
    return out;
  }
  Zel::UI::testing::FrameworkWorld world;
  engine::Canvas* canvas = nullptr;
  UseMaterialIconPresenter* icon = nullptr;
  int clicks = 0;
};

TEST_F(StrengthenMaterialHold, HeldIconAddsAPieceEachStepUpToTheStockThenTheMinusTakesThemBack) {
  using S = SeDefine::System;
  Init(3);
  icon->OnIconButtonLongClicked();  // the first step taps at once, silently
  EXPECT_EQ(icon->UseCount(), 1);
  EXPECT_TRUE(Sounds().empty());
  world.Tick(kStep);
  EXPECT_EQ(icon->UseCount(), 2);
  world.Tick(kStep);
  EXPECT_EQ(icon->UseCount(), 3);
  EXPECT_FALSE(icon->_iconButton->interactable()) << "every piece chosen";
  world.Tick(kStep);  // the capped tap ends the hold
  EXPECT_FALSE(icon->IsLongPress());
  world.Ticks(3, kStep);
  EXPECT_EQ(icon->UseCount(), 3);
  EXPECT_EQ(Sounds(), (std::vector<S>{S::Add, S::Add, S::Add}));
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(icon->_haveCountText->text(), Localization::Format(UseMaterialIconPresenter::HaveCountFormat, 0));

  LudraSoundManager::ClearRecordedSystemSe();
  icon->OnSubCountButtonLongClicked();
  EXPECT_EQ(icon->UseCount(), 2);
  world.Tick(kStep);
  EXPECT_EQ(icon->UseCount(), 1);
  icon->OnIconButtonUp();  // the release stops the hold before its next step
  world.Ticks(4, kStep);
  EXPECT_EQ(icon->UseCount(), 1);
  EXPECT_EQ(Sounds(), (std::vector<S>{S::Minus}));
  EXPECT_TRUE(icon->_subCountButton->gameObject()->activeSelf());
  EXPECT_TRUE(icon->_iconButton->interactable());
}

TEST_F(StrengthenMaterialHold, APieceTakenBackInsideTheTapRepeatsSilentlyUntilTheRelease) {
  // The screen refuses a third piece (the prediction reached the cap).
  Init(5, [this](int32_t) {
    if (icon->UseCount() > 2) icon->SubUseItemCount(1);
  });
  icon->OnIconButtonLongClicked();
  world.Ticks(6, kStep);
  EXPECT_EQ(icon->UseCount(), 2);
  EXPECT_TRUE(icon->IsLongPress()) << "the hold goes on";
  EXPECT_EQ(Sounds().size(), 2u) << "only the steps after 0 -> 1 and 1 -> 2 sound";
  EXPECT_EQ(clicks, 7);
  icon->OnIconButtonUp();
  world.Ticks(3, kStep);
  EXPECT_EQ(clicks, 7);
}

TEST_F(StrengthenMaterialHold, AHeldButtonRepeatsAndItsReleaseStopsIt) {
  Init(50);
  engine::InputSimulator::Hold(icon->_iconButton->gameObject(), 1.0f);
  const int32_t held = icon->UseCount();
  // The long press comes after 0.38 s; the rest of the second repeats at 0.03 s.
  EXPECT_GT(held, 10);
  EXPECT_LT(held, 25);
  EXPECT_FALSE(icon->IsLongPress());
  world.Ticks(10);
  EXPECT_EQ(icon->UseCount(), held);
  engine::InputSimulator::Hold(icon->_subCountButton->gameObject(), 1.0f);
  EXPECT_LT(icon->UseCount(), held - 10);
}

TEST(StrengthenMaterialNeedIcon, ShortOnlyWhenHeldBelowTheNeed) {
  Zel::UI::testing::FrameworkWorld world;
  NeedMaterialIcon::RegisterTemplate();
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  struct Case {
    int32_t need, have;
    bool isShort;
  };
  for (const Case& c : {Case{3, 3, false}, Case{3, 4, false}, Case{3, 2, true}, Case{1, 0, true}}) {
    auto* icon = engine::InstantiateTemplate(NeedMaterialIcon::PrefabPath, canvas->transform())->GetComponent<NeedMaterialIcon>();
    icon->SetMaterialId(7);
    icon->Initialize(c.need, c.have);
    EXPECT_EQ(icon->IsShortage(), c.isShort) << c.need << "/" << c.have;
    EXPECT_EQ(icon->HaveCount(), c.have);
    EXPECT_EQ(icon->MaterialId(), 7);
    EXPECT_EQ(icon->Shown().NeedCount, std::to_string(c.need));
    EXPECT_EQ(icon->Shown().HaveCount, std::to_string(c.have));
    const engine::Color caution{249 / 255.0f, 55 / 255.0f, 91 / 255.0f, 1.0f};
    EXPECT_EQ(icon->_needCountText->color() == caution, c.isShort);
    EXPECT_EQ(icon->_imageIcon->color() == NeedMaterialIcon::ShortageGrey, c.isShort);
    EXPECT_EQ(icon->_imageFrame->color() == NeedMaterialIcon::ShortageGrey, c.isShort);
  }
}

}  // namespace
}  // namespace Ludra
