#pragma once
// The one paging view of the ten parties, shared by both party screens, and the slot presenter
// and view that draw one unit with its equipment, status and event bonus. Touches on a slot
// travel upward as events (slot, page, slide view) to the screen presenter, which decides what
// a touch does. While the arrows are switched off (edit mode) no slide happens at all: arrow
// taps, drags and programmatic slides are all refused.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/core/app/mono_base.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/party/party_utility.h"
#include "client/ui/framework/slide/ludra_slide_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class PartySlotPresenter;
using PartySlotListener = std::function<void(PartySlotPresenter*)>;

// The five slot events, carried from the slot up to the screen.
struct PartySlotListeners {
  PartySlotListener OnCharacterButtonClickedListener, OnCharacterButtonLongPressedListener, OnEquipButtonClickedListener,
      OnEquipButtonLongPressedListener, OnBlankButtonClickedListener;
};

// One page: the party shown and the object its loaded images are tied to.
class PartySlideContentsData {
 public:
  static constexpr const char* DefaultPartyNameKey = "PartyDefaultNameFormat";
  // Keeps the model (the number is not used).
  PartySlideContentsData(int32_t partyNo, std::shared_ptr<Ludra::PartyModel> partyModel);
  // A placeholder for a party the player data lacks: the default name with its number and four
  // empty slots.
  explicit PartySlideContentsData(int32_t partyNo);
  // The default name of party `partyNo`.
  static std::string DefaultPartyName(int32_t partyNo);

  std::shared_ptr<Ludra::PartyModel> PartyInfoModel;
  engine::Ref<engine::GameObject> DependantGameObject;
};

class PartySlotView : public Zel::Common::MonoBase {
 public:
  static constexpr const char* HpLabelKey = "PartySlotHpLabel";
  static constexpr const char* OffenseLabelKey = "PartySlotOffenseLabel";
  static constexpr const char* DefenseLabelKey = "PartySlotDefenseLabel";
  static constexpr const char* SpeedLabelKey = "PartySlotSpeedLabel";
  static constexpr const char* BonusTextKey = "PartySlotEventBonusFormat";

  PartySlotView() = default;
  PartySlotView(const PartySlotView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraImageCustom> _characterImage, _leaderImage;
  engine::Ref<engine::Image> _bonusImage;
  engine::Ref<LineUpImageGroupView> _rarityLineUpGroupView;
  engine::Ref<engine::Text> _hpLavelText, _hpValueText, _offenseLavelText, _offenseValueText, _defenseLavelText,
      _defenseValueText, _speedLavelText, _speedValueText, _luckValueText, _levelText, _bonusText;
  engine::Ref<LudraButton> CharacterButton, BlankButton, EquipButton;
  engine::Ref<engine::GameObject> _characterRoot, _optionRoot;
  // The worn equipment's icon, made from `_equipIconPrefab` under `_equipIconRoot` once.
  engine::Ref<Ludra::EquipIcon> EquipIcon;
  engine::Ref<engine::Transform> _equipIconRoot;
  std::string _equipIconPrefab;
  int32_t _intervalWidth = 10;

  void Initialize();
  void CreateEquipIcon();
  void SetPositionFromPartyIndex(int32_t index);
  void SetLeaderIconVisible(bool visible);
  void SetDependantGameObject(engine::GameObject* obj) { _dependantGameObject = obj; }
  void OnSlotInfoModelChaged(const PartySlotInfoModel& model);
  // The bonus image and text, the text formatted with the percentage.
  void SetBonusActive(bool isActive, int32_t value);
  // As many stars as the rarity, all in the rarity's star sprite.
  void UpdateRarity(int32_t rarity);
  // The shown bonus blinks: the shared icon alpha curve at the real time, over its own colour.
  void Update() override;
  // What the slot shows now, for the see-log and tests: "empty" or "<unit> Lv<level>".
  const std::string& ShownText() const { return shown_; }
  bool IsEmpty() const { return BlankButton && BlankButton->gameObject()->activeSelf(); }

 private:
  void SetUnitStatus(const UnitModel& unit, const Ludra::EquipmentInfoModel* equipment, bool isLeader);
  void UpdateEquipIcon(bool blank, const Ludra::EquipmentInfoModel* equipment);
  engine::Ref<engine::GameObject> _dependantGameObject;
  std::string shown_ = "empty";
};

class PartySlotPresenter : public Zel::Common::MonoBase {
 public:
  PartySlotPresenter() = default;
  PartySlotPresenter(const PartySlotPresenter& o) : MonoBase(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }

  engine::Ref<PartySlotView> _view;
  PartySlotModel Model;
  PartySlotListeners Listeners;

  void Initialize(int32_t partyIndex);
  int32_t PartySlotIndex() const { return index_; }
  void SetDependantGameObject(engine::GameObject* obj) {
    if (_view) _view->SetDependantGameObject(obj);
  }
  // The slot's models as last shown (none before the first page).
  std::shared_ptr<UnitModel> UnitInfoModel() const;
  std::shared_ptr<Ludra::EquipmentInfoModel> EquipmentInfoModel() const;

 private:
  void Run(const PartySlotListener& listener);
  int32_t index_ = 0;
  bool initialized_ = false;
};

class PartyCommonSlideViewContents : public LudraSlideViewLayoutContents<PartySlideContentsData> {
 public:
  PartyCommonSlideViewContents() = default;
  PartyCommonSlideViewContents(const PartyCommonSlideViewContents& o) : LudraSlideViewLayoutContents(o) {}

  // Four slots from the slot template, each forwarding its events to this page's listeners.
  void Initialize(engine::GameObject* slotTemplate);
  void SetupContents(const PartySlideContentsData& data) override;
  const std::optional<PartySlideContentsData>& ContentsData() const { return contentsData_; }
  PartySlotPresenter* Slot(int32_t index) const {
    return index >= 0 && index < 4 ? _partyCharacterPresenter[static_cast<size_t>(index)].get() : nullptr;
  }
  PartySlotListeners Listeners;

 private:
  std::array<engine::Ref<PartySlotPresenter>, 4> _partyCharacterPresenter;
  std::optional<PartySlideContentsData> contentsData_;
};

class PartyCommonSlideView : public LudraSlideViewLaytout<PartyCommonSlideViewContents, PartySlideContentsData> {
  using Base = LudraSlideViewLaytout<PartyCommonSlideViewContents, PartySlideContentsData>;

 public:
  PartyCommonSlideView() = default;
  PartyCommonSlideView(const PartyCommonSlideView& o)
      : Base(o), _canvas(o._canvas), _canvasGroup(o._canvasGroup), _arrowLeftButton(o._arrowLeftButton),
        _arrowRightButton(o._arrowRightButton) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<LudraButton> _arrowLeftButton, _arrowRightButton;
  std::function<void()> OnSlideListener;
  PartySlotListeners Listeners;

  // Only the first time: the arrows' and pages' events, the slot template on every page.
  void Initialize();
  bool IsViewInitialized() const { return _isInitialized; }
  void OnArrowLeftButtonClicked();
  void OnArrowRightButtonClicked();
  void Slide(Zel::UI::Slide::SlideMove slideMove, int32_t targetIndex) override;
  void SetArrowButtonActive(bool active);
  bool IsArrowButtonActive() const { return _isArrowButtonActive; }
  void SetScrollBarActive(bool active);
  void SetActive(bool active);
  engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.get(); }
  void SetRenderCamera(engine::Camera* camera);
  // The page at the current index (none before the first data).
  const PartySlideContentsData* CurrentShowContentsData() const;
  PartyCommonSlideViewContents* CurrentPage() const { return GetSlideContentsByIndex(CurrentIndex); }
  void SetupDependantGameObject();
  void DestroyDependantGameObject();
  engine::GameObject* DependantGameObject() const { return _dependantGameObject.get(); }

 protected:
  void SetUpContents(PartyCommonSlideViewContents* page, const PartySlideContentsData& data) override;
  void OnSlideEnd() override;

 private:
  bool _isArrowButtonActive = true;
  engine::Ref<engine::GameObject> _dependantGameObject;
  bool _isInitialized = false;
};

class PartyCommonSlideViewDirector : public Zel::Common::MonoBase {
 public:
  PartyCommonSlideViewDirector() = default;
  PartyCommonSlideViewDirector(const PartyCommonSlideViewDirector& o) : MonoBase(o), SlideView(o.SlideView) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(SlideView); }
  engine::Ref<Ludra::PartyCommonSlideView> SlideView;
  void Initialize() {
    if (SlideView) SlideView->Initialize();
  }
  // The client's one slide view, made on first use by the UI cache (null without its template).
  static Ludra::PartyCommonSlideView* Shared();
};

// The built-in templates of the slot and of the slide view's director.
void RegisterPartySlideViewTemplates();

}  // namespace Ludra
