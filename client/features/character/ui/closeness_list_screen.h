#pragma once
// The closeness character list (`ClosenessCharacterListScreen`, 50): every friendship character
// the player may see, by id, met ones with their closeness level and gauge and a "new" mark until
// their closeness screen was first opened, not yet met ones as closed rows. The guide character
// (252) stands beside the list; the focused row decides, one second after the focus last moved,
// whether the guide shows (a met character) or every 2D character hides (a closed row). A tap on
// a met row opens its closeness screen, which comes back here with that character in focus.
//
// Rows are plain buttons ("Character_<id>") with their texts and gauge; the scrolling list and
// the character icons come with the shared views, whose settling calls `OnCellFocusChanged`.
#include <cstdint>
#include <optional>
#include <vector>

#include "client/features/character/closeness_list_models.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/common/character/character_hand_over.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

class ClosenessCharacterListScreenModel : public ScreenModelBase {
 public:
  const engine::rx::ReactiveProperty<int32_t>& SelectedCharacterId() const { return _selectedCharacterId; }
  void ChangeSelectedCharacterId(int32_t id) { _selectedCharacterId.SetValueAndForceNotify(id); }

 private:
  engine::rx::ReactiveProperty<int32_t> _selectedCharacterId{0};
};

class ClosenessCharacterListScreenView : public LudraScreenView {
 public:
  struct Row {
    engine::Ref<LudraButton> Button;
    engine::Ref<engine::Text> Name, FriendlyLevel, New;
    engine::Ref<engine::GameObject> NotOpen;
    engine::Ref<engine::Slider> FriendlyPoint;
  };
  engine::Ref<engine::Transform> _cellRoot;
  std::vector<Row> Rows;  // in list order
};

class ClosenessCharacterListScreenPresenter : public LudraScreenPresenter, public IClosenessCharacterInformationReceiver {
 public:
  static constexpr float UpdateCubismCharacterWaitTime = 1.0f;
  static constexpr int32_t GuideCharacterId = 252;
  static constexpr int32_t GuideVariation = 1;
  static constexpr const char* FriendlyPointKey = "ClosenessCharacterList_friendlyPoint";
  static constexpr const char* NoDataLog = "キャラクターデータセットに失敗";

  ScreenName GetScreenName() const override { return ScreenName::ClosenessCharacterListScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ClosenessCharacterListScreenModel>(); }
  ClosenessCharacterListScreenModel* ListModel() const { return dynamic_cast<ClosenessCharacterListScreenModel*>(Model()); }
  ClosenessCharacterListScreenView* ListView() const { return dynamic_cast<ClosenessCharacterListScreenView*>(_view.get()); }

  // The information screen's way back: the character it showed.
  void SetSelectCharacterId(int32_t characterId) override { _selectedCharacterId = characterId; }
  void SetSelectViewType(int32_t) override {}
  int32_t SelectedCharacterId() const { return _selectedCharacterId; }

  // The guide at its quest-select position with its wait motion and a middle balloon.
  std::optional<NavigatorTalkData> GetPortraitCharacterInitialParametor() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;

  const std::vector<ClosenessCharacterListCellData>& CellDataList() const { return _cellDataList; }
  std::optional<size_t> FocusedIndex() const { return _focusedIndex; }
  // The list settled on row `index`: a new row becomes the model's selected character.
  void OnCellFocusChanged(size_t index);
  // A met row: its closeness screen (black), the "new" mark gone for good.
  void OnCellClicked(size_t index);
  // How often the guide was updated, and the character of the last update (0: hidden).
  int32_t CharacterUpdateCount() const { return _updateCount; }
  int32_t LastUpdatedCharacterId() const { return _lastUpdated; }

 private:
  void ShowRows();
  void UpdateCubismCharacter(int32_t characterId);
  engine::Steps CharacterChangeTimer(int64_t generation, int32_t characterId);

  std::vector<ClosenessCharacterListCellData> _cellDataList;
  std::optional<size_t> _focusedIndex;
  int32_t _selectedCharacterId = 0;
  int64_t _timerGeneration = 0;  // a newer focus or a tap drops the pending update
  int32_t _updateCount = 0;
  int32_t _lastUpdated = 0;
};

void RegisterClosenessCharacterListScreenTemplate();

}  // namespace Ludra
