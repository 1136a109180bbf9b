/*
 * Checks the record generator from three sides. The first tests use records already generated from
 * the testdata schemas and compiled into this program, so some expectations are static_asserts
 * that fail the build rather than a test. The next ones give schema text to a SchemaSet under a
 * made-up name and look for pieces of the generated header, of the instantiation source or of the
 * SchemaError message. The last runs the built tool in a shell and looks at its exit codes and
 * files. A SchemaSet keeps what it has loaded, so a text that another one imports has to be loaded
 * first.
 */
#include "tools/recordgen/recordgen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/shell.h"

#include "engine/json.h"
#include "engine/test_world.h"
#include "tools/recordgen/testdata/endpoints.h"
#include "tools/recordgen/testdata/masters.records.h"
#include "tools/recordgen/testdata/sample.records.h"

namespace Ludra::RecordgenTest {

// The generated record has this member but not its body, so the program that uses it must define
// it exactly once. A record whose Level was never sent holds -1, while the body parsed below with
// Level 80 has to count as max.
bool UnitInfo::IsMax() const { return Level >= kMaxUnitLevel; }
// Reads the column member directly, so a row with sample_id 4 answers 8.
int32_t MasterRecordgenSample::Twice() const { return 2 * sample_id; }

namespace {

using namespace ::Ludra::recordgen;

// A visitor for ForEachEndpoint, which calls it with a request and response type per end point. It
// keeps a pointer to the caller's vector, so a copy of the visitor still appends to the same list;
// the vector must outlive the walk.
struct SeenEndpoints {
  std::vector<std::string>* out;
  template <class Req, class Res>
  void operator()(const char* path, bool noResend) {
    // Stops the build if the table pairs a request with a response other than the one the request
    // itself names.
    static_assert(std::is_same_v<typename Req::ResponseType, Res>);
    // The flag is folded into the text so that one vector comparison checks path, flag and order
    // together, as in "/gacha/summon noresend".
    out->push_back(std::string(path) + (noResend ? " noresend" : ""));
  }
};

// Lists the serialised names of a record's fields without needing an object: FieldList() is called
// on the type, and ApplyFields passes the field descriptors on as one argument pack.
template <engine::Record T>
std::vector<std::string> Names() {
  std::vector<std::string> out;
  // A fold over the comma operator runs left to right, so the names come out in the order of the
  // field list, and the tests can compare order as well as content.
  engine::ApplyFields([&](const auto&... f) { (out.emplace_back(f.name), ...); }, T::FieldList());
  return out;
}

// Pins what a server record holds before anything is parsed into it: numbers start at -1, and
// text, lists and nested records are empty optionals. IsAssigned relies on these values to tell a
// record that was sent from one that was not.
TEST(RecordgenServerRecords, DefaultsFollowTheWireRules) {
  UnitInfo u;
  EXPECT_EQ(u.UnitId, -1);
  EXPECT_EQ(u.Level, -1);
  EXPECT_FALSE(u.Name.has_value());
  EXPECT_FALSE(u.SkillList.has_value());
  // Compared as a number because the absent value -1 need not be one of the enumeration's names.
  EXPECT_EQ(static_cast<int32_t>(u.Status), -1);
  EXPECT_FALSE(u.Owner.has_value());
  EXPECT_EQ(u.Rate, -1.0);
  EXPECT_FALSE(u.Locked);
  EXPECT_FALSE(u.IsAssigned());
  // Fixes both the spelling and the order of the serialised fields; moving a field in the sample
  // schema changes this list.
  EXPECT_EQ(Names<UnitInfo>(), (std::vector<std::string>{"UnitId", "Level", "Name", "SkillList", "Tags", "Status", "Owner",
                                                         "Extra", "Rate", "Locked"}));
  OwnerInfo o;
  EXPECT_EQ(o.OwnerName, "nobody");  // an explicit default replaces "absent"
  EXPECT_EQ(o.Kind, UnitStatus::Open);
  // A member named after its type leaves the type usable by the fields after it.
  OwnerHolder holder = engine::json::FromJson<OwnerHolder>(R"({"OwnerInfo":{"OwnerName":"a"},"Backup":{"OwnerName":"b"}})");
  // Both optionals must be filled before the next line dereferences one, hence ASSERT, which
  // leaves the test at once.
  ASSERT_TRUE(holder.OwnerInfo && holder.Backup);
  EXPECT_EQ(holder.Backup->OwnerName, "b");
  EXPECT_EQ(SkillInfo{}.Level, 1);
  EXPECT_EQ(static_cast<int32_t>(UnitStatus::Big), 3000000);
  // The base depends on the record: UnitInfo gets the one that takes the record itself as its
  // argument, while OwnerInfo is a plain IServerRecord.
  static_assert(std::is_base_of_v<PlayerInfoBase<UnitInfo>, UnitInfo>);
  static_assert(std::is_base_of_v<IServerRecord, OwnerInfo> && !std::is_base_of_v<PlayerInfoBase<OwnerInfo>, OwnerInfo>);
}

// Follows a response body from JSON text into nested records, then compares records by key. The
// UnitId of 5000000000 does not fit 32 bits, so it also shows that the id keeps its full width.
TEST(RecordgenServerRecords, ParsedBodiesAreAssignedAndKeysCompare) {
  auto main = ParseResponseMain<ResponseGachaSummon>(
      R"({"Response":{"ResultList":[{"UnitId":5000000000,"Level":80,"SkillList":[{"SkillId":1,"Slot":2}],)"
      R"("Status":1,"Owner":{},"Extra":{"Value":3},"Tags":["a"]}]}})");
  ASSERT_TRUE(main.Response && main.Response->ResultList);
  // A reference into the parsed response, so `main` has to stay alive and its list unchanged while
  // `u` is used.
  const UnitInfo& u = main.Response->ResultList->at(0);
  EXPECT_TRUE(main.Response->IsAssigned());
  EXPECT_EQ(u.UnitId, 5000000000);
  EXPECT_TRUE(u.IsMax());
  EXPECT_EQ(u.Status, UnitStatus::Open);
  EXPECT_EQ(u.Extra->Value, 3);
  // An empty nested record whose defaults are given counts as carried.
  EXPECT_TRUE(u.Owner.has_value());
  EXPECT_EQ((*u.Tags)[0], "a");

  SkillInfo a{}, b{}, c{};
  a.SkillId = b.SkillId = c.SkillId = 7;
  a.Slot = b.Slot = 1;
  c.Slot = 2;
  EXPECT_TRUE(a.HasSameKey(b));
  EXPECT_FALSE(a.HasSameKey(c));  // both key fields take part
  // Level is 1 in x and still -1 in y, yet the two have the same key, because Level takes no part
  // in the comparison. Changing UnitId from 9 to 10 is what separates them.
  UnitInfo x, y;
  x.UnitId = y.UnitId = 9;
  x.Level = 1;
  EXPECT_TRUE(x.HasSameKey(y));
  y.UnitId = 10;
  EXPECT_FALSE(x.HasSameKey(y));
}

// An empty body normally counts as not sent, and the parser then leaves Response empty. A record
// with the option reports itself assigned even when its fields hold their absent values, so its
// response survives `{}`.
TEST(RecordgenServerRecords, AssignedAlwaysKeepsAnEmptyBody) {
  EXPECT_TRUE(ResponseRaidTop{}.IsAssigned());
  EXPECT_TRUE(MarkerInfo{}.IsAssigned());
  auto top = ParseResponseMain<ResponseRaidTop>(R"({"Response":{}})");
  ASSERT_TRUE(top.Response) << "kept although no field was sent";
  EXPECT_EQ(top.Response->BP, -1);
  auto plain = ParseResponseMain<ResponseGachaSummon>(R"({"Response":{}})");
  EXPECT_FALSE(plain.Response) << "without the option an empty body is absent";
  // The root need not exist, since LoadText takes the schema from memory and this one imports
  // nothing.
  SchemaSet set("/nonexistent");
  try {
    set.LoadText("x.records", "record A assigned=sometimes\n  B int32\nend");
    ADD_FAILURE() << "accepted assigned=sometimes";
  } catch (const SchemaError& e) {
    EXPECT_NE(std::string(e.what()).find("assigned= takes only 'always'"), std::string::npos) << e.what();
  }
}

TEST(RecordgenServerRecords, RequestsCarryEndPointsAndTheResendFlag) {
  RequestGachaSummon summon;
  RequestUnitList list;
  // Asked through the base class, as code that handles requests without knowing their concrete
  // type would do it.
  const RequestBase& base = summon;
  EXPECT_EQ(base.EndPoint(), "/gacha/summon");
  EXPECT_FALSE(base.NetworkErrorRetryEnebled());
  EXPECT_TRUE(static_cast<const RequestBase&>(list).NetworkErrorRetryEnebled());
  EXPECT_FALSE(summon.Count.has_value());
  summon.GachaId = 3;
  // An optional that was never set is written as null and not left out, so the key Count is
  // present in the request either way.
  EXPECT_EQ(engine::json::ToJson(summon), R"({"GachaId":3,"Count":null})");
  static_assert(std::is_same_v<RequestGachaSummon::ResponseType, ResponseGachaSummon>);
  static_assert(std::is_base_of_v<ResponseMessageBase, ResponseGachaSummon>);

  // The generated table is walked in its own order, so this list fails on a swapped entry as well
  // as on a missing one.
  std::vector<std::string> seen;
  ::Ludra::ForEachEndpoint(SeenEndpoints{&seen});
  EXPECT_EQ(seen, (std::vector<std::string>{"/gacha/summon noresend", "/unit/list"}));
  static_assert(::Ludra::kEndpointCount == 2);
}

// Save records start from ordinary values (0, empty list, empty optional) instead of the -1 of
// server records, and a member's name may differ from its JSON key.
TEST(RecordgenSaves, PlainValuesWithTheirOwnKeys) {
  SettingSaveData s;
  EXPECT_EQ(s.quality, 2);
  EXPECT_FALSE(s._playerName.has_value());
  // The default holds a # inside quotes, so the parser must not cut the line there as a comment.
  EXPECT_EQ(s.lastTryReviewDateTime, "0001-01-01 00:00:00 # not a comment");
  EXPECT_FLOAT_EQ(s.volume, 0.5f);
  EXPECT_TRUE(s.enabled);
  EXPECT_TRUE(s.ids.empty());
  EXPECT_EQ(static_cast<int32_t>(s.status), 0);
  // `default` is a C++ keyword and cannot name a member, so the member has another name while the
  // JSON below still uses "default".
  EXPECT_EQ(s.defaultValue, 0);
  s.quality = 4;
  s._playerName = "ann";
  std::string json = engine::json::ToJson(s);
  EXPECT_NE(json.find(R"("_quality":4)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("default":0)"), std::string::npos) << json;
  // A key with a hyphen can't be a C++ name either, yet it must reach the JSON unchanged.
  EXPECT_NE(json.find(R"("hp-max":7)"), std::string::npos) << json;
  // The keys read back are the serialised ones: "_quality" fills the member quality. A null for an
  // optional leaves it empty.
  SettingSaveData back = engine::json::FromJson<SettingSaveData>(R"({"_quality":1,"_playerName":null,"ids":[5]})");
  EXPECT_EQ(back.quality, 1);
  EXPECT_FALSE(back._playerName.has_value());
  EXPECT_EQ(back.ids, (std::vector<int64_t>{5}));
}

// Covers the column list of a master, its getters, and the integer column that is kept as text and
// converted on the first call of its getter. The TestWorld collects what the getters log, so it is
// created before the first one runs.
TEST(RecordgenMasters, ColumnsGettersAndLazyIntegers) {
  engine::TestWorld world;
  static_assert(std::is_same_v<MastersMasterTables, std::tuple<MasterRecordgenSample>>);
  EXPECT_STREQ(MasterRecordgenSample::TableNameAttribute.tableName, "master_recordgen_sample");
  EXPECT_EQ(Names<MasterRecordgenSample>(),
            (std::vector<std::string>{"sample_id", "name", "hp_min", "priorty", "overwrite_camerawork", "big", "note"}));
  MasterRecordgenSample m;
  EXPECT_EQ(m.Note(), "none");
  m.sample_id = 4;
  m.priorty = 2;
  m.overwrite_camerawork = 7;
  // The text is above the 32-bit range, so the getter must convert it to a 64-bit number.
  m.hp_min = "3000000000";
  EXPECT_EQ(m.HPMin(), 3000000000);
  m.hp_min = "1";  // read once, then kept
  EXPECT_EQ(m.HPMin(), 3000000000);
  EXPECT_EQ(m.Priorty(), 2);
  EXPECT_EQ(m.CameraWork(), 7);
  EXPECT_EQ(m.Twice(), 8);
  // Good conversions log nothing, which lets the count further down stand for the two bad ones
  // alone.
  EXPECT_TRUE(world.logs().empty());
  for (const char* bad : {"", "12x"}) {
    // A new row for each text, because a getter that has answered once keeps its value and would
    // not look at the second text.
    MasterRecordgenSample b;
    b.hp_min = bad;
    EXPECT_EQ(b.HPMin(), 0) << bad;
  }
  // One entry for the empty text and one for "12x": an empty cell is reported too, and a number
  // followed by other characters is not cut down to 12.
  ASSERT_EQ(world.logs().size(), 2u);
  EXPECT_TRUE(world.LogContains("master_recordgen_sample.hp_min is not an integer: \"12x\""));
}

// A row model over the generated null-safe getters: without a row each answers 0, "" or false.
class RecordgenSampleModel : public MasterRecordgenSampleRowView {
 public:
  // A null pointer is a valid argument and stands for a model without a row. Otherwise the model
  // shares ownership of the row.
  explicit RecordgenSampleModel(std::shared_ptr<const MasterRecordgenSample> row)
      : MasterRecordgenSampleRowView(std::move(row)) {}
};

TEST(RecordgenMasters, NullSafeGettersAnswerTheRowOrTheDefaults) {
  // The null-safe getter keeps the 64-bit type of its column; decltype does not evaluate the call,
  // so no model is built here.
  static_assert(std::is_same_v<decltype(RecordgenSampleModel(nullptr).Big()), int64_t>);
  const RecordgenSampleModel none(nullptr);
  EXPECT_EQ(none.MasterData(), nullptr);
  EXPECT_EQ(none.SampleId(), 0);
  EXPECT_EQ(none.Title(), "");
  EXPECT_EQ(none.Big(), 0);
  EXPECT_FALSE(none.IsFirst());

  auto row = std::make_shared<MasterRecordgenSample>();
  row->sample_id = 5;
  row->name = "Five";
  row->big = 4000000000;
  // Goes one below, onto and one above the number that IsFirst compares with, so the answers are
  // false, true, false. A getter that only tested for non-zero would fail at 2.
  for (int32_t priority : {0, 1, 2}) {
    row->priorty = priority;
    const RecordgenSampleModel model(row);
    // Compares the pointers: the model hands back the very row it was given, not a copy.
    EXPECT_EQ(model.MasterData(), row);
    EXPECT_EQ(model.SampleId(), 5);
    EXPECT_EQ(model.Title(), "Five");
    EXPECT_EQ(model.Big(), 4000000000);
    EXPECT_EQ(model.IsFirst(), priority == 1) << priority;
  }
}

// In a table name each capital opens a new word, so HPBar becomes h_p_bar, while digits stay with
// the word before them, as in vip170_item. In the other direction only the letter after an
// underscore is raised: the second "raid" in defeatdrop2raid stays small.
TEST(RecordgenNames, TableNamesAndGetters) {
  EXPECT_EQ(MasterTableName("MasterKeyEpisode"), "master_key_episode");
  EXPECT_EQ(MasterTableName("MasterVip170Item"), "master_vip170_item");
  EXPECT_EQ(MasterTableName("MasterHPBar"), "master_h_p_bar");
  for (const char* bad : {"Master", "Masterkey", "KeyMaster", "Master_Key"}) EXPECT_EQ(MasterTableName(bad), "") << bad;
  EXPECT_EQ(PascalCase("raid_defeatdrop2raid_reward_count"), "RaidDefeatdrop2raidRewardCount");
  EXPECT_EQ(PascalCase("evaluation_id1"), "EvaluationId1");
}

// Each broken schema is refused with its line and what is wrong.
TEST(RecordgenSchemaErrors, BrokenSchemasAreRefused) {
  // A schema text and a piece its error message must contain. Where the piece starts with
  // "x.records:3:" the line is checked too; a field given twice, for example, is reported at the
  // second one.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"master MasterKeyStory table=master_keystory\nend", "x.records:1: master MasterKeyStory has the table master_key_story"},
      {"master KeyStory\nend", "name is Master followed"},
      {"master MasterA\n  id int32\nend", "x.records:2: a master column is int"},
      {"record A\n  B int\nend", "'int' is a master column type"},
      {"record A\n  B Missing\nend", "x.records:2: unknown type 'Missing'"},
      {"record A key=C\n  B int32\nend", "key C is not a field"},
      {"record A\n  B int32\n  B string\nend", "x.records:3: field B given twice"},
      {"record A\n  B int32\n", "has no 'end'"},
      {"end", "'end' without"},
      {"record A\nend\nrecord A\nend", "A is declared twice"},
      {"request R path=/a\nend", "needs response="},
      {"response S\nend\nrequest R path=a response=S\nend", "needs path=/"},
      {"record S\nend\nrequest R path=/a response=S\nend", "names no response"},
      {"record A\n  B A\nend", "A and A contain each other"},
      {"record A\n  B C\nend\nrecord C\n  D A\nend", "contain each other"},
      {"record A\n  B int32 = x\nend", "'x' is not a value of field B"},
      {"record A\n  B string = 5\nend", "'5' is not a value"},
      {"enum E\n  X = 1\nend\nrecord A\n  B E = Y\nend", "'Y' is not a value"},
      {"save A\n  B int32 = null\nend", "not a value"},
      {"enum E\n  X\nend", "'Name = number'"},
      {"enum E\nend", "has no values"},
      {"record A\n  class int32\nend", "C++ keyword"},
      {"record A\n  B list<int32?>\nend", "cannot be optional"},
      {"record A\n  B int32 Getter\nend", "unknown option 'Getter'"},
      {"frobnicate A", "unknown statement"},
      {"request R path=/a response=S assigned=always\nend", "unknown option 'assigned=always'"},
      {"record A\n  hp-max int32\nend", "needs member="},
      {"record A\nend\nnamespace X", "namespace must come once"},
      {"import \"a.h\"", "names a .records file"},
      {"master MasterA\n  a int Name\n  name text\nend", "clashes"},
      {"record A\n  B string = \"open\nend", "unterminated text"},
      {"save A base=1x\nend", "base= names a type"},
      {"master MasterA\n  a int\n  nullsafe A b\nend", "x.records:3: null-safe getter A: b is not a column"},
      {"master MasterA\n  a int\n  nullsafe A a\n  nullsafe A a\nend", "x.records:4: null-safe getter A given twice"},
      {"master MasterA\n  a text\n  nullsafe IsA a == 1\nend", "a text column is not compared"},
      {"master MasterA\n  a lazyint\n  nullsafe A a\nend", "a lazyint column has none"},
      {"master MasterA\n  a int\n  nullsafe A a == x\nend", "is written 'nullsafe Getter column'"},
      {"record A base=B\nend", "unknown option 'base=B'"},
  };
  for (const auto& c : cases) {
    // A new set per case, because the cases share one file name and declare the same type names,
    // and a set remembers what it loaded.
    SchemaSet set("/nonexistent");
    try {
      set.LoadText("x.records", c.text);
      // Records the failure without leaving the loop, so the remaining cases still run. An
      // exception of another type is not caught here and fails the test.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SchemaError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << "\n-> " << e.what();
    }
  }
}

// A save record with base= derives that type (the local saves' records derive their base).
TEST(RecordgenSaves, BaseNamesTheTypeTheRecordDerives) {
  // SaveBase is declared nowhere in the schema and loading still succeeds: the name is copied into
  // the header, and it is left to the C++ compiler to find the type.
  SchemaSet set("/nonexistent");
  set.LoadText("s.records", "save Marked base=SaveBase\n  N int32\nend\nsave Plain\n  N int32\nend\n");
  std::string header = set.Header("s.records");
  EXPECT_NE(header.find("struct Marked : SaveBase {"), std::string::npos) << header;
  EXPECT_NE(header.find("struct Plain {"), std::string::npos) << header;
}

TEST(RecordgenSchemaErrors, ImportsAreCheckedAcrossFiles) {
  SchemaSet set("/nonexistent");
  set.LoadText("a.records", "record A\nend\n");
  // The imported file is already loaded under its name, so no file is read.
  EXPECT_THROW(set.LoadText("b.records", "import \"a.records\"\nrecord A\nend\n"), SchemaError);
  // The same set goes on working after the refused file. C lives in another namespace, so the A it
  // uses must be written as ::Ludra::A in the header.
  const Schema& c = set.LoadText("c.records", "import \"a.records\"\nnamespace Other\nrecord C\n  X A\nend\n");
  EXPECT_EQ(c.ns, "Other");
  std::string header = set.Header("c.records");
  EXPECT_NE(header.find("#include \"a.records.h\""), std::string::npos);
  EXPECT_NE(header.find("std::optional<::Ludra::A> X;"), std::string::npos) << header;
  // A file that can't be read is reported with the same exception type as a broken schema, so
  // callers need one handler.
  EXPECT_THROW(SchemaSet("/nonexistent").Load("missing.records"), SchemaError);
}

// With a macro, the header declares the serialisers of its JSON records `extern` under that
// macro, and the instantiation source defines exactly those; masters, enumerations and
// hand-written types are left to the sources that use them.
TEST(RecordgenInstantiations, HeaderDeclaresWhatTheSourceDefines) {
  // The schema holds one declaration of each kind that matters here. Rec and Local are JSON
  // records and get instantiations; Hand, Kind and MasterThing must get none.
  SchemaSet set("/nonexistent");
  set.LoadText("i.records",
               "namespace Other\nextern record Hand\nenum Kind\n  One = 1\nend\n"
               "record Rec\n  K Kind\n  H Hand\nend\n"
               "save Local\n  N int32\nend\n"
               "master MasterThing\n  thing_id int\nend\n");
  EXPECT_EQ(set.Header("i.records").find("extern template"), std::string::npos) << "no macro, no declarations";
  std::string header = set.Header("i.records", "LUDRA_RECORDS_X");
  // The position is kept because the declarations are searched for from here on, which proves that
  // they come after the #ifdef.
  size_t guard = header.find("#ifdef LUDRA_RECORDS_X\n#include \"engine/json_fwd.h\"\n");
  ASSERT_NE(guard, std::string::npos) << header;
  EXPECT_NE(header.find("#endif\n", guard), std::string::npos);
  std::string source = set.Instantiations("i.records");
  EXPECT_NE(source.find("#include \"i.records.h\"\n"), std::string::npos) << source;
  EXPECT_NE(source.find("#include \"engine/json.h\"\n"), std::string::npos) << source;

  // Three lines for Rec (write, read, prune) and two for Local, which is never pruned: five in
  // all.
  const std::vector<std::string> lines = {
      "::boost::json::value engine::json::ToValue<::Other::Rec>(const ::Other::Rec&);",
      "void engine::json::detail::Read<::Other::Rec>(const ::boost::json::value&, ::Other::Rec&, const "
      "engine::json::detail::JsonPath&);",
      "void Ludra::ServerRecords::PruneUnassigned<::Other::Rec>(::Other::Rec&);",
      "::boost::json::value engine::json::ToValue<::Other::Local>(const ::Other::Local&);",
      "void engine::json::detail::Read<::Other::Local>(const ::boost::json::value&, ::Other::Local&, const "
      "engine::json::detail::JsonPath&);",
  };
  // Counts occurrences by searching again one character after each hit.
  auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  for (const auto& line : lines) {
    EXPECT_NE(header.find("\nextern template " + line + "\n", guard), std::string::npos) << line << "\n" << header;
    EXPECT_NE(source.find("\ntemplate " + line + "\n"), std::string::npos) << line << "\n" << source;
  }
  // The loop has shown that each expected line is there; equal counts show that nothing else was
  // declared or defined.
  EXPECT_EQ(count(header, "extern template "), lines.size()) << header;
  EXPECT_EQ(count(source, "\ntemplate "), lines.size()) << source;
  EXPECT_EQ(source.find("PruneUnassigned<::Other::Local>"), std::string::npos) << "saves are not server records";
  EXPECT_EQ(source.find("MasterThing"), std::string::npos);
  EXPECT_EQ(source.find("Hand>"), std::string::npos);
}

// A request also compiles once the record carrying it through the API manager (whose virtual
// functions parse its response), a response its envelope parser; both come from the envelope
// header, so a schema without it gets neither.
TEST(RecordgenInstantiations, RequestsAndResponsesWithTheEnvelope) {
  // The same messages are loaded twice, with and without the envelope include. The two files
  // declare the same types, which is accepted because neither imports the other.
  SchemaSet set("/nonexistent");
  set.LoadText("r.records", "record Shared\nend\n");
  const char* messages =
      "import \"r.records\"\nnamespace Other\n"
      "response ResponsePing\n  S Shared\nend\nrequest RequestPing path=/ping response=ResponsePing\nend\n";
  set.LoadText("m.records", std::string("include \"client/net/messages/envelope.h\"\n") + messages);
  set.LoadText("bare.records", messages);
  // An explicit instantiation of a whole class compiles its member functions too, the virtual ones
  // included.
  const std::string request = "class Ludra::RequestData<::Other::RequestPing, ::Other::ResponsePing>;\n";
  const std::string parse =
      "::Ludra::ResponseMain<::Other::ResponsePing> Ludra::ParseResponseMain<::Other::ResponsePing>(std::string_view);\n";
  std::string header = set.Header("m.records", "M");
  std::string source = set.Instantiations("m.records");
  for (const auto& line : {request, parse}) {
    EXPECT_NE(header.find("\nextern template " + line), std::string::npos) << header;
    EXPECT_NE(source.find("\ntemplate " + line), std::string::npos) << source;
  }
  EXPECT_EQ(source.find("Shared"), std::string::npos) << "an imported record is compiled with its own schema";
  std::string bare = set.Instantiations("bare.records");
  EXPECT_EQ(bare.find("RequestData"), std::string::npos) << bare;
  EXPECT_EQ(bare.find("ParseResponseMain"), std::string::npos) << bare;
  // Without the envelope the request still gets its JSON writer; only the two envelope
  // instantiations are left out.
  EXPECT_NE(bare.find("ToValue<::Other::RequestPing>"), std::string::npos) << bare;
}

// The tool as the build runs it: headers and depfiles written, unchanged output left alone, and
// a broken schema reported with its line and exit status 1.
TEST(RecordgenTool, WritesHeadersOnlyWhenTheyChangeAndReportsErrors) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that happen side by side apart, and the removal clears what an
  // earlier run with the same id may have left.
  fs::path dir = fs::temp_directory_path() / ("ludra_recordgen_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "src/a");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // tool starts. It does not create folders; src/a must exist already.
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / "src" / name) << text; };
  write("a/base.records", "enum Kind\n  One = 1\nend\n");
  write("a/use.records", "import \"a/base.records\"\nrecord R\n  K Kind\nend\n");
  const std::string tool = std::string(LUDRA_RECORDGEN_PATH) + " --root " + (dir / "src").string();
  auto run = [&](const std::string& args) { return ludra::testing::RunShell(tool + " " + args, true); };

  auto ok = run("--out-dir " + (dir / "out").string() + " --depfile " + (dir / "use.d").string() + " a/use.records");
  ASSERT_EQ(ok.code, 0) << ok.out;
  fs::path header = dir / "out/a/use.records.h";
  ASSERT_TRUE(fs::exists(header));
  std::stringstream dep;
  dep << std::ifstream(dir / "use.d").rdbuf();
  // The depfile has to name the imported schema, so that a build tool makes the header again when
  // only base.records changes.
  EXPECT_NE(dep.str().find("base.records"), std::string::npos) << dep.str();
  auto stamp = fs::last_write_time(header);
  // Sets the header's time back an hour. A rewrite would then show clearly, even on a file system
  // with coarse time stamps or when both runs fall within the same moment.
  fs::last_write_time(header, stamp - std::chrono::hours(1));
  ASSERT_EQ(run("--out-dir " + (dir / "out").string() + " a/use.records").code, 0);
  EXPECT_EQ(fs::last_write_time(header), stamp - std::chrono::hours(1)) << "an unchanged header is not rewritten";

  EXPECT_FALSE(fs::exists(dir / "out/a/use.records.cpp")) << "instantiations only when asked for";
  // The macro changes the header's text, so this run does rewrite it, and it adds the source with
  // the instantiations beside it.
  ASSERT_EQ(run("--out-dir " + (dir / "out").string() + " --instantiate LUDRA_RECORDS_T a/use.records").code, 0);
  std::stringstream extern_header;
  extern_header << std::ifstream(header).rdbuf();
  EXPECT_NE(extern_header.str().find("#ifdef LUDRA_RECORDS_T"), std::string::npos) << extern_header.str();
  EXPECT_TRUE(fs::exists(dir / "out/a/use.records.cpp"));
  // Exit status 2 stands for a wrong command line, here --instantiate combined with --endpoints; a
  // schema that is refused gives 1.
  EXPECT_EQ(run("--endpoints " + (dir / "e.h").string() + " --instantiate M a/use.records").code, 2);

  write("a/bad.records", "record R\n  K Nope\nend\n");
  auto bad = run("--out-dir " + (dir / "out").string() + " a/bad.records");
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.out.find("a/bad.records:2: unknown type 'Nope'"), std::string::npos) << bad.out;
  // The schema is checked before output is written, so a refused one leaves no header behind.
  EXPECT_FALSE(fs::exists(dir / "out/a/bad.records.h"));
  EXPECT_EQ(run("a/use.records").code, 2);  // neither --out-dir nor --endpoints
  // A folder given as a schema is refused, not read as an empty schema.
  auto folder = run("--endpoints " + (dir / "e.h").string() + " a");
  EXPECT_EQ(folder.code, 1);
  EXPECT_NE(folder.out.find("a: not a schema file"), std::string::npos) << folder.out;
  // Also covers the earlier call with the wrong options, which named the same output file.
  EXPECT_FALSE(fs::exists(dir / "e.h"));
  // Reached only when no ASSERT above has failed, since a failing one returns from the test and
  // leaves the folder in place.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace Ludra::RecordgenTest
