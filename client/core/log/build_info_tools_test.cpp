/*
 * Runs the build tools against temporary files, fixed texts and a real git repository. Stamping is
 * checked by comparing the whole generated file, reading back by setting attributes directly, and
 * history both on a made-up log and through the git process. The type look-up test registers the
 * same name in two modules to show the search order.
 */
#include "client/core/log/build_info_tools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/test_world.h"

namespace Zel::Common {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BuildInfoTools, StampsEscapedItemsIntoTheGeneratedFile) {
  engine::TestWorld w;
  const fs::path dir = w.dataDir();
  const fs::path tmpl = dir / "AssemblyInfoTemplate.txt", target = dir / "AssemblyInfo.generated.h";
  std::ofstream(tmpl) << "Title(\"@@title@@\");\nDescription(\"@@description@@\");\nTradeMark(\"@@trademark@@\");\n";
  // A missing template fails at the read, before the target is opened.
  EXPECT_FALSE(AssemblyDataWriter::WriteAssemblyFilesTemplateBase((dir / "missing.txt").string(), target.string()));
  ASSERT_TRUE(AssemblyDataWriter::WriteAssemblyFilesTemplateBase(tmpl.string(), target.string()));
  ASSERT_TRUE(AssemblyDataWriter::WriteAssemblyData(AssemblyDataItem::Title, "ludra \"beta\"", target.string()));
  // The zero character is appended on its own, since a literal would stop there. The text covers
  // the three kinds of line end, a backslash and a tab.
  ASSERT_TRUE(AssemblyDataWriter::WriteAssemblyData(AssemblyDataItem::Description, std::string("a\\b\r\nc\td\re\n") + '\0' + "f",
                                                    target.string()));
  // A value outside the enumeration has no placeholder, so the file is left as it was.
  EXPECT_FALSE(AssemblyDataWriter::WriteAssemblyData(static_cast<AssemblyDataItem>(9), "x", target.string()));
  // The trademark was never stamped, so its placeholder must survive the other two writes.
  EXPECT_EQ(Read(target),
            "Title(\"ludra \\\"beta\\\"\");\nDescription(\"a\\\\b\\nc\\td\\ne\\nf\");\nTradeMark(\"@@trademark@@\");\n");
  EXPECT_EQ(AssemblyDataWriter::EscapeTargetList().size(), 7u);
}

TEST(BuildInfoTools, ReadsItemsBackWithReadableBreaks) {
  AssemblyDataWriter::SetModuleAttribute(AssemblyDataItem::Description, "one<br>two<br><pager>three<br>");
  AssemblyDataWriter::SetModuleAttribute(AssemblyDataItem::Company, "a<br>b");
  // Three line feeds follow "two": one from its line mark and two from the page mark.
  EXPECT_EQ(AssemblyDataWriter::GetAssemblyData(AssemblyDataItem::Description), "one\ntwo\n\n\nthree\n");
  EXPECT_EQ(AssemblyDataWriter::GetAssemblyData(AssemblyDataItem::Company), "a\nb");
  EXPECT_EQ(AssemblyDataWriter::GetAssemblyData(AssemblyDataItem::Product), "ludra");
  // 6 is the first value past the last item.
  EXPECT_EQ(AssemblyDataWriter::GetAssemblyData(static_cast<AssemblyDataItem>(6)), "");
  // The attributes are static, so the start values are put back for tests that run later.
  AssemblyDataWriter::SetModuleAttribute(AssemblyDataItem::Description, "");
  AssemblyDataWriter::SetModuleAttribute(AssemblyDataItem::Company, "ludra");
}

TEST(BuildInfoTools, HistoryDropsMergesAndPagesEveryFiveLines) {
  EXPECT_EQ(GitHistoryReader::CommandArguments(),
            (std::vector<std::string>{"log", "--date=iso", "--format='%h %cd %cn: %s'", "-n", "30"}));
  // The blank line and the third commit are dropped, and the line starting with the merge words
  // stays. That makes '5' the fifth kept line, so the page mark comes before '6'.
  const std::string out = "'1'\n'2'\n\n'3 Merge branch x'\nMerge at the start counts not\n'4'\r\n'5'\n'6'\n";
  EXPECT_EQ(GitHistoryReader::ShapeHistory(out), "'1'<br>'2'<br>Merge at the start counts not<br>'4'<br>'5'<br><pager>'6'<br>");
}

TEST(BuildInfoTools, ReadsARealRepository) {
  engine::TestWorld w;
  const fs::path repo = fs::path(w.dataDir()) / "repo";
  fs::create_directories(repo);
  // Name and mail are passed on the command line, so the commits do not depend on the machine's
  // git settings.
  const std::string git = "git -C '" + repo.string() + "' -c user.name=Builder -c user.email=b@ludra.example ";
  ASSERT_EQ(std::system((git + "init -q -b main").c_str()), 0);
  for (const char* m : {"first", "second"}) ASSERT_EQ(std::system((git + "commit -q --allow-empty -m " + m).c_str()), 0);
  // Without --no-ff git would just move main forward, and there would be no merge commit to filter
  // out.
  ASSERT_EQ(std::system((git + "checkout -q -b side && " + git + "commit -q --allow-empty -m third && " + git +
                         "checkout -q main && " + git + "merge -q --no-ff -m 'Merge side' side")
                            .c_str()),
            0);
  const std::string h = GitHistoryReader::GetGitCommitHistoryData(repo.string());
  EXPECT_EQ(h.find("Merge side"), std::string::npos);
  // The closing quote before the line mark shows that the title ends the format; the commits of
  // the merged branch are kept.
  for (const char* m : {": first'<br>", ": second'<br>", ": third'<br>", " Builder"})
    EXPECT_NE(h.find(m), std::string::npos) << m << " in " << h;
  EXPECT_EQ(h.front(), '\'');  // the quotes of the format reach the output
}

// Empty types that serve only to give distinct type indexes.
struct Hero {};
struct Villain {};
struct EditorOnly {};

TEST(BuildInfoTools, TypeLookUpSearchesCallingThenMainThenEditor) {
  // Registration comes before the first look-up, because a module found empty then is not tried
  // again.
  Zel_AssemblyCacher::Register<Hero>("Unit", Zel_AssemblyCacher::Module::Main);
  Zel_AssemblyCacher::Register<Villain>("Unit", Zel_AssemblyCacher::Module::Calling);
  Zel_AssemblyCacher::Register<Hero>("Hero", Zel_AssemblyCacher::Module::Main);
  Zel_AssemblyCacher::Register<EditorOnly>("Inspector", Zel_AssemblyCacher::Module::Editor);
  auto* c = Zel_AssemblyCacher::Instance();
  ASSERT_NE(c->GetType("Unit"), nullptr);
  // Both modules know "Unit"; the calling module's type wins although it was registered second.
  EXPECT_EQ(c->GetType("Unit")->type, std::type_index(typeid(Villain)));
  EXPECT_EQ(c->GetType("Hero")->type, std::type_index(typeid(Hero)));
  EXPECT_EQ(c->GetType("Inspector")->module, Zel_AssemblyCacher::Module::Editor);
  EXPECT_EQ(c->GetType("Nobody"), nullptr);
}

}  // namespace
}  // namespace Zel::Common
