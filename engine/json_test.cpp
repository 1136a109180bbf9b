/*
 * Checks the JSON serialiser with small records that list their fields through the record macros.
 * Records are written to text, compared and read back, then read from partial, unordered, wrongly
 * typed and malformed text. Item's Id and Bag's Owner default to -1, so a field the text never set
 * can be told from one read as zero.
 */
#include <gtest/gtest.h>

#include "engine/json.h"

namespace engine {
namespace {

enum class Kind : int32_t { None = 0, Sword = 3 };

struct Item {
  int32_t Id = -1;
  std::string Name;
  float Rate = 0;
  ENGINE_RECORD(Item, Id, Name, Rate)
};

struct Bag {
  int64_t Owner = -1;
  bool Open = false;
  Kind BagKind = Kind::None;
  Item Main;
  std::vector<Item> Items;
  std::vector<int32_t> Counts;
  ENGINE_RECORD(Bag, Owner, Open, BagKind, Main, Items, Counts)
};

struct Base {
  int32_t Code = 0;
  ENGINE_RECORD(Base, Code)
};
// The fields of the base are written ahead of the record's own: a Code of 5 and an Extra of "x"
// give Code first, then Extra.
struct Derived : Base {
  std::string Extra;
  ENGINE_RECORD_EXTENDS(Derived, Base, Extra)
};

TEST(EngineJson, RoundTripKeepsOrderAndValues) {
  Bag b;
  b.Owner = 1234567890123;
  b.Open = true;
  b.BagKind = Kind::Sword;
  b.Main = {7, "blade", 0.1f};
  b.Items = {{1, "a", 1.5f}, {2, "b", -2}};
  b.Counts = {3, 4};
  std::string text = json::ToJson(b);
  // Fields come out in declared order, an enum as its number (Sword is 3) and a float in the
  // shortest digits that read back to the same float, so 0.1f is 1E-1 and not the longer digits of
  // its double value.
  EXPECT_EQ(text, R"({"Owner":1234567890123,"Open":true,"BagKind":3,"Main":{"Id":7,"Name":"blade","Rate":1E-1},)"
                  R"("Items":[{"Id":1,"Name":"a","Rate":1.5E0},{"Id":2,"Name":"b","Rate":-2E0}],"Counts":[3,4]})");
  Bag back = json::FromJson<Bag>(text);
  EXPECT_EQ(back.Owner, b.Owner);
  EXPECT_EQ(back.BagKind, Kind::Sword);
  EXPECT_EQ(back.Main.Rate, 0.1f);
  ASSERT_EQ(back.Items.size(), 2u);
  EXPECT_EQ(back.Items[1].Name, "b");
  EXPECT_EQ(json::ToJson(Derived{{5}, "x"}), R"({"Code":5,"Extra":"x"})");
}

TEST(EngineJson, MissingKeysKeepDefaultsUnknownKeysAreIgnored) {
  // The null element still takes a place in Items but sets nothing, which leaves one Item with its
  // default Id of -1.
  Bag b = json::FromJson<Bag>(R"({"Open":true,"Unknown":{"deep":[1,2]},"Main":{"Name":"n"},"Items":[null]})");
  EXPECT_EQ(b.Owner, -1);
  EXPECT_TRUE(b.Open);
  EXPECT_EQ(b.Main.Id, -1);
  EXPECT_EQ(b.Main.Name, "n");
  ASSERT_EQ(b.Items.size(), 1u);
  EXPECT_EQ(b.Items[0].Id, -1);
  // Keys in any order, a repeated one included, read as in declared order.
  Item shuffled = json::FromJson<Item>(R"({"Rate":2,"Name":"n","Id":3,"Extra":1,"Id":4})");
  // The last of two equal keys wins: Id is read as 3, then as 4.
  EXPECT_EQ(shuffled.Id, 4);
  EXPECT_EQ(shuffled.Name, "n");
  EXPECT_EQ(shuffled.Rate, 2.0f);
  Item overwritten{9, "keep", 2};
  json::FromJsonOverwrite(R"({"Name":"new"})", overwritten);
  // Overwriting touches only the keys in the text, so Id keeps the 9 it had before the call.
  EXPECT_EQ(overwritten.Id, 9);
  EXPECT_EQ(overwritten.Name, "new");
}

TEST(EngineJson, WrongTypesAreErrorsNamingTheField) {
  struct Case {
    const char* text;
    // The path expected in the error: $ is the root, .Name a member and [1] an element counted
    // from 0. Numbers are rejected rather than rounded or cut: 1.5 has a fraction, 4294967296 is
    // 2^32 and too big for int32_t, and -9.3e18 lies below the int64_t minimum of about -9.22e18.
    const char* field;
  } cases[] = {
      {R"({"Owner":"12"})", "$.Owner"},
      {R"({"Open":1})", "$.Open"},
      {R"({"Main":{"Id":1.5}})", "$.Main.Id"},
      {R"({"Main":{"Id":4294967296}})", "$.Main.Id"},
      {R"({"Items":{}})", "$.Items"},
      {R"({"Counts":[1,"x"]})", "$.Counts[1]"},
      {R"({"Main":{"Name":3}})", "$.Main.Name"},
      {R"({"Items":[{},{"Id":1,"Name":2}]})", "$.Items[1].Name"},
      {R"({"Main":{"Id":1e300}})", "$.Main.Id"},
      {R"({"Owner":-9.3e18})", "$.Owner"},
      {R"([1,2])", "$"},
  };
  for (const auto& c : cases) {
    std::string error;
    Bag b;
    EXPECT_FALSE(json::TryFromJson(c.text, b, &error)) << c.text;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.text << " -> " << error;
  }
  // FromJson reports failure by throwing, where TryFromJson returns false and fills the error
  // string.
  EXPECT_THROW(json::FromJson<Bag>("{not json"), json::JsonError);
}

// A record with more fields than a 52-member reflection limit allows.
struct Wide {
  int32_t f01 = 1, f02 = 2, f03 = 3, f04 = 4, f05 = 5, f06 = 6, f07 = 7, f08 = 8, f09 = 9, f10 = 10;
  int32_t f11 = 0, f12 = 0, f13 = 0, f14 = 0, f15 = 0, f16 = 0, f17 = 0, f18 = 0, f19 = 0, f20 = 0;
  int32_t f21 = 0, f22 = 0, f23 = 0, f24 = 0, f25 = 0, f26 = 0, f27 = 0, f28 = 0, f29 = 0, f30 = 0;
  int32_t f31 = 0, f32 = 0, f33 = 0, f34 = 0, f35 = 0, f36 = 0, f37 = 0, f38 = 0, f39 = 0, f40 = 0;
  int32_t f41 = 0, f42 = 0, f43 = 0, f44 = 0, f45 = 0, f46 = 0, f47 = 0, f48 = 0, f49 = 0, f50 = 0;
  int32_t f51 = 0, f52 = 0, f53 = 0, f54 = 54;
  ENGINE_RECORD(Wide, f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21,
                f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44,
                f45, f46, f47, f48, f49, f50, f51, f52, f53, f54)
};

TEST(EngineJson, RecordsWithFiftyFourFields) {
  static_assert(FieldCount<Wide>() == 54);
  Wide w = json::FromJson<Wide>(R"({"f54":99,"f01":-1})");
  EXPECT_EQ(w.f54, 99);
  EXPECT_EQ(w.f01, -1);
  EXPECT_EQ(w.f10, 10);
  std::string t = json::ToJson(w);
  // The searched text has 9 characters, so finding it at size - 9 means the last declared field
  // also ends the output.
  EXPECT_EQ(t.rfind(R"("f54":99})"), t.size() - 9);
}

}  // namespace
}  // namespace engine
