// The parts of an episode cell, made by the factory and filled from an episode as every episode
// list fills them.
#include "client/features/quest/ui/episode_scroll_cell_views.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/features/quest/quest_information_popup.h"
#include "client/features/quest/quest_install.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using master_testing::TableOf;

// A stand-alone episode whose public fields feed the overrides, so a test changes one field and
// refills the view. The defaults describe a battle: enemyManageId is 5, and a test turns the
// episode into a story by setting it to 0.
class EpisodeCellTestEpisode : public EpisodeInfoModelBase {
 public:
  std::string title = "The Ford";
  // The stamina cost is odd on purpose of the rounding check: half of 7 is 3.5, and the rookie
  // text must read "3".
  int32_t enemyManageId = 5, level = 12, stamina = 7;
  // These ids match the MasterEvaluation rows written in SetUp; an id without a row there would
  // have no description to compare.
  std::vector<int32_t> evaluations{1, 2, 3};
  // Parallel to evaluations by index. The false in the middle gives the marks clear, open, clear,
  // so a shifted or reversed order shows up in the comparison with the flags' neighbours.
  std::vector<bool> cleared{true, false, true};
  // The type needs its namespace here and in the override below, because inside this class the
  // plain name QuestStatus means the method.
  Ludra::QuestStatus status = Ludra::QuestStatus::Clear;

  std::string Title() const override { return title; }
  EpisodeType Type() const override { return EpisodeType::MainEpisode; }
  int32_t EpisodeId() const override { return 1001; }
  std::vector<int32_t> EvaluationIdList() const override { return evaluations; }
  std::vector<bool> EvaluationIdClearFlgList() const override { return cleared; }
  // No reward model comes from the episode; the badge test gives its reward through
  // EpisodeCellBadgeSetting instead.
  std::shared_ptr<RewardInfoModel> EvaluationRewardInfoModel() const override { return nullptr; }
  Ludra::QuestStatus QuestStatus() const override { return status; }
  int32_t EnemyManageId() const override { return enemyManageId; }
  int32_t RecommendedLevel() const override { return level; }
  int32_t ConsumeStamina() const override { return stamina; }
  bool IsInfo() const override { return false; }
  // Stays false even while status is Clear, so the expected marks and labels must come from the
  // flag list and the status.
  bool IsClear() const override { return false; }
};

// Gives each test its own master rows, text table and canvas. The parts are built under root, and
// the tests read their fields directly instead of looking at rendered output.
class QuestEpisodeCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // The rows the tests rely on: evaluations 1 to 3 for the mission texts, unit 501 and equipment
    // 601 for the reward icons. A test that uses another id has to add its row here.
    mdbuild::WriteMasterFile({TableOf<MasterEvaluation>({{{"evaluation_id", "1"}, {"description", "Win"}},
                                                         {{"evaluation_id", "2"}, {"description", "Nobody falls"}},
                                                         {{"evaluation_id", "3"}, {"description", "Within 5 turns"}}}),
                              TableOf<MasterUnit>({{{"unit_id", "501"}, {"variation_id", "51"}, {"rarity", "4"}}}),
                              TableOf<MasterEquipment>({{{"equipment_id", "601"}, {"type", "1"}, {"rarity", "3"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The first row is the header and the rest are key and text. The placeholders shape the
    // expected strings: level 12 becomes "Lv.12" and a count of 300 becomes "x300".
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nQuest_Recommended,Recommended\nQuest_Consumption,Stamina\nLevel_s,Lv.{0}\n"
                            "Counter,x{0}\nQuestEpisodeMissionViewFirstClearGetItemText,First clear reward\n");
    root = engine::testing::MakeCanvas("Cell")->transform();  // a canvas of its own, for the taps
    world.Tick();
  }
  // Singletons live for the whole process, so they are removed here to keep one test's state out
  // of the next.
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // A null reference counts as not shown, so EXPECT_FALSE(Shown(x)) also passes for a part that
  // was not built. It reads the object's own flag and not its parents': a child of a hidden root
  // can still count as shown.
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  // The same question for a component, answered by the object it sits on. For a Ref to a
  // GameObject the plain overload above is chosen, since a non-template wins over an equally good
  // template.
  template <class T>
  static bool Shown(const engine::Ref<T>& c) {
    return c && c->gameObject()->activeSelf();
  }
  // Sprite names in the order of the list. A missing image gives an empty string instead of being
  // skipped, so the positions still line up with the episode's flags.
  static std::vector<std::string> Signs(const ClearSignGroupView& v) {
    std::vector<std::string> out;
    for (const auto& image : v._clearSignImageList) out.push_back(image ? image->SpriteName() : "");
    return out;
  }

  // Constructed with the fixture, so it exists before SetUp makes the canvas and is still there
  // during TearDown.
  Zel::UI::testing::GameWorld world;
  engine::Transform* root = nullptr;
};

TEST_F(QuestEpisodeCellTest, TheQuestPartShowsABattleEpisodesDetailAndAStoryEpisodesMark) {
  const std::string clear = SpriteNameUtility::GetEpisodeClearSign(), open = SpriteNameUtility::GetEpisodeNotClearSign();
  auto* view = QuestCellBadgeViewFactory::CreateNotifyBossQuestView(root);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->transform()->parent(), root);
  EXPECT_EQ(view->_recommendedText->text(), "Recommended");
  EXPECT_EQ(view->_consumptionText->text(), "Stamina");
  EXPECT_FALSE(Shown(view->_bossImage)) << "the boss image starts hidden";

  EpisodeCellTestEpisode battle;
  // enemyManageId is 5 here, which selects the battle layout: the detail root is shown and the
  // story mark hidden.
  QuestConditionChecker::UpdateEpisodeQuestViewCommonProcess(*view, battle);
  EXPECT_EQ(view->_titleText->text(), "The Ford");
  EXPECT_EQ(view->_recommendedLevelText->text(), "Lv.12");
  EXPECT_EQ(view->_consumptionLifeText->text(), "7");
  EXPECT_EQ(view->_staminaBonusForRookieConsumptionLifeText->text(), "3") << "the rookie bonus halves the cost, rounded down";
  EXPECT_EQ(Signs(*view->_clearSignGroupView), (std::vector<std::string>{clear, open, clear}));
  EXPECT_TRUE(Shown(view->_questStatusText));
  EXPECT_EQ(view->_questStatusText->text(), QuestConditionChecker::GetQuestStatusText(QuestStatus::Clear));
  EXPECT_TRUE(Shown(view->_episodeDetailRoot));
  EXPECT_FALSE(Shown(view->_scenarioEpisode));
  EXPECT_FALSE(Shown(view->_campaignIcon)) << "no campaign row holds the episode";

  // The same view is filled a second time, so the checks below also prove that a refill takes back
  // what the battle episode had shown.
  EpisodeCellTestEpisode story;
  story.enemyManageId = 0;
  story.status = QuestStatus::None;
  QuestConditionChecker::UpdateEpisodeQuestViewCommonProcess(*view, story);
  EXPECT_TRUE(Shown(view->_scenarioEpisode));
  EXPECT_FALSE(Shown(view->_episodeDetailRoot));
  EXPECT_FALSE(Shown(view->_questStatusText)) << "no label for a played, uncleared episode";

  // The title's outline by difficulty: a story episode and a normal one thin black, a hard one
  // the hard outline, any other difficulty leaves it.
  auto material = [&] { return view->_titleText->material() ? view->_titleText->material()->name() : std::string(); };
  // The second argument marks a story episode. Difficulty 2 without it takes the hard outline.
  view->SetDifficulty(2, false);
  EXPECT_EQ(material(), view->_hardOutLineMaterial);
  // Difficulty 3 has no outline of its own. The expectation holds because the call before it left
  // the hard outline in place, so the order of these calls matters.
  view->SetDifficulty(3, false);
  EXPECT_EQ(material(), view->_hardOutLineMaterial);
  // The story flag wins over the difficulty: 2 gave the hard outline above and gives the thin
  // black one here.
  view->SetDifficulty(2, true);
  EXPECT_EQ(material(), view->_blackThinOutLineMaterial);
}

TEST_F(QuestEpisodeCellTest, TheMissionPartListsTheEvaluationsOrTheFirstClearText) {
  auto* view = QuestCellBadgeViewFactory::CreateMissionView(root);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->_firstGetItemText->text(), "First clear reward");
  EpisodeCellTestEpisode battle;
  QuestConditionChecker::UpdateEpisodeMissionViewCommonProcess(*view, battle);
  // Asserted before the elements are read, because indexing a shorter list would be undefined
  // behaviour.
  ASSERT_EQ(view->_missionTextList.size(), 3u);
  EXPECT_EQ(view->_missionTextList[0]->text(), "Win");
  EXPECT_EQ(view->_missionTextList[1]->text(), "Nobody falls");
  EXPECT_EQ(view->_missionTextList[2]->text(), "Within 5 turns");
  EXPECT_EQ(Signs(*view->_clearSignGroupView)[1], SpriteNameUtility::GetEpisodeNotClearSign());
  EXPECT_TRUE(Shown(view->_questEvaluationRoot));
  EXPECT_FALSE(Shown(view->_firstGetItemText));
  // With three texts the valid indices are 0 to 2, so 3 and -1 lie just past both ends. Both calls
  // must be ignored without touching a neighbour, which the last text shows.
  view->SetMissionText("ignored", 3);
  view->SetMissionText("ignored", -1);
  EXPECT_EQ(view->_missionTextList[2]->text(), "Within 5 turns");

  EpisodeCellTestEpisode story;
  story.enemyManageId = 0;
  // Evaluation 2 would put "Nobody falls" into the first slot if missions were written for a
  // story. The slot must keep "Win" from the battle episode.
  story.evaluations = {2};
  QuestConditionChecker::UpdateEpisodeMissionViewCommonProcess(*view, story);
  EXPECT_TRUE(Shown(view->_firstGetItemText));
  EXPECT_FALSE(Shown(view->_questEvaluationRoot));
  EXPECT_EQ(view->_missionTextList[0]->text(), "Win") << "a story episode writes no missions";
}

TEST_F(QuestEpisodeCellTest, TheMaterialRewardIconsSitInTheCornersOrTheCentre) {
  auto* view = QuestCellBadgeViewFactory::CreateMaterialQuestView(root);
  ASSERT_NE(view, nullptr);
  // One row of the table: the type and role passed in, which icons must appear, and where. A
  // position is compared only for an icon that is expected to be shown.
  struct Case {
    int32_t type, role;
    bool typeShown, roleShown;
    engine::Vector2 typeAt, roleAt;
  };
  const auto center = EpisodeScrollViewCellMaterialQuestView::IconCenterPos;
  // With both icons the type goes to the bottom right and the role to the top left; a lone icon
  // takes the centre. The empty positions belong to hidden icons and are not read.
  for (const Case& c : {Case{3, 2, true, true, EpisodeScrollViewCellMaterialQuestView::TypeIconRightBottomPos,
                             EpisodeScrollViewCellMaterialQuestView::RoleIconLeftTopPos},
                        Case{3, 0, true, false, center, {}}, Case{0, 2, false, true, {}, center}}) {
    // Names the case in a failure message, for instance "3/0" for type 3 without a role.
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.role));
    // The view is reused between cases, so each call must also hide or move what the case before
    // it left behind.
    view->SetQuestRewardIcon(c.type, c.role);
    EXPECT_EQ(Shown(view->_unitTypeIconImage), c.typeShown);
    EXPECT_EQ(Shown(view->_roleTypeImage), c.roleShown);
    if (c.typeShown) {
      EXPECT_FLOAT_EQ(view->_unitTypeIconImage->rectTransform()->anchoredPosition().x, c.typeAt.x);
      EXPECT_FLOAT_EQ(view->_unitTypeIconImage->rectTransform()->anchoredPosition().y, c.typeAt.y);
      EXPECT_EQ(view->_unitTypeIconImage->SpriteName(), SpriteNameUtility::GetUnitTypeSpriteName(c.type, false));
    }
    if (c.roleShown) {
      EXPECT_FLOAT_EQ(view->_roleTypeImage->rectTransform()->anchoredPosition().x, c.roleAt.x);
      EXPECT_FLOAT_EQ(view->_roleTypeImage->rectTransform()->anchoredPosition().y, c.roleAt.y);
    }
  }
  // Neither a type nor a role: the view logs the lack of a reward. The case before this one left
  // the role icon shown, so its check below proves that it is really switched off.
  view->SetQuestRewardIcon(0, 0);
  EXPECT_TRUE(world.LogContains(EpisodeScrollViewCellMaterialQuestView::kNoRewardLog));
  EXPECT_FALSE(Shown(view->_unitTypeIconImage));
  EXPECT_FALSE(Shown(view->_roleTypeImage));
}

TEST_F(QuestEpisodeCellTest, TheCommonPartsItemCountAndInformationButton) {
  auto* view = QuestCellBadgeViewFactory::CreateCommonView(root);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(Shown(view->_informationButton)) << "hidden until an episode asks for it";
  // The last argument masks the reward. The second call passes false on the same icon, so the full
  // colour has to be put back and not just left alone.
  view->SetIconInfo(1, 1, 300, true);
  EXPECT_EQ(view->_itemCountText->text(), "x300");
  EXPECT_TRUE(Shown(view->_itemIconImage));
  EXPECT_LT(view->_itemIconImage->color().r, 1.0f) << "a masked reward is greyed";
  view->SetIconInfo(1, 1, 5, false);
  EXPECT_FLOAT_EQ(view->_itemIconImage->color().r, 1.0f);

  // The button opens the episode's information popup; a second set-up replaces the first action.
  Popups::RegisterCommonPopupTemplates();
  // The templates are registered before the tap, because the tap has to build the popup from them.
  RegisterQuestInformationPopupTemplate();
  view->SetInformation(1001, 1, false);
  view->SetInformation(1002, 0, false);
  ASSERT_TRUE(Shown(view->_informationButton));
  EXPECT_TRUE(engine::testing::Tap(view->_informationButton));
  // The wait runs first and the count follows, since the popup is given time to become active
  // before the number of popups means anything.
  EXPECT_NE(Zel::UI::testing::WaitActivePopup<QuestInformationPopup>(world), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<QuestInformationPopup>().size(), 1u) << "one popup for one tap";
  // True as the last argument hides the button again, even for an episode that had it a moment
  // ago.
  view->SetInformation(1002, 2, true);
  EXPECT_FALSE(Shown(view->_informationButton));
}

// A unit or equipment reward is an icon the part makes itself, as the factory's part is built:
// no loader is handed in. Switching the reward's kind replaces the icon.
TEST_F(QuestEpisodeCellTest, TheCommonPartMakesTheIconOfAUnitOrEquipmentReward) {
  auto* view = QuestCellBadgeViewFactory::CreateCommonView(root);
  ASSERT_NE(view, nullptr);
  // Kind 2 is a unit and 501 its id; kind 3 below is equipment with id 601. Both ids have rows in
  // SetUp.
  view->SetIconInfo(2, 501, 1, false);
  ASSERT_NE(view->_characterIcon.get(), nullptr);
  EXPECT_EQ(view->_characterIcon->transform()->parent(), view->_iconRoot.get());
  EXPECT_FALSE(Shown(view->_itemIconImage));
  view->SetIconInfo(3, 601, 1, true);
  EXPECT_EQ(view->_characterIcon.get(), nullptr) << "the unit icon goes first";
  ASSERT_NE(view->_equipIcon.get(), nullptr);
  // Nothing that names the part may be in the log, so neither icon was made by way of a logged
  // complaint.
  EXPECT_FALSE(world.LogContains("EpisodeScrollViewCellCommonView"));
}

// Another area's episode cell hands its root and its episode to the badges: the three parts are
// made once under the root, the face follows the setting, the reward is greyed only at Complete.
TEST_F(QuestEpisodeCellTest, BadgesOfAnotherAreasCellAreMadeOnceAndFollowTheSetting) {
  // Counts root's direct children on each call, so it sees a part that a later ShowBadges would
  // add by mistake.
  const auto count = [&]() { return root->childCount(); };
  EpisodeCellTestEpisode episode;
  EpisodeCellBadgeSetting setting;
  setting.IsBoss = true;
  setting.BossQuestTitleSize = 31;
  setting.RewardType = 1;
  setting.RewardId = 1;
  setting.RewardCount = 300;
  setting.EpisodeKind = 2;
  QuestCellBadgeViewFactory::ShowBadges(root, episode, setting);
  ASSERT_EQ(count(), 3);
  // True includes inactive objects. The mission part is hidden at this point and would not be
  // found without it.
  auto* quest = root->gameObject()->GetComponentInChildren<EpisodeScrollViewCellNotifyBossQuestView>(true);
  auto* mission = root->gameObject()->GetComponentInChildren<EpisodeScrollViewCellMissionView>(true);
  auto* common = root->gameObject()->GetComponentInChildren<EpisodeScrollViewCellCommonView>(true);
  ASSERT_TRUE(quest && mission && common);
  EXPECT_TRUE(quest->gameObject()->activeSelf());
  EXPECT_FALSE(mission->gameObject()->activeSelf());
  EXPECT_EQ(quest->_titleText->text(), "The Ford");
  EXPECT_EQ(quest->_titleText->fontSize(), 31);
  EXPECT_TRUE(Shown(quest->_bossImage));
  EXPECT_EQ(common->_itemCountText->text(), "x300");
  EXPECT_FLOAT_EQ(common->_itemIconImage->color().r, 1.0f) << "Clear is not Complete: the reward is still open";
  EXPECT_TRUE(Shown(common->_informationButton));

  // The mission face, of a completed episode without the boss: the same three parts.
  setting.IsMissionView = true;
  setting.IsBoss = false;
  episode.status = QuestStatus::Complete;
  // The pointers found after the first call are used again from here on, so the checks also need
  // the parts to be kept and not rebuilt.
  QuestCellBadgeViewFactory::ShowBadges(root, episode, setting);
  EXPECT_EQ(count(), 3);
  EXPECT_FALSE(quest->gameObject()->activeSelf());
  EXPECT_TRUE(mission->gameObject()->activeSelf());
  EXPECT_EQ(mission->_missionTextList[1]->text(), "Nobody falls");
  EXPECT_LT(common->_itemIconImage->color().r, 1.0f) << "a completed episode's reward is greyed";

  // Back to the episode face: the boss mark follows the setting.
  setting.IsMissionView = false;
  // IsBoss is still false from the mission step, while the boss image was last seen shown, so this
  // call has to hide it.
  QuestCellBadgeViewFactory::ShowBadges(root, episode, setting);
  EXPECT_TRUE(quest->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(quest->_bossImage));
}

// The quest area fills the services other areas' cells use.
TEST_F(QuestEpisodeCellTest, InstallQuestFillsTheCellServices) {
  auto& services = QuestEntryServices::Get();
  // Emptied first, so that the checks cannot pass on services left by an earlier installation.
  // They test whether each service is set and do not call it.
  services = QuestEntryServices{};
  InstallQuest();
  EXPECT_TRUE(services.questStatusLabel);
  EXPECT_TRUE(services.episodeClearMarks);
  EXPECT_TRUE(services.episodeCellBadges);
}

}  // namespace
}  // namespace Ludra
