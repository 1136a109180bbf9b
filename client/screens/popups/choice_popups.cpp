#include "client/screens/popups/choice_popups.h"

#include <array>
#include <string>

#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"

namespace Ludra::Popups {

template <size_t N>
void ChoicePopupBase<N>::OnAwake() {
  LudraPopupBase::OnAwake();
  for (size_t i = 0; i < N; ++i)
    if (_buttons[i]) tokens_[i] = _buttons[i]->AddClickListener([this, i] { OnChoice(i); });
}

template <size_t N>
void ChoicePopupBase<N>::OnFinalize() {
  for (size_t i = 0; i < N; ++i)
    if (_buttons[i]) _buttons[i]->RemoveClickListener(tokens_[i]);
  LudraPopupBase::OnFinalize();
}

template <size_t N>
void ChoicePopupBase<N>::OnChoice(size_t index) {
  if (index >= N) return;
  engine::Ref<ChoicePopupBase> self = this;
  if (const auto& listener = Listener(index)) listener();
  if (self) self->Close();
}

template class ChoicePopupBase<3>;
template class ChoicePopupBase<2>;

const std::function<void()>& MyPageQuestChoicePopup::Listener(size_t index) const {
  return index == 0   ? OnStoryButtonClickedListener
         : index == 1 ? OnSingleButtonClickedListener
                      : OnTreasureHouseButtonClickedListener;
}

const std::function<void()>& MyPageMultiChoicePopup::Listener(size_t index) const {
  return index == 0 ? OnRoomCreateButtonClickedListener : OnRoomJoinButtonClickedListener;
}

namespace {
template <class T, size_t N>
engine::GameObject* Build(const std::string& path, const std::array<const char*, N>& names) {
  T* popup = nullptr;
  engine::Transform* inner = nullptr;
  engine::GameObject* root = PopupLayout::BuildFrame<T>(path, 600, true, popup, inner);
  for (size_t i = 0; i < N; ++i)
    popup->_buttons[i] = PopupLayout::MakeButton(names[i], inner, {0, 120.0f - 120.0f * static_cast<float>(i)}, {400, 90});
  return root;
}
}  // namespace

void RegisterChoicePopupTemplates() {
  engine::Templates::Register(MyPageQuestChoicePopup::PrefabPath, [] {
    return Build<MyPageQuestChoicePopup, 3>(MyPageQuestChoicePopup::PrefabPath,
                                            {"StoryButton", "SingleButton", "TreasureHouseButton"});
  });
  engine::Templates::Register(MyPageMultiChoicePopup::PrefabPath, [] {
    return Build<MyPageMultiChoicePopup, 2>(MyPageMultiChoicePopup::PrefabPath, {"RoomCreateButton", "RoomJoinButton"});
  });
}

}  // namespace Ludra::Popups
