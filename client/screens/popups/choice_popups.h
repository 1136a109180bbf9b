#pragma once
// The home menu's choice popups the footer opens: where to quest (story, single quests, treasure
// house) and how to play together (create a room, join one). A choice runs its listener and
// closes the popup. Their looks belong to the quest and co-op features.
#include <array>
#include <cstdint>
#include <functional>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra::Popups {

template <size_t N>
class ChoicePopupBase : public LudraPopupBase {
 public:
  // Runs choice `index`'s listener, then closes.
  void OnChoice(size_t index);

 protected:
  void OnAwake() override;
  void OnFinalize() override;
  virtual engine::Ref<LudraButton> ButtonAt(size_t index) const = 0;
  virtual const std::function<void()>& Listener(size_t index) const = 0;

 private:
  std::array<int64_t, N> tokens_{};
};

// Also tells how long the current marathon event and the strengthening (time) quests stay
// open, from the player's single-quest button messages; the texts are set once, when the popup
// is initialised.
class MyPageQuestChoicePopup : public ChoicePopupBase<3> {
 public:
  static constexpr const char* PrefabPath = "MyPageQuestChoicePopup";
  static constexpr const char* LimitTimeTextKey = "MyPageQuestChoiceLimitTimeText";
  MyPageQuestChoicePopup() = default;
  MyPageQuestChoicePopup(const MyPageQuestChoicePopup& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _storyButton, _singleButton, _treasureHouseButton;
  engine::Ref<engine::GameObject> _eventInfoRoot;
  engine::Ref<engine::GameObject> _eventTextRoot;
  engine::Ref<engine::Text> _eventLimitTimeText;
  engine::Ref<engine::GameObject> _strengthenQuestTextRoot;
  engine::Ref<engine::Text> _strengthenQuestLimitTimeText;
  std::function<void()> OnStoryButtonClickedListener, OnSingleButtonClickedListener, OnTreasureHouseButtonClickedListener;

  using LudraPopupBase::Initialize;
  void Initialize() { SetEventInfo(); }
  void OnStoryButtonClicked() { OnChoice(0); }
  void OnSingleButtonClicked() { OnChoice(1); }
  void OnTreasureHouseButtonClicked() { OnChoice(2); }
  void SetEventInfo();
  void SetEventText();
  void SetStrengthenQuestText();

 protected:
  engine::Ref<LudraButton> ButtonAt(size_t index) const override;
  const std::function<void()>& Listener(size_t index) const override;
};

class MyPageMultiChoicePopup : public ChoicePopupBase<2> {
 public:
  static constexpr const char* PrefabPath = "MyPageMultiChoicePopup";
  MyPageMultiChoicePopup() = default;
  MyPageMultiChoicePopup(const MyPageMultiChoicePopup& o);
  void RemapReferences(const engine::CloneMap& map) override;
  using LudraPopupBase::Initialize;
  void Initialize() {}
  std::array<engine::Ref<LudraButton>, 2> _buttons;
  std::function<void()> OnRoomCreateButtonClickedListener, OnRoomJoinButtonClickedListener;

 protected:
  engine::Ref<LudraButton> ButtonAt(size_t index) const override { return index < _buttons.size() ? _buttons[index] : nullptr; }
  const std::function<void()>& Listener(size_t index) const override;
};

void RegisterChoicePopupTemplates();

}  // namespace Ludra::Popups
