/*
 * Holds a text back until its font container has loaded, then passes it to the rich text renderer.
 * Start requests the container, either the text's own through LoadAsset or the shared default
 * through LoadDefaultFont. Both routes end in OnLoaded, which stores the container, resets the
 * cached material and releases the held text. A late-update hook goes through the waiting texts
 * and logs an error for one that stays on show too long without a font. The default container, the
 * waiting lists and the reported paths are shared between texts.
 */
#include "client/ui/framework/text/zel_text_mesh_pro_text.h"

#include <set>
#include <vector>

#include "client/resources/manager/zel_resource_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"

namespace Zel::UI::Text {

using ResourceControl::Zel_FontAssetContainer;

namespace {
struct TextFontWatch {
  bool installed = false;
  std::string defaultFontAssetKey;
  // The default container, loaded once a run for every text that takes it and kept for the run
  // by the resource manager's own object (a text's object may go, the others still show).
  engine::Ref<Zel_FontAssetContainer> defaultContainer;
  bool defaultLoading = false;
  // Texts that asked for the default container while its load was running; the load's callback
  // empties the list.
  std::vector<engine::Ref<Zel_TextMeshProTextBase>> defaultWaiters;
  std::vector<engine::Ref<Zel_TextMeshProTextBase>> waiting;
  std::set<std::string> reported;  // each object path once
};
TextFontWatch& TextFonts() {
  static engine::RunResetValue<TextFontWatch> watch;
  return *watch;
}
}  // namespace

// A later call can change the key but adds no second hook, which would count every waiting frame
// twice.
void Zel_TextMeshProTextBase::InstallTextFonts(const std::string& defaultFontAssetKey) {
  TextFontWatch& watch = TextFonts();
  watch.defaultFontAssetKey = defaultFontAssetKey;
  if (watch.installed) return;
  watch.installed = true;
  engine::Engine::Current().AddFrameHook(engine::FramePhase::LateUpdate, [] { CheckWaitingTexts(); });
}

const std::string& Zel_TextMeshProTextBase::DefaultFontAssetKey() { return TextFonts().defaultFontAssetKey; }

// Climbs from the object to the root and puts each parent's name in front, as in
// "Canvas/Panel/Title". Null gives an empty path.
std::string Zel_TextMeshProTextBase::ObjectPath(const engine::GameObject* g) {
  if (!g) return {};
  std::string path = g->name();
  for (const engine::Transform* t = g->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

void Zel_TextMeshProTextBase::LoadDefaultFont() {
  TextFontWatch& watch = TextFonts();
  if (Zel_FontAssetContainer* c = watch.defaultContainer.get()) {
    OnLoaded(c);
    return;
  }
  isFontLoading = true;
  // The text joins the waiters before the check for a running load, so the one that starts the
  // load is served by the callback like the rest.
  watch.defaultWaiters.emplace_back(this);
  if (watch.defaultLoading) return;
  watch.defaultLoading = true;
  const std::string& key = watch.defaultFontAssetKey;
  auto* manager = ResourceControl::Zel_ResourceManager::Instance();
  // The asset name is the part of the key behind its last slash: "font/vertical" gives "vertical".
  // Without a slash, rfind returns npos, npos + 1 wraps to 0 and the whole key is the name.
  manager->LoadAsset<Zel_FontAssetContainer>(
      std::make_shared<ResourceControl::Zel_FontAsset>(key, key.substr(key.rfind('/') + 1)), manager->gameObject(),
      [](Zel_FontAssetContainer* c) {
        TextFontWatch& w = TextFonts();
        // Cleared even when the load failed, so the next text that asks for the default starts a
        // new load.
        w.defaultLoading = false;
        w.defaultContainer = c;
        // The list is moved out first, so a text that joins it during OnLoaded cannot disturb this
        // loop.
        std::vector<engine::Ref<Zel_TextMeshProTextBase>> waiters = std::move(w.defaultWaiters);
        w.defaultWaiters.clear();
        for (const engine::Ref<Zel_TextMeshProTextBase>& ref : waiters)
          if (Zel_TextMeshProTextBase* t = ref.get()) {
            t->isFontLoading = false;
            t->OnLoaded(c);  // a failed load leaves the text waiting, and the watch tells of it
          }
      });
}

void Zel_TextMeshProTextBase::WatchWaitingText() {
  TextFontWatch& watch = TextFonts();
  if (!watch.installed || isFontWatched) return;
  // A template's own text is never shown and never starts (so never loads a font): its copies,
  // which do, are watched each for itself.
  if (gameObject() && gameObject()->isTemplateAsset()) return;
  // Keeps a text to a single entry in the list, however often its string is set while it waits.
  isFontWatched = true;
  fontWaitFrames = 0;
  watch.waiting.emplace_back(this);
}

void Zel_TextMeshProTextBase::CheckWaitingTexts() {
  TextFontWatch& watch = TextFonts();
  std::vector<engine::Ref<Zel_TextMeshProTextBase>> still;
  for (const engine::Ref<Zel_TextMeshProTextBase>& ref : watch.waiting) {
    Zel_TextMeshProTextBase* t = ref.get();
    if (!t) continue;
    // Nothing is held any more or the font is there: the text leaves the list and may be watched
    // again later.
    if (!t->isPreviousSetText || t->Loaded()) {
      t->isFontWatched = false;
      continue;
    }
    // Only the frames in which the text is on show and nothing is loading its font count.
    if (t->isActiveAndEnabled() && !t->isFontLoading && ++t->fontWaitFrames >= kFontWaitFrames) {
      const std::string path = ObjectPath(t->gameObject());
      // insert tells whether the path is new, so several objects with the same path give one error
      // between them.
      if (watch.reported.insert(path).second)
        engine::Debug::LogError("Text: no font for \"" + path + "\" (" +
                                (t->zelFontAsset ? "font container " + t->zelFontAsset->AssetKey() + " not loaded"
                                                 : std::string("no font container named")) +
                                "); its text stays blank: \"" + t->resourceLoadPreviousText + "\"");
      continue;  // told once; the text leaves the watch
    }
    still.push_back(ref);
  }
  watch.waiting = std::move(still);
}

// Prepares a copied text to load for itself. It gets its own font reference, so that storing a
// container in it leaves the original's reference alone, and the loading and watching flags are
// reset because they describe the original's progress. A held text that came along with the copy
// is put on the watch anew.
void Zel_TextMeshProTextBase::RemapReferences(const engine::CloneMap& map) {
  engine::RichText::RemapReferences(map);
  if (zelFontAsset) zelFontAsset = std::static_pointer_cast<ResourceControl::Zel_FontAsset>(zelFontAsset->Clone());
  isIUILoadAsseted = false;
  isFontLoading = false;
  isFontWatched = false;
  fontWaitFrames = 0;
  if (isPreviousSetText && !Loaded()) WatchWaitingText();
}

const std::shared_ptr<engine::Material>& Zel_TextMeshProTextBase::CacheEmptyMaterial() {
  static engine::RunResetValue<std::shared_ptr<engine::Material>> held;
  auto& m = *held;
  if (!m) m = engine::Material::Create("TextMeshPro/Distance Field", "EmptyFontMaterial");
  return m;
}

// Null when there is no font reference, when it holds no resource yet, or when the resource is of
// another type.
Zel_FontAssetContainer* Zel_TextMeshProTextBase::FontAssetContainer() const {
  return zelFontAsset ? dynamic_cast<Zel_FontAssetContainer*>(zelFontAsset->Resource()) : nullptr;
}

void Zel_TextMeshProTextBase::SetFontAssetContainer(Zel_FontAssetContainer* container) {
  if (zelFontAsset) zelFontAsset->SetResource(container);
}

void Zel_TextMeshProTextBase::SetText(const std::string& text) {
  isSetted = true;
  if (Loaded()) {
    engine::RichText::SetText(text);
    return;
  }
  // A newer string replaces the held one, so only the last one set before the font arrives is
  // shown.
  resourceLoadPreviousText = text;
  isPreviousSetText = true;
  // Drops the arguments of an earlier SetTextWithArgs call, which would otherwise be applied to
  // this plain string.
  setTextArgCount = 0;
  setTextIsSyncTextInputBox = false;
  WatchWaitingText();
}

void Zel_TextMeshProTextBase::SetTextWithArgs(const std::string& format, std::array<float, 3> args, int32_t count) {
  if (Loaded()) {
    isSetted = true;
    engine::RichText::SetText(FormatText(format, std::vector<float>(args.begin(), args.begin() + count)));
    return;
  }
  // Has to come before the two lines below, since it resets the argument count to 0.
  SetText(format);
  setTextArg = args;
  setTextArgCount = count;
}

void Zel_TextMeshProTextBase::SetText(const std::string& text, bool syncTextInputBox) {
  if (Loaded()) {
    isSetted = true;
    engine::RichText::SetText(text, syncTextInputBox);
    return;
  }
  SetText(text);
  setTextIsSyncTextInputBox = true;
}

std::shared_ptr<engine::FontAsset> Zel_TextMeshProTextBase::font() const {
  Zel_FontAssetContainer* c = FontAssetContainer();
  return c ? c->fontAsset : nullptr;
}

std::shared_ptr<engine::Material> Zel_TextMeshProTextBase::GetFontMaterialByIndex(int32_t index) const {
  Zel_FontAssetContainer* c = FontAssetContainer();
  if (!c || !c->fontAsset) return nullptr;
  if (index == 0) return c->fontAsset->material;
  if (materialPresetIndex <= 0 || index < 0 || static_cast<size_t>(index - 1) >= c->materials.size()) return nullptr;
  return c->materials[index - 1];
}

// Null without a container; with one, a preset that cannot be found gives the shared empty
// material instead. The cached material holds for one preset index and is looked up again when the
// index changes.
std::shared_ptr<engine::Material> Zel_TextMeshProTextBase::fontSharedMaterial() const {
  if (!FontAssetContainer()) {
    cachedOverrideMaterial.reset();
    return nullptr;
  }
  if (!cachedOverrideMaterial || lastCachedOverrideMaterialIndex != materialPresetIndex) {
    cachedOverrideMaterial = GetFontMaterialByIndex(materialPresetIndex);
    lastCachedOverrideMaterialIndex = materialPresetIndex;
  }
  return cachedOverrideMaterial ? cachedOverrideMaterial : CacheEmptyMaterial();
}

// The material itself is not stored. Its name selects a preset, and the next read of
// fontSharedMaterial fetches that preset from the container.
void Zel_TextMeshProTextBase::SetFontSharedMaterial(std::shared_ptr<engine::Material> m) {
  FixMaterialIndex(m);
  FixFontSharedMaterial();
  SetAllDirty();
}

// Compares names, not pointers, so another instance with the same name still finds its preset.
// Null selects 0; an unknown name, or a container that is not there yet, leaves the index as it
// was.
void Zel_TextMeshProTextBase::FixMaterialIndex(const std::shared_ptr<engine::Material>& value) {
  if (!value) {
    materialPresetIndex = 0;
    return;
  }
  if (Zel_FontAssetContainer* c = FontAssetContainer()) {
    if (c->fontAsset && c->fontAsset->material && c->fontAsset->material->name() == value->name()) {
      materialPresetIndex = 0;
      return;
    }
    for (size_t i = 0; i < c->materials.size(); ++i)
      if (c->materials[i] && c->materials[i]->name() == value->name()) {
        // Presets are stored one higher than their place in the list, the second (i = 1) as 2,
        // because 0 stands for the font asset's own material.
        materialPresetIndex = static_cast<int32_t>(i) + 1;
        return;
      }
  }
}

void Zel_TextMeshProTextBase::FixFontSharedMaterial() {
  // -1 matches no index that FixMaterialIndex sets, so the next read looks the material up afresh.
  lastCachedOverrideMaterialIndex = -1;
  cachedOverrideMaterial.reset();
  SetMaterialDirty();
}

void Zel_TextMeshProTextBase::LoadAsset() {
  if (zelFontAsset && zelFontAsset->Valid()) LoadAsset(nullptr);
}

void Zel_TextMeshProTextBase::LoadAsset(std::function<void()> endAction) {
  // Without a reference there is nothing to load, but endAction still runs, so a caller waiting on
  // it goes on.
  if (!zelFontAsset) {
    if (endAction) endAction();
    return;
  }
  // The text may be destroyed before the load ends; the Ref then yields null and only endAction
  // runs. It also runs after a failed load.
  engine::Ref<Zel_TextMeshProTextBase> self = this;
  std::shared_ptr<ResourceControl::Zel_FontAsset> ref = zelFontAsset;
  isFontLoading = true;
  ResourceControl::Zel_ResourceManager::Instance()->LoadAsset<Zel_FontAssetContainer>(
      ref, gameObject(), [self, endAction](Zel_FontAssetContainer* c) {
        if (Zel_TextMeshProTextBase* t = self.get()) {
          t->isFontLoading = false;
          t->OnLoaded(c);
        }
        if (endAction) endAction();
      });
}

void Zel_TextMeshProTextBase::LoadAsset(const std::string& assetKey, const std::string& assetName,
                                        const std::string& subAssetName, std::function<void()> endAction) {
  // An existing reference is renamed in place rather than replaced, so whoever shares it sees the
  // new names too.
  if (!zelFontAsset) zelFontAsset = std::make_shared<ResourceControl::Zel_FontAsset>(assetKey, assetName);
  zelFontAsset->SetAssetName(assetName);
  zelFontAsset->SetSubAssetName(subAssetName);
  zelFontAsset->SetAssetKey(assetKey);
  LoadAsset(std::move(endAction));
}

// True only when this call ran Awake. It lets a text whose font arrives before its own Awake catch
// up.
bool Zel_TextMeshProTextBase::ReAwake() {
  if (isAwake) return false;
  Awake();
  return isAwake;
}

void Zel_TextMeshProTextBase::OnLoaded(Zel_FontAssetContainer* container) {
  if (!container) return;  // held-back texts stay held back
  // Stored first, because the steps below read the font and its materials back through
  // FontAssetContainer.
  zelFontAsset->SetResource(container);
  ReAwake();
  if (container->fontAsset && container->fontAsset->material) {
    // Materials from bundles are re-linked to the shaders of the running build.
    if (auto shader = engine::Shader::Find(container->fontAsset->material->shader()->name()))
      container->fontAsset->material->SetShader(shader);
  }
  FixFontSharedMaterial();
  LoadedAfterSetText();
  // Rebuilt with the new font.
  const std::string current = text();
  engine::RichText::SetText("");
  engine::RichText::SetText(current);
  SetAllDirty();
}

void Zel_TextMeshProTextBase::LoadedAfterSetText() {
  if (!isPreviousSetText) return;
  const std::string held = resourceLoadPreviousText;
  // Strings without arguments, or set for an input box, go through as written; only the rest are
  // formatted.
  if (setTextIsSyncTextInputBox || setTextArgCount == 0) {
    engine::RichText::SetText(held);
  } else {
    engine::RichText::SetText(FormatText(held, std::vector<float>(setTextArg.begin(), setTextArg.begin() + setTextArgCount)));
  }
  resourceLoadPreviousText.clear();
  setTextArgCount = 0;
  isPreviousSetText = false;
}

// A layout text with size tags is laid out with the container's font only: it waits for it.
void Zel_TextMeshProTextBase::Awake() {
  engine::RichText::Awake();
  isAwake = true;
  if (isIUILoadAsseted || Loaded()) return;
  const std::string layoutText = text();
  if (layoutText.find("<size") == std::string::npos) return;
  SetText(layoutText);
  // Calls the renderer's SetText directly to blank the display. This class's own SetText would
  // replace the layout text just held with an empty string.
  engine::RichText::SetText("");
}

void Zel_TextMeshProTextBase::Start() {
  const std::string& fallback = DefaultFontAssetKey();
  // The default is taken only by a text that names no font of its own.
  if (!zelFontAsset && !fallback.empty()) {
    zelFontAsset = std::make_shared<ResourceControl::Zel_FontAsset>(fallback, fallback.substr(fallback.rfind('/') + 1));
    usesDefaultFont = true;
  }
  if (!isIUILoadAsseted && usesDefaultFont) {
    // Set before the request, so a second Start does not ask for the font again.
    isIUILoadAsseted = true;
    LoadDefaultFont();
    return;
  }
  if (!isIUILoadAsseted) {
    isIUILoadAsseted = true;
    LoadAsset();
  }
}

}  // namespace Zel::UI::Text
