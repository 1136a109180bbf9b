/*
 * Drives the input fields through simulated taps, typing and the Return key inside a test world,
 * and checks text, limit and popup after each step. MakeField builds the field inactive, so a test
 * can set options before activation runs Awake. The limit test is one long sequence: its second
 * edit starts from the text that the first one left.
 */
#include "client/ui/framework/text/input_fields.h"

#include <gtest/gtest.h>

#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using Ludra::LudraInputField;

namespace {

template <class T>
T* MakeField(const std::string& name) {
  Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  canvas->gameObject()->AddComponent<GraphicRaycaster>();
  GameObject* g = engine::testing::MakeRect(name, canvas->transform(), {}, {400, 60});
  g->AddComponent<Image>();
  // Deactivated before the component is added: Awake reads _isSuspensionCharaLimit and the
  // character limit, so both must be set before the object becomes active.
  g->SetActive(false);
  T* f = g->AddComponent<T>();
  return f;
}

TEST(LudraInputFieldTest, CharactersOutsideTheBasicPlaneAreDropped) {
  Zel::UI::testing::GameWorld world;
  auto* f = MakeField<LudraInputField>("Field");
  f->gameObject()->SetActive(true);
  InputSimulator::Tap(f->gameObject());
  InputSimulator::TypeText("a😀b");
  EXPECT_EQ(f->text(), "ab");
  EXPECT_TRUE(LudraInputField::IsInputTextEdit(""));
  // One sample each of hiragana, katakana, kanji, Latin letters, an ASCII digit, a full-width
  // digit and a space.
  EXPECT_TRUE(LudraInputField::IsInputTextEdit("あア漢Ab1１ "));
  EXPECT_FALSE(LudraInputField::IsInputTextEdit("a€"));
}

TEST(LudraInputFieldTest, LiftedLimitCutsTheFinishedTextOrRestoresTheOldOne) {
  Zel::UI::testing::GameWorld world;
  auto* f = MakeField<LudraInputField>("Field");
  f->_isSuspensionCharaLimit = true;
  f->SetCharacterLimit(10);
  f->gameObject()->SetActive(true);
  int selects = 0;
  f->OnSelectEdit.AddListener([&] { ++selects; });
  InputSimulator::Tap(f->gameObject());
  EXPECT_EQ(selects, 1);
  // The limit of 10 plus kEditingAllowance, 1000, for as long as the edit lasts.
  EXPECT_EQ(f->characterLimit(), 1010);
  InputSimulator::TypeText("あいうえおかきくけこさし");  // 12 allowed characters
  EXPECT_EQ(f->text(), "あいうえおかきくけこさし");
  InputSimulator::PressKey(KeyCode::Return);
  // The last two of the twelve characters are cut, and the limit is back at its base.
  EXPECT_EQ(f->text(), "あいうえおかきくけこ");
  EXPECT_EQ(f->characterLimit(), 10);

  // A forbidden character: the error popup, and once it is gone the text from before the edit.
  std::vector<std::string> errors;
  f->OnInputTextErrorListener = [&](const std::string& t) { errors.push_back(t); };
  // The tap on the field below must select it anew, or OnSelectEdit would not fire and _tempText
  // would not be taken again.
  InputSimulator::Tap(5, 5);  // away from the field: it loses the selection
  InputSimulator::Tap(f->gameObject());
  EXPECT_EQ(selects, 2);
  // Typed behind the ten characters already there: twelve units, which fit only because the limit
  // is raised again.
  InputSimulator::TypeText("x€");
  InputSimulator::PressKey(KeyCode::Return);
  Ludra::LudraSimplePopup* popup = nullptr;
  ASSERT_TRUE(world.TickUntil(
      [&] {
        auto all = engine::FindObjectsOfType<Ludra::LudraSimplePopup>();
        popup = all.empty() ? nullptr : all.front();
        return popup && popup->CurrentState() == Zel::UI::Popup::PopupState::Active;
      },
      200, 0.05));
  EXPECT_EQ(popup->GetDepthPriority(), Ludra::DepthPriority::Front);
  EXPECT_EQ(popup->OkButtonFrameType(), Ludra::ButtonFrameType::Positive);
  EXPECT_EQ(f->text(), "あいうえおかきくけこx€");  // until the popup is gone
  // A Ref turns null when its object is destroyed, which is how the wait below sees the popup go.
  Ref<Ludra::LudraSimplePopup> ref = popup;
  InputSimulator::Tap(popup->_okButton.get()->gameObject());
  ASSERT_TRUE(world.TickUntil([&] { return !ref; }, 200, 0.05));
  EXPECT_EQ(f->text(), "あいうえおかきくけこ");
  // The listener fires once, after the text is restored, and gets the restored text and not the
  // refused one.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "あいうえおかきくけこ");
}

TEST(LudraAlphanumericInputFieldTest, IntegerContentTakesDigitsOnly) {
  Zel::UI::testing::FrameworkWorld world;
  auto* f = MakeField<Ludra::LudraAlphanumericInputField>("Number");
  f->gameObject()->SetActive(true);
  f->SetContentType(InputField::ContentType::IntegerNumber);
  // Asks the filter directly, without typing; 0 means that the character is dropped.
  EXPECT_EQ(f->ValidateInput("", 0, u'a'), 0);
  EXPECT_EQ(f->ValidateInput("", 0, u'-'), 0);
  EXPECT_EQ(f->ValidateInput("", 0, u'7'), u'7');
  f->SetContentType(InputField::ContentType::Standard);
  EXPECT_EQ(f->ValidateInput("", 0, u'a'), u'a');
}

}  // namespace
