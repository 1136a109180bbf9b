// The panels' texts in the built-in table (app/Resources/Localization.csv), in both languages:
// every key the panels format is there and takes the arguments the panels give it, and every
// status kind with a log word has one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "client/battle/presentation/panels/battle_log.h"
#include "client/battle/presentation/panels/in_game_notification.h"
#include "client/battle/presentation/panels/in_game_unit_detail.h"
#include "client/battle/presentation/testing/panels_test_fixture.h"
#include "client/battle/presentation/panels/unit_status_detail.h"

namespace Ludra {
namespace {

using panels_testing::BattlePresentationPanels;

// Both languages are loaded from the same file text, and the lookups are repeated after each load.
// A failure names the language through the trace and the key or id through its message.
TEST_F(BattlePresentationPanels, TheBuiltInTableHoldsEveryPanelTextInBothLanguages) {
  // The path starts at the source directory, so the test does not depend on the working directory.
  // Binary mode hands the bytes to the loader without line-end translation.
  std::ifstream in(std::string(LUDRA_SOURCE_DIR) + "/app/Resources/Localization.csv", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream table;
  table << in.rdbuf();
  using K = BattleLogTexts;
  // The second member is the number of arguments passed to Format for that key. It has to follow
  // the panels' own calls: when a panel starts to pass another argument, its count here must
  // change too.
  struct Format {
    const char* key;
    int args;
  } formats[] = {{K::Actor, 1},
                 {K::Cancel, 1},
                 {K::Sealed, 0},
                 {K::SingleTargetSkill, 2},
                 {K::Damage, 2},
                 {K::Heal, 2},
                 {K::Buff, 2},
                 {K::Debuff, 2},
                 {K::Advantage, 2},
                 {K::Abnormal, 2},
                 {K::Dispel, 2},
                 {K::Charge, 0},
                 {K::Guard, 0},
                 {K::Attack, 1},
                 {K::AttackDamage, 1},
                 {K::EnemyDefeated, 1},
                 {K::AllyDefeated, 1},
                 {K::Continue, 0},
                 {K::PlayerAnnihilation, 0},
                 {K::WaveTitle, 1},
                 {K::TurnTitle, 1},
                 {UnitStatusDetailScrollViewCell::CountTextKey, 1},
                 {InGameUnitDetailView::HpTextKey, 2},
                 {InGameUnitDetailView::SpTextKey, 2},
                 {InGameUnitDetailView::MpTextKey, 2},
                 {InGameNotificationTexts::SwitchedAuto, 0},
                 {InGameNotificationTexts::StealAlreadyStealed, 0},
                 {InGameNotificationTexts::StealMiss, 0}};
  for (const char* language : {"Japanese", "English"}) {
    SCOPED_TRACE(language);
    Localization::LoadTable(language, table.str());
    for (const Format& f : formats) {
      EXPECT_FALSE(Localization::Get(f.key).empty()) << f.key;
      std::string text;
      std::vector<Zel::Common::FormatArg> args;
      // The arguments are markers that the texts themselves are not expected to hold: a key with
      // two gets "@1" and "@2", and both must turn up in the result. A key with none gets an empty
      // list and skips the search.
      for (int a = 1; a <= f.args; ++a) args.emplace_back("@" + std::to_string(a));
      // If Format throws, the text stays empty, so the argument checks after it fail as well.
      EXPECT_NO_THROW(text = Localization::Format(f.key, args)) << f.key;
      for (int a = 1; a <= f.args; ++a)
        EXPECT_NE(text.find("@" + std::to_string(a)), std::string::npos) << f.key << " shows argument " << a;
    }
    // A lookup can fail in two ways, by returning no word or by returning an empty one, and both
    // count as missing. The failing id is printed.
    auto words = [](auto get, std::initializer_list<int32_t> ids) {
      for (int32_t id : ids) {
        auto w = get(id);
        EXPECT_TRUE(w && !w->empty()) << id;
      }
    };
    // The log functions take four different enums, so a small lambda casts the plain id for each
    // of them.
    words([](int32_t id) { return BattleLogCellData::GetBuffTextForLog(static_cast<SkillEnum::BuffType>(id)); },
          {100, 101, 102, 110, 111, 112, 150, 151, 152, 160, 190, 200, 210, 220, 230, 300, 301, 302, 304, 305, 340,
           341, 342, 343, 344, 345, 346, 347, 348, 370, 371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382});
    // The same number can be a kind of several types: 100 is checked as a buff, a debuff and an
    // advantage, each through its own function.
    words([](int32_t id) { return BattleLogCellData::GetDebuffTextForLog(static_cast<SkillEnum::DebuffType>(id)); },
          {100, 101, 102, 110, 111, 112, 150, 151, 152, 160, 190, 200, 210, 220, 230});
    words([](int32_t id) { return BattleLogCellData::GetAdvantageTextForLog(static_cast<SkillEnum::AdvantageType>(id)); },
          {100, 110, 150, 300, 301, 700, 701, 702, 710, 711, 720});
    // The ids are written out by hand, so a kind that newly gets a log word is not covered until
    // it is added to its list.
    words([](int32_t id) { return BattleLogCellData::GetAbnormalTextForLog(static_cast<SkillEnum::AbnormalType>(id)); },
          {200, 205, 210, 215, 220, 225, 230, 240, 250, 500});
  }
}

}  // namespace
}  // namespace Ludra
