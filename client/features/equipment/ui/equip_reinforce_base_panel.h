#pragma once
// The reinforce screen's panel of the base: its name, reading, rarity stars and framed picture,
// and the status board that compares the base with the preview before a reinforcement and is
// animated from the old to the new state after one.
#include <cstdint>
#include <string>

#include "client/data/user/battle_unit_models.h"
#include "client/features/equipment/equip_reinforce_board_rules.h"
#include "client/screens/common/character/upgrade_status_board.h"
#include "client/screens/common/icons/equip_frame_image_view.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace Ludra {

class EquipReinforceSelectedBaseEquipView : public engine::MonoBehaviour {
 public:
  EquipReinforceSelectedBaseEquipView() = default;
  EquipReinforceSelectedBaseEquipView(const EquipReinforceSelectedBaseEquipView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> equipName, equipRuby;
  engine::Ref<engine::Transform> rarityRoot;
  // The first star, the template of the others.
  engine::Ref<LudraImageCustom> rarityImageSrc;
  engine::Ref<UpgradeStatusBoardPresenter> StatusBoard;
  engine::Ref<engine::Transform> statusBoardRoot;
  engine::Vector2 statusBoardSize{860, 360};
  engine::Ref<EquipFrameImageView> equipFrameImageView;
  std::string equipFrameImagePrefab = EquipFrameImageView::PrefabPath;
  engine::Ref<engine::Transform> equipFrameImageRoot;

  LudraImageCustom* EquipImage() const { return equipFrameImageView ? equipFrameImageView->_equipImage.get() : nullptr; }
};

class EquipReinforceSelectedBaseEquipPresenter : public engine::MonoBehaviour {
 public:
  struct PanelModel {};

  EquipReinforceSelectedBaseEquipPresenter() = default;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(view); }

  engine::Ref<EquipReinforceSelectedBaseEquipView> view;
  std::unique_ptr<PanelModel> Model;

  void Initialize() { Model = std::make_unique<PanelModel>(); }
  void Bind() {}
  void SetEvent() {}

  void SetSelectedBaseEquipInfo(const EquipmentInfoModel& data);
  void SetNameBoard(const EquipmentInfoModel& data);
  // The template star and rarity − 1 copies to its right, one star width apart.
  void SetRarity(int32_t rarity);
  void SetMainImage(const EquipmentInfoModel& data);
  void InitStatusBoard();
  void LoadIconImage(const EquipmentInfoModel& model);
  // The board of one piece on its own.
  void SetInitStatusBoard(const EquipmentInfoModel& data);
  // The board of the base against the preview; during the result animation (`isEffect`) the
  // level, the limit-break maximum and count are left to the animation.
  void SetStatusBoard(const EquipmentInfoModel& before, const EquipmentInfoModel& after, bool isEffect);
  void SetStatusBoardExp(const EquipmentInfoModel& before, const EquipmentInfoModel& after);
  void SetExpGauge(const EquipmentInfoModel& before, const EquipmentInfoModel& after);
  void SetNextLvExpText(const EquipmentInfoModel& before, const EquipmentInfoModel& after);

  UpgradeStatusBoardPresenter* StatusBoard() const { return view ? view->StatusBoard.get() : nullptr; }
  // What the board was last told of the two gauges and the next-level line.
  const EquipReinforceBoardRules::Gauges& ShownGauges() const { return shownGauges_; }
  const EquipReinforceBoardRules::NextLevel& ShownNextLevel() const { return shownNextLevel_; }
  int32_t ShownStars() const;

  // The panel's code template under `parent`: texts, stars, the frame view's holder and the board.
  static EquipReinforceSelectedBaseEquipPresenter* MakeTemplate(engine::Transform* parent, engine::Vector2 pos);

 private:
  EquipReinforceBoardRules::Gauges shownGauges_;
  EquipReinforceBoardRules::NextLevel shownNextLevel_;
};

}  // namespace Ludra
