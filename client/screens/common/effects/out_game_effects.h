#pragma once
// The celebration effects that play over out-game screens: rank-up with a free text, the success
// level of skill strengthening and the skill limit break. A screen fills an `OutGameEffectData`
// and hands it to the loader; the effect plays its view's timeline and reports the end and a tap.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/device/canvas_screen_fit.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/steps.h"
#include "engine/camera/camera.h"
#include "engine/particles/particles.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace Ludra {

struct OutGameEffectConst {
  enum class EffectType : int32_t { Gradeup = 0, Success = 1, SkillLimitBreak = 2 };
  static constexpr const char* SortingLayerName = "OutGameEffect";
  static constexpr const char* UpgradeEffectPath = "Effect/OutGame/UpgradeEffectView";
  static constexpr const char* SkillLimitBreakEffectPath = "Effect/OutGame/SkillLimitBreakEffectView";
  // "Effect/OutGame/SuccessEffectView_{status}"
  static std::string SuccessEffectPath(int32_t status) { return "Effect/OutGame/SuccessEffectView_" + std::to_string(status); }
};

// `SuccessStatus` (the grade of an upgrade) is the resource paths' one.

class OutGameEffectData {
 public:
  using Callback = std::function<void()>;
  struct UpgradeEffectParam {
    std::string AnimationText;
    bool IsOverlayActive = false, IsAutoRemove = false;
    Callback OnComplete, OnAnyClicked;
    UpgradeEffectParam(std::string text, bool overlay, bool autoRemove, Callback complete = nullptr, Callback clicked = nullptr)
        : AnimationText(std::move(text)), IsOverlayActive(overlay), IsAutoRemove(autoRemove), OnComplete(std::move(complete)),
          OnAnyClicked(std::move(clicked)) {}
  };
  struct SuccessEffectParam {
    SuccessStatus Status = SuccessStatus::Success;
    int32_t BeforeLevel = 0, AfterLevel = 0;
    bool IsOverlayActive = false, IsAutoRemove = false;
    Callback OnComplete, OnAnyClicked;
    SuccessEffectParam(SuccessStatus status, int32_t before, int32_t after, bool overlay, bool autoRemove,
                       Callback complete = nullptr, Callback clicked = nullptr)
        : Status(status), BeforeLevel(before), AfterLevel(after), IsOverlayActive(overlay), IsAutoRemove(autoRemove),
          OnComplete(std::move(complete)), OnAnyClicked(std::move(clicked)) {}
  };
  struct LimitBreakEffectParam {
    int32_t BeforeLevel = 0, AfterLevel = 0;
    bool IsOverlayActive = false, IsAutoRemove = false;
    Callback OnComplete, OnAnyClicked;
    LimitBreakEffectParam(int32_t before, int32_t after, bool overlay, bool autoRemove, Callback complete = nullptr,
                          Callback clicked = nullptr)
        : BeforeLevel(before), AfterLevel(after), IsOverlayActive(overlay), IsAutoRemove(autoRemove),
          OnComplete(std::move(complete)), OnAnyClicked(std::move(clicked)) {}
  };

  explicit OutGameEffectData(OutGameEffectConst::EffectType type) : EffectType(type) {}
  OutGameEffectConst::EffectType EffectType;
  std::optional<UpgradeEffectParam> UpgradeEffectData;
  std::optional<SuccessEffectParam> SuccessEffectData;
  std::optional<LimitBreakEffectParam> LimitBreakEffectData;
};

class OutGameUpgradeEffectView : public engine::MonoBehaviour {
 public:
  engine::Ref<LudraButton> _anyTapButton;
  engine::Ref<LudraTextMeshProText> _animationText;
  engine::Ref<engine::GameObject> _overlay;

  void RemapReferences(const engine::CloneMap& map) override;
  void Awake() override;
  void OnDestroy() override;
  void SetAnimationText(const std::string& text);
  void SetOverlayActive(bool active);
  void SetCompleteAnimationAction(std::function<void()> a) { _onCompleteAnimationListener = std::move(a); }
  void SetAnyTapButtonClickedAction(std::function<void()> a) { _onAnyTapButtnClickedActionListener = std::move(a); }
  // The timeline's end.
  void OnCompleteAction();
  void OnClicledAnyTapButton();
  const std::string& AnimationText() const { return animationText_; }

 protected:
  std::function<void()> _onCompleteAnimationListener, _onAnyTapButtnClickedActionListener;

 private:
  std::string animationText_;
  int64_t tapToken_ = 0;
};

class OutGameSkillLimitBreakEffectView : public OutGameUpgradeEffectView {
 public:
  static constexpr const char* AnimationTextKey = "OutGameEffect_SkillLimitBreak";
  static constexpr const char* ResultTextKey = "OutGameEffect_SkillLimitBreakResult";
  static constexpr const char* LevelFormatKey = "OutGameEffect_LevelFormat";  // "Lv.{0}"
  engine::Ref<LudraTextMeshProText> _resultText, _beforeLevelText, _afterLevelText;
  void RemapReferences(const engine::CloneMap& map) override;
  void Awake() override;
  void SetBeforeLevelText(int32_t level);
  void SetAfterLevelText(int32_t level);
  static std::string LevelText(int32_t level);
};

class OutGameSuccessEffectView : public OutGameUpgradeEffectView {
 public:
  static constexpr const char* ResultTextKey = "OutGameEffect_SuccessResult";
  // "OutGameEffect_Success_{status}" for the statuses 1 to 3.
  static std::string StatusTextKey(int32_t status) { return "OutGameEffect_Success_" + std::to_string(status); }
  engine::Ref<LudraTextMeshProText> _resultText, _beforeLevelText, _afterLevelText;
  engine::Ref<engine::GameObject> _levelupView;
  void RemapReferences(const engine::CloneMap& map) override;
  void Awake() override;
  void SetBeforeLevelText(int32_t level);
  void SetAfterLevelText(int32_t level);
  void SetLevelUpViewActivity(bool active);
};

// The timeline pieces of the views: each view's timeline holds a clip of its asset, which names
// the view through the exposed reference "View" (the view sets itself as that reference before
// it plays). The clip's behaviour tells the view its animation is over when the graph stops: the
// timeline reached its end, or a skip stopped it. Starting the graph does nothing.
template <class TView>
class OutGameEffectViewPlayableBehaviour : public engine::PlayableBehaviour {
 public:
  engine::Ref<TView> View;
  void OnGraphStop(engine::Playable) override {
    if (TView* v = View.get()) v->OnCompleteAction();
  }
};
class OutGameUpgradeEffectPlayableBehaviour : public OutGameEffectViewPlayableBehaviour<OutGameUpgradeEffectView> {};
class OutGameSuccessEffectPlayableBehaviour : public OutGameEffectViewPlayableBehaviour<OutGameSuccessEffectView> {};
class OutGameSkillLimitBreakEffectPlayableBehaviour
    : public OutGameEffectViewPlayableBehaviour<OutGameSkillLimitBreakEffectView> {};

struct OutGameUpgradeEffectPlayableAsset : engine::PlayableAsset {
  engine::ExposedReference<OutGameUpgradeEffectView> View;
  engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override;
  ENGINE_RECORD(OutGameUpgradeEffectPlayableAsset, View)
};
struct OutGameSuccessEffectPlayableAsset : engine::PlayableAsset {
  engine::ExposedReference<OutGameSuccessEffectView> View;
  engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override;
  ENGINE_RECORD(OutGameSuccessEffectPlayableAsset, View)
};
struct OutGameSkillLimitBreakEffectPlayableAsset : engine::PlayableAsset {
  engine::ExposedReference<OutGameSkillLimitBreakEffectView> View;
  engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override;
  ENGINE_RECORD(OutGameSkillLimitBreakEffectPlayableAsset, View)
};

// The particles of a unit's out-game effect, set in its template.
class OutGameUnitEffectView : public engine::MonoBehaviour {
 public:
  OutGameUnitEffectView() = default;
  OutGameUnitEffectView(const OutGameUnitEffectView& o) : MonoBehaviour(o), _effectRendererList(o._effectRendererList) {}
  void RemapReferences(const engine::CloneMap& map) override {
    for (auto& r : _effectRendererList) map.Remap(r);
  }
  void Initialize() {}
  const std::vector<engine::Ref<engine::ParticleSystemRenderer>>& EffectRendererList() const { return _effectRendererList; }

  std::vector<engine::Ref<engine::ParticleSystemRenderer>> _effectRendererList;
};

class OutGameEffectBase : public engine::MonoBehaviour {
 public:
  static constexpr float CanvasPlaneDistance = 5.0f;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Transform> _parant;  // where the view is created
  bool IsAutoRemove = false;

  void RemapReferences(const engine::CloneMap& map) override;
  void SetRenderCamera(engine::Camera* camera);
  virtual void SetCompleteAnimation(std::function<void()> complete) { _onCompleteAnimation = std::move(complete); }
  virtual void OnCompleteAnimation();
  void SetAnyTapButtonClicked(std::function<void()> onClicked) { _onAnyTapButtonClickedListener = std::move(onClicked); }
  virtual void OnAnyTapButtonClicked();
  // Destroys the effect once; later calls do nothing.
  virtual void Remove();
  bool IsRemoved() const { return _isRemove; }
  // Loads and sets up the view of the data's type; a missing view template is logged, reported
  // as the end and a tap, and the effect removed, so no caller waits for it.
  virtual engine::Steps LoadPrefabAsset(const OutGameEffectData& data) = 0;
  engine::GameObject* View() const { return view_.get(); }

 protected:
  // The view's object under `_parant`, its listeners bound; none when the template is missing.
  OutGameUpgradeEffectView* CreateView(const std::string& path, bool overlay);

  std::function<void()> _onCompleteAnimation, _onAnyTapButtonClickedListener;
  bool _isRemove = false;
  engine::Ref<engine::GameObject> view_;
};

class OutGameUpgradeEffect : public OutGameEffectBase {
 public:
  engine::Steps LoadPrefabAsset(const OutGameEffectData& data) override;
};
class OutGameSuccessEffect : public OutGameEffectBase {
 public:
  engine::Steps LoadPrefabAsset(const OutGameEffectData& data) override;
};
class OutGameSkillLimitBreakEffect : public OutGameEffectBase {
 public:
  engine::Steps LoadPrefabAsset(const OutGameEffectData& data) override;
};

class OutGameEffectLoader {
 public:
  struct EffectObject {
    OutGameEffectConst::EffectType _effectType = OutGameEffectConst::EffectType::Gradeup;
    engine::Ref<OutGameEffectBase> _effectPrefab;  // a live, inactive template
  };
  std::vector<EffectObject> _effectObjects;

  // The effect made, or none: no template for the type, or no parameter block (logged).
  OutGameEffectBase* CreateEffect(const OutGameEffectData& data) const;
  static OutGameEffectBase* CreateUpgradeEffect(OutGameEffectBase* prefab, const OutGameEffectData& data);
  static OutGameEffectBase* CreateSuccessEffect(OutGameEffectBase* prefab, const OutGameEffectData& data);
  static OutGameEffectBase* CreateSkillLimitBreakEffect(OutGameEffectBase* prefab, const OutGameEffectData& data);

  // A live, inactive effect template under `parent`: its own canvas (taps reach its view) and
  // the parent of its view.
  template <class E>
  static E* MakeEffectTemplate(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("OutGameEffect", parent);
    root->SetActive(false);
    auto* effect = root->AddComponent<E>();
    effect->_canvas = root->AddComponent<engine::Canvas>();
    Ludra::CanvasScreenFit::Add(root);
    root->AddComponent<engine::GraphicRaycaster>();
    effect->_parant = engine::GameObject::CreateUI("Parent", root->transform())->transform();
    return effect;
  }
  // The code templates of the effect views (those already registered are kept): each plays its
  // timeline of two seconds and is tapped away on its full-screen button. Registers the clip
  // types of the views' timelines too.
  static void RegisterViewTemplates();
  static constexpr double ViewTimelineLength = 2.0;
  // Gives the loader the grade-up effect: the views' templates registered, and a live effect
  // template under `parent`, which is returned.
  OutGameUpgradeEffect* AddUpgradeEffect(engine::Transform* parent) {
    RegisterViewTemplates();
    auto* made = MakeEffectTemplate<OutGameUpgradeEffect>(parent);
    _effectObjects.push_back({OutGameEffectConst::EffectType::Gradeup, made});
    return made;
  }
  // Gives a view's object its timeline: one clip of `clip` over `length` seconds of unscaled
  // time, played once when the view wakes (the end stops the graph, which ends the animation).
  static engine::PlayableDirector* AddViewTimeline(engine::GameObject* viewObject, std::shared_ptr<engine::PlayableAsset> clip,
                                                   double length);
};

}  // namespace Ludra
