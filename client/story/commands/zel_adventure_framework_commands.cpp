/*
 * Carries out story script rows by calling the story's windows, graphic managers, colour mask and
 * tween components, and holds a block until the called part is done. Work that spans frames is a
 * coroutine that yields frame by frame while it adds up time or polls a flag set by a tap or a
 * callback. While a phase runs, Need and NeedManager turn a missing part into a StoryScriptError;
 * the jumps made after a block go through EngineOf and do nothing without an engine. Tweens take
 * two steps: GetTweenHash works out the arguments and Play starts the tween, both from inside the
 * callback given to PlayTask.
 */
#include "client/story/commands/zel_adventure_framework_commands.h"

#include <charconv>
#include <vector>

#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/framework/zel_adventure_ui.h"
#include "client/story/framework/zel_adventure_views.h"
#include "client/story/script/story_script_constants.h"
#include "client/story/script/story_script_error.h"
#include "client/story/script/zel_adventure_engine.h"
#include "client/story/script/zel_adventure_position_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/tween.h"

namespace Zel::Adventure {
namespace {

// A number that reads is passed on unclamped, so callers must cope with negative times themselves.
float SecondsOr(const std::string& text, float fallback) { return AdventureNumberText::TryParseFloat(text).value_or(fallback); }

Zel_AdventureViewTextManager& Need(Zel_AdventureViewTextManager* window, const char* what) {
  if (!window) throw StoryScriptError("", std::string("the story UI has no ") + what);
  return *window;
}

// The engine-after pass runs outside the phases, where nothing may raise.
Zel_AdventureEngine* EngineOf(Zel_IAdventureManager* manager) { return manager ? manager->Engine() : nullptr; }

}  // namespace

// ---- End -------------------------------------------------------------------------------------

void Zel_AdventureCommand_End::OnExecuteEngineBlockAfter() {
  if (auto* engine = EngineOf(adventureManager()))
    engine->Jump(Zel_AdventureEngine::GetJumpPointName(Zel_AdventureEngine::JUMP_POINT_END).value_or(""));
}

// ---- Select ----------------------------------------------------------------------------------

void Zel_AdventureCommand_Select::OnInitialize(const Zel_AdventureUniversalData& data) {
  // Text that gives no jump point becomes an empty name, which OnExecuteEngineBlockAfter takes as
  // "do not jump".
  jumpPointName_ = Zel_AdventureEngine::GetJumpPointName(data.Arg1()).value_or("");
}

// Either answer ends the wait in OnExecute, so a choice that was not taken also lets its block go
// on. Both flags are set before OnSelected, so an override already sees IsSelected() as true.
void Zel_AdventureCommand_Select::OnChoice(bool selected) {
  isSelected_ = selected;
  answered_ = true;
  if (selected) OnSelected(*UniversalData());
}

engine::Steps Zel_AdventureCommand_Select::OnExecute() {
  // Cleared before the choice is handed over: a block reached again must not see its old answer,
  // and an answer that arrives during AddSelection must not be wiped.
  isSelected_ = false;
  answered_ = false;
  auto* selections = RequireUIManager().AdventureSelectionManager();
  if (!selections) throw StoryScriptError("", "the story UI has no choice window");
  // The callback captures a weak pointer because a strong one would keep the token alive itself,
  // and the check before OnChoice would then pass even after the command was destroyed.
  std::weak_ptr<int> alive = alive_;
  selections->AddSelection(std::make_shared<Zel_AdventureUniversalData>(*UniversalData()), [this, alive](bool selected) {
    if (alive.lock()) OnChoice(selected);
  });
  while (!answered_) co_yield engine::NextFrame{};
}

engine::Steps Zel_AdventureCommand_Select::OnExecuteAfter() {
  // Of several choices in a block, the taken one alone goes on to close the window they share.
  if (!isSelected_) co_return;
  auto* selections = RequireUIManager().AdventureSelectionManager();
  if (!selections) co_return;
  // The flag is shared with the callback, so setting it stays valid even if this coroutine is
  // destroyed before the window has closed.
  auto closed = std::make_shared<bool>(false);
  selections->Close([closed] { *closed = true; });
  while (!*closed) co_yield engine::NextFrame{};
}

void Zel_AdventureCommand_Select::OnExecuteEngineBlockAfter() {
  if (!isSelected_ || jumpPointName_.empty()) return;
  if (auto* engine = EngineOf(adventureManager())) engine->Jump(jumpPointName_);
}

// ---- Text, OText -----------------------------------------------------------------------------

engine::Steps Zel_AdventureCommand_TextBase::OnExecute() {
  // Order matters here: the end flag is reset and input enabled before SetText starts the typing,
  // so a tap can already count while the text is still appearing.
  isEndShowText = false;
  Zel_AdventureViewTextManager& window = Window();
  window.SetVisible(true);
  window.ClearText();
  IsInputEnable = true;
  window.SetText(UniversalData()->Text());
  while (!isEndShowText) co_yield engine::NextFrame{};
}

// With half the text typed, the first tap gets true from ShowAllText and returns; the second gets
// false and ends the command. If the typing finished by itself, the first tap already ends it.
void Zel_AdventureCommand_TextBase::OnInput() {
  if (Window().ShowAllText()) return;  // it was still typing: now whole
  isEndShowText = true;
  IsInputEnable = false;
}

Zel_AdventureViewTextManager& Zel_AdventureCommand_Text::Window() const {
  return Need(RequireUIManager().MainTextManager(), "main text window");
}
Zel_AdventureViewTextManager& Zel_AdventureCommand_OverlayText::Window() const {
  return Need(RequireUIManager().OverlayTextManager(), "overlay text window");
}

// ---- Wait, Input -----------------------------------------------------------------------------

engine::Steps Zel_AdventureCommand_Wait::OnExecute() {
  const float waitTime = SecondsOr(UniversalData()->Time(), 0);
  float elapsed = 0;
  // The current frame's time is added before yielding. A wait of 0.1 s at 0.04 s a frame reaches
  // 0.04, 0.08 and 0.12, so it yields three times and ends on the next resume.
  while (elapsed < waitTime) {
    elapsed += engine::Time::deltaTime();
    co_yield engine::NextFrame{};
  }
}

// A block reached again by a jump waits for a new tap.
engine::Steps Zel_AdventureCommand_InputWait::OnExecute() {
  // Cleared before input is enabled, so a tap from an earlier run is not taken for the new one.
  IsInputed = false;
  IsInputEnable = true;
  while (!IsInputed) co_yield engine::NextFrame{};
}

void Zel_AdventureCommand_InputWait::OnInput() {
  IsInputed = true;
  IsInputEnable = false;
}

// ---- BG, CH, GText ---------------------------------------------------------------------------

namespace {
template <class Manager>
Manager& NeedManager(Manager* manager, const char* what) {
  if (!manager) throw StoryScriptError("", std::string("the graphic manager has no ") + what);
  return *manager;
}
}  // namespace

// A plain function, not a coroutine: the manager is looked up, and a missing one raises, at the
// call itself. The caller then steps the manager's own Steps. The other background, character and
// label phases work the same way.
engine::Steps Zel_AdventureCommand_BackGround::OnExecutePrev() {
  return NeedManager(RequireGraphicManager().BackgroundManager(), "background manager").Load(*UniversalData());
}
engine::Steps Zel_AdventureCommand_BackGround::OnExecute() {
  return NeedManager(RequireGraphicManager().BackgroundManager(), "background manager").SetBackGround(*UniversalData());
}
engine::Steps Zel_AdventureCommand_Character::OnExecutePrev() {
  return NeedManager(RequireGraphicManager().CharacterManager(), "character manager").Load(*UniversalData());
}
engine::Steps Zel_AdventureCommand_Character::OnExecute() {
  return NeedManager(RequireGraphicManager().CharacterManager(), "character manager").SetCharacter(*UniversalData());
}
engine::Steps Zel_AdventureCommand_GraphicText::OnExecute() {
  return NeedManager(RequireGraphicManager().TextViewManager(), "graphic text manager").SetText(*UniversalData());
}

// ---- CMask -----------------------------------------------------------------------------------

std::optional<engine::Color> Zel_AdventureCommand_ColorMask::ReadColor(const std::string& text) {
  // The parts are views into `text`, so nothing is copied and they hold just for this call.
  std::vector<std::string_view> parts;
  std::string_view rest = text;
  for (;;) {
    size_t comma = rest.find(',');
    // With no comma left, the count is npos and substr takes the whole remainder. Empty parts are
    // kept, so "1,2,3," splits into four parts and is refused below for its empty last one.
    parts.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (parts.size() != 4) return std::nullopt;
  float channel[4];
  for (size_t i = 0; i < 4; ++i) {
    std::string_view part = AdventureNumberText::Trim(parts[i]);
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars accepts no sign for an unsigned value, so "-1" fails; "12a" fails because reading
    // stops before the end, and "300" fails the range.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value > 255) return std::nullopt;
    // Scales to 0..1: "255, 128, 0, 255" gives 1, about 0.502, 0 and 1.
    channel[i] = static_cast<float>(value) / 255.0f;
  }
  return engine::Color{channel[0], channel[1], channel[2], channel[3]};
}

engine::Steps Zel_AdventureCommand_ColorMask::OnExecute() {
  const float time = SecondsOr(UniversalData()->Time(), 0);
  const engine::Color color1 = ReadColor(UniversalData()->Arg1()).value_or(engine::Color::clear());
  std::optional<engine::Color> color2;
  // Unlike Arg1, an unreadable Arg2 is not replaced by the clear colour. It leaves color2 empty,
  // which selects the fade from the current colour to Arg1.
  if (time > 0) color2 = ReadColor(UniversalData()->Arg2());
  // Fetched before the input is locked, so a missing mask manager raises without leaving the lock
  // held.
  Zel_AdventureColorMaskManagerBase& mask = RequireColorMaskManager();
  LockInput();
  // Shared with the callback so that it outlives this coroutine if need be. If the fade ends
  // inside ColorFade, the loop below yields no frame and the input is unlocked at once.
  auto ended = std::make_shared<bool>(false);
  auto onEnd = [ended] { *ended = true; };
  if (color2)
    mask.ColorFade(color1, *color2, time, onEnd);
  else
    mask.ColorFade(color1, time, onEnd);
  while (!*ended) co_yield engine::NextFrame{};
  UnlockInput();
}

// ---- Window visibility -----------------------------------------------------------------------

engine::Steps Zel_AdventureCommand_TextVisibleBase::OnExecute() {
  // The window's own Steps are returned, so this command lasts exactly as long as the Show or Hide
  // it picked.
  const float time = SecondsOr(UniversalData()->Time(), 0);
  Zel_AdventureViewTextManager& window = TextManager();
  return IsShow() ? window.Show(time) : window.Hide(time);
}

Zel_AdventureViewTextManager& Zel_AdventureCommand_TextShow::TextManager() const {
  return Need(RequireUIManager().MainTextManager(), "main text window");
}
Zel_AdventureViewTextManager& Zel_AdventureCommand_TextHide::TextManager() const {
  return Need(RequireUIManager().MainTextManager(), "main text window");
}
// The keyword comes from the script constants rather than a literal, so a change there changes
// which rows this command answers.
std::string Zel_AdventureCommand_OverlayTextShow::CommandName() const {
  return std::string(StoryScriptText::OverlayTextShowKeyword);
}
Zel_AdventureViewTextManager& Zel_AdventureCommand_OverlayTextShow::TextManager() const {
  return Need(RequireUIManager().OverlayTextManager(), "overlay text window");
}
Zel_AdventureViewTextManager& Zel_AdventureCommand_OverlayTextHide::TextManager() const {
  return Need(RequireUIManager().OverlayTextManager(), "overlay text window");
}
Zel_AdventureViewTextManager& LudraAdventureCommandMessageVisible::TextManager() const {
  return Need(RequireUIManager().MainTextManager(), "main text window");
}
// The comparison is case-sensitive: "On" or an empty cell hides the window.
bool LudraAdventureCommandMessageVisible::IsShow() const { return UniversalData()->Arg1() == "on"; }

// ---- Tweens ----------------------------------------------------------------------------------

float Zel_AdventureCommand_TweenBase::TweenTime() const { return SecondsOr(UniversalData()->Time(), DEFAULT_TWEEN_TIME); }

// Found once and kept; a view removed since (an "off" row, a later background) is gone for good.
Zel_AdventureView& Zel_AdventureCommand_TweenBase::TargetView() {
  // looked_ is set only on success, so a failed search is repeated at the next call. After a
  // success there is no second search, and a view lost since then raises the error below.
  if (!looked_) {
    targetView = RequireGraphicManager().GetObjectByName(UniversalData()->Arg1());
    looked_ = static_cast<bool>(targetView);
  }
  if (!targetView) throw StoryScriptError("Arg1", "no view named \"" + UniversalData()->Arg1() + "\"");
  return *targetView.get();
}

// Locking in the prev phase keeps taps out before the tween itself starts; OnExecute releases the
// lock once the stepping has ended.
engine::Steps Zel_AdventureCommand_TweenBase::OnExecutePrev() {
  LockInput();
  co_return;
}

// The view's tween component is stepped here, with the block, rather than on the view's own
// object: a view that is hidden (inactive) or removed meanwhile must not leave the block waiting.
engine::Steps Zel_AdventureCommand_TweenBase::OnExecute() {
  Zel_AdventureView& view = TargetView();
  // Held as a Ref so the loop can notice that the component has gone; it is tested before
  // MoveNext, so a removed component is not stepped.
  engine::Ref<Zel_AdventureTweenBase> tween(view.AdventureTween());
  if (!tween) throw StoryScriptError("Arg1", "the view \"" + UniversalData()->Arg1() + "\" has no tween component");
  // The arguments are worked out when PlayTask calls back, not here, so they reflect the view's
  // position and size at that moment.
  engine::Steps task = tween->PlayTask([this](const std::string& name) { Play(GetTweenHash(), name); }, nullptr);
  while (tween && task.MoveNext()) co_yield engine::NextFrame{};
  UnlockInput();
}

AdventureTweenHash Zel_AdventureCommand_Move::GetTweenHash() {
  Zel_AdventureView& view = TargetView();
  engine::Vector3 to = RequirePositionManager().GetRatioPosition(view.AreaRectTransform(), UniversalData()->Position());
  // The view's present local z replaces the computed one, so a move does not change its depth.
  to.z = view.CachedRectTransform()->localPosition().z;
  return {true, to, TweenTime(), engine::tween::Ease::OutQuint, false};
}
void Zel_AdventureCommand_Move::Play(const AdventureTweenHash& hash, const std::string& tweenName) {
  auto t = engine::tween::LocalMove(TargetView().CachedRectTransform(), hash.value, hash.time);
  // Without an ease in the hash, none is set and the library's default stays.
  if (hash.ease) t.SetEase(*hash.ease);
  t.SetId(tweenName);
}

AdventureTweenHash Zel_AdventureCommand_Shake::GetTweenHash() {
  const float amount = AdventureNumberText::TryParseFloat(UniversalData()->Arg2()).value_or(1.0f);
  // The amplitude grows with the view's size: Arg2 "2" on a 500 x 250 view gives 2 x 500 / 25 = 40
  // across and 20 up and down.
  engine::Rect rect = TargetView().CachedRectTransform()->rect();
  return {true, {amount * rect.width / 25.0f, amount * rect.height / 25.0f, 0}, TweenTime(), std::nullopt, false};
}
void Zel_AdventureCommand_Shake::Play(const AdventureTweenHash& hash, const std::string& tweenName) {
  // ShakePosition takes the time before the amplitude, the reverse of the other tween calls here.
  // It acts on the shake target's transform, though the size was read from the view's own
  // rectangle.
  engine::tween::ShakePosition(TargetView().ShakeTargetGameObject()->transform(), hash.time, hash.value).SetId(tweenName);
}

AdventureTweenHash Zel_AdventureCommand_Rotate::GetTweenHash() {
  // This is an end angle, not an added turn, so an unreadable Arg2 brings the view back to 0
  // degrees.
  const float angle = AdventureNumberText::TryParseFloat(UniversalData()->Arg2()).value_or(0.0f);
  return {true, {0, 0, angle}, TweenTime(), std::nullopt, false};
}
void Zel_AdventureCommand_Rotate::Play(const AdventureTweenHash& hash, const std::string& tweenName) {
  engine::tween::LocalRotate(TargetView().CachedRectTransform(), hash.value, hash.time).SetId(tweenName);
}

AdventureTweenHash Zel_AdventureCommand_Scale::GetTweenHash() {
  // A target scale, not a factor on the present one: "1.5" gives (1.5, 1.5, 1.5), and an
  // unreadable Arg2 returns the view to scale 1.
  const float s = AdventureNumberText::TryParseFloat(UniversalData()->Arg2()).value_or(1.0f);
  return {true, {s, s, s}, TweenTime(), std::nullopt, false};
}
void Zel_AdventureCommand_Scale::Play(const AdventureTweenHash& hash, const std::string& tweenName) {
  engine::tween::Scale(TargetView().CachedRectTransform(), hash.value, hash.time).SetId(tweenName);
}

}  // namespace Zel::Adventure
