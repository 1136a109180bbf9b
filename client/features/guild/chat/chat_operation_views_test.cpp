/*
 * Tests the chat's text input, its stamp picker and the guild top preview on small UI trees inside
 * a TestWorld, driven by simulated taps and JSON pushes. The input and stamp tests read their
 * results from a recording delegate and from the sound log, which is static and shared, so they
 * clear it first. The preview tests feed the shared chat manager and then read the labels under
 * the layout group in child order. Views are wired under an inactive object and switched on only
 * when their parts are in place.
 */
#include "client/features/guild/chat/chat_operation_views.h"

#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/features/guild/chat/chat_view.h"
#include "client/features/guild/chat/guild_chat_manager.h"
#include "client/features/guild/guild_install.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/text/input_fields.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_util.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using engine::testing::MakeRect;

// Returns the system sounds recorded since the last call and empties the log, so two checks in a
// row never see the same sound twice.
std::vector<SeDefine::System> ChatViewsTestSounds() {
  std::vector<SeDefine::System> out;
  for (const auto& r : LudraSoundManager::RecordedSystemSe()) out.push_back(r.se);
  LudraSoundManager::ClearRecordedSystemSe();
  return out;
}

struct RecordingOperationDelegate : IChatOperationViewDelegate, IChatStampListViewDelegate {
  void PostComment(ChatOperationView&, const std::string& text) override { posted.push_back(text); }
  void CloseChatView(ChatOperationView&) override {}
  void PostStamp(ChatStampListView&, int32_t id) override { stamps.push_back(id); }
  std::vector<std::string> posted;
  std::vector<int32_t> stamps;
};

TEST(ChatInputView, OnlyAnEmptyTextIsRefused) {
  engine::TestWorld world;
  LudraSoundManager::ClearRecordedSystemSe();
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* root = MakeRect("Input", canvas->transform());
  // Held inactive until the button and the field are assigned, so that the view starts up with
  // both in place.
  root->SetActive(false);
  auto* view = root->AddComponent<ChatOperationView>();
  view->postButton = engine::testing::MakeButton<engine::Button>("Post", root->transform(), {200, 0});
  engine::GameObject* field = MakeRect("Field", root->transform(), {-200, 0});
  field->AddComponent<engine::Image>();
  view->messageInputField = field->AddComponent<LudraInputField>();
  root->SetActive(true);
  RecordingOperationDelegate delegate;
  view->Delegate = &delegate;

  view->OnPost();
  EXPECT_TRUE(delegate.posted.empty());
  EXPECT_TRUE(ChatViewsTestSounds().empty()) << "an empty text: no call, no sound";

  // The field is focused first so that the tap has an edit to end, which is the case the log check
  // below looks at.
  engine::EventSystem::Ensure()->SetSelectedGameObject(field);
  view->messageInputField->SetText("   ");
  EXPECT_TRUE(engine::testing::Tap(view->postButton));
  EXPECT_EQ(delegate.posted, (std::vector<std::string>{"   "})) << "spaces are a text";
  EXPECT_EQ(ChatViewsTestSounds(), (std::vector<SeDefine::System>{SeDefine::System::Tap}));
  EXPECT_EQ(view->messageInputField->text(), "");
  EXPECT_EQ(engine::EventSystem::Ensure()->currentSelectedGameObject(), nullptr) << "the focus is gone";
  // The tap moves the selection to the button, which ends the field's edit while the event
  // system is still selecting: the end of edit must not start a selection of its own.
  EXPECT_FALSE(world.LogContains("already selecting")) << "the field's end of edit within the tap's selection";

  // With no receiver the text is still cleared and the sound still plays; the recorder's count
  // stays at 1, the post of spaces from before.
  view->Delegate = nullptr;
  view->messageInputField->SetText("lost");
  view->OnPost();
  EXPECT_EQ(delegate.posted.size(), 1u);
  EXPECT_EQ(ChatViewsTestSounds(), (std::vector<SeDefine::System>{SeDefine::System::Tap})) << "without a delegate: sound, empty";
  EXPECT_EQ(view->messageInputField->text(), "");
  view->InputError("x<y");
  EXPECT_TRUE(world.LogContains("chat input refused: x<y"));
}

// One stamp cell template with its own canvas, under a list view.
// The chat screen's own stamp row, on a canvas.
ChatStampListView* ChatViewsTestStampList(engine::Transform* parent) {
  engine::GameObject* window = MakeRect("ChatWindow", parent, {}, {1000, 1000});
  ChatView::Build(window);
  ChatView* chat = window->GetComponentInChildren<ChatView>(true);
  return chat ? chat->stampListView.get() : nullptr;
}

TEST(ChatInputStamps, TheFirstTapEnlargesAndTheSecondPosts) {
  engine::TestWorld world;
  LudraSoundManager::ClearRecordedSystemSe();
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  ChatStampListView* list = ChatViewsTestStampList(canvas->transform());
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->baseCell->gameObject()->activeSelf()) << "the template is hidden";
  RecordingOperationDelegate delegate;
  // ChatView made itself the list's delegate in Awake; replacing it sends the posts to the
  // recorder instead of the shared chat manager.
  list->Delegate = &delegate;
  list->Setup({4, 6});
  ASSERT_EQ(list->cells.size(), 2u);
  EXPECT_EQ(list->cells[1]->StampImagePath, ResourcePathUtility::GetGuildChatStampPath(6)) << "each cell its stamp's picture";
  ChatStampButton* a = list->cells[0]->stampButton.get();
  ChatStampButton* b = list->cells[1]->stampButton.get();
  auto* es = engine::EventSystem::Ensure();

  es->SetSelectedGameObject(a->gameObject());
  EXPECT_TRUE(engine::testing::Tap(a));
  EXPECT_TRUE(a->IsSelectedTwo);
  EXPECT_EQ(a->transform()->localScale().x, 1.7f);
  EXPECT_TRUE(a->canvas->overrideSorting());
  EXPECT_EQ(a->canvas->sortingOrder(), 110);
  EXPECT_EQ(ChatViewsTestSounds(), (std::vector<SeDefine::System>{SeDefine::System::Slide}));
  // Another stamp: A goes back without posting.
  es->SetSelectedGameObject(b->gameObject());
  EXPECT_EQ(a->transform()->localScale().x, 1.0f);
  EXPECT_FALSE(a->canvas->overrideSorting());
  // The override is switched on only to read the stored order, 101 at rest against 110 while
  // picked, and is switched off again at once.
  a->canvas->SetOverrideSorting(true);
  EXPECT_EQ(a->canvas->sortingOrder(), 101) << "the order it keeps for the next time";
  a->canvas->SetOverrideSorting(false);
  EXPECT_EQ(b->transform()->localScale().x, 1.7f);
  EXPECT_TRUE(delegate.stamps.empty());
  // The selection has already enlarged this stamp, yet the first of these taps does not post: two
  // taps give a single 6.
  EXPECT_TRUE(engine::testing::Tap(b));
  EXPECT_TRUE(engine::testing::Tap(b));
  EXPECT_EQ(delegate.stamps, (std::vector<int32_t>{6}));
  EXPECT_EQ(ChatViewsTestSounds(), (std::vector<SeDefine::System>{SeDefine::System::Slide, SeDefine::System::Tap}));
  EXPECT_EQ(b->transform()->localScale().x, 1.0f) << "posting returns it to normal size";

  list->AddStampFromChat(6);
  EXPECT_EQ(list->cells.size(), 2u);
  list->AddStampFromChat(9);
  ASSERT_EQ(list->cells.size(), 3u);
  EXPECT_EQ(list->cells.back()->StampId, 9);
  // Keeps a Ref to the first cell to see its end: the list empties at once, while the object is
  // checked only after a tick has run.
  engine::Ref<ChatStampCell> old = list->cells[0];
  list->Setup({});
  EXPECT_TRUE(list->cells.empty());
  world.Tick();
  EXPECT_FALSE(old) << "the earlier cells are destroyed";
}

// The preview over the shared chat client, fed with pushes.
class GuildTopChatPreview : public testing::Test {
 protected:
  void SetUp() override {
    InstallGuild();
    PlayerData data;
    data.PlayerCode = "P1";
    DataManager::SetPlayerData(std::move(data));  // in no guild: the preview joins nothing
    canvas = engine::testing::MakeCanvas("Canvas");
  }
  void TearDown() override { DataManager::SetPlayerData(std::nullopt); }
  // Builds the preview by hand with a limit of 3 lines. The header is the container's first child,
  // so message lines start at index 1; the template line sits beside the container so that it is
  // not counted among them.
  GuildTopChatView* MakePreview() {
    engine::GameObject* root = MakeRect("Preview", canvas->transform());
    root->SetActive(false);
    auto* view = root->AddComponent<GuildTopChatView>();
    view->maxCellCount = 3;
    engine::GameObject* container = MakeRect("Lines", root->transform());
    MakeRect("Header", container->transform());
    view->layoutGroup = container->transform();
    engine::GameObject* line = MakeRect("Line", root->transform());
    auto* cell = line->AddComponent<GuildTopChatCell>();
    cell->playerMessageLabel = MakeRect("Player", line->transform())->AddComponent<engine::RichText>();
    cell->systemMessageLabel = MakeRect("System", line->transform())->AddComponent<engine::RichText>();
    view->chatCellBase = cell;
    root->SetActive(true);
    world.Tick();
    return view;
  }
  // Writes a push with a single message as raw JSON. The sender's name is N plus the code, so code
  // A is shown as NA. The comment is pasted in unescaped, so it must hold no quotes or
  // backslashes.
  static std::string Push(int32_t id, int32_t type, const std::string& code, const std::string& comment) {
    return R"({"messages":[{"id":)" + std::to_string(id) + R"(,"type":)" + std::to_string(type) + R"(,"player_code":")" + code +
           R"(","player_name":"N)" + code + R"(","leader_unit_id":1,"role_type":3,"comment":")" + comment +
           R"(","legion_stamp_id":0,"sent_at":3600}]})";
  }
  // Reads the lines from top to bottom, leaving out the header at index 0. When a cell's player
  // label is inactive, its system label is read instead, marked with a leading "system ".
  std::vector<std::string> Lines(GuildTopChatView* view) {
    std::vector<std::string> out;
    for (int i = 1; i < view->layoutGroup->childCount(); ++i) {
      auto* cell = view->layoutGroup->GetChild(i)->gameObject()->GetComponent<GuildTopChatCell>();
      auto given = [](engine::RichText* label) { return label->text(); };
      out.push_back(cell->playerMessageLabel->gameObject()->activeSelf() ? given(cell->playerMessageLabel.get())
                                                                         : "system " + given(cell->systemMessageLabel.get()));
    }
    return out;
  }
  engine::TestWorld world;
  engine::Canvas* canvas = nullptr;
};

TEST_F(GuildTopChatPreview, ShowsTheNewestLinesAndReusesTheOldest) {
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  // Five messages arrive before the view exists, so it must fill itself from the store and, with
  // room for 3, start at m3.
  for (int i = 1; i <= 5; ++i) chat->ReceivePush(Push(i, 1, "A", "m" + std::to_string(i)));
  GuildTopChatView* view = MakePreview();
  auto post = [](const std::string& name, const std::string& text) {
    return RichTextEscape::Escape(name) + ": " + RichTextEscape::Escape(text);
  };
  // The time comes from sent_at 3600, which is 01:00 UTC, so the shown 10:00 is nine hours ahead
  // of it. The word system is added by Lines, not by the cell.
  const std::string joined = "system 10:00 " + RichTextEscape::Escape("NB") + " joined";
  EXPECT_EQ(Lines(view), (std::vector<std::string>{post("NA", "m3"), post("NA", "m4"), post("NA", "m5")}));
  chat->ReceivePush(Push(6, 4, "B", "{name} joined"));
  EXPECT_EQ(Lines(view), (std::vector<std::string>{post("NA", "m4"), post("NA", "m5"), joined}));
  chat->ReceivePush(Push(7, 11, "M", "5"));
  EXPECT_EQ(Lines(view).size(), 3u);
  EXPECT_EQ(Lines(view).back(), joined) << "a deletion takes no line";
  chat->ReceivePush(Push(8, 1, "C", "<color=red>x</noparse>"));
  EXPECT_EQ(Lines(view).back(), post("NC", "<color=red>x</noparse>")) << "typed tags stay text";
}

TEST_F(GuildTopChatPreview, OwnPostsTakeTheirColour) {
  GuildTopChatView* view = MakePreview();
  GuildChatManager* chat = GuildChatManager::SharedInstance();
  // Looks the last child up on each call, because a push may put another cell at the end.
  auto lastCell = [&] {
    return view->layoutGroup->GetChild(view->layoutGroup->childCount() - 1)->gameObject()->GetComponent<GuildTopChatCell>();
  };
  int32_t id = 0;
  for (int32_t type : {1, 2, 3, 10}) {
    SCOPED_TRACE(type);
    chat->ReceivePush(Push(++id, type, "P1", "t"));
    EXPECT_EQ(lastCell()->playerMessageLabel->color(), lastCell()->myPostMessageTextColor);
  }
  chat->ReceivePush(Push(++id, 1, "X", "other"));
  EXPECT_EQ(lastCell()->playerMessageLabel->color(), lastCell()->otherPostMessageTextColor);
  // Type 6 also carries P1 but goes to the system label, so here the type decides and not the
  // sender.
  chat->ReceivePush(Push(++id, 6, "P1", "{name} left"));
  EXPECT_TRUE(lastCell()->systemMessageLabel->gameObject()->activeSelf()) << "a system line about the own player";
  // Six messages were pushed in all, ids 1 to 6, so the count of 4 also shows that the limit of 3
  // held.
  EXPECT_EQ(view->layoutGroup->childCount(), 4) << "the fixed first child and three lines";
}

}  // namespace
}  // namespace Ludra
