/*
 * Checks the map, random and swap helpers, then PartialEnum's registry, on small literal inputs.
 * The random helpers draw from one generator shared across the process, so an expected order holds
 * only for the draws that directly follow its Seed call.
 */
#include "client/core/util/collection_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "client/core/util/partial_enum.h"
#include "engine/test_world.h"

namespace Zel::Common {
namespace {

using DE = DictionaryExtensions;

TEST(CoreCollections, LookupsWithDefaultsLeaveTheMapAlone) {
  OrderedMap<std::string, std::vector<int>> lists;
  EXPECT_TRUE(DE::GetListOrDefault(lists, "k").empty());
  EXPECT_EQ(lists.size(), 0u);
  DE::AddOrCreateList(lists, "k", 1);
  DE::AddOrCreateList(lists, "k", 2);
  EXPECT_EQ(lists.at("k"), (std::vector<int>{1, 2}));
  std::unordered_map<int, std::string> m{{1, "one"}};
  // The default is a std::string because its type is also the return type; a bare literal would
  // make that const char*, which the stored string cannot convert to.
  EXPECT_EQ(DE::GetValueOrDefault(m, 2, std::string("none")), "none");
  EXPECT_EQ(DE::GetValueOrNew(m, 3), "");
  EXPECT_EQ(m.size(), 1u);
  DE::AddOrReplace(m, 1, std::string("uno"));
  EXPECT_EQ(m[1], "uno");
}

TEST(CoreCollections, KeyOfValueFollowsInsertionOrder) {
  OrderedMap<std::string, int> m;
  m["z"] = 7;
  m["a"] = 7;
  m["m"] = 1;
  EXPECT_EQ(DE::GetKeyOrDefault(m, 7, std::string("none")), "z");
  EXPECT_EQ(DE::GetKeyOrDefault(m, 9, std::string("none")), "none");
  // Erasing "z" gives up its first place, so "a" now answers for 7; adding "z" again puts it last,
  // hence "amz". That string is also alphabetical, so it is the earlier answer "z" that tells
  // insertion order from key order.
  m.erase("z");
  EXPECT_EQ(DE::GetKeyOrDefault(m, 7, std::string("none")), "a");
  m["z"] = 2;
  std::string order;
  for (auto& [k, v] : m) order += k;
  EXPECT_EQ(order, "amz");
}

TEST(CoreCollections, FactoriesKeepTheLastElementPerKeyAndListOrder) {
  std::vector<std::pair<int, std::string>> seq{{1, "a"}, {2, "b"}, {1, "c"}};
  auto d = DictionaryFactory::CreateDictionary(seq, [](auto& e) { return e.first; });
  EXPECT_EQ(d.size(), 2u);
  EXPECT_EQ(d.at(1).second, "c");
  auto v = DictionaryFactory::CreateDictionary(
      seq, [](auto& e) { return e.first; }, [](auto& e) { return e.second; });
  EXPECT_EQ(v.at(1), "c");
  auto l = DictionaryFactory::CreateListDictionary(
      seq, [](auto& e) { return e.first; }, [](auto& e) { return e.second; });
  EXPECT_EQ(l.at(1), (std::vector<std::string>{"a", "c"}));
}

TEST(CoreCollections, RandomPicksAndSwaps) {
  RandomUtility::Seed(42);
  EXPECT_EQ(EnumerableRandomExtensions::RandomElementAt(std::vector<int>{9}), 9);
  EXPECT_EQ(EnumerableRandomExtensions::RandomElementAt(std::vector<int>{}), std::nullopt);
  // A seeded shuffle is repeatable: this order, the same after seeding again, and not the input's.
  const std::vector<int> identity{1, 2, 3, 4, 5, 6, 7, 8};
  RandomUtility::Seed(7);
  auto shuffled = EnumerableRandomExtensions::Shuffle(identity);
  // The standard fixes the engine's numbers but not how std::shuffle uses them, so another
  // standard library may give a different literal order; the checks after it do not depend on
  // that.
  EXPECT_EQ(shuffled, (std::vector<int>{5, 8, 3, 6, 1, 4, 7, 2}));
  RandomUtility::Seed(7);
  EXPECT_EQ(EnumerableRandomExtensions::Shuffle(identity), shuffled);
  EXPECT_NE(shuffled, identity);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, identity);
  std::vector<int> list{1, 2, 3};
  SwapUtility::SwapListItem(list, 0, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  // Index 3 equals the size, the first value refused; the check comes before the swap, so the list
  // stays 3, 2, 1.
  EXPECT_THROW(SwapUtility::SwapListItem(list, 0, 3), std::out_of_range);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  int a = 1, b = 2;
  // T is given explicitly because it cannot be deduced from lambdas passed as std::function
  // parameters. The setters write the very variables passed by reference, so this works only
  // because both old values are copied first: a becomes 2, and b still gets 1.
  SwapUtility::SwapProperty<int>(
      a, b, [&](const int& v) { a = v; }, [&](const int& v) { b = v; });
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

class SceneKind : public PartialEnum<SceneKind> {
 public:
  static constexpr std::array Names{"Title", "Home"};
  static const SceneKind& Title() { return GetValue("Title"); }
  static const SceneKind& Home() { return GetValue("Home"); }
};

TEST(CorePartialEnum, OneInstancePerId) {
  engine::TestWorld world;
  EXPECT_EQ(&SceneKind::Title(), &SceneKind::GetValue("Title"));
  EXPECT_EQ(&SceneKind::Parse("Title"), &SceneKind::Title());
  const SceneKind& extra = SceneKind::GetValue("Battle");  // not declared, still registered
  EXPECT_EQ(&extra, &SceneKind::GetValue("Battle"));
  EXPECT_EQ(extra.ToString(), "Battle");
  EXPECT_TRUE(SceneKind::IsDefined("Home"));
  EXPECT_FALSE(SceneKind::IsDefined("Battle"));
  EXPECT_TRUE(world.LogContains("Title"));
  EXPECT_EQ(SceneKind::GetNames(), (std::vector<std::string>{"Title", "Home"}));
  // Compares addresses: the value at index 1 is the very instance Home() returns, in the order of
  // Names.
  EXPECT_EQ(SceneKind::GetValues()[1], &SceneKind::Home());
}

}  // namespace
}  // namespace Zel::Common
