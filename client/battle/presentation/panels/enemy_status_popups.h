#pragma once
// The two enemy popups. "EnemyStatusInfoMenuPopup" (the battle menu's enemy status button): a
// block per enemy of the wave with its name, tribe and HP/SP gauge, and a unit status detail list
// of its statuses (four lists, made once); a defeated enemy shows an empty block. "EnemyDetailPopup"
// (the quest screens' enemy attribute cell): the unit type and tribe of an enemy, each with its
// name and icon, and a close button.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_hp_sp_gauge_model.h"
#include "client/battle/presentation/panels/unit_status_detail.h"
#include "client/battle/rules/battle_unit.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

// What a block asks of the HUD's HP/SP gauge (`InGameHpSpGaugePresenter`): initialised with the
// unit's gauge model, then shown the unit's tribe.
class IEnemyStatusGauge {
 public:
  virtual ~IEnemyStatusGauge() = default;
  virtual void Initialize(const InGameHpSpGaugeModel& model) = 0;
  virtual void SetTribe(Tribe tribe) = 0;
};
// The gauge's stand-in until the HUD's gauge lands: it keeps what it was given.
class EnemyStatusGaugeStandIn : public engine::MonoBehaviour, public IEnemyStatusGauge {
 public:
  void Initialize(const InGameHpSpGaugeModel& model) override { model_ = model; }
  void SetTribe(Tribe tribe) override { tribe_ = tribe; }
  const std::optional<InGameHpSpGaugeModel>& Model() const { return model_; }
  Tribe ShownTribe() const { return tribe_; }

 private:
  std::optional<InGameHpSpGaugeModel> model_;
  Tribe tribe_ = Tribe::None;
};

// Makes each enemy block's gauge under the given parent; unset: the stand-in. The battle
// presentation's installer sets the HUD's gauge here.
using EnemyStatusGaugeFactory = std::function<IEnemyStatusGauge*(engine::Transform* parent)>;
engine::Hook<EnemyStatusGaugeFactory>& EnemyStatusGaugeSource();

struct EnemyStatusInfoMenuPopupViewData {
  std::vector<std::shared_ptr<EnemyBattleDataModel>> EnemyBattleModelList;
};

// One enemy block.
class EnemyStatusInfoView : public Zel::Common::MonoBase {
 public:
  EnemyStatusInfoView() = default;
  EnemyStatusInfoView(const EnemyStatusInfoView& o)
      : MonoBase(o), _canvasGroup(o._canvasGroup), _enemyNameText(o._enemyNameText), _enemyTribalText(o._enemyTribalText),
        _enemyNoneText(o._enemyNoneText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Transparent, no name or tribe, the none text shown (a warning names the block).
  void ClearView();
  void SetView(const std::shared_ptr<EnemyBattleDataModel>& enemy);
  void EnableEnemyNoneText(bool isEnable);
  void SetEnemyStatus(const BaseUnitBattleDataModel& unit);

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> _enemyNameText, _enemyTribalText, _enemyNoneText;
  IEnemyStatusGauge* _inGameHpSpGaugePresenter = nullptr;
};

class EnemyStatusInfoMenuPopup : public LudraPopupBase {
 public:
  static constexpr const char* kPrefabPath = "EnemyStatusInfoMenuPopup";
  static constexpr int32_t kDetailCount = 4;

  EnemyStatusInfoMenuPopup() = default;
  EnemyStatusInfoMenuPopup(const EnemyStatusInfoMenuPopup& o);
  void RemapReferences(const engine::CloneMap& map) override;

  // Creates and opens the popup as the progress presenter does: `onShowing` hears true once it
  // has opened and false when it is gone; the view data is the wave's enemies now.
  static EnemyStatusInfoMenuPopup* Show(std::vector<std::shared_ptr<EnemyBattleDataModel>> enemies,
                                        std::function<void(bool)> onShowing);

  // Before the popup opens.
  void SetViewData(EnemyStatusInfoMenuPopupViewData viewData) {
    _cacheViewData = std::move(viewData);
    _hasViewData = true;
  }
  // The popup base's own initialisation stays callable beside the popup's.
  using LudraPopupBase::Initialize;
  void Initialize();
  void SetEnemyStatus();
  const std::vector<engine::Ref<UnitStatusDetailPresenter>>& UnitStatusDetailList() const { return _unitStatusDetailList; }

  engine::Ref<engine::Transform> _unitStatusDetailRoot;
  std::vector<engine::Ref<EnemyStatusInfoView>> _enemyStatusInfoViewList;
  std::string _unitStatusDetailPresenterTemplate = UnitStatusDetailPresenter::kTemplatePath;
  // The panels' places under the root, one per panel.
  std::vector<engine::Vector2> _unitStatusDetailPositions;

 protected:
  engine::Steps OnInitializeOnce() override;
  engine::Steps OnOpenPopupComplete() override;

 private:
  EnemyStatusInfoMenuPopupViewData _cacheViewData;
  bool _hasViewData = false;
  std::vector<engine::Ref<UnitStatusDetailPresenter>> _unitStatusDetailList;
};

class EnemyDetailPopup : public LudraPopupBase {
 public:
  static constexpr const char* kPrefabPath = "EnemyDetailPopup";
  EnemyDetailPopup() = default;
  EnemyDetailPopup(const EnemyDetailPopup& o);
  void RemapReferences(const engine::CloneMap& map) override;

  // Creates the popup, prepares it for the unit type and tribe and opens it.
  static EnemyDetailPopup* Show(UnitType unitType, Tribe unitTribe);
  using LudraPopupBase::Initialize;
  void Initialize(UnitType unitType, Tribe unitTribe);
  void OnButtonClicked() { Close(); }

  engine::Ref<LudraImageCustom> _typeImage, _tribeImage;
  engine::Ref<engine::Text> _typeLabel, _tribeLabel;
  engine::Ref<LudraButton> _button;
  // Whether the open's begin and the close's end run the popup base's own steps.
  bool IsPrevPopupClose = true;

 protected:
  engine::Steps OnOpenPopupBegin() override;
  engine::Steps OnClosePopupComplete() override;

 private:
  int64_t buttonToken_ = -1;
};

void RegisterEnemyStatusPopupTemplates();

}  // namespace Ludra
