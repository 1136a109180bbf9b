// Apart from the other icon tests: the sorter's keys come with the local save's records, which
// may not meet the event master tables in one translation unit.
#include <gtest/gtest.h>

#include "client/screens/common/icons/icons.h"
#include "client/screens/common/sort/unit_list_sorter.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

TEST(CharacterIconParameterTest, StatusSortsShowTheRootOthersHideIt) {
  engine::TestWorld world;
  engine::GameObject* root = engine::GameObject::CreateUI("Chara");
  auto* icon = root->AddComponent<CharacterIcon>();
  icon->parameterRoot = engine::testing::MakeRect("Parameter", root->transform());
  icon->parameterText = engine::testing::MakeRect("Text", icon->parameterRoot->transform())->AddComponent<LudraTextMeshProText>();
  struct Model {
    int32_t Hp = 1234567, Luck = 3;
  } model;
  UnitSortKeys keys = unit_sort_detail::ReadKeys(model);
  for (SortType t : {SortType::Hp, SortType::Offense, SortType::Defense, SortType::Speed, SortType::Luck}) {
    icon->SetParametorRootActive(false);
    icon->SetParameterText(static_cast<int32_t>(t), keys);
    EXPECT_TRUE(icon->parameterRoot->activeSelf()) << static_cast<int>(t);
  }
  for (SortType t : {SortType::Level, SortType::Get, SortType::Rarity, SortType::Rebirth}) {
    icon->SetParametorRootActive(true);
    icon->SetParameterText(static_cast<int32_t>(t), keys);
    EXPECT_FALSE(icon->parameterRoot->activeSelf()) << static_cast<int>(t);
  }
}

}  // namespace
}  // namespace Ludra
