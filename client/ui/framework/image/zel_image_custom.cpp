/*
 * Keeps the sprite and material of an image in step with a container that arrives later. A load
 * stores the names, marks the image as loading, refreshes it and calls StartLoad; the answer
 * passes through OnLoadAssetEnd, which may fetch a second container for alpha, and then through
 * the `apply` callback, which stores the container and refreshes again. RefreshSprite is the
 * central step: it picks the material from the loading flags and the container. The flags must
 * therefore be set before it is called.
 */
#include "client/ui/framework/image/zel_image_custom.h"

#include <cstdio>
#include <random>

#include "client/resources/manager/zel_resource_manager.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace Zel::UI::ImageUI {
namespace {
// One value shared by all images; returned by reference so that the setter can assign through it.
std::shared_ptr<Zel_CommonLoadingSetting>& CommonSetting() {
  static engine::RunResetValue<std::shared_ptr<Zel_CommonLoadingSetting>> s;
  return *s;
}

// "ui/chara/face/icons" gives "icons"; a key without a slash is returned whole, and one ending in
// a slash gives an empty name.
std::string FileNamePart(const std::string& key) {
  size_t slash = key.find_last_of('/');
  return slash == std::string::npos ? key : key.substr(slash + 1);
}
}  // namespace

std::string NewLoadId() {
  static std::mt19937_64 rng{std::random_device{}()};
  uint64_t a = rng(), b = rng();
  char buf[40];
  // The masks fix the marker bits of a random (version 4) UUID: the third group always starts with
  // 4, the fourth with 8, 9, a or b. The text is 36 characters, which fits the buffer with its
  // terminator.
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>((a & 0x0fff) | 0x4000),
                static_cast<unsigned>(((b >> 48) & 0x3fff) | 0x8000), static_cast<unsigned long long>(b & 0xffffffffffffULL));
  return buf;
}

// The copy gets a resource object of its own, so storing a container in one image does not change
// the other. The load id, loading flags and cached dependant are not copied: the copy starts as a
// first-time image with no load running.
Zel_ImageCustomBase::Zel_ImageCustomBase(const Zel_ImageCustomBase& o)
    : engine::Image(o), spriteName(o.spriteName), overwriteMaterial(o.overwriteMaterial),
      myLoadingEffectEnable(o.myLoadingEffectEnable), myLoadingEffectMaterial(o.myLoadingEffectMaterial),
      myMaterial(o.myMaterial), spriteCustom(std::make_shared<Zel_SpriteCustom>(*o.spriteCustom)), loadWeight_(o.loadWeight_),
      isLoadRawTexture_(o.isLoadRawTexture_) {}

const std::shared_ptr<Zel_CommonLoadingSetting>& Zel_ImageCustomBase::CommonLoadingSetting() { return CommonSetting(); }
void Zel_ImageCustomBase::SetCommonLoadingSetting(std::shared_ptr<Zel_CommonLoadingSetting> s) { CommonSetting() = std::move(s); }

bool Zel_ImageCustomBase::LoadingEffectEnable() {
  const auto& s = CommonLoadingSetting();
  return s && s->LoadingMaterial();
}

bool Zel_ImageCustomBase::MyLoadingEffectEnable() const { return engine::Application::isPlaying() && myLoadingEffectEnable; }

std::shared_ptr<engine::Material> Zel_ImageCustomBase::LoadingMaterial() const {
  // The image's own loading material also depends on this test: without a common setting that has
  // a material, none is used. The test also guarantees that the setting dereferenced below exists.
  if (!MyLoadingEffectEnable() || !LoadingEffectEnable()) return nullptr;
  return myLoadingEffectMaterial ? myLoadingEffectMaterial : CommonLoadingSetting()->LoadingMaterial();
}

std::shared_ptr<engine::Material> Zel_ImageCustomBase::FirstViewMaterial() const {
  if (!isFirstLoading) return nullptr;
  return LoadingMaterial();
}

std::shared_ptr<engine::Material> Zel_ImageCustomBase::OverwriteMaterial() const {
  // While a load runs, the loading material wins over the overwrite material; with the effect
  // switched off, the overwrite material stays in use.
  if (isImageLoading)
    if (auto m = LoadingMaterial()) return m;
  return overwriteMaterial;
}

void Zel_ImageCustomBase::SetDependantGameObject(engine::GameObject* g) { cachedDependantGameObject = g; }

engine::GameObject* Zel_ImageCustomBase::DependantGameObject() {
  // Falls back to the image's own object, and does so again if the remembered one no longer
  // exists.
  if (!cachedDependantGameObject) cachedDependantGameObject = gameObject();
  return cachedDependantGameObject.get();
}

std::shared_ptr<engine::Material> Zel_ImageCustomBase::material() const { return myMaterial ? myMaterial : defaultMaterial(); }

std::shared_ptr<engine::Texture> Zel_ImageCustomBase::mainTexture() const {
  if (const auto& s = activeSprite(); s && s->texture()) return s->texture();
  if (auto m = material(); m && m->mainTexture()) return m->mainTexture();
  return engine::Texture2D::whiteTexture();
}

// The container's sub material, shared with the container (which keeps it alive).
std::shared_ptr<engine::Material> Zel_ImageCustomBase::ContainerMaterial() const {
  if (!spriteCustom) return nullptr;
  const engine::Object* m = spriteCustom->SubMaterial();
  if (!m) return nullptr;
  Zel_SpriteContainerBase* owner = spriteCustom->Resource();
  // The sub material can come from the container itself or from the alpha container; the one that
  // has it must be found, because its lifetime is what gets shared.
  if (!owner || !owner->SubMaterial())
    owner = spriteCustom->alphaCommonResource ? spriteCustom->alphaCommonResource->Resource() : nullptr;
  auto shared = owner ? ResourceControl::AssetStore::Shared(owner) : nullptr;
  if (!shared) return nullptr;
  // Aliasing constructor: the pointer refers to the material but counts as a reference to the
  // container, so holding the material keeps the container alive.
  return std::shared_ptr<engine::Material>(shared, const_cast<engine::Material*>(static_cast<const engine::Material*>(m)));
}

void Zel_ImageCustomBase::ApplySprite() {
  if (destroyed_) return;
  Zel_SpriteContainerBase* c = SpriteContainer();
  if (!c) {
    SetSprite(nullptr);
    return;
  }
  engine::Sprite* s = c->GetSprite(spriteName);
  // A name the container does not know clears the sprite.
  SetSprite(s ? ResourceControl::AssetStore::Shared(s) : nullptr);
}

engine::Sprite* Zel_ImageCustomBase::ReadSpriteFromContainer() {
  if (!SpriteContainer()) return nullptr;
  ApplySprite();
  auto m = OverwriteMaterial();
  SetMaterial(m ? m : ContainerMaterial());
  return sprite().get();
}

void Zel_ImageCustomBase::SetSpriteName(const std::string& name) {
  spriteName = name;
  if (Zel_SpriteContainerBase* c = SpriteContainer()) {
    c->GetSprite(spriteName);
    // Needed besides RefreshSprite, which sets only the material while the first-view material is
    // in use. Without a container the name is just remembered for later.
    ApplySprite();
    RefreshSprite();
  }
}

void Zel_ImageCustomBase::RefreshSprite() {
  if (destroyed_) return;
  // Three cases: the first-view material while one applies, the state without a container, and the
  // normal state with one.
  if (auto first = FirstViewMaterial()) {
    SetMaterial(first);
  } else if (!SpriteContainer()) {
    // Losing the container makes the image a first-time one again. After a failed reload, for
    // example, the flag was false, so the branch above was skipped; setting it here brings the
    // first-view material back.
    isFirstLoading = true;
    SetMaterial(FirstViewMaterial());
    ApplySprite();
  } else {
    auto m = OverwriteMaterial();
    if (!m) m = ContainerMaterial();
    // The shader is looked up again by name and written into the material itself, so other users
    // of that material get it too. A name that is not found leaves the shader as it is.
    if (m && m->shader())
      if (auto shader = engine::Shader::Find(m->shader()->name())) m->SetShader(shader);
    SetMaterial(m);
    ApplySprite();
  }
  // SetMaterial only stores the pointer, so the redraw has to be requested here.
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Zel_ImageCustomBase::Awake() {
  engine::Image::Awake();
  ApplySprite();
  // An inactive image gets its sprite but no material refresh, and is not announced to the
  // resource manager.
  if (gameObject()->activeInHierarchy()) {
    RefreshSprite();
    if (engine::Application::isPlaying()) ResourceControl::Zel_ResourceManager::Instance()->OnUIAwake(this);
  }
}

void Zel_ImageCustomBase::OnDestroy() {
  destroyed_ = true;
  engine::Image::OnDestroy();
}

void Zel_ImageCustomBase::StartLoad(std::function<void(Zel_SpriteContainerBase*)> apply, std::function<void(bool)> report,
                                    int32_t weight) {
  std::string id = NewLoadId();
  // Stored before the request goes out, so that an answer given during the call itself would
  // already match.
  loadingId = id;
  engine::Ref<Zel_ImageCustomBase> self(this);
  auto done = [self, id, apply, report](Zel_SpriteContainerBase* c) {
    if (self)
      self->OnLoadAssetEnd(id, c, apply, report);
    else if (report)
      report(false);
  };
  // Each request works on its own copy of the resource object: the resource manager writes
  // what it loaded into the object it was given, and an older request that completes late
  // must not change what the image holds.
  auto request = std::static_pointer_cast<Zel_SpriteCustom>(spriteCustom->Clone());
  auto* rm = ResourceControl::Zel_ResourceManager::Instance();
  // The flag is read here, so callers must set it before StartLoad.
  if (isLoadRawTexture_)
    rm->LoadRawTextureSpriteContainer(request, DependantGameObject(), done, weight, 0);
  else
    rm->LoadAsset<Zel_SpriteContainerBase>(request, DependantGameObject(), done, weight, 0);
}

void Zel_ImageCustomBase::OnLoadAssetEnd(const std::string& id, Zel_SpriteContainerBase* container,
                                         std::function<void(Zel_SpriteContainerBase*)> apply, std::function<void(bool)> report) {
  // `report` serves abandoned loads only. For the current load `apply` runs the end action itself,
  // so the caller is answered once either way.
  if (id != loadingId) {
    if (report) report(false);
    return;
  }
  // A failed load takes this path too and hands null to `apply`.
  if (!container || container->SubTextureAssetKey().empty()) {
    spriteCustom->alphaCommonResource = nullptr;
    apply(container);
    return;
  }
  // The alpha texture lives in a second container.
  if (!spriteCustom->alphaCommonResource) spriteCustom->alphaCommonResource = std::make_shared<Zel_SpriteCustom>();
  auto alpha = spriteCustom->alphaCommonResource;
  alpha->SetAssetKey(container->SubTextureAssetKey());
  alpha->SetAssetName(FileNamePart(container->SubTextureAssetKey()));
  engine::Ref<Zel_ImageCustomBase> self(this);
  engine::Ref<Zel_SpriteContainerBase> first(container);
  ResourceControl::Zel_ResourceManager::Instance()->LoadAsset<Zel_SpriteContainerBase>(
      alpha, DependantGameObject(),
      [self, id, first, apply, report](Zel_SpriteContainerBase* a) {
        // Checked a second time, because a newer load may have started while the alpha container
        // was on its way.
        if (!self || id != self->loadingId) {
          if (report) report(false);
          return;
        }
        if (a && first) {
          // Written into the colour container itself, so it is visible to whoever else uses that
          // container.
          first->subTexture = a->subTexture;
          apply(first.get());
        } else {
          // Without its alpha the whole load counts as failed, even though the colour container
          // arrived.
          self->spriteCustom->alphaCommonResource = nullptr;
          apply(nullptr);
        }
      },
      -1, 0);
}

void Zel_ImageCustomBase::LoadAsset() {
  if (!spriteCustom || !spriteCustom->Valid()) return;
  isImageLoading = true;
  RefreshSprite();
  engine::Ref<Zel_ImageCustomBase> self(this);
  StartLoad(
      [self](Zel_SpriteContainerBase* c) {
        if (!self) return;
        // Cleared on success only, so a failed first load keeps the first-view material.
        if (c) self->isFirstLoading = false;
        self->spriteCustom->SetResource(c);
        self->isImageLoading = false;
        self->RefreshSprite();
      },
      nullptr, loadWeight_);
}

void Zel_ImageCustomBase::LoadAsset(const std::string& assetKey, const std::string& assetName, const std::string& subAssetName,
                                    std::function<void(bool)> endAction) {
  spriteCustom->SetAssetKey(assetKey);
  spriteCustom->SetAssetName(assetName);
  spriteCustom->SetSubAssetName(subAssetName);
  isImageLoading = true;
  // An earlier raw texture load leaves this set, which would send the request down the raw path.
  isLoadRawTexture_ = false;
  RefreshSprite();
  engine::Ref<Zel_ImageCustomBase> self(this);
  StartLoad(
      [self, endAction](Zel_SpriteContainerBase* c) {
        if (!self) return;
        self->spriteCustom->SetResource(c);
        if (endAction) endAction(c != nullptr);
        // Tested again because the end action may have destroyed the image.
        if (!self) return;
        if (c) self->isFirstLoading = false;
        self->isImageLoading = false;
        self->RefreshSprite();
      },
      endAction, loadWeight_);
}

void Zel_ImageCustomBase::LoadRawTextureAsset(const std::string& assetKey, std::function<void(bool)> endAction) {
  // Returns before anything is changed, so a load already running stays the current one.
  if (assetKey.empty()) {
    if (endAction) endAction(false);
    return;
  }
  // Stays set afterwards, so a later LoadAsset without arguments also takes the raw path.
  isLoadRawTexture_ = true;
  spriteCustom->SetAssetKey(assetKey);
  spriteCustom->SetAssetName(FileNamePart(assetKey));
  spriteCustom->SetSubAssetName("");
  isImageLoading = true;
  RefreshSprite();
  engine::Ref<Zel_ImageCustomBase> self(this);
  StartLoad(
      [self, endAction](Zel_SpriteContainerBase* c) {
        if (!self) return;
        self->spriteCustom->SetResource(c);
        if (endAction) endAction(c != nullptr);
        if (!self) return;
        if (c) self->isFirstLoading = false;
        self->isImageLoading = false;
        self->RefreshSprite();
      },
      endAction, 0);
}

}  // namespace Zel::UI::ImageUI
