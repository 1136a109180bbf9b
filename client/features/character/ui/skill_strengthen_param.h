#pragma once
// The skill strengthen popup's preview panel: the skill's name and reading, its level and cap now
// and after the chosen materials, the gauge's current and rise bars, the money, type, role and
// cost.
#include <cstdint>
#include <memory>
#include <string>

#include "client/data/user/battle_unit_models.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/rx/rx.h"
#include "engine/transform.h"

namespace Ludra {

// The skill the panel shows and the money of the choice. Made only by `Create`/`Of` and shared:
// `SkillStrengthenData` hands the model itself to the panel that draws it, holding it weakly
// since the model owns the property.
struct SkillStrengthenParamModel : std::enable_shared_from_this<SkillStrengthenParamModel> {
  using Property = engine::rx::ReactiveProperty<std::weak_ptr<SkillStrengthenParamModel>>;
  static std::shared_ptr<SkillStrengthenParamModel> Create();
  static std::shared_ptr<SkillStrengthenParamModel> Of(const SkillInfoModel& skill);
  SkillStrengthenParamModel(const SkillStrengthenParamModel&) = delete;
  SkillStrengthenParamModel& operator=(const SkillStrengthenParamModel&) = delete;

  int32_t Id = 0;
  std::string SkillName, SkillNameRuby;
  int32_t SkillLevel = 0, SkillLevelMax = 0, LimitBreakCount = 0;
  float Proficiency = 0;
  int32_t SkillExp = 0, SkillExpMax = 0;
  int32_t AddSkillExp = 0;  // the exp the chosen materials add
  int32_t Money = 0;
  SkillEnum::SkillType SkillType = SkillEnum::SkillType::Active;
  int32_t RoleType = 0, Cost = 0;
  Property& SkillStrengthenData() { return skillStrengthenData_; }
  // Stores the model into its property again and notifies, though it is the same object, so
  // that its subscribers redraw after its fields changed.
  void UpdateData() { skillStrengthenData_.SetValueAndForceNotify(weak_from_this()); }

 private:
  SkillStrengthenParamModel() = default;
  Property skillStrengthenData_;
};

class CharacterSkillStrengthenParamView : public engine::MonoBehaviour {
 public:
  static constexpr const char* CostFormat = "CharacterSkillStrengthen_Cost";  // {0}: the MP cost
  CharacterSkillStrengthenParamView() = default;
  CharacterSkillStrengthenParamView(const CharacterSkillStrengthenParamView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraTextMeshProText> _nameText, _rubyText, _beforeLevelText, _beforeLevelMaxText, _afterLevelText,
      _afterLevelMaxText, _moneyText, _costText;
  engine::Ref<engine::GameObject> _afterLevelObject;
  engine::Ref<LudraImageCustom> _skillTypeIcon, _roleIcon;

  struct ShownTexts {
    std::string Name, Ruby, BeforeLevel, BeforeLevelMax, AfterLevel, AfterLevelMax, Money, Cost;
    float ExpRate = 0, ExpUpRate = 0;
    bool MoneyCaution = false;
  };
  const ShownTexts& Shown() const { return shown_; }
  void Draw(const SkillStrengthenParamModel& model);
  void SetExpRate(float rate) { shown_.ExpRate = rate; }
  void SetExpUpRate(float rate) { shown_.ExpUpRate = rate; }
  void SetAfterLevel(int32_t level, int32_t max);
  void SetAfterLevelUpTextActivity(bool on);
  void SetMoney(int32_t money, bool caution);

 private:
  ShownTexts shown_;
};

class CharacterSkillStrengthenParamPresenter : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }
  engine::Ref<CharacterSkillStrengthenParamView> _view;
  void OnDestroy() override { subscription_.Dispose(); }
  // The panel's model; the view redraws whenever the model's property notifies.
  std::shared_ptr<SkillStrengthenParamModel> Model;

  void Initialize(const SkillInfoModel& skill);
  void SetExpRate(float rate) {
    if (_view) _view->SetExpRate(rate);
  }
  void SetExpUpRate(float rate) {
    if (_view) _view->SetExpUpRate(rate);
  }
  void SetAfterLevel(int32_t level, int32_t max) {
    if (_view) _view->SetAfterLevel(level, max);
  }
  void SetAfterLevelUpTextActivity(bool on) {
    if (_view) _view->SetAfterLevelUpTextActivity(on);
  }
  void SetMoney(int32_t money, bool caution) {
    if (_view) _view->SetMoney(money, caution);
  }
  // The code template under `parent`.
  static CharacterSkillStrengthenParamPresenter* MakeTemplate(engine::Transform* parent, engine::Vector2 pos);

 private:
  engine::rx::Disposable subscription_;
};

}  // namespace Ludra
