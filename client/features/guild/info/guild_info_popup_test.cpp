// The plain guild information popup: its values, the own guild's actions against the loopback
// guild store (dissolving ends at home), the copied-code mark, and another guild's request
// buttons.
#include "client/features/guild/info/guild_info_popup.h"

#include <gtest/gtest.h>

#include "client/core/native/native_services.h"
#include "client/features/guild/testing/guild_scenario_testing.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// Stands in for the home screen (its own area's).
class GuildInfoPopupTestHome : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MyPageScreen; }
};

// Runs the popup against a loopback guild store and a small master table. Open hands the popup its
// model, pumps the world until the popup is active and returns it. The tests tap its buttons and
// read its texts and groups back. The requests the player's taps cause are counted by the scenario
// base.
class GuildInfoPopupTest : public guild_testing::GuildScreenScenario {
 protected:
  void SetUp() override {
    GuildScreenScenario::SetUp();
    using master_testing::Row;
    using master_testing::TableOf;
    // Both confirmation titles get a text here, so a test can tell by title which question was
    // asked. The tag rows serve the policy tag slots: tag 1 is the one whose name, Casual, is read
    // back below.
    UseClientData({TableOf<MasterLegionTag>({Row{{"legion_tag_id", "1"}, {"name", "Casual"}, {"priority", "2"}},
                                             Row{{"legion_tag_id", "2"}, {"name", "Daily"}, {"priority", "1"}}}),
                   TableOf<MasterLegionLevel>({Row{{"legion_level", "1"}, {"legion_exp_max", "100"}}})},
                  "GuildInfoDissolveConfirmTitle,Dissolve?\nGuildInfoLeaveConfirmTitle,Leave?\n");
    const std::string home(ScreenNameText(ScreenName::MyPageScreen));
    // Dissolving ends with a change to the home screen, so a template must stand under that
    // screen's name before any test runs. The lambda keeps its own copy of `home`, as it is called
    // after SetUp has returned.
    engine::Templates::Register(home, [home] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<GuildInfoPopupTestHome>(home, view);
    });
  }
  // Opens the popup with `model` given before it starts (bound when it starts).
  GuildInfoPopup* Open(std::shared_ptr<GuildInfoModel> model) {
    // The model goes in through the callback, ahead of Open, so the popup takes the path where
    // binding waits for its start.
    auto* popup = LudraPopupManager::CreateOncePopup<GuildInfoPopup>(GuildInfoPopup::PrefabPath,
                                                                     [model](GuildInfoPopup* p) { p->SetViewModel(model); });
    if (!popup) return nullptr;
    popup->Open();
    // The world runs while the popup opens, so it is watched through a Ref rather than the raw
    // pointer. If it were destroyed meanwhile, the Ref would turn empty and the caller would get
    // null, which the tests assert against.
    engine::Ref<GuildInfoPopup> ref(popup);
    Pump([&] { return ref && ref->CurrentState() == PopupState::Active; });
    return ref.get();
  }
  // A guild led by player 2, with values chosen to show the formatting: markup in the name, a code
  // of ten characters and a total of seven digits. The edit, delete and level limit fields are
  // left for the test to set.
  static ResponseLegionShow Shown() {
    ResponseLegionShow s;
    s.LegionId = 4;
    s.Name = "<b>Knights</b>";
    s.LegionCode = "ABC1234XYZ";
    s.Level = 1;
    s.LeaderPlayerCode = "2";
    s.LeaderName = "Lea";
    s.TotalPoint = 1234567;
    s.MemberCount = 12;
    s.Comment = "hi";
    s.ApprovalType = 1;
    s.LegionTagIdList = std::vector<int32_t>{1, 2};
    return s;
  }
  // An empty reference counts as hidden, so expecting false holds for a group that was never wired
  // as well as for an inactive one.
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
};

TEST_F(GuildInfoPopupTest, TheOwnGuildsValuesAndActionsFollowTheRecord) {
  // The signed-in player is player 1, so the first row is the leader's view and the second a plain
  // member's. The limit reads 40 where IsPlayerLowerLevel is 1 and PlayerLevelLimit is 40, and なし
  // where both are 0.
  const struct {
    const char* leader;
    int32_t editable, deletable, lowerLevel, limit;
    bool edit, leave, dissolve;
    const char* limitText;
  } cases[] = {
      {"1", 1, 1, 0, 0, true, false, true, "なし"},  // the leader: no leave
      {"2", 0, 0, 1, 40, false, true, false, "40"},  // a member of a guild that is not deletable
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leader);
    ResponseLegionShow s = Shown();
    s.LeaderPlayerCode = c.leader;
    s.IsEditable = c.editable;
    s.IsDeletable = c.deletable;
    s.IsPlayerLowerLevel = c.lowerLevel;
    s.PlayerLevelLimit = c.limit;
    auto presenter = std::make_shared<GuildInfoPopupPresenter>();
    // The record is taken in before the popup exists, so the texts checked below come from the
    // values the presenter already holds when it is bound.
    presenter->Update(s);
    GuildInfoPopup* popup = Open(presenter);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->myGuildObjects));
    EXPECT_FALSE(Shown(popup->requestObjects));
    EXPECT_EQ(Shown(popup->editObject), c.edit);
    EXPECT_EQ(Shown(popup->leaveObject), c.leave);
    EXPECT_EQ(Shown(popup->dissolveObject), c.dissolve);
    // The shown code is split after the third and seventh characters: ABC1234XYZ reads
    // ABC,1234,XYZ. The clipboard check further down expects the code without commas.
    EXPECT_EQ(popup->guildIdText->text(), "ABC,1234,XYZ");
    EXPECT_EQ(popup->totalPointText->text(), "1,234,567");
    EXPECT_EQ(popup->peopleCountText->text(), "12");
    EXPECT_EQ(popup->playerLevelLimitText->text(), c.limitText);
    // The expected text goes through the same escape, so the check does not depend on how the
    // escape spells a tag.
    EXPECT_EQ(popup->guildNameText->text(), RichTextEscape::Escape("<b>Knights</b>")) << "a typed tag stays text";
    EXPECT_EQ(popup->leaderNameText->text(), RichTextEscape::Escape("Lea"));
    // The code is copied whole; the mark shows for its duration only.
    EXPECT_TRUE(engine::testing::Tap(popup->GuildIdCopyButton));
    EXPECT_EQ(Zel::Common::ClipboardUtility::GetClipboardText(), "ABC1234XYZ");
    EXPECT_TRUE(Shown(popup->copiedGuildIdObject));
    // At 60 ticks a second the default 2 seconds make 120 ticks, and the 10 more keep the check
    // clear of the boundary.
    world->Ticks(static_cast<int>(popup->durationForCopiedGuildIdObject * 60) + 10);
    EXPECT_FALSE(Shown(popup->copiedGuildIdObject));
    // Taken before the tap, because closing destroys the popup and leaves the raw pointer
    // dangling; only the Ref may be asked afterwards.
    engine::Ref<GuildInfoPopup> ref(popup);
    EXPECT_TRUE(engine::testing::Tap(popup->InfoCloseButton));
    Pump([&] { return !ref; });
    EXPECT_FALSE(ref) << "the close button";
  }
}

TEST_F(GuildInfoPopupTest, DissolvingTheOwnGuildAsksThenEndsAtHome) {
  ASSERT_TRUE(FoundGuild());
  // Kept in a local, as the last check asks for this same guild once it has been dissolved.
  const int32_t id = DataManager::PlayerData()->PlayerInfo.LegionInfo->LegionId;
  // The record is the store's own reply, turned to JSON text and parsed back into the typed form.
  // The rights checked below are therefore what the store grants the founder, not values set by
  // hand.
  ResponseLegionShow shown = engine::json::FromJson<ResponseLegionShow>(
      boost::json::serialize(CallAs("1", "/legion/show", {{"LegionId", id}}).response));
  auto presenter = std::make_shared<GuildInfoPopupPresenter>();
  presenter->Update(shown);
  GuildInfoPopup* popup = Open(presenter);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Shown(popup->dissolveObject)) << "the founder may dissolve";
  EXPECT_FALSE(Shown(popup->leaveObject)) << "the leader cannot leave";
  engine::Ref<GuildInfoPopup> ref(popup);
  EXPECT_TRUE(engine::testing::Tap(popup->DissolveButton));
  Popups::LudraSimplePopup* ask = ActiveSimple();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(TitleOf(ask), "Dissolve?");
  EXPECT_EQ(CountRequests("/legion/delete"), 0u) << "nothing before yes";
  EXPECT_TRUE(engine::testing::Tap(ask->_okButton));
  // Both conditions must hold together: the delete request has gone out once, and the popup has
  // been destroyed.
  ASSERT_TRUE(Pump([&] { return CountRequests("/legion/delete") == 1 && !ref; }));
  auto* screens = LudraTransitionScreenManager::Instance();
  // The screen's name alone is not enough; the pump also waits until the manager reports no change
  // in progress.
  ASSERT_TRUE(Pump([&] { return screens->CurrentScreenName() == ScreenName::MyPageScreen && !screens->IsScreenChanging(); }));
  EXPECT_EQ(CallAs("1", "/legion/show", {{"LegionId", id}}).info.at("Code").as_int64(), 6910) << "the guild is gone (not found)";
}

TEST_F(GuildInfoPopupTest, AnotherGuildsButtonsFollowTheRequestAndCallTheirActions) {
  auto presenter = std::make_shared<GuildInfoRequestPresenter>();
  presenter->Update(Shown());
  int requested = 0, cancelled = 0;
  // The handler plays the caller's part and sets IsRequesting itself. The buttons are expected to
  // swap from that property change, with no further call on the popup. The drop handler only
  // counts, so the state stays at requesting.
  presenter->Request = [&](GuildInfoRequestPresenter* p) {
    ++requested;
    p->IsRequesting.SetValue(true);
  };
  presenter->Cancel = [&](GuildInfoRequestPresenter*) { ++cancelled; };
  GuildInfoPopup* popup = Open(presenter);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(popup->requestObjects));
  EXPECT_FALSE(Shown(popup->myGuildObjects));
  EXPECT_TRUE(Shown(popup->requestObject));
  EXPECT_FALSE(Shown(popup->dropObject));
  EXPECT_EQ(popup->approvalTypeText->text(), "");  // the presenters leave the approval text to the caller
  EXPECT_TRUE(engine::testing::Tap(popup->RequestButton));
  EXPECT_EQ(requested, 1);
  EXPECT_TRUE(Shown(popup->dropObject)) << "requesting: the drop button";
  EXPECT_FALSE(Shown(popup->requestObject));
  // This tap has to follow the request, since the drop button's object is hidden until
  // IsRequesting is true.
  EXPECT_TRUE(engine::testing::Tap(popup->DropButton));
  EXPECT_EQ(cancelled, 1);
  engine::Ref<GuildInfoPopup> ref(popup);
  EXPECT_TRUE(engine::testing::Tap(popup->CancelButton));
  Pump([&] { return !ref; });
  EXPECT_FALSE(ref);
}

TEST_F(GuildInfoPopupTest, ThePopupsSettersShowTheirTexts) {
  // The base model is used instead of either presenter, so the texts checked here are the ones the
  // setters write when called directly.
  auto popup = Open(std::make_shared<GuildInfoModel>());
  ASSERT_NE(popup, nullptr);
  popup->SetApprovalType(1);
  EXPECT_EQ(popup->approvalTypeText->text(), "自動承認");
  popup->SetApprovalType(0);
  EXPECT_EQ(popup->approvalTypeText->text(), "手動承認");
  popup->SetGuildId("ABC12");
  EXPECT_EQ(popup->guildIdText->text(), "ABC12") << "shorter than 7: unsplit";
  // The slot setter takes a pointer to a tag, so the retrieved list is held in a local for as long
  // as its first element is used.
  const auto tags = MasterLegionTagRepository::RetrieveByLegionTagIds({1});
  ASSERT_TRUE(tags && !tags->empty());
  popup->SetPolicyTag2(&tags->front());
  EXPECT_TRUE(Shown(popup->policyTagObject2));
  EXPECT_EQ(popup->policyTagText2->text(), "Casual");
  // A null tag is how a slot is emptied: its object is hidden again.
  popup->SetPolicyTag2(nullptr);
  EXPECT_FALSE(Shown(popup->policyTagObject2));
}

}  // namespace
}  // namespace Ludra
