/*
 * Takes one popup through its whole life: values set before opening, an edit, a click on the
 * decide button, a later value from code, and closing. The steps build on each other, so their
 * order matters.
 */
#include "client/screens/common/popups/text_input_popup.h"

#include <gtest/gtest.h>

#include "client/screens/common/popups/shared_popup_templates.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"

namespace Ludra {
namespace {

using engine::InputSimulator;
using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;

TEST(TextInputPopupTest, ValuesSetBeforeStartShowAndEditsComeBackAsInput) {
  GameWorld world;
  RegisterSharedPopupTemplates();

  world.Tick();

  int decided = 0;
  engine::Ref<TextInputPopup> p = LudraPopupManager::CreateOncePopup<TextInputPopup>(TextInputPopup::PrefabPath);
  p->SetTitle("Name");
  p->SetInput("Alice");
  p->OnDecided = [&](TextInputPopup* q) {
    ++decided;
    EXPECT_EQ(q->Input(), "Bob");
  };
  p->Open();
  ASSERT_TRUE(world.TickUntil([&] { return p && p->CurrentState() == PopupState::Active; }, 200, 0.05));
  EXPECT_EQ(p->_inputField->text(), "Alice") << "the value set before start is shown";
  EXPECT_TRUE(world.TickUntil([&] { return p->_titleText->text() == "Name"; }, 50, 0.05))
      << "the title went to its text (shown once its font has arrived)";

  p->_inputField->SetText("Bob");
  // SetText alters only the field. The popup listens to onEndEdit, and its listener drops the
  // event's argument and reads the field, so both steps are needed to bring "Bob" into Input.
  EXPECT_EQ(p->Input(), "Alice") << "only a finished edit reaches Input";
  p->_inputField->onEndEdit.Invoke("Bob");
  EXPECT_EQ(p->Input(), "Bob");

  p->OnInputChanged("");
  EXPECT_FALSE(p->_decideButton->interactable());
  p->OnInputChanged("x");
  EXPECT_TRUE(p->_decideButton->interactable());

  // The tap needs the button interactable, which the OnInputChanged("x") call above ensured.
  InputSimulator::Tap(p->_decideButton->gameObject());
  world.Ticks(10, 0.05);
  EXPECT_EQ(decided, 1);
  ASSERT_TRUE(p) << "deciding does not close the popup";
  EXPECT_EQ(p->CurrentState(), PopupState::Active);

  p->SetInput("Carol");
  EXPECT_EQ(p->_inputField->text(), "Carol") << "a later value is shown at once";
  p->Close();
  // The reference turns false once the popup is gone, which is how the end of closing is detected.
  ASSERT_TRUE(world.TickUntil([&] { return !p; }, 200, 0.05));
}

}  // namespace
}  // namespace Ludra
