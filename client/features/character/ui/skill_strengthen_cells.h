#pragma once
// The skill strengthen screen's cells: one a skill slot, with its level and cap, gauge, limit-break
// marks and bonus rows, the strengthen or limit-break button, the open or locked group and the
// detail or strengthen group; after a strengthening the cell counts its gauge up, after a limit
// break it flashes the new mark.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/character/skill_strengthen_screen_model.h"
#include "client/features/character/ui/skill_strengthen_param.h"
#include "client/features/character/ui/skill_tab_cells.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/widgets/gauges.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace Ludra {

// One cell's skill. Its level, cap, limit-break count and maximum and gauge read 0 for a skill of
// level 0 (not open). Made only by `Create` and shared: `SkillStrengthenData` hands the model
// itself to whoever draws it. The property holds the model weakly, since the model owns the
// property and a strong hold would keep it alive forever.
struct SkillStrengthenCellModel : std::enable_shared_from_this<SkillStrengthenCellModel> {
  using Property = engine::rx::ReactiveProperty<std::weak_ptr<SkillStrengthenCellModel>>;
  static std::shared_ptr<SkillStrengthenCellModel> Create();
  SkillStrengthenCellModel(const SkillStrengthenCellModel&) = delete;
  SkillStrengthenCellModel& operator=(const SkillStrengthenCellModel&) = delete;

  std::optional<SkillInfoModel> SkillData;
  bool IsDetailView = false;
  int32_t SkillOpenLevel = 0;
  std::function<void()> OnStrengthenButtonClickedListener, OnLimitBreakButtonClickedListener;
  Property& SkillStrengthenData() { return skillStrengthenData_; }
  // Stores the model into its property again and notifies, though it is the same object, so
  // that its subscribers redraw after its fields changed.
  void UpdateData() { skillStrengthenData_.SetValueAndForceNotify(weak_from_this()); }

  int32_t SkillId() const { return SkillData ? SkillData->Id() : 0; }
  std::string SkillName() const { return SkillData ? SkillData->Name() : std::string(); }
  std::string SkillNameRuby() const { return SkillData ? SkillData->Ruby() : std::string(); }
  std::string Description() const { return SkillData ? SkillData->Description() : std::string(); }
  SkillEnum::SkillType SkillType() const { return SkillData ? SkillData->SkillType() : SkillEnum::SkillType::Active; }
  int32_t RoleType() const { return SkillData ? SkillData->RoleType() : 0; }
  int32_t Cost() const { return SkillData ? SkillData->Cost() : 0; }
  int32_t SkillLevel() const { return Open() ? SkillData->SkillLevel() : 0; }
  int32_t SkillLevelMax() const { return Open() ? SkillData->CurrentLevelMax() : 0; }
  int32_t LimitBreakCount() const { return Open() ? SkillData->LimitBreakCount() : 0; }
  int32_t LimitBreakMax() const { return Open() ? SkillData->LimitBreakMax() : 0; }
  float ExpRate() const { return Open() ? SkillData->ExpRate() : 0.0f; }

 private:
  SkillStrengthenCellModel() = default;
  bool Open() const { return SkillData && SkillData->SkillLevel() != 0; }
  Property skillStrengthenData_;
};

class CharacterSkillStrengthenCellView : public engine::MonoBehaviour {
 public:
  static constexpr float FlashSeconds = 0.2f;  // to the flash colour and back, each
  static constexpr float ExpGaugeTweenTime = 0.5f;
  static constexpr const char* SkillOpenFormat = "CharacterSkillStrengthen_SkillOpenLevel";  // {0}: the unit level

  CharacterSkillStrengthenCellView() = default;
  CharacterSkillStrengthenCellView(const CharacterSkillStrengthenCellView& o);
  void RemapReferences(const engine::CloneMap& map) override;
  void OnDestroy() override;

  engine::Ref<LudraTextMeshProText> _nameText, _rubyText, _levelText, _levelMaxText, _descriptionText, _openConditionText,
      _costText;
  engine::Ref<LudraGaugeViewBase> _expGauge;
  engine::Ref<LudraButton> _strengthenButton, _limitBreakButton;
  std::vector<engine::Ref<LudraImageCustom>> _limitBreakImages;
  std::vector<engine::Ref<SkillLimitBreakBonusDetail>> _limitBreakBonusList;
  engine::Ref<engine::GameObject> _openGroup, _lockedGroup, _strengthenGroup, _detailGroup;
  engine::Ref<LudraImageCustom> _skillTypeIcon, _roleIcon, _effectImage;
  engine::Color strengthenEffectColor = engine::Color::white();
  engine::Ref<engine::Transform> _effectGatherPoint;
  std::shared_ptr<engine::Material> _normalFontMaterial, _emissionFontMaterial;
  std::string _limitBreakEffectPrefab = "LimitBreakEffect";
  int32_t levelSkillMaxValue = 1;

  struct ShownTexts {
    std::string Name, Ruby, Level, LevelMax, Description, OpenCondition, Cost;
    float Gauge = 0;
    std::vector<std::string> Marks;  // the sprite of each shown mark
    bool LevelMaxEmission = false;
  };
  const ShownTexts& Shown() const { return shown_; }

  void SetupData(const SkillStrengthenCellModel& model);
  void SetLevel(int32_t now, int32_t max);
  engine::Steps ExpProcessingEnumerator(float beforeExp, int32_t beforeLevel, float afterExp, int32_t afterLevel,
                                        std::function<void()> onComplete);
  void StopExpProcessing();
  void StartLimitBreakEffect(int32_t n, std::function<void()> onComplete);
  void SetMaxLevelTextEmission(bool on);
  // The code template of one cell with `marks` limit-break marks and bonus rows.
  static CharacterSkillStrengthenCellView* MakeTemplate(engine::Transform* parent, int marks);

 private:
  void SetGauge(float value, bool playSe);
  engine::Steps FlashEnumerator();
  engine::tween::Tween expTween_;
  engine::Coroutine flash_;
  ShownTexts shown_;
};

class CharacterSkillStrengthenCellPresenter : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }
  engine::Ref<CharacterSkillStrengthenCellView> _view;
  void OnDestroy() override { subscription_.Dispose(); }
  // The cell's model; the view redraws whenever the model's property notifies.
  std::shared_ptr<SkillStrengthenCellModel> Model;
  void Initialize(std::shared_ptr<SkillStrengthenCellModel> model);
  void UpdateData() {
    if (Model) Model->UpdateData();
  }
  engine::Vector3 EffectGatherPosition() const;

 private:
  engine::rx::Disposable subscription_;
};

// A cell of the list: its presenter and the two callbacks of its row.
class CharacterSkillStrengthenViewCell : public ScrollView::LudraScrollViewCell<SkillStrengthenListCellData> {
  using Base = ScrollView::LudraScrollViewCell<SkillStrengthenListCellData>;

 public:
  CharacterSkillStrengthenViewCell() = default;
  CharacterSkillStrengthenViewCell(const CharacterSkillStrengthenViewCell& o) : Base(o), _presenter(o._presenter) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_presenter);
  }
  engine::Ref<CharacterSkillStrengthenCellPresenter> _presenter;
  bool IsCoroutineStart = false;

  void SetupData(const SkillStrengthenListCellData& cellData) override;
  const std::optional<SkillStrengthenListCellData>& Data() const { return CellData; }
  void OnStrengthenButtonClicked();
  void OnLimitBreakButtonClicked();
  // The gauge counts up level by level (0.5 s a fill); `onComplete` at its end.
  void StartExpProcessing(float beforeExp, int32_t beforeLevel, float afterExp, int32_t afterLevel,
                          std::function<void()> onComplete);
  void StopExpProcessing();
  void StartLimitBreakEffect(int32_t n, std::function<void()> onComplete);
  void SetMaxLevelTextEmission(bool on);

 private:
  engine::Coroutine exp_;
};

// The recycling list of skill cells; it always starts from the first cell.
class CharacterSkillStrengthenScrollView
    : public ScrollView::LudraScrollView<CharacterSkillStrengthenViewCell, SkillStrengthenListCellData> {
  using Base = ScrollView::LudraScrollView<CharacterSkillStrengthenViewCell, SkillStrengthenListCellData>;

 public:
  static constexpr engine::Vector2 CellSize{860, 250};
  CharacterSkillStrengthenScrollView() = default;
  CharacterSkillStrengthenScrollView(const CharacterSkillStrengthenScrollView& o) : Base(o) {}
  using Base::Activate;
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  void Awake() override;
  // The cells on screen with a row, top first.
  std::vector<CharacterSkillStrengthenViewCell*> ShownCells() const;
  // A vertical list under `listObject` with its prototype cell.
  static CharacterSkillStrengthenScrollView* Build(engine::GameObject* listObject);
};

// The skill list of the skill strengthen screen.
class CharacterSkillStrengthenScrollPresenter : public engine::MonoBehaviour {
 public:
  CharacterSkillStrengthenScrollPresenter() = default;
  CharacterSkillStrengthenScrollPresenter(const CharacterSkillStrengthenScrollPresenter& o)
      : engine::MonoBehaviour(o), ScrollView(o.ScrollView) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  // Made under the presenter on the first activation when the screen gives none.
  engine::Ref<CharacterSkillStrengthenScrollView> ScrollView;

  void Activate(const std::vector<SkillStrengthenListCellData>& list);
  // The shown cell of the skill's slot, or none.
  CharacterSkillStrengthenViewCell* GetExpProcessingCell(const SkillInfoModel& skill) const;
  // Every shown cell with a row takes the row of its slot from `list` (the rows scrolled out take
  // theirs when they come back), the scroll position kept.
  void UpdateCellView(const std::vector<SkillStrengthenListCellData>& list);
  // The cells on screen with a row, top first.
  std::vector<engine::Ref<CharacterSkillStrengthenViewCell>> Cells() const;
};

// The skill tab's part of the skill strengthen screen: a view with no behaviour of its own.
class CharacterSkillTabView : public engine::MonoBehaviour {};

}  // namespace Ludra
