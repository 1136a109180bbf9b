/*
 * Builds popups that offer two or three buttons, run the listener of the one pressed and then
 * close. The base template ties each button to an index and asks the derived class for the button
 * and the listener of that index. The quest popup also shows up to two limited-time notices;
 * SetEventInfo must be called to fill them from the player data. The templates at the end build
 * the frames and wire the buttons the base looks up in OnAwake.
 */
#include "client/screens/popups/choice_popups.h"

#include <array>
#include <string>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/data_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra::Popups {

// The token of each button is kept under its index so that OnFinalize can take off exactly this
// listener. A missing button is skipped and leaves its token untouched.
template <size_t N>
void ChoicePopupBase<N>::OnAwake() {
  LudraPopupBase::OnAwake();
  for (size_t i = 0; i < N; ++i)
    if (engine::Ref<LudraButton> button = ButtonAt(i)) tokens_[i] = button->AddClickListener([this, i] { OnChoice(i); });
}

template <size_t N>
void ChoicePopupBase<N>::OnFinalize() {
  for (size_t i = 0; i < N; ++i)
    if (engine::Ref<LudraButton> button = ButtonAt(i)) button->RemoveClickListener(tokens_[i]);
  LudraPopupBase::OnFinalize();
}

// The listener runs first and may destroy the popup, which is why Close goes through a Ref that is
// checked afterwards. With an empty listener the popup just closes.
template <size_t N>
void ChoicePopupBase<N>::OnChoice(size_t index) {
  // Listener maps an index past its last case to its last listener, so the range has to be checked
  // here.
  if (index >= N) return;
  engine::Ref<ChoicePopupBase> self = this;
  if (const auto& listener = Listener(index)) listener();
  if (self) self->Close();
}

// The member bodies are in this source file, so the two sizes in use have to be instantiated here
// for other files to link.
template class ChoicePopupBase<3>;
template class ChoicePopupBase<2>;

MyPageQuestChoicePopup::MyPageQuestChoicePopup(const MyPageQuestChoicePopup& o)
    : ChoicePopupBase(o), _storyButton(o._storyButton), _singleButton(o._singleButton),
      _treasureHouseButton(o._treasureHouseButton), _eventInfoRoot(o._eventInfoRoot), _eventTextRoot(o._eventTextRoot),
      _eventLimitTimeText(o._eventLimitTimeText), _strengthenQuestTextRoot(o._strengthenQuestTextRoot),
      _strengthenQuestLimitTimeText(o._strengthenQuestLimitTimeText) {}

// After a clone the copied references still name the template's objects; each is mapped to its
// counterpart in the clone. A new reference field needs a line here and in the copy constructor.
void MyPageQuestChoicePopup::RemapReferences(const engine::CloneMap& map) {
  ChoicePopupBase::RemapReferences(map);
  map.Remap(_storyButton);
  map.Remap(_singleButton);
  map.Remap(_treasureHouseButton);
  map.Remap(_eventInfoRoot);
  map.Remap(_eventTextRoot);
  map.Remap(_eventLimitTimeText);
  map.Remap(_strengthenQuestTextRoot);
  map.Remap(_strengthenQuestLimitTimeText);
}

engine::Ref<LudraButton> MyPageQuestChoicePopup::ButtonAt(size_t index) const {
  return index == 0 ? _storyButton : index == 1 ? _singleButton : index == 2 ? _treasureHouseButton : nullptr;
}

namespace {

constexpr int32_t kMarathonQuestType = 31;
constexpr int32_t kTimeQuestType = 22;

void ShowRoot(const engine::Ref<engine::GameObject>& root, bool shown) {
  if (root) root->SetActive(shown);
}

// Reads the root's own flag, not whether its parents are shown: the notices sit under
// _eventInfoRoot, so a hidden parent mustn't make them count as hidden.
bool IsRootShown(const engine::Ref<engine::GameObject>& root) { return root && root->activeSelf(); }

// One notice: the first message of `questType`; hidden without one or once it has ended (an end
// of 0 never has), else the time left to its end in its largest whole unit.
void SetLimitTimeNotice(int32_t questType, const engine::Ref<engine::GameObject>& root, const engine::Ref<engine::Text>& text) {
  const MypageButtonMessageNew* message = nullptr;
  if (const auto& data = DataManager::PlayerData(); data && data->PlayerInfo.SingleQuestButtonMessageInfoList)
    for (const MypageButtonMessageNew& m : *data->PlayerInfo.SingleQuestButtonMessageInfoList)
      if (m.QuestType == questType) {
        message = &m;
        break;
      }
  // Without player data or a list, message stays null and the notice is hidden too. The null test
  // has to come first because the end time is read through it.
  if (!message || ServerTimeUtility::CheckOverCurrentTime(message->EndTime)) {
    ShowRoot(root, false);
    return;
  }
  ShowRoot(root, true);
  const TimeSpan span = ServerTimeUtility::ConvertToDateTime(message->EndTime) - ServerTimeUtility::GetCurrentDateTime();
  std::string number, unit;
  ServerTimeUtility::GetSpanText(number, unit, span, false);
  if (text) text->SetText(Localization::Format(MyPageQuestChoicePopup::LimitTimeTextKey, number, unit));
}

}  // namespace

// Both notices are settled first because the shared root is shown when at least one of them is;
// with both hidden it disappears as well.
void MyPageQuestChoicePopup::SetEventInfo() {
  SetStrengthenQuestText();
  SetEventText();
  ShowRoot(_eventInfoRoot, IsRootShown(_eventTextRoot) || IsRootShown(_strengthenQuestTextRoot));
}

void MyPageQuestChoicePopup::SetEventText() { SetLimitTimeNotice(kMarathonQuestType, _eventTextRoot, _eventLimitTimeText); }

void MyPageQuestChoicePopup::SetStrengthenQuestText() {
  SetLimitTimeNotice(kTimeQuestType, _strengthenQuestTextRoot, _strengthenQuestLimitTimeText);
}

const std::function<void()>& MyPageQuestChoicePopup::Listener(size_t index) const {
  return index == 0   ? OnStoryButtonClickedListener
         : index == 1 ? OnSingleButtonClickedListener
                      : OnTreasureHouseButtonClickedListener;
}

MyPageMultiChoicePopup::MyPageMultiChoicePopup(const MyPageMultiChoicePopup& o) : ChoicePopupBase(o), _buttons(o._buttons) {}

void MyPageMultiChoicePopup::RemapReferences(const engine::CloneMap& map) {
  ChoicePopupBase::RemapReferences(map);
  for (auto& b : _buttons) map.Remap(b);
}

const std::function<void()>& MyPageMultiChoicePopup::Listener(size_t index) const {
  return index == 0 ? OnRoomCreateButtonClickedListener : OnRoomJoinButtonClickedListener;
}

void RegisterChoicePopupTemplates() {
  using PopupLayout::MakeButton;
  // BuildFrame sets popup and inner, so both are usable only after it. Button positions of 200, 80
  // and -40 lie 120 apart, which leaves 30 between buttons 90 high.
  engine::Templates::Register(MyPageQuestChoicePopup::PrefabPath, [] {
    MyPageQuestChoicePopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        PopupLayout::BuildFrame<MyPageQuestChoicePopup>(MyPageQuestChoicePopup::PrefabPath, 760, true, popup, inner);
    popup->_storyButton = MakeButton("StoryButton", inner, {0, 200}, {400, 90});
    popup->_singleButton = MakeButton("SingleButton", inner, {0, 80}, {400, 90});
    popup->_treasureHouseButton = MakeButton("TreasureHouseButton", inner, {0, -40}, {400, 90});
    engine::GameObject* info = PopupLayout::MakeRect("EventInfoRoot", inner, {0, -170}, {460, 120});
    popup->_eventInfoRoot = info;
    engine::GameObject* eventRoot = PopupLayout::MakeRect("EventTextRoot", info->transform(), {0, 30}, {460, 50});
    popup->_eventTextRoot = eventRoot;
    popup->_eventLimitTimeText = PopupLayout::MakeText("EventLimitTimeText", eventRoot->transform(), {}, {460, 50});
    engine::GameObject* strengthenRoot = PopupLayout::MakeRect("StrengthenQuestTextRoot", info->transform(), {0, -30}, {460, 50});
    popup->_strengthenQuestTextRoot = strengthenRoot;
    popup->_strengthenQuestLimitTimeText =
        PopupLayout::MakeText("StrengthenQuestLimitTimeText", strengthenRoot->transform(), {}, {460, 50});
    return root;
  });
  engine::Templates::Register(MyPageMultiChoicePopup::PrefabPath, [] {
    MyPageMultiChoicePopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        PopupLayout::BuildFrame<MyPageMultiChoicePopup>(MyPageMultiChoicePopup::PrefabPath, 600, true, popup, inner);
    popup->_buttons[0] = MakeButton("RoomCreateButton", inner, {0, 120}, {400, 90});
    popup->_buttons[1] = MakeButton("RoomJoinButton", inner, {0, 0}, {400, 90});
    return root;
  });
}

}  // namespace Ludra::Popups
