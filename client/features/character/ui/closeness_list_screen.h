#pragma once
// The closeness character list (`ClosenessCharacterListScreen`, 50): every friendship character
// the player may see, by id, met ones with their closeness level and gauge and a "new" mark until
// their closeness screen was first opened, not yet met ones as closed rows. The guide character
// (252) stands beside the list; the focused row decides, one second after the focus last moved,
// whether the guide shows (a met character) or every 2D character hides (a closed row). A tap on
// a met row opens its closeness screen, which comes back here with that character in focus.
//
// The rows ("Character_<id>") sit on a ceiling-fit list whose settling calls `OnCellFocusChanged`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/features/character/closeness_list_models.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/character/character_hand_over.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/widgets/tint_buttons.h"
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

// One row: the character's icon (its default unit), name, closeness level and gauge, the "new"
// mark and, for a character not yet met, the closed cover; only met rows take taps.
class ClosenessCharacterListScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<ClosenessCharacterListCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<ClosenessCharacterListCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "Character_";
  static constexpr const char* NoDataLog = "キャラクターデータセットに失敗";
  ClosenessCharacterListScrollViewCell() = default;
  ClosenessCharacterListScrollViewCell(const ClosenessCharacterListScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;
  void OnAwake() override;
  void SetupData(const ClosenessCharacterListCellData& data) override;
  // A missing row is logged and leaves the cell as it is.
  void SetupData(const ClosenessCharacterListCellData* data);
  int32_t CharacterId() const { return CellData ? CellData->CharacterId : 0; }

  engine::Ref<LudraColorTintButton> _button;
  std::string _characterIconPrefab;  // the icon's template path
  engine::Ref<engine::Transform> _characterIconInstantiatePlace;
  engine::Ref<engine::Text> _characterNameText, _friendlyLevelText, _newText;
  engine::Ref<engine::Slider> _friendlyPointView;
  engine::Ref<engine::GameObject> _notOpenObject;
  std::function<void(ClosenessCharacterListScrollViewCell*)> OnClickedListener;
  engine::Ref<CharacterIcon> CharacterIconInstance;

 private:
  void CreateCharacterIcon();
};

class ClosenessCharacterListScrollView
    : public ScrollView::LudraCeilingFitScrollView<ClosenessCharacterListScrollViewCell, ClosenessCharacterListCellData> {
  using Base = ScrollView::LudraCeilingFitScrollView<ClosenessCharacterListScrollViewCell, ClosenessCharacterListCellData>;

 public:
  static constexpr float MinCellSize = 156;
  using Base::Activate;
  ClosenessCharacterListScrollView() = default;
  ClosenessCharacterListScrollView(const ClosenessCharacterListScrollView& o) : Base(o) {}

  std::function<void(ClosenessCharacterListScrollViewCell*)> OnAnyCellClickedListener;
  float ShowCellSize() const override { return MinCellSize; }
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  // The shown cell of a character; null when none shows it.
  ClosenessCharacterListScrollViewCell* FindCell(int32_t characterId) const;
};

class ClosenessCharacterListScreenView : public LudraScreenView {
 public:
  engine::Ref<ClosenessCharacterListScrollView> ScrollView;
};

class ClosenessCharacterListScreenPresenter : public LudraScreenPresenter, public IClosenessCharacterInformationReceiver {
 public:
  static constexpr float UpdateCubismCharacterWaitTime = 1.0f;
  static constexpr int32_t GuideCharacterId = 252;
  static constexpr int32_t GuideVariation = 1;
  static constexpr const char* FriendlyPointKey = "ClosenessCharacterList_friendlyPoint";

  ScreenName GetScreenName() const override { return ScreenName::ClosenessCharacterListScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ClosenessCharacterListScreenModel>(); }
  ClosenessCharacterListScreenModel* ListModel() const { return dynamic_cast<ClosenessCharacterListScreenModel*>(Model()); }
  ClosenessCharacterListScreenView* ListView() const { return dynamic_cast<ClosenessCharacterListScreenView*>(_view.get()); }

  // The information screen's way back: the character it showed.
  void SetSelectCharacterId(int32_t characterId) override { _selectedCharacterId = characterId; }
  void SetSelectViewType(int32_t) override {}
  int32_t SelectedCharacterId() const { return _selectedCharacterId; }

  // The guide at its quest-select position with its wait motion and a middle balloon.
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;

  const std::vector<ClosenessCharacterListCellData>& CellDataList() const { return _cellDataList; }
  std::optional<size_t> FocusedIndex() const { return _focusedIndex; }
  // The list settled on row `index`: a new row becomes the model's selected character.
  void OnCellFocusChanged(size_t index);
  // A met row: its closeness screen (black), the "new" mark gone for good.
  void OnCellClicked(size_t index);
  void OnCellClicked(ClosenessCharacterListScrollViewCell* cell);
  // How often the guide was updated, and the character of the last update (0: hidden).
  int32_t CharacterUpdateCount() const { return _updateCount; }
  int32_t LastUpdatedCharacterId() const { return _lastUpdated; }

 private:
  void OnCellFocusChanged();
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
