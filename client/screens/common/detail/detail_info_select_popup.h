#pragma once
// The line-up of a gacha's units and equipment as icons; a tap opens the detail popup on top.
#include <vector>

#include "client/screens/common/detail/unit_equip_detail_popup.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"

namespace Ludra {

class DetailInfoSelectScrollViewCell : public ScrollView::LudraScrollViewCell<DetailInfoSelectCellData> {
  using Base = ScrollView::LudraScrollViewCell<DetailInfoSelectCellData>;

 public:
  static constexpr float IconScale = 0.75f;
  static constexpr float SpecialFrameScale = 0.83f;

  DetailInfoSelectScrollViewCell() = default;
  DetailInfoSelectScrollViewCell(const DetailInfoSelectScrollViewCell& o)
      : Base(o), _characterIconPrefab(o._characterIconPrefab), _equipIconPrefab(o._equipIconPrefab), _iconRoot(o._iconRoot) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_characterIconPrefab);
    map.Remap(_equipIconPrefab);
    map.Remap(_iconRoot);
  }
  engine::Ref<CharacterIcon> _characterIconPrefab;
  engine::Ref<EquipIcon> _equipIconPrefab;
  engine::Ref<engine::Transform> _iconRoot;

  // Makes the icon of the entry's kind once, shows it alone and sets it up; a tap opens the
  // entry's detail popup with the normal closing behaviour.
  void SetupData(const DetailInfoSelectCellData& data) override;
  CharacterIcon* UnitIcon() const { return _characterIcon.get(); }
  EquipIcon* EquipmentIcon() const { return _equipIcon.get(); }
  engine::GameObject* SpecialFrame() const { return _specialFrame.get(); }

 private:
  IconBase* MakeIcon(IconBase* prefab);
  engine::Ref<CharacterIcon> _characterIcon;
  engine::Ref<EquipIcon> _equipIcon;
  engine::Ref<engine::GameObject> _specialFrame;
};

class DetailInfoSelectScrollView : public ScrollView::LudraScrollView<DetailInfoSelectScrollViewCell, DetailInfoSelectCellData> {
};

class DetailInfoSelectPopupL : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "DetailInfoSelectPopupL";
  static constexpr int32_t DiscountWithSpecifiedRareGacha = 8;

  DetailInfoSelectPopupL() = default;
  DetailInfoSelectPopupL(const DetailInfoSelectPopupL& o)
      : LudraPopupBase(o), _unitScrollView(o._unitScrollView), _equipScrollView(o._equipScrollView) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraPopupBase::RemapReferences(map);
    map.Remap(_unitScrollView);
    map.Remap(_equipScrollView);
  }
  engine::Ref<DetailInfoSelectScrollView> _unitScrollView, _equipScrollView;

  // Units go to the unit list, equipment to the equipment list, each in the given order.
  void SetData(const std::vector<DetailInfoSelectCellData>& list);
  // Three icons a row with wide padding for the rare-choice discount gacha's rewards 1 to 3; four
  // a row otherwise.
  void SetGachaInfo(int32_t viewType, int32_t rewardType);
};

}  // namespace Ludra
