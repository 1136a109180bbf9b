/*
 * Carries out the story commands that move views, fade the camera's image effect, wipe with a
 * colour mask and drive particle effects. A command reads the cells that must be valid before it
 * changes the stage, then finds its stage object and waits for a tween or for the manager's own
 * steps. Stage objects can disappear during such a wait, so code that continues afterwards looks
 * them up or tests them again. Only EffectPlay uses the preparation step: it loads there and
 * starts the effect in the main step.
 */
#include "client/story/commands/ludra_adventure_action_commands.h"

#include "client/resources/paths/asset_path_table.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/player/story_observer.h"
#include "client/story/script/story_script_error.h"
#include "client/story/stage/ludra_adventure_color_mask_manager.h"
#include "client/story/stage/ludra_adventure_effect_manager.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/stage_cells.h"
#include "client/story/stage/stage_fades.h"
#include "client/story/stage/story_stage_materials.h"
#include "engine/tween/tween.h"

namespace Zel::Adventure {
namespace {

// Calls UniversalData() at each use, so it works only inside command members.
#define ROW (*UniversalData())

// Raises instead of returning null, so callers can use the result directly. The column name is
// empty because no cell is at fault.
LudraAdventureGraphicManager& Graphic(Zel_IAdventureManager* manager) {
  auto* graphic = LudraAdventureGraphicManager::Of(manager);
  if (!graphic) throw StoryScriptError("", "the story player has no stage");
  return *graphic;
}

engine::Steps Nothing() { return engine::Steps::Empty(); }

// Strips fewer characters than AdventureNumberText::Trim: vertical tab and form feed stay.
std::string Trimmed(const std::string& text) {
  const size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const size_t e = text.find_last_not_of(" \t\r\n");
  return text.substr(b, e - b + 1);
}

}  // namespace

// ---- actions -------------------------------------------------------------------------------------

Zel_AdventureView& LudraAdventureCommandActionBase::TargetView() {
  // looked_ is set only when a view was found, so a miss is looked up again next time. After a hit
  // the name is never searched again: if that view goes away, the call raises even when a new view
  // has taken the name.
  if (!looked_) {
    targetView = RequireGraphicManager().GetObjectByName(UniversalData()->Arg1());
    looked_ = static_cast<bool>(targetView);
  }
  if (!targetView) throw StoryScriptError("Arg1", "no view named \"" + UniversalData()->Arg1() + "\"");
  return *targetView.get();
}

engine::Steps LudraAdventureCommandActionJump::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandActionJump::OnExecute() {
  const float height = StageCells::Float(ROW.Arg2(), "Arg2");
  const float time = StageCells::Seconds(ROW);
  LUDRA_STAGE_RUN(StageFades::WaitTween(engine::tween::LocalJump(TargetView().CachedRectTransform(), height, time)));
}

engine::Steps LudraAdventureCommandActionDownUp::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandActionDownUp::OnExecute() {
  const float depth = StageCells::Float(ROW.Arg2(), "Arg2");
  const float time = StageCells::Seconds(ROW);
  engine::Transform* target = TargetView().CachedRectTransform();
  // Taken before the first tween because the way back aims at this absolute height. From y 100
  // with Arg2 30 the view goes to 70 and returns to 100; a negative Arg2 moves it up first. Each
  // half takes the full Time, so Time 2 lasts 4 in all.
  const float startY = target->localPosition().y;
  LUDRA_STAGE_RUN(StageFades::WaitTween(engine::tween::LocalMoveY(target, startY - depth, time)));
  // The view may have gone meanwhile: the wait above ends with its tween, and this finds no view.
  Zel_AdventureView& view = TargetView();
  // Uses the view just fetched, not the earlier target pointer, which may point to a destroyed
  // transform by now.
  LUDRA_STAGE_RUN(StageFades::WaitTween(engine::tween::LocalMoveY(view.CachedRectTransform(), startY, time)));
}

engine::Vector2 LudraAdventureCommandActionShake::ParseScaleStr(const std::string& text) {
  const std::string t = Trimmed(text);
  // The size test must come first: front() and back() are undefined on empty text.
  if (t.size() < 2 || t.front() != ScaleModeAnchorBegin[0] || t.back() != ScaleModeAnchorEnd[0]) return {1, 1};
  const std::string inside = t.substr(1, t.size() - 2);
  // Both scales start at 1, so a missing part has no effect: "[2,0.5]" gives (2, 0.5), "[2]" gives
  // (2, 1) and "[,3]" gives (1, 3).
  float parts[2] = {1, 1};
  size_t start = 0;
  for (int i = 0; i < 2; ++i) {
    if (start > inside.size()) break;
    const size_t comma = inside.find(',', start);
    // For "[2,]" start equals the length of inside; substr allows that and gives empty text, which
    // counts as 1.
    const std::string part = inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    parts[i] = AdventureNumberText::TryParseFloat(part).value_or(1.0f);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return {parts[0], parts[1]};
}

// The amplitude follows the view's size: a 500 by 250 view with strength 2 and scale "[1,0]"
// shakes by 2 * 500 / 25 = 40 in x and 0 in y.
AdventureTweenHash LudraAdventureCommandActionShake::GetTweenHash() {
  const float strength = AdventureNumberText::TryParseFloat(UniversalData()->Arg2()).value_or(1.0f);
  engine::Rect rect = TargetView().CachedRectTransform()->rect();
  float width = rect.width, height = rect.height;
  if (!UniversalData()->Arg3().empty()) {
    const engine::Vector2 scale = ParseScaleStr(UniversalData()->Arg3());
    width *= scale.x;
    height *= scale.y;
  }
  return {true, {strength * width / 25.0f, strength * height / 25.0f, 0}, TweenTime(), std::nullopt, false};
}

// ---- camera image effect -------------------------------------------------------------------------

engine::Steps LudraAdventureCommandCameraImageEffectVisible::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandCameraImageEffectVisible::OnExecute() {
  const float time = StageCells::Seconds(ROW);
  engine::Ref<LudraAdventureImageEffect> effect(Graphic(adventureManager()).CameraImageEffect());
  if (!effect) throw StoryScriptError("", "the story player has no camera");
  // Holds its own Ref and tests it on each call, since the tween may still call it after the
  // effect has gone.
  auto alpha = [effect](float a) {
    if (effect) effect->SetMaterialAlpha(a);
  };
  // Only the exact text "on" shows the effect; anything else, "On" or an empty cell included,
  // takes the fade-out below.
  if (ROW.Arg2() == "on") {
    // Read before the effect is enabled, so a bad id raises with the effect unchanged.
    const int32_t id = StageCells::Int(ROW.Arg1(), "Arg1");
    effect->SetEnabled(true);
    effect->SetMaterial(StoryStageMaterials::Load(Ludra::AssetPathTable::GetAdvCameraImageEffectMaterial(id)));
    engine::Color color;
    // ParseColor clears the colour on failure in the first part, so setting it regardless could
    // wipe out the material's own colour.
    if (AdventureCommandParameterParser::ParseColor(ROW.Arg3(), color)) effect->SetMaterialColor(color);
    if (time != 0) {
      // Set before the tween starts, so the new material does not show at another alpha first.
      alpha(0);
      LUDRA_STAGE_RUN(StageFades::WaitTween(
          engine::tween::FromTo(0, 1, alpha, time).SetTarget(static_cast<const engine::Object*>(effect.get()))));
    } else {
      alpha(1);
    }
    Ludra::StorySee::ImageEffect(id, true);
    co_return;
  }
  alpha(1);
  // Shared with WaitTween, to tell a fade that ran to its end from one that was cut short.
  auto completed = std::make_shared<bool>(false);
  LUDRA_STAGE_RUN(StageFades::WaitTween(
      engine::tween::FromTo(1, 0, alpha, time).SetTarget(static_cast<const engine::Object*>(effect.get())), completed));
  // After an interrupted fade the material and the enabled state stay as they are, and nothing is
  // reported as hidden.
  if (!*completed || !effect) co_return;
  effect->ReleaseMaterial();
  effect->SetEnabled(false);
  // Hiding does not need the id, so an unreadable one is reported as 0 and raises no error.
  Ludra::StorySee::ImageEffect(AdventureNumberText::TryParseInt(ROW.Arg1()).value_or(0), false);
}

// ---- colour mask wipe ----------------------------------------------------------------------------

engine::Steps LudraAdventureCommandColorMaskDirection::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandColorMaskDirection::OnExecute() {
  const float time = StageCells::Seconds(ROW);
  engine::Color color;
  AdventureCommandParameterParser::ParseColor(ROW.Arg1(), color);  // its failure colour counts too
  const int32_t id = StageCells::Int(ROW.Arg2(), "Arg2");
  const int32_t type = StageCells::Int(ROW.Arg3(), "Arg3");
  const int32_t action = StageCells::Int(ROW.Arg4(), "Arg4");
  // The pointer form of dynamic_cast gives null for another kind of manager, which becomes a
  // script error here.
  auto* mask = dynamic_cast<LudraAdventureColorMaskManager*>(&RequireColorMaskManager());
  if (!mask) throw StoryScriptError("", "the story player has no direction colour mask");
  // Locked only after the cells have been read and the mask found; an error raised above therefore
  // cannot leave the input locked.
  LockInput();
  LUDRA_STAGE_RUN(mask->PlayDirectionEnumerator(time, color, id, type, action));
  UnlockInput();
}

// ---- effects -------------------------------------------------------------------------------------

LudraAdventureEffectManager& LudraAdventureCommandEffectBase::LudraEffectViewManager() const {
  LudraAdventureEffectManager* manager = Graphic(adventureManager()).EffectManager();
  if (!manager) throw StoryScriptError("", "the stage has no effect manager");
  return *manager;
}

// A slot of the same name goes first (made and removed at once when there was none), so a play
// always starts a fresh instance.
engine::Steps LudraAdventureCommandEffectPlay::OnExecutePrev() {
  LudraAdventureEffectManager& manager = LudraEffectViewManager();
  // Must come before Load, which works on the same row and so on the same slot name.
  if (LudraAdventureEffectView* old = manager.GetView(ROW, false)) manager.RemoveView(old);
  LUDRA_STAGE_RUN(manager.Load(ROW));
}
engine::Steps LudraAdventureCommandEffectPlay::OnExecute() {
  // Starts the effect and returns without waiting for it to finish.
  LudraEffectViewManager().Play(ROW);
  return Nothing();
}

engine::Steps LudraAdventureCommandEffectVisible::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandEffectVisible::OnExecute() {
  // The manager does the whole fade, and this command lasts as long as those steps.
  LUDRA_STAGE_RUN(LudraEffectViewManager().SetVisibleEnumerator(ROW));
}

engine::Steps LudraAdventureCommandEffectDelete::OnExecutePrev() { return Nothing(); }
engine::Steps LudraAdventureCommandEffectDelete::OnExecute() {
  LudraAdventureEffectManager& manager = LudraEffectViewManager();
  // The slot is found from the row in the same way as in EffectPlay, so both commands must name it
  // alike.
  if (LudraAdventureEffectView* view = manager.GetView(ROW, false)) manager.RemoveView(view);
  return Nothing();
}

#undef ROW

}  // namespace Zel::Adventure
