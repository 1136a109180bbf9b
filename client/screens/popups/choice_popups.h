#pragma once
// The home menu's choice popups the footer opens: where to quest (story, single quests, treasure
// house) and how to play together (create a room, join one). A choice runs its listener and
// closes the popup. Their looks belong to the quest and co-op features.
#include <array>
#include <cstdint>
#include <functional>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra::Popups {

template <size_t N>
class ChoicePopupBase : public LudraPopupBase {
 public:
  ChoicePopupBase() = default;
  ChoicePopupBase(const ChoicePopupBase& o) : LudraPopupBase(o), _buttons(o._buttons) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraPopupBase::RemapReferences(map);
    for (auto& b : _buttons) map.Remap(b);
  }
  std::array<engine::Ref<LudraButton>, N> _buttons;
  // Runs choice `index`'s listener, then closes.
  void OnChoice(size_t index);

 protected:
  void OnAwake() override;
  void OnFinalize() override;
  virtual const std::function<void()>& Listener(size_t index) const = 0;

 private:
  std::array<int64_t, N> tokens_{};
};

class MyPageQuestChoicePopup : public ChoicePopupBase<3> {
 public:
  static constexpr const char* PrefabPath = "MyPageQuestChoicePopup";
  using LudraPopupBase::Initialize;
  void Initialize() {}
  std::function<void()> OnStoryButtonClickedListener, OnSingleButtonClickedListener, OnTreasureHouseButtonClickedListener;

 protected:
  const std::function<void()>& Listener(size_t index) const override;
};

class MyPageMultiChoicePopup : public ChoicePopupBase<2> {
 public:
  static constexpr const char* PrefabPath = "MyPageMultiChoicePopup";
  using LudraPopupBase::Initialize;
  void Initialize() {}
  std::function<void()> OnRoomCreateButtonClickedListener, OnRoomJoinButtonClickedListener;

 protected:
  const std::function<void()>& Listener(size_t index) const override;
};

void RegisterChoicePopupTemplates();

}  // namespace Ludra::Popups
