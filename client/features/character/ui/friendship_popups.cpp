#include "client/features/character/ui/friendship_popups.h"

#include "client/core/log/localization.h"
#include "client/features/character/character_quest_models.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"

namespace Ludra {

void FriendshipReleasePopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_buttonText);
  map.Remap(_button);
  map.Remap(_namesText);
}

void FriendshipReleasePopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<FriendshipReleasePopup> self(this);
  if (_button)
    _button->AddClickListener([self] {
      if (!self) return;
      if (self->OnButtonClickedListener) self->OnButtonClickedListener();
      self->Close();
    });
}

void FriendshipReleasePopup::Initialize(const std::vector<int32_t>& characterIdList) {
  if (_titleText) _titleText->SetText(Localization::Get(TitleKey));
  if (_buttonText) _buttonText->SetText(Localization::Get(ButtonKey));
  const std::vector<std::string> names = FriendshipReleaseRules::Names(characterIdList);
  std::string text;
  for (const auto& name : names) text += name + "\n";
  if (_namesText) _namesText->SetText(text);
  cellHeight_ = FriendshipReleaseRules::CellHeight(names.size());
  if (_namesText) {
    engine::Vector2 size = _namesText->rectTransform()->sizeDelta();
    size.y = cellHeight_;
    _namesText->rectTransform()->SetSizeDelta(size);
  }
}

engine::Steps FriendshipReleasePopupCommand::Execute(std::function<void()> openEvent) {
  if (CharacterIdList.empty()) co_return;
  engine::Ref<FriendshipReleasePopup> popup =
      LudraPopupManager::CreateOncePopup<FriendshipReleasePopup>(AssetPathTable::GetFriendshipReleasePopupPrefab());
  if (!popup) co_return;
  auto destroyed = std::make_shared<bool>(false);
  if (openEvent) popup->openedEvent.Add(openEvent);
  popup->Initialize(CharacterIdList);
  popup->SetDestroyedAction([destroyed] { *destroyed = true; });
  popup->Open();
  engine::WaitUntil done{[destroyed] { return *destroyed; }};
  co_yield done;
}

void RegisterFriendshipPopupTemplates() {
  const std::string path = AssetPathTable::GetFriendshipReleasePopupPrefab();
  engine::Templates::Register(path, [path] {
    using namespace PopupLayout;
    FriendshipReleasePopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<FriendshipReleasePopup>(path, 600, false, p, inner);
    p->_titleText = MakeText("Title", inner, {0, 220}, {600, 50});
    p->_namesText = MakeText("Names", inner, {0, 40}, {600, FriendshipReleaseRules::BaseCellHeight});
    p->_button = MakeButton("Button", inner, {0, -220}, {240, 70});
    p->_buttonText = MakeText("ButtonText", p->_button->transform(), {}, {220, 50});
    return root;
  });
}

}  // namespace Ludra
