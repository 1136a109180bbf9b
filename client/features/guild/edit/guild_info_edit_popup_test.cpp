// The guild information popup against the loopback guild store: founding from establish mode
// (name and comment checks, the confirmation, the move to the guild top), the auto-approval
// warning, editing from read mode, and which actions each relation shows.
#include "client/features/guild/edit/guild_info_edit_popup.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"

#include <fstream>

#include "client/core/log/localization.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/local_save_data.h"
#include "client/features/guild/testing/guild_scenario_testing.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"
#include "sdk/native/native_plugin.h"
#include "client/core/native/native_services.h"
#include "client/platform/social_app_launcher.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// The fixture feeds the two sides separately: the constructor writes the server's tables, SetUp
// gives the client its master data and texts. The ids have to agree on both sides (frame 1, symbol
// 5, colour 9, tags 1 and 2), so a new id belongs in both places.
class GuildInfoEditPopupTest : public guild_testing::GuildScreenScenario {
 protected:
  // Runs before SetUp, as gtest constructs the fixture first. Each stream is a temporary that
  // closes at the end of its statement, so the file is complete by the next one. A stream creates
  // no directory: the base must already have made the root and its `tables` folder.
  GuildInfoEditPopupTest() {
    const std::filesystem::path t = std::filesystem::path(server.Options().root) / "tables";
    std::ofstream(t / "master_legion_emblem_frame.json") << R"([{"legion_emblem_frame_id":"1"}])";
    std::ofstream(t / "master_legion_emblem_symbol.json") << R"([{"legion_emblem_symbol_id":"5"}])";
    std::ofstream(t / "master_legion_emblem_color.json") << R"([{"legion_emblem_color_id":"9"}])";
    std::ofstream(t / "master_legion_tag.json") << R"([{"legion_tag_id":"1"},{"legion_tag_id":"2"}])";
    // The word is refused both as a whole guild name ("badword") and inside a longer comment
    // ("badword here").
    std::ofstream(std::filesystem::path(server.Options().root) / "guild.json") << R"({"ngWords":["badword"]})";
  }
  void SetUp() override {
    GuildScreenScenario::SetUp();
    using master_testing::Row;
    using master_testing::TableOf;
    // Values the tests count on: level 1 needs 100 exp, so 25 exp fills a quarter of the gauge.
    // The texts are one "key,text" pair per line and deliberately short, because the tests compare
    // them literally; {0} takes the argument, so "Lv{0}+" with 30 reads "Lv30+".
    UseClientData({TableOf<MasterLegionEmblemFrame>({Row{{"legion_emblem_frame_id", "1"}}}),
                   TableOf<MasterLegionEmblemSymbol>({Row{{"legion_emblem_symbol_id", "5"}}}),
                   TableOf<MasterLegionEmblemColor>({Row{{"legion_emblem_color_id", "9"}, {"hex_color_code", "FFFFFF"}}}),
                   TableOf<MasterLegionTag>({Row{{"legion_tag_id", "1"}, {"name", "Casual"}, {"priority", "2"}},
                                             Row{{"legion_tag_id", "2"}, {"name", "Daily"}, {"priority", "1"}}}),
                   TableOf<MasterLegionLevel>({Row{{"legion_level", "1"}, {"legion_exp_max", "100"}}})},
                  "GuildInputNameError1,taken\nGuildInputNameError3,ng name\nGuildInputCommentError1,ng comment\n"
                  "GuildCreateConfirmTitle,Found?\nGuildInfoEditPopupAutoApprovePopupTitle,Auto\n"
                  "GuildApprovalTypeManual,By hand\nGuildApprovalTypeAuto,At once\nGuildLowerLevelFormat,Lv{0}+\n"
                  "GuildLowerLevelNone,Anyone\nGuildID,Guild ID\nFriendIdCopySnsSendMessageByGuild,Join {0}\n");
  }
  // Turns the asynchronous request into a plain call: the answer's callback fills the local `got`
  // by reference while Pump runs. The result stays null when no successful answer came.
  std::shared_ptr<const GuildAvailableEmblemInfo> AskAvailable() {
    std::shared_ptr<const GuildAvailableEmblemInfo> got;
    ApiManager::Instance()->Send(
        RequestDataFactory::Create<RequestLegionGetcreationlimitexpiretime, ResponseLegionGetcreationlimitexpiretime>(
            RequestLegionGetcreationlimitexpiretime{},
            [&got](const ResponseLegionGetcreationlimitexpiretime& r) { got = GuildAvailableEmblemInfo::From(r); }, nullptr, true,
            nullptr));
    Pump([&] { return got != nullptr; });
    return got;
  }
  // `prepare` carries the mode setup and is handed over at creation, ahead of Open(). The result
  // is read through a Ref and not the raw pointer, because frames run in between and a Ref tests
  // false once its object is destroyed. Null means no popup, so callers assert on it first.
  GuildInfoEditPopup* Open(std::function<void(GuildInfoEditPopup*)> prepare) {
    auto* popup = LudraPopupManager::CreateOncePopup<GuildInfoEditPopup>(GuildInfoEditPopup::PrefabPath, std::move(prepare));
    if (!popup) return nullptr;
    popup->Open();
    engine::Ref<GuildInfoEditPopup> ref(popup);
    Pump([&] { return ref && ref->CurrentState() == PopupState::Active; });
    return ref.get();
  }
  // Stands in for a player who finishes typing. The text is set first and silently, then the event
  // is raised once by hand. The order matters: a handler may rewrite the field, as with "48"
  // becoming "45", and setting the text afterwards would put "48" back.
  static void EndEdit(LudraInputField* field, const std::string& text) {
    field->SetTextWithoutNotify(text);
    field->onEndEdit.Invoke(text);
  }
  // A missing button counts as not interactable, so a false result alone does not prove the button
  // exists.
  bool Interactable(const engine::Ref<LudraButton>& b) { return b && b->interactable(); }
};

// The refusals of a guild name (taken, empty, an NG word) and a member's last login have their
// texts in the built-in table, in both languages.
TEST(GuildTexts, TheNameRefusalsAndTheLastLoginAreInTheBuiltInTable) {
  // A plain TEST without the fixture, so the lookups do not meet the short texts that the fixture
  // supplies. Each language gets a fresh world.
  for (const char* language : {"Japanese", "English"}) {
    engine::TestWorld world;
    Localization::Load(language);
    for (const char* key : {"GuildInputNameError1", "GuildInputNameError2", "GuildInputNameError3"})
      EXPECT_FALSE(Localization::Get(key).empty()) << language << " " << key;
    // Looks only for the argument inside the result, so the wording may differ by language as long
    // as the placeholder is there.
    EXPECT_NE(Localization::Format("LastLoginTimeValue", "3h").find("3h"), std::string::npos) << language;
  }
}

TEST_F(GuildInfoEditPopupTest, FoundingChecksNameAndCommentThenConfirmsAndMovesToTheGuildTop) {
  // The model takes its emblem choices from the server's answer. Each emblem table holds a single
  // id, so the default is certain however it is picked: symbol 5, checked below through its image
  // key.
  auto model = std::make_shared<GuildInfoEditModel>(AskAvailable());
  model->SetDefaultValue();
  GuildInfoEditPopup* popup = Open([model](GuildInfoEditPopup* p) { p->SetupAsEstablishMode(model); });
  ASSERT_NE(popup, nullptr);
  engine::Ref<GuildInfoEditPopup> ref(popup);
  EXPECT_TRUE(popup->IsOnEdit());
  ASSERT_TRUE(popup->common->emblemAnimator);
  EXPECT_TRUE(popup->common->emblemAnimator->enabled()) << "the emblem can be edited: its animation plays";
  EXPECT_TRUE(popup->edit->establishButton->gameObject()->activeSelf());
  EXPECT_FALSE(popup->edit->decideButton->gameObject()->activeSelf());
  // Only the name holds the button back here: the popup starts with the name check as not passed
  // and the comment check as passed, since an untouched comment is acceptable.
  EXPECT_FALSE(Interactable(popup->edit->establishButton)) << "no name yet";
  ASSERT_NE(popup->common->emblem->Symbol(), nullptr);
  EXPECT_EQ(popup->common->emblem->Symbol()->SymbolKey(), "2d/guild/emblem/symbol_5") << "the drawn default";

  // An NG name: its attention, buttons off; a free one clears both.
  EndEdit(popup->common->nameInput.get(), "badword");
  // The fixture gives the NG word to the server alone, so the verdict needs frames to arrive and
  // is pumped for.
  ASSERT_TRUE(Pump([&] { return popup->common->nameAttentionText->text() == "ng name"; }));
  EXPECT_FALSE(Interactable(popup->edit->establishButton));
  EndEdit(popup->common->nameInput.get(), "Alpha");
  // Waits on the model's reservation, then checks the attention and the button without pumping
  // again. All three therefore have to be up to date by the same frame.
  ASSERT_TRUE(Pump([&] { return model->IsReservedGuildName(); }));
  EXPECT_EQ(popup->common->nameAttentionText->text(), "");
  EXPECT_TRUE(Interactable(popup->edit->establishButton));

  // An NG comment blocks founding until a good one passes.
  EndEdit(popup->edit->commentInput.get(), "badword here");
  // The name is still reserved at this point, so the button going off is the comment's doing
  // alone. It comes back once the comment passes, which shows that founding needs both checks.
  ASSERT_TRUE(Pump([&] { return popup->common->commentAttentionText->text() == "ng comment"; }));
  EXPECT_FALSE(Interactable(popup->edit->establishButton));
  EndEdit(popup->edit->commentInput.get(), "friendly");
  ASSERT_TRUE(Pump([&] { return Interactable(popup->edit->establishButton); }));

  // Level limit on at 48 → 45; two tags.
  popup->edit->noLevelLimitToggle->State().SetValue(false);
  // The field is corrected within the same call, with no frame in between. The 45 read back from
  // the server further down shows that the model took the corrected value too, not the typed 48.
  EndEdit(popup->edit->lowerLevelInput.get(), "48");
  EXPECT_EQ(popup->edit->lowerLevelInput->text(), "45");
  popup->edit->policyTags->group->AddValue(2);
  popup->edit->policyTags->group->AddValue(1);

  int established = 0;
  // Added before the tap so that the event cannot be missed.
  popup->OnEstablish.Add([&](GuildInfoEditPopup*) { ++established; });
  EXPECT_TRUE(engine::testing::Tap(popup->edit->establishButton));
  Popups::LudraSimplePopup* confirm = ActiveSimple();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(TitleOf(confirm), "Found?");
  EXPECT_EQ(CountRequests("/legion/create"), 0u) << "nothing before yes";
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  ASSERT_TRUE(Pump([&] { return established == 1; }));
  // An ASSERT, because the call after it dereferences LegionInfo.
  ASSERT_TRUE(DataManager::PlayerData()->PlayerInfo.BelongToGuild());
  // Reads the guild back from the server, not from the model, so the checks below cover what the
  // create request really carried.
  testserver::ApiAnswer shown =
      CallAs("1", "/legion/show", {{"LegionId", DataManager::PlayerData()->PlayerInfo.LegionInfo->LegionId}});
  const auto& body = shown.response.as_object();
  EXPECT_EQ(body.at("Name").as_string(), "Alpha");
  EXPECT_EQ(body.at("Comment").as_string(), "friendly");
  EXPECT_EQ(body.at("PlayerLevelLimit").as_int64(), 45);
  // The test never touches the approval choice, so this is the model's default: 1, approval at
  // once.
  EXPECT_EQ(body.at("ApprovalType").as_int64(), 1);
  EXPECT_EQ(body.at("LegionTagIdList").as_array().size(), 2u);
  // The move to the guild top takes frames; the screen name is read only when the change has
  // ended.
  ASSERT_TRUE(Pump([] { return !LudraTransitionScreenManager::Instance()->IsScreenChanging(); }));
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::GuildTopScreen);
}

TEST_F(GuildInfoEditPopupTest, EditingTheOwnGuildWarnsOfAutoApprovalOncePerDeviceAndShowsTheDecidedValues) {
  ASSERT_TRUE(FoundGuild());
  const int32_t id = DataManager::PlayerData()->PlayerInfo.LegionInfo->LegionId;
  // The guild asks by hand: changed as the client would send it (the body in the message's order).
  RequestLegionEdit manual;
  manual.LegionId = id;
  manual.Name = "Alpha";
  manual.Comment = "welcome";
  // 0 is approval by hand, shown as "By hand" below. Starting from it makes the later switch to 1
  // a real change, which is what triggers the warning.
  manual.ApprovalType = 0;
  // -1 means no lower level: the read view then says "Anyone".
  manual.PlayerLowerLevel = -1;
  manual.LegionTagIdList = std::vector<int32_t>{};
  manual.LegionEmblemFrameId = 1;
  manual.LegionEmblemColorId = 9;
  manual.LegionEmblemSymbolId = 5;
  testserver::ApiAnswer edited = CallAs("1", "/legion/edit", boost::json::parse(engine::json::ToJson(manual)).as_object());
  ASSERT_EQ(edited.bodyError, "");
  ASSERT_EQ(edited.info.at("Code").as_int64(), 0);
  ResponseLegionShow shown = engine::json::FromJson<ResponseLegionShow>(
      boost::json::serialize(CallAs("1", "/legion/show", {{"LegionId", id}}).response));
  // The flag lives in the device's local save and records that the warning was shown. Clearing it
  // makes the first round warn whatever was saved before; the second round relies on the first
  // having set it.
  LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsGuildAutoAuthenticationWarningPopup = false;

  // Round 0 gets the warning and cancels, round 1 gets none and decides. Both open from the same
  // `shown` answer, which still holds in round 1 because cancelling left the guild unchanged.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    GuildInfoEditPopup* popup =
        Open([shown](GuildInfoEditPopup* p) { p->SetupAsReadMode(shown, GuildRelation::MyGuild, nullptr); });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->read->approvalText->text(), "By hand");
    EXPECT_EQ(popup->read->lowerLevelText->text(), "Anyone");
    EXPECT_TRUE(popup->read->editButton->gameObject()->activeSelf());
    EXPECT_TRUE(engine::testing::Tap(popup->read->editButton));
    EXPECT_TRUE(popup->IsOnEdit());
    EXPECT_TRUE(popup->edit->decideButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->edit->commentInput->text(), "welcome");

    // Each round has a new popup whose choice starts at 0, so setting 1 is a change both times and
    // only the saved flag makes the rounds differ.
    popup->edit->approvalGroup->SelectedValue().SetValue(1);
    if (round == 0) {
      Popups::LudraSimplePopup* warning = ActiveSimple();
      EXPECT_EQ(TitleOf(warning), "Auto");
      if (warning) warning->Close();
    } else {
      // An absence cannot be waited for, so 30 ticks give a late warning time to appear. The count
      // then goes over all simple popups by title, so one left over from round 0 would be noticed
      // as well.
      for (int i = 0; i < 30; ++i) world->Tick();
      size_t warnings = 0;
      for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>()) warnings += TitleOf(p) == "Auto";
      EXPECT_EQ(warnings, 0u) << "once per device";
    }
    EXPECT_TRUE(LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsGuildAutoAuthenticationWarningPopup);

    if (round == 0) {
      // Cancel goes back to the read values.
      EXPECT_TRUE(engine::testing::Tap(popup->edit->cancelButton));
      EXPECT_FALSE(popup->IsOnEdit());
      // The choice of 1 was made in the edit model only; the read view keeps its own value and
      // does not pick it up.
      EXPECT_EQ(popup->read->approvalText->text(), "By hand");
    } else {
      EXPECT_TRUE(engine::testing::Tap(popup->edit->decideButton));
      // Edit mode ends only after the edit has gone through, so its end is the signal that the
      // read view and the server can be compared.
      ASSERT_TRUE(Pump([&] { return !popup->IsOnEdit(); }));
      EXPECT_EQ(popup->read->approvalText->text(), "At once");
      EXPECT_EQ(CallAs("1", "/legion/show", {{"LegionId", id}}).response.as_object().at("ApprovalType").as_int64(), 1);
    }
    popup->Close();
    // Waits for the object itself to go, so the next round cannot meet the old popup.
    engine::Ref<GuildInfoEditPopup> ref(popup);
    Pump([&] { return !ref; });
  }
}

TEST_F(GuildInfoEditPopupTest, EachRelationShowsItsOwnActions) {
  // The first four columns are input, the other eight say which buttons must be visible. Leader
  // "1" is the player, "2" somebody else.
  struct Case {
    GuildRelation relation;
    std::string leader;
    // Deleting needs both leadership and a deletable guild. A deletable guild also hides leaving,
    // so in the third row a plain member sees neither button. `requesting` picks between request
    // and cancel in the before-approval rows.
    bool deletable, requesting;
    bool copy, del, leave, request, cancel, accept, beforeRequest, beforeCancel;
  } cases[] = {
      {GuildRelation::MyGuild, "1", true, false, true, true, false, false, false, false, false, false},
      {GuildRelation::MyGuild, "2", false, false, true, false, true, false, false, false, false, false},
      {GuildRelation::MyGuild, "2", true, false, true, false, false, false, false, false, false, false},
      {GuildRelation::Another, "2", false, false, false, false, false, true, false, false, false, false},
      {GuildRelation::Requesting, "2", false, true, false, false, false, false, true, false, false, false},
      {GuildRelation::Invited, "2", false, false, false, false, false, false, false, true, false, false},
      {GuildRelation::BeforeApproval, "2", false, false, false, false, false, false, false, false, true, false},
      {GuildRelation::BeforeApproval, "2", false, true, false, false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.relation));
    SCOPED_TRACE(c.leader);
    ResponseLegionShow shown;
    shown.LegionId = 4;
    shown.Name = "<b>Bold</b>";
    // Ten letters are displayed in groups of 3, 4 and 3, as "ABC,DEFG,HIJ".
    shown.LegionCode = "ABCDEFGHIJ";
    shown.Level = 1;
    shown.Exp = 25;
    shown.LeaderPlayerCode = c.leader;
    shown.LeaderName = "Lead";
    shown.IsDeletable = c.deletable ? 1 : 0;
    shown.IsPlayerRequestJoinRequesting = c.requesting ? 1 : 0;
    shown.TotalPoint = 1234567;
    // The limit has a switch and a value: 1 turns it on, and 30 then gives "Lv30+".
    shown.IsPlayerLowerLevel = 1;
    shown.PlayerLevelLimit = 30;
    shown.LegionTagIdList = std::vector<int32_t>{1, 2};
    GuildInfoEditPopup* popup = Open([shown, c](GuildInfoEditPopup* p) { p->SetupAsReadMode(shown, c.relation, nullptr); });
    ASSERT_NE(popup, nullptr);
    GuildInfoEditPopupViewRead* r = popup->read.get();
    // Asks for visibility in the hierarchy, not the button's own flag: a button that is switched
    // on inside a hidden group must count as hidden.
    const auto shownNow = [](const engine::Ref<LudraButton>& b) { return b && b->gameObject()->activeInHierarchy(); };
    EXPECT_EQ(shownNow(r->guildIdCopyButton), c.copy);
    EXPECT_EQ(shownNow(r->deleteButton), c.del);
    EXPECT_EQ(shownNow(r->leaveButton), c.leave);
    EXPECT_EQ(shownNow(r->requestButton), c.request);
    EXPECT_EQ(shownNow(r->requestCancelButton), c.cancel);
    EXPECT_EQ(shownNow(r->acceptInvitationButton), c.accept);
    EXPECT_EQ(shownNow(r->beforeApprovalRequestButton), c.beforeRequest);
    EXPECT_EQ(shownNow(r->beforeApprovalRequestCancelButton), c.beforeCancel);
    // The values as the read view shows them.
    EXPECT_EQ(r->guildIdText->text(), "ABC,DEFG,HIJ");
    EXPECT_EQ(r->totalPointText->text(), "1,234,567");
    EXPECT_FLOAT_EQ(r->expGauge->value(), 0.25f);
    EXPECT_EQ(r->lowerLevelText->text(), "Lv30+");
    EXPECT_EQ(r->PolicyTagBadgeCount(), 2u);
    EXPECT_EQ(popup->common->nameInput->text(), "<b>Bold</b>") << "a typed name shown as typed in its field";
    EXPECT_FALSE(popup->common->nameInput->interactable());
    EXPECT_FALSE(popup->common->emblemAnimator->enabled()) << "the emblem's animation plays only while it can be edited";
    popup->Close();
    engine::Ref<GuildInfoEditPopup> ref(popup);
    Pump([&] { return !ref; });
  }
}

// The own guild's code copy: the clipboard, then the copy popup with the player's code, whose
// share buttons post the guild's code; the messenger taking the message closes the popup.
TEST_F(GuildInfoEditPopupTest, GuildInfoReadModeCopiesTheCodeAndShares) {
  // Both share targets are declared installed before the popup opens, so the share buttons have an
  // app to go to.
  sdk::native::AppLauncher::SetInstalledApps({"twitter", LineMessageUtility::GetLineScheme()});
  ResponseLegionShow shown;
  shown.LegionId = 4;
  shown.Name = "Guild";
  shown.LegionCode = "ABCDEFGHIJ";
  shown.Level = 1;
  shown.LeaderPlayerCode = "2";
  GuildInfoEditPopup* popup =
      Open([shown](GuildInfoEditPopup* p) { p->SetupAsReadMode(shown, GuildRelation::MyGuild, nullptr); });
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(engine::testing::Tap(popup->read->guildIdCopyButton));
  // The clipboard gets the bare code, without the commas of the displayed form.
  EXPECT_EQ(Zel::Common::ClipboardUtility::GetClipboardText(), "ABCDEFGHIJ");
  IdCopyPopup* copy = nullptr;
  // Looked up anew on each pass, since the copy popup may not exist yet when the tap returns.
  Pump([&] {
    copy = engine::FindObjectOfType<IdCopyPopup>();
    return copy && copy->CurrentState() == PopupState::Active;
  });
  ASSERT_NE(copy, nullptr);
  engine::Ref<IdCopyPopup> ref(copy);
  EXPECT_EQ(copy->UserId(), DataManager::PlayerData()->PlayerCode.Get()) << "the player's code, as the popup is given";

  EXPECT_TRUE(engine::testing::Tap(copy->_twitterButton));
  // The plugin records its calls, so the newest one is the tweet. Its last argument holds the text
  // "Join {0}" filled with the guild's code and URL-encoded, the space as %20.
  const auto tweets = sdk::native::Plugin::CallsTo("AppLauncher");
  ASSERT_FALSE(tweets.empty());
  EXPECT_NE(tweets.back().args.back().find("Join%20ABCDEFGHIJ"), std::string::npos);
  EXPECT_EQ(ref->CurrentState(), PopupState::Active) << "the tweet leaves the popup open";

  EXPECT_TRUE(engine::testing::Tap(copy->_lineButton));
  EXPECT_NE(sdk::native::Plugin::CallsTo("AppLauncher").back().args.back().find("Join%20ABCDEFGHIJ"), std::string::npos);
  // Closing may already have destroyed the popup, so the Ref is tested before its state is read;
  // gone and no longer active both count as closed.
  Pump([&] { return !ref || ref->CurrentState() != PopupState::Active; });
  EXPECT_TRUE(!ref || ref->CurrentState() != PopupState::Active) << "the messenger took it: closed";
}

TEST_F(GuildInfoEditPopupTest, TheInnerRootFadesOutAndInWithinATenthOfASecond) {
  ResponseLegionShow shown;
  shown.LegionId = 4;
  shown.Name = "Guild";
  GuildInfoEditPopup* popup =
      Open([shown](GuildInfoEditPopup* p) { p->SetupAsReadMode(shown, GuildRelation::Another, nullptr); });
  ASSERT_NE(popup, nullptr);
  engine::CanvasGroup* group = popup->innerRootCanvasGroup.get();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  popup->EnalbeInnerRoot(false);
  // Half of the 0.1 second fade. Only the open range between 0 and 1 is checked, so the test does
  // not depend on the easing curve.
  world->Tick(0.05);
  EXPECT_GT(group->alpha(), 0.0f) << "half way";
  EXPECT_LT(group->alpha(), 1.0f);
  // Six default ticks have to cover the remaining 0.05 seconds; the fade in below gets seven for
  // its full 0.1.
  world->Ticks(6);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  popup->EnalbeInnerRoot(true);
  world->Ticks(7);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace
}  // namespace Ludra
