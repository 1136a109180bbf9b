/*
 * Registers code factories that build the counter and value effect UI trees, and describers that
 * turn live components into text for the object tree dump. Each factory creates a root, adds its
 * components and wires their references by hand, because the views and presenters do not look for
 * them. Parents that spawn children receive a template path instead of an object, so the children
 * are made later through the template registry.
 */
#include "client/battle/presentation/effects/battle_effect_templates.h"

#include "client/battle/presentation/effects/barrier_effect.h"
#include "client/battle/presentation/effects/count_skill_ui.h"
#include "client/battle/presentation/effects/provocation_effect.h"
#include "client/battle/presentation/effects/value_effect.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/core/util/string_format.h"
#include "engine/component_describer.h"
#include "engine/component_types.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// Editor values: counters side by side above the enemy, 36 apart.
const std::vector<engine::Vector2>& DefaultSkillCountPositions() {
  // Offsets are symmetric around 0, and their order is the counter order. There are four entries,
  // so SetCountInverval can place indexes 0 to 3; index 4 ends in its position error.
  static const std::vector<engine::Vector2> positions = {{-54, 0}, {-18, 0}, {18, 0}, {54, 0}};
  return positions;
}

engine::Text* MakeText(const char* name, engine::Transform* parent, int fontSize) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetSizeDelta({60, 40});
  auto* text = g->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  return text;
}

engine::GameObject* BuildCountSkillUi() {
  engine::GameObject* root = engine::GameObject::CreateUI("CountSkillUi");
  auto* group = root->AddComponent<engine::CanvasGroup>();
  auto* view = root->AddComponent<CountSkillUiView>();
  auto* presenter = root->AddComponent<CountSkillUiPresenter>();
  // The extra node separates two movements: the view slides AnimationRoot when a count is first
  // shown, but moves and scales the text inside it on later changes. Each animation then works on
  // its own local position.
  engine::GameObject* animationRoot = engine::GameObject::CreateUI("AnimationRoot", root->transform());
  // The view's methods test these references and skip their work when one is empty, so a forgotten
  // assignment shows up as a counter that stays blank or still, not as an error.
  view->_canvasGroup = group;
  view->_animationRoot = animationRoot->transform();
  view->_countText = MakeText("CountText", animationRoot->transform(), 28);
  presenter->_view = view;
  return root;
}

engine::GameObject* BuildCountSkillUiGroup() {
  engine::GameObject* root = engine::GameObject::CreateUI("CountSkillUiGroup");
  auto* group = root->AddComponent<engine::CanvasGroup>();
  auto* view = root->AddComponent<CountSkillUiGroupView>();
  auto* presenter = root->AddComponent<CountSkillUiGroupPresenter>();
  view->_canvasGroup = group;
  presenter->_view = view;
  // Just the path is stored here. The group's Initialize instantiates it once per counter, under
  // the group's own transform, so a group fresh from this factory has no counters yet.
  presenter->_countUiTemplate = BattleEffectTemplates::CountSkillUi;
  presenter->_skillCountPostions = DefaultSkillCountPositions();
  return root;
}

engine::GameObject* BuildValueEffectObject() {
  engine::GameObject* root = engine::GameObject::CreateUI("ValueEffectObject");
  auto* object = root->AddComponent<ValueEffectObject>();
  object->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
  object->Text = MakeText("Text", root->transform(), 32);
  return root;
}

engine::GameObject* BuildValueEffectDirector() {
  engine::GameObject* root = engine::GameObject::CreateUI("InGameValueEffectDirector");
  // As with the counter group, the director gets the path of the pop-up template and no pop-up is
  // built along with it.
  root->AddComponent<InGameValueEffectDirector>()->_valueEffectObjectTemplate = BattleEffectTemplates::ValueEffectObject;
  return root;
}

// Types without a case print "?", so a new barrier type still gives a readable dump line until it
// is added here.
const char* BarrierName(SkillEnum::AdvantageType type) {
  switch (type) {
    case SkillEnum::AdvantageType::None: return "None";
    case SkillEnum::AdvantageType::NoEffectPhysics: return "NoEffectPhysics";
    case SkillEnum::AdvantageType::NoEffectMagic: return "NoEffectMagic";
    case SkillEnum::AdvantageType::NoEffectAbnormal: return "NoEffectAbnormal";
    default: return "?";
  }
}

}  // namespace

// Must run before these template paths are instantiated. The trail renderer type is looked up by
// name first, so a registration made earlier, here or elsewhere, is kept and not repeated.
void RegisterBattleEffectTemplates() {
  RegisterCharacter3dEffectTypes();
  engine::Templates::Register(BattleEffectTemplates::CountSkillUi, BuildCountSkillUi);
  engine::Templates::Register(BattleEffectTemplates::CountSkillUiGroup, BuildCountSkillUiGroup);
  engine::Templates::Register(BattleEffectTemplates::ValueEffectObject, BuildValueEffectObject);
  engine::Templates::Register(BattleEffectTemplates::ValueEffectDirector, BuildValueEffectDirector);
  // The provocation trail's asset carries a trail renderer.
  if (!engine::ComponentTypes::Find("TrailRenderer"))
    engine::ComponentTypes::Register<engine::TrailRenderer>(
        "TrailRenderer", engine::Fields(engine::Field("time", &engine::TrailRenderer::time),
                                        engine::Field("minVertexDistance", &engine::TrailRenderer::minVertexDistance),
                                        engine::Field("widthMultiplier", &engine::TrailRenderer::widthMultiplier),
                                        engine::Field("emitting", &engine::TrailRenderer::emitting),
                                        engine::Field("autodestruct", &engine::TrailRenderer::autodestruct)));

  // BarrierEffectView(current=NoEffectMagic loop=on end=waiting size=S)
  engine::RegisterComponentDescriber<BarrierEffectView>([](const BarrierEffectView& v) {
    // Three states are told apart: "none" when there is no loop object, "off" when it exists but
    // is inactive, "on" when it is active.
    engine::GameObject* loop = v._barrierLoopObject.get();
    std::string text = std::string("current=") + BarrierName(v.CurrentBarrierType()) +
                       " loop=" + (loop ? (loop->activeSelf() ? "on" : "off") : "none");
    // Depends on the end object being present, whatever its active state.
    if (v._barrierDissaperObject) text += " end=waiting";
    text += v.UseSize() == BarrierEffectView::Size::S ? " size=S" : " size=M";
    return text;
  });
  // CountSkillUiView(text="2" alpha=1 pulse)
  engine::RegisterComponentDescriber<CountSkillUiView>([](const CountSkillUiView& v) {
    std::string text = "text=\"" + (v._countText ? v._countText->text() : std::string()) + "\"";
    // A missing canvas group also prints alpha=0, so that value alone does not prove that the
    // counter was faded out.
    text += " alpha=" + Zel::Common::StringFormatUtility::Fmt("{0}", {v._canvasGroup ? v._canvasGroup->alpha() : 0.0f});
    // The handle can be set while its tween is no longer active, hence both tests.
    if (v._loopAnimation && v._loopAnimation.IsActive()) text += " pulse";
    return text;
  });
}

}  // namespace Ludra
