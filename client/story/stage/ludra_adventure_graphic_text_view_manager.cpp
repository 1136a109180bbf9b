/*
 * Creates, places, fades and removes the stage's narration texts and reports each change to the
 * story observer. A row's name cell is normalised and leads to a view, which is made on first use,
 * so setting, fading and removing share one lookup. Rows without a name need the manager's default
 * name, which is therefore fixed before the base set-up runs. The view sizes its underline from
 * the measured text and fades through its canvas group.
 */
#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"

#include <cctype>

#include "client/story/player/story_observer.h"
#include "client/story/script/story_script_constants.h"
#include "client/story/stage/stage_cells.h"
#include "client/story/stage/stage_fades.h"
#include "client/story/stage/stage_positions.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace Zel::Adventure {
namespace {
using Ludra::StoryStageChange;

// "OFF" and "Off" count as off; an empty cell doesn't, so it means show.
bool IsOff(const std::string& s) {
  std::string lower = s;
  // tolower is undefined for negative values, and the bytes of non-ASCII text can be negative
  // where char is signed, hence the cast.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "off";
}
}  // namespace

// ---- view ----------------------------------------------------------------------------------------

void LudraAdventureGraphicTextView::RemapReferences(const engine::CloneMap& map) {
  Zel_AdventureGraphicTextViewBase::RemapReferences(map);
  map.Remap(underlineRectTransform);
}

float LudraAdventureGraphicTextView::GetTextPreferredWidth() const {
  engine::Component* text = textView.Get();
  if (auto* rich = dynamic_cast<engine::RichText*>(text)) return rich->preferredWidth();
  if (auto* plain = dynamic_cast<engine::Text*>(text)) return plain->preferredWidth();
  return 0;
}

void LudraAdventureGraphicTextView::SetUnderliningText(const std::string& text) {
  // The text has to be set before measuring, or the underline would get the previous line's width.
  // A text 320 wide gives 320 + 80 = 400; the underline's height is kept.
  SetText(text);
  if (underlineRectTransform) {
    engine::Vector2 size = underlineRectTransform->sizeDelta();
    size.x = GetTextPreferredWidth() + TextSpaceWidth;
    underlineRectTransform->SetSizeDelta(size);
  }
}

engine::Steps LudraAdventureGraphicTextView::ShowAsync(float time) {
  // Without a canvas group there is nothing to fade; the empty steps end at once and the manager
  // still reports the change.
  if (!canvasGroup) return engine::Steps::Empty();
  return StageFades::WaitTween(StageFades::GroupAlpha(canvasGroup.get(), 1, time, &showAnimationCurve));
}

engine::Steps LudraAdventureGraphicTextView::HideAsync(float time) {
  if (!canvasGroup) return engine::Steps::Empty();
  return StageFades::WaitTween(StageFades::GroupAlpha(canvasGroup.get(), 0, time, &showAnimationCurve));
}

// ---- manager -------------------------------------------------------------------------------------

void LudraAdventureGraphicTextViewManager::NameDefault() {
  // Called from both Awake and SetUp, so the name exists whichever runs first. The test keeps the
  // first GUID; a new one would cut the manager off from its existing default view.
  if (cachedDefualtObjectName.empty()) {
    cachedDefualtObjectName = std::string("LudraAdventureGraphicTextViewManager") +
                              std::string(StoryScriptText::DefaultViewNameSeparator) + NewAdventureGuid();
  }
}

void LudraAdventureGraphicTextViewManager::Awake() { NameDefault(); }

void LudraAdventureGraphicTextViewManager::SetUp(Zel_IAdventureManager* manager) {
  NameDefault();
  Zel_AdventureGraphicTextViewManagerBase::SetUp(manager);
}

// The real default name contains a GUID that differs for each manager, so observers get a stable
// word instead.
std::string LudraAdventureGraphicTextViewManager::SeenName(const std::string& name) {
  return name == DefaultObjectName() ? "default" : name;
}

LudraAdventureGraphicTextView* LudraAdventureGraphicTextViewManager::GetLudraView(const Zel_AdventureUniversalData& data) {
  std::string name = FixObjectName(data.Arg1());
  // Looking first keeps the re-parenting below to views that were just made.
  if (auto* found = FindView(name)) return found;
  auto* made = dynamic_cast<LudraAdventureGraphicTextView*>(GetView(data));
  // Views live under the view root; their positions refer to the area.
  if (made && viewRootTransform) made->transform()->SetParent(viewRootTransform.get(), false);
  return made;
}

LudraAdventureGraphicTextView* LudraAdventureGraphicTextViewManager::FindView(const std::string& name) {
  return dynamic_cast<LudraAdventureGraphicTextView*>(Find(FixObjectName(name)));
}

engine::Steps LudraAdventureGraphicTextViewManager::SetText(const Zel_AdventureUniversalData& data) {
  auto* view = GetLudraView(data);
  if (!view) return engine::Steps::Empty();
  // The position is computed against the area, though the view hangs under the view root. Only x
  // and y are used.
  engine::Vector3 p = StagePosition(adventureManager(), areaRectTransform.get(), data.Position());
  view->SetPosition(data, {p.x, p.y});
  view->SetUnderliningText(data.Text());
  // Text and position are set for an "off" row too, so the hidden view already carries them.
  bool off = IsOff(data.Arg2());
  if (off) {
    view->Hide();
  } else {
    view->Show();
  }
  Ludra::StorySee::Stage(Ludra::StoryStageKind::Narration, SeenName(FixObjectName(data.Arg1())),
                         off ? StoryStageChange::Out : StoryStageChange::In);
  return engine::Steps::Empty();
}

engine::Steps LudraAdventureGraphicTextViewManager::SetVisible(const Zel_AdventureUniversalData& data) {
  float time = StageCells::Seconds(data);
  auto* view = GetLudraView(data);
  if (!view) return engine::Steps::Empty();
  bool off = IsOff(data.Arg2());
  // Name and direction are worked out now and passed by value, so the fade doesn't need the row
  // while it runs.
  return Fade(SeenName(FixObjectName(data.Arg1())), off ? view->HideAsync(time) : view->ShowAsync(time), !off);
}

engine::Steps LudraAdventureGraphicTextViewManager::Fade(std::string name, engine::Steps fade, bool isShow) {
  // The change is reported after the fade has finished, not when it starts.
  LUDRA_STAGE_RUN(fade);
  Ludra::StorySee::Stage(Ludra::StoryStageKind::Narration, name, isShow ? StoryStageChange::In : StoryStageChange::Out);
}

void LudraAdventureGraphicTextViewManager::RemoveView(const Zel_AdventureUniversalData& data) {
  auto* view = GetLudraView(data);
  if (!view) return;
  Zel_AdventureGraphicTextViewManagerBase::RemoveView(view);
  // The name comes from the row and not from the view, which has been removed by now.
  Ludra::StorySee::Stage(Ludra::StoryStageKind::Narration, SeenName(FixObjectName(data.Arg1())), StoryStageChange::Gone);
}

}  // namespace Zel::Adventure
