#pragma once
// The panel of one unit's or equipment's level, experience gauge, limit-break marks and four
// statuses, optionally with the gain against a compared state and with highlighted texts while a
// strengthening result plays.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/data/user/unit_status_bonus.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/gauges.h"
#include "engine/game_object.h"

namespace Ludra {

// The four statuses a board shows.
struct BoardStatus {
  int64_t Hp = 0, Offense = 0, Defense = 0, Speed = 0;
};

struct StatusBoardSprites {
  static std::string LimitBreak(bool reached, bool isMax) {
    return std::string("status_limitbreak_") + (reached ? "on" : "off") + (isMax ? "_max" : "");
  }
};

struct StatusBoardModel {
  virtual ~StatusBoardModel() = default;  // boards keep their own model kinds through this one
  std::optional<UnitModel> UnitData;
  std::optional<EquipmentInfoModel> EquipData;
};

class StatusBoardViewBase : public engine::MonoBehaviour {
 public:
  engine::Ref<LudraTextMeshProText> nowLevelText, maxLevelText, hpText, offenseText, defenseText, speedText, addHpText,
      addOffenseText, addDefenseText, addSpeedText;
  engine::Ref<LudraGaugeViewBase> expGauge;
  std::vector<engine::Ref<LudraImageCustom>> limitBreakImages;
  std::shared_ptr<engine::Material> normalMaterial, emissionOutlineMaterial;
  int32_t LimitBreakMax = 0;

  // What the texts were last given (a text holds its text back until its font has arrived).
  struct ShownTexts {
    std::string NowLevel, MaxLevel, Hp, Offense, Defense, Speed, AddHp, AddOffense, AddDefense, AddSpeed;
  };
  const ShownTexts& Shown() const { return shown_; }

  void RemapReferences(const engine::CloneMap& map) override;
  virtual void Initialize();
  void SetLevel(int32_t now, int32_t max);
  void SetStatus(engine::Ref<LudraTextMeshProText>& text, std::string& shown, engine::Ref<LudraTextMeshProText>& addText,
                 std::string& addShown, int64_t value, int64_t added);
  void SetHp(int64_t v, int64_t added) { SetStatus(hpText, shown_.Hp, addHpText, shown_.AddHp, v, added); }
  void SetOffense(int64_t v, int64_t added) {
    SetStatus(offenseText, shown_.Offense, addOffenseText, shown_.AddOffense, v, added);
  }
  void SetDeffense(int64_t v, int64_t added) {
    SetStatus(defenseText, shown_.Defense, addDefenseText, shown_.AddDefense, v, added);
  }
  void SetSpeed(int64_t v, int64_t added) { SetStatus(speedText, shown_.Speed, addSpeedText, shown_.AddSpeed, v, added); }
  // Each shows or hides the gain text of one status.
  void SetAddHpTextActive(bool active) { SetActiveOf(addHpText, active); }
  void SetAddOffenceTextActive(bool active) { SetActiveOf(addOffenseText, active); }
  void SetAddDefenseTextActive(bool active) { SetActiveOf(addDefenseText, active); }
  void SetAddSpeedTextActive(bool active) { SetActiveOf(addSpeedText, active); }
  void SetLimitBreakMax(int32_t max);
  // False (logged, nothing changed) when the count is above the stored maximum.
  bool SetLimitBreak(int32_t count, bool isMax);
  void SetFontOutlineMaterial(LudraTextMeshProText* text, bool on);
  const std::vector<engine::Ref<engine::Transform>>& LimitBreakTransforms() const { return limitBreakTransforms_; }

 private:
  static void SetActiveOf(const engine::Ref<LudraTextMeshProText>& text, bool active) {
    if (text) text->gameObject()->SetActive(active);
  }
  ShownTexts shown_;
  std::vector<engine::Ref<engine::Transform>> limitBreakTransforms_;
};

class StatusBoardView : public StatusBoardViewBase {
 public:
  engine::Ref<SetRoleIcon> roleIcon;
  engine::Ref<LudraTextMeshProText> luckText;
  void RemapReferences(const engine::CloneMap& map) override;
  std::string ShownLuck;
};

class StatusBoardPresenterBase : public engine::MonoBehaviour {
 public:
  engine::Ref<StatusBoardViewBase> view;
  bool isPlayGaugeSe = false;   // gauge changes play their sound
  bool IsExpAnimation = false;  // set while a derived board's experience animation runs

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(view); }
  virtual void Initialize();
  virtual void Bind() {}
  virtual void SetEvent() {}
  virtual void SetStatus(const UnitModel& unit);
  virtual void SetStatus(const EquipmentInfoModel& equip);
  const StatusBoardModel* Model() const { return model_.get(); }

  void SetLevel(int32_t now, int32_t max);
  void SetExp(int64_t now, int64_t max);
  void SetExpRatio(float ratio);
  void SetExpRatioSe(float ratio);
  void SetUpExp(int64_t now, int64_t max, bool playSe);
  void SetUpExpRatio(float ratio, bool playSe);
  // Totals with the skill and closeness bonuses; the added texts show the plain gain against
  // `diffModel`, or 0 without one.
  void SetBonusParameter(const UnitModel& model, const UnitModel* diffModel = nullptr);
  void SetLimitBreakMax(int32_t max);
  void SetLimitBreak(int32_t count, bool isMax);
  void SetAddTextActive(bool active);
  void SetAddHpTextActive(bool active) {
    if (view) view->SetAddHpTextActive(active);
  }
  void SetAddOffenceTextActive(bool active) {
    if (view) view->SetAddOffenceTextActive(active);
  }
  void SetAddDefenseTextActive(bool active) {
    if (view) view->SetAddDefenseTextActive(active);
  }
  void SetAddSpeedTextActive(bool active) {
    if (view) view->SetAddSpeedTextActive(active);
  }
  void SetNowLevelTextEmission(bool on);
  void SetMaxLevelTextEmission(bool on);
  void SetHpTextEmission(bool on);
  void SetOffenseTextEmission(bool on);
  void SetDefenseTextEmission(bool on);
  void SetSpeedTextEmission(bool on);

 protected:
  std::unique_ptr<StatusBoardModel> model_;
};

class StatusBoardPresenter : public StatusBoardPresenterBase {
 public:
  using StatusBoardPresenterBase::SetStatus;
  void SetStatus(const UnitModel& unit) override;
  void SetRoleType(int32_t role);
  void SetUnitType(int32_t type);
  void SetLuckText(int32_t luck);

 private:
  StatusBoardView* BoardView() const { return dynamic_cast<StatusBoardView*>(view.get()); }
};

}  // namespace Ludra
