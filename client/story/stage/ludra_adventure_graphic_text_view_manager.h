#pragma once
// Narration lines: graphic texts placed freely on the stage, each with an underline that is
// TextSpaceWidth wider than the text, shown, hidden or faded as a whole through a canvas group.
// One view per name (Arg1, trimmed); rows without a name all address the manager's default view,
// whose name is made once per manager and kept across scenes. See-lines call it "default".
#include <string>

#include "client/story/framework/zel_adventure_views.h"
#include "engine/anim/animation_curve.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"

namespace Zel::Adventure {

class LudraAdventureGraphicTextView : public Zel_AdventureGraphicTextViewBase {
 public:
  static constexpr float TextSpaceWidth = 80;

  // Sets the text and makes the underline the text's preferred width plus TextSpaceWidth wide.
  void SetUnderliningText(const std::string& text);
  // The text component's preferred width (rich text first, then plain text, else 0).
  float GetTextPreferredWidth() const;
  using Zel_AdventureGraphicTextViewBase::HideAsync;
  using Zel_AdventureGraphicTextViewBase::ShowAsync;
  // Canvas alpha from its current value to 1 (or 0) over `time`, eased by showAnimationCurve.
  engine::Steps ShowAsync(float time);
  engine::Steps HideAsync(float time);
  float Alpha() const { return canvasGroup ? canvasGroup->alpha() : 0.0f; }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::RectTransform> underlineRectTransform;
  engine::AnimationCurve showAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

class LudraAdventureGraphicTextViewManager : public Zel_AdventureGraphicTextViewManagerBase {
 public:
  void Awake() override;
  void SetUp(Zel_IAdventureManager* manager) override;
  LudraAdventureGraphicTextView* GetLudraView(const Zel_AdventureUniversalData& data);
  LudraAdventureGraphicTextView* FindView(const std::string& name);
  // Sets the row's text, position and visibility (Arg2 "off" in any case hides) at once.
  engine::Steps SetText(const Zel_AdventureUniversalData& data) override;
  // Fades the row's view in, or out for Arg2 "off", in the row's Time.
  engine::Steps SetVisible(const Zel_AdventureUniversalData& data);
  // Removes the row's view (made first when missing, so nothing is left behind).
  void RemoveView(const Zel_AdventureUniversalData& data);
  using Zel_AdventureGraphicTextViewManagerBase::RemoveView;

  // Set by the stage's template: where views are made (areaRectTransform is what positions
  // refer to).
  engine::Ref<engine::RectTransform> viewRootTransform;

 private:
  // The default name is this manager's: its type name, the separator and a fresh GUID.
  void NameDefault();
  // The name a see-line gives the view: "default" for the default view.
  std::string SeenName(const std::string& name);
  engine::Steps Fade(std::string name, engine::Steps fade, bool isShow);
};

}  // namespace Zel::Adventure
