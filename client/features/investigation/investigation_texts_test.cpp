// The investigations' texts in the built-in table (app/Resources/Localization.csv), in both
// languages: every key the area shows is there and shows the arguments the area gives it, so no
// header count, slot line or popup of the investigations shows empty in the game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/log/localization.h"
#include "client/features/investigation/investigation_capacity_check.h"
#include "client/features/investigation/investigation_detail_view.h"
#include "client/features/investigation/investigation_party_formation_model.h"
#include "client/features/investigation/investigation_popups.h"
#include "client/features/investigation/investigation_result_popup.h"
#include "client/features/investigation/investigation_top_view.h"

namespace Ludra {
namespace {

// Loads the real table once for each language, then checks that each key has text, formats without
// throwing and shows its arguments. A key newly used by the area needs a row here with its
// argument count, or its absence from the table goes unnoticed by this test. The clock check also
// fixes the padding: 1, 5 and 9 must give two digits each.
TEST(InvestigationTexts, TheBuiltInTableHoldsEveryInvestigationTextInBothLanguages) {
  std::ifstream in(std::string(LUDRA_SOURCE_DIR) + "/app/Resources/Localization.csv", std::ios::binary);
  // Stops here when the table cannot be opened; going on would report each key as missing and bury
  // the real cause.
  ASSERT_TRUE(in);
  std::stringstream table;
  table << in.rdbuf();
  using Top = InvestigationTopView;
  using Cell = InvestigationSaveTimePopupCell;
  using Result = InvestigationResultCharaStatusView;
  struct Text {
    const char* key;
    // The number of arguments the text must show. InvestigationExchangeDescription has 1, as the
    // screen formats it with the exchanges left. With 0, only the checks for non-empty text and
    // for formatting without an exception apply.
    int args;
  } texts[] = {{Top::ExchangeCountKey, 2},
               {Top::VipExchangeCountKey, 2},
               {Top::VipMinusTimeKey, 1},
               {Top::VipPlusCountKey, 1},
               {Top::VipDescriptionKey, 2},
               {InvestigationConst::TimeFormatKey, 3},
               {InvestigationConditionsBadge::LevelFormatKey, 1},
               {InvestigationDetailViewStateUnlock::DescriptionKey, 1},
               {Cell::StoneSavingKey, 1},
               {Cell::StoneLabelKey, 0},
               {Cell::StoneCostKey, 1},
               {Cell::ItemSavingKey, 1},
               {Cell::ItemLabelKey, 0},
               {Cell::ItemCostKey, 1},
               {Result::LevelFormatKey, 2},
               {Result::ClosenessLevelFormatKey, 2},
               {InvestigationPartyFormationRules::BonusCountKey, 1},
               {InvestigationPartyFormationRules::BonusNoneKey, 0},
               {InvestigationCapacityCheck::YesTextKey, 0},
               {InvestigationCapacityCheck::NoTextKey, 0},
               {"InvestigationLimitOverUnitUpgradeMaterialText", 0},
               {"InvestigationLimitOverUnitLimitBreakMaterialText", 0},
               {"InvestigationLimitOverUnitSkillUpgradeMaterialText", 0},
               {"InvestigationLimitOverUnitSkillLimitBreakMaterialText", 0},
               {"InvestigationConfirm", 0},
               {"InvestigationStartDescription", 0},
               {"InvestigationAutoRefreshPopupTitle", 0},
               {"InvestigationAutoRefreshPopupDescription", 0},
               {"InvestigationExchangeTitle", 0},
               {"InvestigationExchangeDescription", 1},
               {"InvestigationExchangeDescriptionLimitCount", 0},
               {"InvestigationTargetAll", 0},
               {"InvestigationRewardGold", 1},
               {"InvestigationRewardExp", 1},
               {"InvestigationRewardItem", 1},
               {"InvestigationRewardCloseness", 1},
               {"InvestigationRewardDetailDescription", 0},
               {"InvestigationSaveTimeMiniTitle", 1},
               {"InvestigationSaveTimePopupAttention", 0},
               {"InvestigationSaveTimePopupConfrimDescription", 3},
               {"TimeSave", 0},
               {"RewardDetail", 0},
               {"GetGold", 0},
               {"GetExp", 0},
               {"GetItem", 0},
               {"GetCloseness", 0},
               {"YesText", 0},
               {"NoText", 0},
               {"StonePurchaseConfirmTitle", 0}};
  for (const char* language : {"Japanese", "English"}) {
    // Adds the language to each failure message below, since the same keys are checked in both
    // rounds.
    SCOPED_TRACE(language);
    Localization::LoadTable(language, table.str());
    for (const Text& t : texts) {
      EXPECT_FALSE(Localization::Get(t.key).empty()) << t.key;
      // Numbers, as the area gives them; each must show.
      std::vector<Zel::Common::FormatArg> args;
      // Each argument gets its own number, 7001, 7002 and so on, so a text that shows one argument
      // twice and drops another still fails.
      for (int a = 1; a <= t.args; ++a) args.emplace_back(int32_t{7000 + a});
      std::string text;
      // Expectations rather than assertions, so one run names each bad key. After an exception the
      // text stays empty and the argument checks below fail too.
      EXPECT_NO_THROW(text = Localization::Format(t.key, args)) << t.key;
      // The leading 7 is cut off before the search: for argument 1 the test looks for "001", which
      // is found in "7001" and also in "7,001" if the text groups thousands.
      for (int a = 1; a <= t.args; ++a)
        EXPECT_NE(text.find(std::to_string(7000 + a).substr(1)), std::string::npos) << t.key << " shows argument " << a;
    }
    // The countdown reads as a clock.
    EXPECT_EQ(Localization::Format(InvestigationConst::TimeFormatKey, 1, 5, 9), "01:05:09");
  }
  // The table is reached through static calls and outlives this test, so the test ends by loading
  // an English table that has a header and no rows.
  Localization::LoadTable("English", "Key,English\n");
}

}  // namespace
}  // namespace Ludra
