#pragma once
// Newly met characters announced: the friendship release popup (one cell naming the characters
// with a master row, each on its own line, its height growing per name) and its popup command,
// which ends at once for an empty list and otherwise waits until the popup has gone.
#include <cstdint>
#include <functional>
#include <vector>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class FriendshipReleasePopup : public LudraPopupBase {
 public:
  static constexpr const char* TitleKey = "FriendshipReleasePopupTitle";
  static constexpr const char* ButtonKey = "Decision";
  FriendshipReleasePopup() = default;
  FriendshipReleasePopup(const FriendshipReleasePopup& o)
      : LudraPopupBase(o), _titleText(o._titleText), _buttonText(o._buttonText), _button(o._button), _namesText(o._namesText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  using LudraPopupBase::Initialize;
  // The names of the list's characters and the cell's height.
  void Initialize(const std::vector<int32_t>& characterIdList);
  float CellHeight() const { return cellHeight_; }
  std::function<void()> OnButtonClickedListener;

  engine::Ref<engine::Text> _titleText, _buttonText;
  engine::Ref<LudraButton> _button;
  engine::Ref<engine::Text> _namesText;  // the single cell's text

 protected:
  void OnAwake() override;

 private:
  float cellHeight_ = 0;
};

class FriendshipReleasePopupCommand : public PopupCommandBase {
 public:
  explicit FriendshipReleasePopupCommand(std::vector<int32_t> characterIdList) : CharacterIdList(std::move(characterIdList)) {}
  engine::Steps Execute(std::function<void()> openEvent) override;
  std::vector<int32_t> CharacterIdList;
};

void RegisterFriendshipPopupTemplates();

}  // namespace Ludra
