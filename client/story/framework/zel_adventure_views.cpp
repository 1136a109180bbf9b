/*
 * Turns story rows into visible objects. A row's name picks a view from a manager's map, or a
 * fresh clone of the hidden template, and the row then loads, places, shows or removes it. Set-up
 * runs from the graphic manager down to the three managers and has to come before any row, because
 * it hands on the story manager and empties the maps. A background or character load leaves its
 * view hidden in the map, where the later row finds it again by the same name. Waiting is done by
 * nested step sequences: the outer one advances the inner one and yields a frame until it ends, so
 * a derived view can hide a transition behind ShowAsync or HideAsync.
 */
#include "client/story/framework/zel_adventure_views.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/zel_adventure_position_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"

namespace Zel::Adventure {
namespace {

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Trim(const std::string& s) {
  // b and e close in on the text as a half-open range. For "  ab " they stop at 2 and 4 and give
  // "ab"; for a blank string they meet and give an empty one.
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Case is ignored, so "OFF" counts too; any other value, an empty one included, means show.
bool IsOff(const Zel_AdventureUniversalData& data) { return Lower(data.Arg2()) == "off"; }

std::string FileNamePart(const std::string& key) {
  size_t slash = key.find_last_of('/');
  // "a/b/Cat" gives "Cat", a key without a slash is returned whole, and a key ending in a slash
  // gives an empty name.
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

engine::Vector2 RatioPosition(Zel_IAdventureManager* manager, const engine::RectTransform* area, const std::string& text) {
  // Falls back to the origin when there is no manager or position manager. The z value is dropped
  // because anchored positions have two axes.
  auto* positions = manager ? manager->PositionManager() : nullptr;
  engine::Vector3 p = positions ? positions->GetRatioPosition(area, text) : engine::Vector3{0, 0, 0};
  return {p.x, p.y};
}

// Loads Arg1 into `image` and waits for the image's completion callback, success or not.
engine::Steps LoadImage(engine::Ref<Zel::UI::ImageUI::Zel_ImageCustomBase> image, std::string key) {
  // Both parameters are taken by value so that they live in the coroutine frame; a reference to a
  // caller's temporary would dangle after the first yield.
  if (!image) co_return;
  // Row keys name assets of the file list and bundle store only.
  if (!Zel_AdventureResourceLoader::IsSafeAssetKey(key)) {
    engine::Debug::LogError("story asset key outside the asset tree, not loaded: " + key);
    co_return;
  }
  // Shared with the callback, which may still run after this sequence has been dropped; a plain
  // local would be gone by then.
  auto done = std::make_shared<bool>(false);
  // The key "bg/Room_01" is asked for under the asset name "room_01". The wait below also ends
  // when the image goes away, so a view removed during its load does not hold up the story.
  image->LoadAsset(key, Lower(FileNamePart(key)), "", [done](bool) { *done = true; });
  while (!*done && image) co_yield engine::NextFrame{};
}

}  // namespace

std::string NewAdventureGuid() {
  // Seeded once and shared by all calls without a lock, so calls must not overlap on different
  // threads.
  static std::mt19937_64 random{std::random_device{}()};
  uint64_t a = random(), b = random();
  char text[40];
  // Cuts two 64-bit numbers into 8-4-4-4-12 digits: a gives its upper 32 bits, then two groups of
  // 16, and b gives its top 16 bits and its low 48. With 4 hyphens and the terminator that is 37
  // bytes, which fits the buffer.
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<uint32_t>(a >> 32),
                static_cast<uint32_t>(a >> 16) & 0xffff, static_cast<uint32_t>(a) & 0xffff, static_cast<uint32_t>(b >> 48),
                static_cast<unsigned long long>(b & 0xffffffffffffULL));
  return text;
}

// ---- views ------------------------------------------------------------------------------------

void Zel_AdventureView::SetUp(Zel_IAdventureManager* manager, const std::string& objectName,
                              engine::RectTransform* baseAreaRect) {
  adventureManager_ = manager;
  gameObject()->SetName(objectName);
  areaRectTransform = baseAreaRect;
  // Comes last so that an override can already use the manager, the object name and the area.
  OnInitialize();
}

// Returns an empty sequence so that callers can drive any view with the same loop, whether it has
// something to load or not.
engine::Steps Zel_AdventureView::Load(const Zel_AdventureUniversalData&) { return engine::Steps::Empty(); }

void Zel_AdventureView::SetPosition(const Zel_AdventureUniversalData&, engine::Vector2 position) {
  // A view on a plain transform has no anchored position and stays where it is.
  if (auto* rect = CachedRectTransform()) rect->SetAnchoredPosition(position);
}

engine::Steps Zel_AdventureView::ShowAsync() {
  // This is no coroutine: Show takes effect during the call itself, before the caller first
  // advances the returned sequence.
  Show();
  return engine::Steps::Empty();
}

engine::Steps Zel_AdventureView::HideAsync() {
  Hide();
  return engine::Steps::Empty();
}

engine::GameObject* Zel_AdventureView::ShakeTargetGameObject() const {
  return shakeTargetGameObject ? shakeTargetGameObject.get() : gameObject();
}

Zel_AdventureTweenBase* Zel_AdventureView::AdventureTween() {
  // A failed lookup is not remembered, so a tween component added later is still found.
  if (!adventureTween_) adventureTween_ = gameObject()->GetComponent<Zel_AdventureTweenBase>();
  return adventureTween_.get();
}

void Zel_AdventureView::RemapReferences(const engine::CloneMap& map) {
  // A clone starts with the template's references; this points them at the clone's own parts. The
  // area is left out because SetUp assigns it.
  map.Remap(shakeTargetGameObject);
  map.Remap(adventureTween_);
}

engine::Steps Zel_AdventureTweenBase::PlayTask(std::function<void(const std::string&)> play, std::function<void()> endCallback) {
  // The name must exist before play runs, since play gives it to the tween and the wait below
  // looks for it. One tween at a time: a second call would replace the name the first is waiting
  // on. When play starts no tween, the wait ends at once.
  tweenName = NewAdventureGuid();
  if (play) play(tweenName);
  while (IsExistTween()) co_yield engine::NextFrame{};
  // Cleared before the callback, so the callback already sees no tween running and may start the
  // next one.
  tweenName.clear();
  if (endCallback) endCallback();
}

bool Zel_AdventureTweenBase::IsExistTween() const { return !tweenName.empty() && engine::tween::Tweens::IsTweeningId(tweenName); }

engine::Steps Zel_AdventureBackgroundViewBase::Load(const Zel_AdventureUniversalData& data) {
  return LoadImage(imageCustom, data.Arg1());
}

void Zel_AdventureBackgroundViewBase::Show() {
  // Needs both steps, because Hide leaves the object inactive and its alpha at 0. The colour's
  // other channels are kept, so a tint survives hiding and showing.
  gameObject()->SetActive(true);
  if (imageCustom) {
    engine::Color c = imageCustom->color();
    if (c.a != 1) imageCustom->SetColor({c.r, c.g, c.b, 1});
  }
}

void Zel_AdventureBackgroundViewBase::Hide() {
  if (imageCustom) {
    engine::Color c = imageCustom->color();
    if (c.a != 0) imageCustom->SetColor({c.r, c.g, c.b, 0});
  }
  gameObject()->SetActive(false);
}

engine::Steps Zel_AdventureBackgroundViewBase::ShowAsync() {
  Show();
  return engine::Steps::Empty();
}

engine::Steps Zel_AdventureBackgroundViewBase::HideAsync() {
  Hide();
  return engine::Steps::Empty();
}

// The view is gone when this returns. Its map entry is left to the caller, which must drop it.
void Zel_AdventureBackgroundViewBase::Remove() { engine::Object::DestroyImmediate(gameObject()); }

void Zel_AdventureBackgroundViewBase::RemapReferences(const engine::CloneMap& map) {
  Zel_AdventureView::RemapReferences(map);
  map.Remap(imageCustom);
}

engine::Steps Zel_AdventureCharacterViewBase::Load(const Zel_AdventureUniversalData& data) {
  return LoadImage(imageCustom, data.Arg1());
}

void Zel_AdventureCharacterViewBase::Show() {
  // Toggles just the image component; unlike a hidden background, the object itself stays active.
  if (imageCustom) imageCustom->SetEnabled(true);
}

void Zel_AdventureCharacterViewBase::Hide() {
  if (imageCustom) imageCustom->SetEnabled(false);
}

engine::Steps Zel_AdventureCharacterViewBase::ShowAsync() {
  Show();
  return engine::Steps::Empty();
}

engine::Steps Zel_AdventureCharacterViewBase::HideAsync() {
  Hide();
  return engine::Steps::Empty();
}

void Zel_AdventureCharacterViewBase::RemapReferences(const engine::CloneMap& map) {
  Zel_AdventureView::RemapReferences(map);
  map.Remap(imageCustom);
}

void Zel_AdventureGraphicTextViewBase::Show() {
  // The group's alpha covers everything under it, and the object stays active while hidden.
  if (canvasGroup) canvasGroup->SetAlpha(1);
}

void Zel_AdventureGraphicTextViewBase::Hide() {
  if (canvasGroup) canvasGroup->SetAlpha(0);
}

engine::Steps Zel_AdventureGraphicTextViewBase::ShowAsync() {
  Show();
  return engine::Steps::Empty();
}

engine::Steps Zel_AdventureGraphicTextViewBase::HideAsync() {
  Hide();
  return engine::Steps::Empty();
}

void Zel_AdventureGraphicTextViewBase::SetText(const std::string& text) { textView.SetText(text); }

void Zel_AdventureGraphicTextViewBase::RemapReferences(const engine::CloneMap& map) {
  Zel_AdventureView::RemapReferences(map);
  map.Remap(canvasGroup);
  // textView offers its component through Get and Set, so the reference takes a detour through a
  // local Ref that the map can rewrite.
  engine::Ref<engine::Component> target(textView.Get());
  map.Remap(target);
  textView.Set(target.get());
}

// ---- view managers ----------------------------------------------------------------------------

template <class View>
View* Zel_AdventureViewManagerCommon<View>::Find(const std::string& name) const {
  auto it = viewDic.find(name);
  // An entry whose Ref is empty gives null just like a missing name, so GetOrCreate builds a new
  // view for it.
  return it == viewDic.end() ? nullptr : it->second.get();
}

template <class View>
View* Zel_AdventureViewManagerCommon<View>::GetOrCreate(const std::string& name) {
  if (View* view = Find(name)) return view;
  if (!originalView) return nullptr;
  engine::RectTransform* area = areaRectTransform.get();
  engine::GameObject* clone =
      engine::Instantiate(originalView->gameObject(), area ? static_cast<engine::Transform*>(area) : nullptr);
  View* view = clone->GetComponent<View>();
  // Nothing is mapped yet at this point, so a template without the View component leaves the map
  // unchanged.
  if (!view) return nullptr;
  // The template was deactivated by Initialize and the clone inherits that. Without this line a
  // character or text would stay invisible, since their Show does not activate the object. The
  // Hide below then puts the view in its own hidden state.
  clone->SetActive(true);
  view->SetUp(adventureManager_, name, area);
  view->Hide();
  // Assignment, not insert: an empty Ref left under this name has to be replaced, and insert would
  // keep it.
  viewDic[name] = view;
  return view;
}

template <class View>
void Zel_AdventureViewManagerCommon<View>::Unmap(View* view) {
  // Searches by pointer because callers hold the view and not its name. It must return right after
  // the erase, which invalidates the iterator.
  for (auto it = viewDic.begin(); it != viewDic.end(); ++it)
    if (it->second.get() == view) {
      viewDic.erase(it);
      return;
    }
}

// The template bodies live in this source file, so other files link against these three instances;
// a further view type needs its own line here.
template class Zel_AdventureViewManagerCommon<Zel_AdventureBackgroundViewBase>;
template class Zel_AdventureViewManagerCommon<Zel_AdventureCharacterViewBase>;
template class Zel_AdventureViewManagerCommon<Zel_AdventureGraphicTextViewBase>;

void Zel_AdventureBackgroundManagerBase::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  Initialize();
}

void Zel_AdventureBackgroundManagerBase::Initialize() {
  // Remove destroys the object but leaves the map alone, which keeps the loop valid; the map is
  // cleared afterwards.
  for (auto& [name, view] : viewDic)
    if (view) view->Remove();
  viewDic.clear();
  currentView.Reset();
  if (originalView) originalView->gameObject()->SetActive(false);
}

Zel_AdventureView* Zel_AdventureBackgroundManagerBase::GetObjectByName(const std::string& name) { return Find(name); }

Zel_AdventureBackgroundViewBase* Zel_AdventureBackgroundManagerBase::GetView(const Zel_AdventureUniversalData& data) {
  // The asset key doubles as the view's name, so rows with the same picture share one view.
  return GetOrCreate(data.Arg1());
}

engine::Steps Zel_AdventureBackgroundManagerBase::Load(const Zel_AdventureUniversalData& data) {
  // Without this check an "off" row would clone a view merely to load nothing useful into it.
  if (IsOff(data)) co_return;
  Zel_AdventureBackgroundViewBase* view = GetView(data);
  if (!view) co_return;
  engine::Steps load = view->Load(data);
  while (load.MoveNext()) co_yield engine::NextFrame{};
}

engine::Steps Zel_AdventureBackgroundManagerBase::SetBackGround(const Zel_AdventureUniversalData& data) {
  if (!IsOff(data)) {
    // Held as a Ref because the view could be destroyed during the frames this sequence yields.
    engine::Ref<Zel_AdventureBackgroundViewBase> view(GetView(data));
    if (view) {
      engine::Steps show = view->ShowAsync();
      while (show.MoveNext()) co_yield engine::NextFrame{};
    }
    // Set after the show has ended, so CurrentView still gives the old background during a
    // transition, and the old one is removed once the new one is fully up.
    currentView = view;
  } else {
    if (currentView) {
      engine::Steps hide = currentView->HideAsync();
      while (hide.MoveNext()) co_yield engine::NextFrame{};
    }
    currentView.Reset();
  }
  // With A, B and C mapped and B current, only B is left; after "off" nothing is current and the
  // map ends empty. Remove comes before erase because erase drops the Ref, and erase returns the
  // next valid position.
  for (auto it = viewDic.begin(); it != viewDic.end();) {
    if (it->second && it->second.get() != currentView.get()) {
      it->second->Remove();
      it = viewDic.erase(it);
    } else if (!it->second) {
      it = viewDic.erase(it);
    } else {
      ++it;
    }
  }
}

void Zel_AdventureCharacterManagerBase::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  Initialize();
}

void Zel_AdventureCharacterManagerBase::Initialize() {
  // There is no current view to reset here, as several characters can be mapped side by side.
  for (auto& [name, view] : viewDic)
    if (view) engine::Object::DestroyImmediate(view->gameObject());
  viewDic.clear();
  if (originalView) originalView->gameObject()->SetActive(false);
}

Zel_AdventureView* Zel_AdventureCharacterManagerBase::GetObjectByName(const std::string& name) { return Find(name); }

Zel_AdventureCharacterViewBase* Zel_AdventureCharacterManagerBase::GetCharacter(const Zel_AdventureUniversalData& data) {
  return GetOrCreate(data.Arg1());
}

engine::Steps Zel_AdventureCharacterManagerBase::Load(const Zel_AdventureUniversalData& data) {
  Zel_AdventureCharacterViewBase* view = GetCharacter(data);
  if (!view) co_return;
  engine::Steps load = view->Load(data);
  while (load.MoveNext()) co_yield engine::NextFrame{};
}

engine::Steps Zel_AdventureCharacterManagerBase::SetCharacter(const Zel_AdventureUniversalData& data) {
  engine::Ref<Zel_AdventureCharacterViewBase> view(GetCharacter(data));
  if (!view) co_return;
  // Placed before showing, so the character does not flash at its old spot. An "off" row moves it
  // too, before the hide starts.
  view->SetPosition(data, RatioPosition(adventureManager_, view->AreaRectTransform(), data.Position()));
  if (IsOff(data)) {
    engine::Steps hide = view->HideAsync();
    while (hide.MoveNext()) co_yield engine::NextFrame{};
    // The view may have vanished while hiding; RemoveCharacter accepts the resulting null.
    RemoveCharacter(view.get());
  } else {
    engine::Steps show = view->ShowAsync();
    while (show.MoveNext()) co_yield engine::NextFrame{};
  }
}

void Zel_AdventureCharacterManagerBase::RemoveCharacter(Zel_AdventureCharacterViewBase* view) {
  if (!view) return;
  // Unmapped first, while the pointer can still be matched against the map's entries.
  Unmap(view);
  engine::Object::DestroyImmediate(view->gameObject());
}

void Zel_AdventureGraphicTextViewManagerBase::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  Initialize();
}

void Zel_AdventureGraphicTextViewManagerBase::Initialize() {
  for (auto& [name, view] : viewDic)
    if (view) engine::Object::DestroyImmediate(view->gameObject());
  viewDic.clear();
  if (originalView) originalView->gameObject()->SetActive(false);
}

Zel_AdventureView* Zel_AdventureGraphicTextViewManagerBase::GetObjectByName(const std::string& name) {
  // Names go through the same fix as in GetView, so a blank name finds the default label.
  return Find(FixObjectName(name));
}

const std::string& Zel_AdventureGraphicTextViewManagerBase::DefaultObjectName() {
  // Made once and kept across Initialize, so all rows without a name share one label. The GUID
  // keeps it apart from names written in scripts.
  if (cachedDefualtObjectName.empty()) cachedDefualtObjectName = "Zel_AdventureGraphicTextViewManager_" + NewAdventureGuid();
  return cachedDefualtObjectName;
}

std::string Zel_AdventureGraphicTextViewManagerBase::FixObjectName(const std::string& objectName) {
  std::string name = Trim(objectName);
  return name.empty() ? DefaultObjectName() : name;
}

Zel_AdventureGraphicTextViewBase* Zel_AdventureGraphicTextViewManagerBase::GetView(const Zel_AdventureUniversalData& data) {
  return GetOrCreate(FixObjectName(data.Arg1()));
}

engine::Steps Zel_AdventureGraphicTextViewManagerBase::SetText(const Zel_AdventureUniversalData& data) {
  engine::Ref<Zel_AdventureGraphicTextViewBase> view(GetView(data));
  if (!view) co_return;
  view->SetPosition(data, RatioPosition(adventureManager_, view->AreaRectTransform(), data.Position()));
  if (IsOff(data)) {
    engine::Steps hide = view->HideAsync();
    while (hide.MoveNext()) co_yield engine::NextFrame{};
    RemoveView(view.get());
  } else {
    // The words go in before the show, so a transition starts with the new text. A label already
    // up is reused and its text replaced.
    view->SetText(data.Text());
    engine::Steps show = view->ShowAsync();
    while (show.MoveNext()) co_yield engine::NextFrame{};
  }
}

void Zel_AdventureGraphicTextViewManagerBase::RemoveView(Zel_AdventureGraphicTextViewBase* view) {
  if (!view) return;
  // Same order as for characters: leave the map first, then destroy.
  Unmap(view);
  engine::Object::DestroyImmediate(view->gameObject());
}

void Zel_AdventureGraphicManagerBase::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  if (auto* m = BackgroundManager()) m->SetUp(manager);
  if (auto* m = CharacterManager()) m->SetUp(manager);
  if (auto* m = TextViewManager()) m->SetUp(manager);
  // Runs the managers' Initialize a second time after their own SetUp did; by then the base
  // versions find empty maps and just hide the templates again.
  Initialize();
}

void Zel_AdventureGraphicManagerBase::Initialize() {
  if (auto* m = BackgroundManager()) m->Initialize();
  if (auto* m = CharacterManager()) m->Initialize();
  if (auto* m = TextViewManager()) m->Initialize();
}

Zel_AdventureView* Zel_AdventureGraphicManagerBase::GetObjectByName(const std::string& name) {
  // The order settles a name used in two managers. A blank name reaches the default text label
  // when neither backgrounds nor characters have a match.
  if (auto* m = BackgroundManager())
    if (auto* v = m->GetObjectByName(name)) return v;
  if (auto* m = CharacterManager())
    if (auto* v = m->GetObjectByName(name)) return v;
  if (auto* m = TextViewManager())
    if (auto* v = m->GetObjectByName(name)) return v;
  return nullptr;
}

}  // namespace Zel::Adventure
