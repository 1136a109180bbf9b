// Master cells written relative to the build time.
#include "tools/content/content_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Ludra::content {
namespace {

// A cell is replaced only when all of it fits the form. A sign without digits, a letter after the
// digits, another operator or a longer word starting with "now" leaves the cell as it was, as do a
// plain timestamp and an empty cell.
TEST(ContentBuildTimes, RelativeCellsFollowTheBuildTimeAndOthersStay) {
  struct Case {
    const char* cell;
    const char* expected;
  } cases[] = {
      {"now", "1800000000"}, {"now+86400", "1800086400"}, {"now-60", "1799999940"},     {"now+", "now+"},
      {"now+1x", "now+1x"},  {"nowhere", "nowhere"},      {"1700000000", "1700000000"}, {"", ""},
      {"now*2", "now*2"},
  };
  std::vector<mdbuild::MasterTable> tables(1);
  tables[0].columns = {"raid_start_date"};
  // One row per case, in the same order, so that the row index below is also the case index.
  for (const auto& c : cases) tables[0].rows.push_back({c.cell});
  // The fixed time makes the results exact: 1800000000 + 86400 = 1800086400, and 1800000000 - 60 =
  // 1799999940.
  ResolveBuildTimes(tables, 1'800'000'000);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(tables[0].rows[i][0], cases[i].expected) << cases[i].cell;
}

// Players that share a collection: each starts as its base, its own keys and info fields over it.
TEST(ContentPlayers, APlayerWithABaseStartsAsItAndReplacesItsOwnKeys) {
  const auto players = ResolvePlayerBases(boost::json::parse(R"({
    "grown": {"TutorialStep": 790, "UnitList": [1, 2], "PlayerInfo": {"PlayerName": "", "Level": 1, "TutorialStep": 790}},
    "alpha": {"base": "grown", "TutorialStep": 1000, "PlayerInfo": {"PlayerName": "alpha", "TutorialStep": 1000}},
    "plain": {}})")
                                              .as_object());
  // "alpha" takes UnitList and Level from "grown" and loses its "base" key. PlayerInfo is merged
  // field by field, so replacing PlayerName does not drop Level. Object equality ignores the order
  // of keys, so only the content counts.
  EXPECT_EQ(players, boost::json::parse(R"({
    "grown": {"TutorialStep": 790, "UnitList": [1, 2], "PlayerInfo": {"PlayerName": "", "Level": 1, "TutorialStep": 790}},
    "alpha": {"TutorialStep": 1000, "UnitList": [1, 2], "PlayerInfo": {"PlayerName": "alpha", "Level": 1, "TutorialStep": 1000}},
    "plain": {}})")
                         .as_object());
}

TEST(ContentPlayers, ABaseThatIsNoPlayerOrHasABaseItselfIsRefused) {
  // The bases are, in turn, a name missing from the section, a number, and a chain. In the last
  // document "b" alone would be accepted; it is "c" that fails, because its base "b" has the base
  // "a".
  for (const char* doc :
       {R"({"alpha": {"base": "gamma"}})", R"({"alpha": {"base": 3}})", R"({"a": {}, "b": {"base": "a"}, "c": {"base": "b"}})"})
    EXPECT_THROW(ResolvePlayerBases(boost::json::parse(doc).as_object()), std::runtime_error) << doc;
}

// The store's catalogue: each store product with its package's price, in the content's currency.
TEST(ContentStoreCatalogue, EachStoreProductHasItsPackagesPriceInTheContentsCurrency) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("content-catalogue-" + std::to_string(::getpid()));
  std::vector<mdbuild::MasterTable> tables(2);
  tables[0] = {"master_shop_package", {"shop_package_id", "price"}, {{"301", "120"}, {"302", "480"}}};
  // Package 999 has no row in the table above, so the third product must not reach the catalogue.
  tables[1] = {"master_shop_google_play",
               {"shop_google_play_id", "shop_package_id", "product_id"},
               {{"1", "301", "demo.stone.60"}, {"2", "302", "demo.stone.300"}, {"3", "999", "no.package"}}};
  // Reads the file anew on each call, so that the second write below is seen too.
  auto read = [&] {
    std::ifstream in(root / "store" / "catalogue.json");
    std::stringstream text;
    text << in.rdbuf();
    return boost::json::parse(text.str()).as_object();
  };
  WriteStoreCatalogue(tables, boost::json::object{{"shop", boost::json::object{{"currency", "USD"}}}}, root.string());
  boost::json::object catalogue = read();
  EXPECT_EQ(catalogue.at("currency").as_string(), "USD");
  const auto& products = catalogue.at("products").as_array();
  // Stops the test here on a wrong count, since the lines below index both products.
  ASSERT_EQ(products.size(), 2u) << "a product without its package is left out";
  EXPECT_EQ(products[0].as_object().at("productId").as_string(), "demo.stone.60");
  EXPECT_EQ(products[0].as_object().at("price").as_string(), "120");
  EXPECT_EQ(products[1].as_object().at("price").as_string(), "480");
  // Writes over the same root with an empty content document, so "JPY" also shows that the earlier
  // "USD" catalogue was replaced.
  WriteStoreCatalogue(tables, {}, root.string());
  EXPECT_EQ(read().at("currency").as_string(), "JPY") << "without a currency";
  fs::remove_all(root);
}

}  // namespace
}  // namespace Ludra::content
