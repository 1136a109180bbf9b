#pragma once
// The nine gacha kinds, each a table presenter and view over the shared base of gacha_screen.h,
// the screen's shared description and character panel (`GachaCommonView`) and the discount
// panel of the rare-choice discount gacha (`DiscountInfoView`), which the result screen shows too.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/features/gacha/ui/screen/gacha_screen.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/image/image_groups.h"

namespace Ludra {

// The description and the featured character's panel that every table fills when shown.
class GachaCommonView : public engine::MonoBehaviour {
 public:
  GachaCommonView() = default;
  GachaCommonView(const GachaCommonView& o)
      : MonoBehaviour(o), CharacterDetailButton(o.CharacterDetailButton), ProvideListButton(o.ProvideListButton),
        _seriesGachaDetailText(o._seriesGachaDetailText), _characterInfoRoot(o._characterInfoRoot),
        _characterTitleText(o._characterTitleText), _characterNameText(o._characterNameText), _setRoleIcon(o._setRoleIcon),
        _rarityLineUpGroupView(o._rarityLineUpGroupView), _haveUnitStoryImage(o._haveUnitStoryImage), _newImage(o._newImage),
        _revivalImage(o._revivalImage) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Both buttons and the character panel hidden, the star row ready.
  void Initialize();
  // The master unit's title, name, role and rarity stars; the new and revival marks.
  void SetCharacterInfo(int32_t unitId, bool isNew, bool isRevival);
  void SetSeriesGachaDetailText(const std::string& text);
  void SetCharacterDetailButtonActive(bool active);
  void SetProvideListButtonActive(bool active);
  void SetCharacterInfoRootActive(bool active);
  void SetHaveUnitStoryImageActive(bool active);

  engine::Ref<LudraButton> CharacterDetailButton, ProvideListButton;
  engine::Ref<engine::Text> _seriesGachaDetailText;
  engine::Ref<engine::GameObject> _characterInfoRoot;
  engine::Ref<engine::Text> _characterTitleText, _characterNameText;
  engine::Ref<SetRoleIcon> _setRoleIcon;
  engine::Ref<LineUpImageGroupView> _rarityLineUpGroupView;
  engine::Ref<engine::GameObject> _haveUnitStoryImage, _newImage, _revivalImage;
};

// One discount counter: lit once its discount is used.
class DiscountLightController : public engine::MonoBehaviour {
 public:
  DiscountLightController() = default;
  DiscountLightController(const DiscountLightController& o) : MonoBehaviour(o), _counterLight(o._counterLight) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetLightActive(bool active);
  bool IsLightActive() const { return _counterLight && _counterLight->activeSelf(); }

  engine::Ref<engine::GameObject> _counterLight;
};

class DiscountInfoView : public engine::MonoBehaviour {
 public:
  static constexpr float Padding = -5;

  DiscountInfoView() = default;
  DiscountInfoView(const DiscountInfoView& o)
      : MonoBehaviour(o), _titleTextImg(o._titleTextImg), _discountSingleTextImg(o._discountSingleTextImg),
        _discountMultTextImg(o._discountMultTextImg), _discountSingleTextImgEng(o._discountSingleTextImgEng),
        _discountMultTextImgEng(o._discountMultTextImgEng), _remainNumImg(o._remainNumImg), _counterRoot(o._counterRoot),
        _counterLightRoot(o._counterLightRoot), _countBase(o._countBase) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Hidden without a discount left; otherwise the texts of the reward type, the remaining
  // number and the counters.
  void SetDiscountInfo(int32_t remaining, int32_t total, GachaTypes::RewardType rewardType);
  void SetCounterInfo(int32_t remaining, int32_t total);
  const std::vector<engine::Ref<DiscountLightController>>& Counters() const { return counters_; }

  engine::Ref<LudraImageCustom> _titleTextImg, _discountSingleTextImg, _discountMultTextImg, _discountSingleTextImgEng,
      _discountMultTextImgEng;
  engine::Ref<ImageNumberView> _remainNumImg;
  engine::Ref<engine::RectTransform> _counterRoot, _counterLightRoot;
  engine::Ref<DiscountLightController> _countBase;

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<DiscountLightController>> counters_;
};

// A kind: its `ViewType` and model class.
template <GachaTypes::ViewType K, class M>
class GachaKindPresenter : public GachaPresenterBase {
 public:
  GachaTypes::ViewType GachaType() const override { return K; }

 protected:
  std::unique_ptr<GachaPresenterModel> CreateModel() const override { return std::make_unique<M>(); }
};

using GachaViewType = GachaTypes::ViewType;

class PeriodLimitGachaPresenter : public GachaKindPresenter<GachaViewType::PeriodLimitGacha, PeriodLimitGachaPresenterModel> {};
class PeriodLimitGachaView : public GachaViewBase {};

// Each featured character also shows its picture.
class StoryGachaView : public GachaViewBase {
 public:
  StoryGachaView() = default;
  StoryGachaView(const StoryGachaView& o) : GachaViewBase(o), _characterImage(o._characterImage) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraImageCustom> _characterImage;
  // The asset key the character picture was loaded from.
  std::string CharacterImagePath;
};
class StoryGachaPresenter : public GachaKindPresenter<GachaViewType::StoryGacha, StoryGachaPresenterModel> {
 protected:
  void OnBeginUpdatePickup(const GachaAppealUnitInfoModel& unit) override;
};

// Ticket and friend-point gachas show no providing rates.
class TicketGachaPresenter : public GachaKindPresenter<GachaViewType::TicketGacha, TicketGachaPresenterModel> {
 protected:
  void OnShow() override;
};
class TicketGachaView : public GachaViewBase {};

// No character panel and no rotation.
class FriendGachaPresenter : public GachaKindPresenter<GachaViewType::FriendGacha, FriendGachaPresenterModel> {
 public:
  bool IsShowPickUpCharacter() const override { return false; }

 protected:
  void OnShow() override;
};
class FriendGachaView : public GachaViewBase {};

class BeginnerGachaPresenter : public GachaKindPresenter<GachaViewType::BeginnerGacha, BeginnerGachaPresenterModel> {};
class BeginnerGachaView : public GachaViewBase {};

class EventTicketGachaPresenter : public GachaKindPresenter<GachaViewType::EventTicketGacha, EventTicketGachaPresenterModel> {
 public:
  // Logs an error when no button of the gacha names its ticket.
  void SetEventTicket();
};
class EventTicketGachaView : public GachaViewBase {};

class ComebackGachaPresenter : public GachaKindPresenter<GachaViewType::ComebackGacha, ComebackGachaPresenterModel> {};
class ComebackGachaView : public GachaViewBase {};

class DiscountWithSpecifiedRareGachaView : public GachaViewBase {
 public:
  DiscountWithSpecifiedRareGachaView() = default;
  DiscountWithSpecifiedRareGachaView(const DiscountWithSpecifiedRareGachaView& o)
      : GachaViewBase(o), _discountInfoView(o._discountInfoView) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetDiscountInfo(int32_t remaining, int32_t total, GachaTypes::RewardType rewardType);
  engine::Ref<DiscountInfoView> _discountInfoView;
};
class DiscountWithSpecifiedRareGachaPresenter
    : public GachaKindPresenter<GachaViewType::DiscountWithSpecifiedRareGacha, DiscountWithSpecifiedRareGachaPresenterModel> {
 protected:
  void OnGachaInfoModelChanged(const std::shared_ptr<const GachaInfoModel>& gacha) override;
};

class RetryGachaPresenter : public GachaKindPresenter<GachaViewType::RetryGacha, RetryGachaPresenterModel> {};
class RetryGachaView : public GachaViewBase {};

// The table templates of every kind, and the shared panel under `parent`.
void RegisterGachaKindTemplates();
GachaCommonView* MakeGachaCommonView(engine::Transform* parent);
// The discount panel as the templates hold it, under `parent`.
DiscountInfoView* MakeDiscountInfoView(engine::Transform* parent, engine::Vector2 position);

}  // namespace Ludra
