/*
 * Builds and runs the 3D home stage. The background presenter textures the stage for the season
 * and turns on one random pattern of locator sets; the generator then pairs each located character
 * with the set of the same index, loads its model and starts its idle. A tap on a talking or
 * reacting character turns `IsMyPageCharacterTap` off until its motion, voice or talk has ended.
 * Drop items are tapped apart from the characters and end in a popup or a floating text. Callbacks
 * hold an `engine::Ref` and test it, since a screen may go while a load runs.
 */
#include "client/features/home/my_page_scene.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "client/characters3d/character/character3d_motion_base_controller.h"
#include "client/characters3d/character/character3d_parts.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/core/app/coroutine_sequence.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/collection_helpers.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/local_save_data.h"
#include "client/features/home/home_seams.h"
#include "client/features/home/my_page_banner.h"
#include "client/features/home/rules/home_rules.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/shop_entry.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/sound/sound_playback.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/features/home/rules/talk_rules.h"
#include "engine/game_object.h"
#include "sdk/sound/sound.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/component_describer.h"
#include "engine/log.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/text.h"

namespace Ludra {
namespace {

// A uniform index from 0 to count - 1, both ends included: a count of 3 gives 0, 1 or 2. The count
// must not be 0, as count - 1 would wrap round to the largest size_t; callers test for an empty
// list first.
size_t PickIndex(size_t count) {
  std::uniform_int_distribution<size_t> pick(0, count - 1);
  return pick(Zel::Common::RandomUtility::Generator());
}

void SceneLog(const std::string& text) { engine::Debug::Log("home: " + text); }

}  // namespace

// ---- locators ----------------------------------------------------------------------------------

engine::Transform* MyPageLocatorSet::GetRandomLocator() {
  // Hides each live locator, then shows the one drawn, so a set never has two places on. Entries
  // whose object has gone are skipped and take no share in the draw. With none left the result is
  // null, and a character given no locator keeps the pose it was made with.
  std::vector<engine::Transform*> live;
  for (auto& l : locators)
    if (l) {
      l->gameObject()->SetActive(false);
      live.push_back(l.get());
    }
  if (live.empty()) return nullptr;
  engine::Transform* chosen = live[PickIndex(live.size())];
  chosen->gameObject()->SetActive(true);
  return chosen;
}

// The model has to be emptied first: the pattern's sets are appended to `LocatorSetList`, so a
// second run without the reset would keep the sets of the earlier pattern in front of the new
// ones.
void MyPageLocatorPresenter::Initialize() {
  Model = {};
  SetActiveLocatorSetPattern();
}

// The children of this object are the patterns, and the children of a pattern are its sets. One
// pattern is drawn and left on, the rest go off. With no pattern at all the list stays empty, and
// the generator then logs each located character as having no set.
void MyPageLocatorPresenter::SetActiveLocatorSetPattern() {
  engine::Transform* t = transform();
  int count = t->childCount();
  if (count == 0) return;
  for (int i = 0; i < count; ++i) t->GetChild(i)->gameObject()->SetActive(false);
  engine::Transform* pattern = t->GetChild(static_cast<int>(PickIndex(static_cast<size_t>(count))));
  pattern->gameObject()->SetActive(true);
  // Child order is kept, because `LoadOne()` takes the set at a character's own index in the
  // director's list.
  for (int i = 0; i < pattern->childCount(); ++i)
    if (auto* set = pattern->GetChild(i)->gameObject()->GetComponent<MyPageLocatorSet>()) Model.LocatorSetList.emplace_back(set);
}

void MyPage3dBackgroundView::CreateMypageBackground() {
  engine::GameObject* model = engine::InstantiateTemplate(BackgroundPrefabPath, transform());
  if (!model) {
    engine::Debug::LogError(std::string("home: no background model ") + BackgroundPrefabPath);
    return;
  }
  // Materials go to the meshes in hierarchy order, inactive ones included, so the first mesh shows
  // variation 1 and the second variation 2. The material is shared with the mesh, not copied: a
  // texture that `SetBackgroundTexture()` puts on it later shows on the mesh. Meshes beyond the
  // list keep what they have.
  size_t next = 0;
  for (engine::MeshRenderer* mesh : model->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (next < _bgMaterialList.size()) mesh->SetSharedMaterial(_bgMaterialList[next++]);
}

// `variation` counts from 1 and the list from 0: variation 2 is `_bgMaterialList[1]`. The lower
// bound is tested before the cast to size_t, since a negative number would turn into a huge index
// there.
void MyPage3dBackgroundView::SetBackgroundTexture(int32_t variation, std::shared_ptr<engine::Texture> texture) {
  if (variation < 1 || static_cast<size_t>(variation) > _bgMaterialList.size() || !_bgMaterialList[variation - 1]) {
    engine::Debug::LogError("home: no background material for variation " + std::to_string(variation));
    return;
  }
  _bgMaterialList[variation - 1]->SetMainTexture(std::move(texture));
}

void MyPage3dBackgroundView::DestoryMaterial() {
  // Other screens may still be showing the home stage while it stays current.
  if (LudraTransitionScreenManager::Instance()->CurrentScreenName() == ScreenName::MyPageScreen) return;
  // Only the texture is let go; the materials stay in the list and on the meshes, ready for the
  // next load to fill them again.
  for (auto& material : _bgMaterialList)
    if (material) material->SetMainTexture(nullptr);
}

// A master table that is not there counts as an empty one, so the rule decides on an empty list
// and the caller has a single case to handle, no value.
std::optional<MasterMypageBackground> MyPage3dBackgroundPresenter::GetMasterMypageBackground() {
  auto all = master_lookup::All<MasterMypageBackground>();
  return HomeRules::PickMypageBackground(all ? *all : std::vector<MasterMypageBackground>{},
                                         ServerTimeUtility::GetCurrentUnixTime());
}

// Readies the presenter for another visit. The effect made for the last background is destroyed
// here, or the next load would put a second one beside it.
void MyPage3dBackgroundPresenter::Initialize() {
  Model = {};
  if (Effect) engine::Object::Destroy(Effect.get());
  Effect = nullptr;
  if (View) View->Initilize();
}

// Loads the season's textures one after the other, then the effect. With no background in season
// it ends before touching anything, so the materials keep what they had.
engine::Steps MyPage3dBackgroundPresenter::LoadBackgroundTextuerEnumerator() {
  std::optional<MasterMypageBackground> master = GetMasterMypageBackground();
  if (!master) {
    engine::Debug::Log("home: no background in season");
    co_return;
  }
  // The callback holds the view through a `Ref` instead of `this`: the load may report after the
  // stage has been destroyed, and the `Ref` then tests false.
  engine::Ref<MyPage3dBackgroundView> view = View;
  for (int32_t variation = 1; variation <= BackgroundMeshCount; ++variation) {
    engine::Steps load = Zel::ResourceControl::ResourceLoadUtility::LoadSpriteCustomAssetEnumerator(
        ResourcePathUtility::GetMyPageBackgroundTexturePath(master->background_id, variation), gameObject(),
        [view, variation](Zel::ResourceControl::Zel_SpriteContainerBase* container) {
          if (!view || !container || !container->mainTexture) return;
          view->SetBackgroundTexture(variation, Zel::ResourceControl::AssetStore::Shared(container->mainTexture.get()));
        });
    co_yield load;
  }
  // Set once the texture loads have run, not when the master was picked, so the id does not name a
  // background whose textures are still on their way.
  Model.BackgroundId = master->background_id;
  engine::Ref<MyPage3dBackgroundPresenter> self(this);
  engine::Steps effect = Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAssetEnumerator<engine::Transform>(
      ResourcePathUtility::GetMyPageBackgroundEffectPath(master->background_id), gameObject(), [self](engine::Transform* loaded) {
        if (!self || !loaded) return;
        // The loaded object is the asset itself; the stage shows a copy under its own transform,
        // and it is this copy that `Initialize()` destroys.
        self->Effect = engine::Instantiate(loaded->gameObject(), self->transform());
      });
  co_yield effect;
}

void MyPage3dBackgroundPresenter::DestroyMaterial() {
  if (View) View->DestoryMaterial();
}

// Waits for nothing, so it is done on its first step. The locator object picks its pattern in its
// own `Initialize()`, which has to run before its set list is copied here; read earlier, the list
// would be empty.
engine::Steps MyPage3dBackgroundPresenter::LoadLocatorEnumerator() {
  engine::GameObject* obj = engine::InstantiateTemplate(LocatorPrefabPath, transform());
  auto* locators = obj ? obj->GetComponent<MyPageLocatorPresenter>() : nullptr;
  if (!locators) {
    engine::Debug::LogError(std::string("home: no locator object ") + LocatorPrefabPath);
    co_return;
  }
  locators->Initialize();
  Model.LocatorSetList = locators->Model.LocatorSetList;
  co_return;
}

namespace {
const char* CharacterTypeName(MyPageCharacterType t) {
  switch (t) {
    case MyPageCharacterType::Navigator: return "Navigator";
    case MyPageCharacterType::Locator: return "Locator";
    case MyPageCharacterType::Merchant: return "Merchant";
    case MyPageCharacterType::Unit: return "Unit";
  }
  return "?";
}
}  // namespace

// Has to run before the stage and the locators are instantiated, since both are made from the
// paths registered here.
void RegisterMyPageSceneTemplates() {
  // What `--dump-ui` shows of the home scene: each character and drop item with its state.
  engine::RegisterComponentDescriber<MyPage3dCharacterBase>([](const MyPage3dCharacterBase& c) {
    std::string text = std::string("MyPageCharacter(") + CharacterTypeName(c.CharacterType());
    if (auto* w = dynamic_cast<const MyPageCharacterWithInfo*>(&c)) text += " unit=" + std::to_string(w->Info().UnitId);
    engine::Vector3 p = c.transform()->localPosition();
    char at[64];
    std::snprintf(at, sizeof at, " at=(%.2f,%.2f,%.2f)", p.x, p.y, p.z);
    return text + at + (c.IsMyPageCharacterTap ? " tap=on" : " tap=off") + " motion=" + c.LastMotion + ")";
  });
  engine::RegisterComponentDescriber<MyPageBannerSlideViewContents>([](const MyPageBannerSlideViewContents& b) {
    const BannerInfo& info = b.Data().info;
    return "MyPageBanner(id=" + std::to_string(info.BannerId) + " link=" + std::to_string(info.LinkType) +
           " image=" + info.ImageName.value_or("") + ")";
  });
  engine::RegisterComponentDescriber<MyPageDropItem>([](const MyPageDropItem& d) {
    return "MyPageDropItem(id=" + std::to_string(d.Info.Id) + " rarity=" + std::to_string(d.Info.Rarity) +
           (d.IsReceived ? " received)" : ")");
  });
  // Two patterns, each of four sets of three places (left to right, front to back).
  engine::Templates::Register(MyPage3dBackgroundPresenter::LocatorPrefabPath, [] {
    auto* root = engine::GameObject::Create("mypage_bg_pre_position");
    root->AddComponent<MyPageLocatorPresenter>();
    for (int p = 0; p < 2; ++p) {
      auto* pattern = engine::GameObject::Create("Pattern" + std::to_string(p + 1), root->transform());
      for (int s = 0; s < 4; ++s) {
        auto* setObj = engine::GameObject::Create("LocatorSet" + std::to_string(s + 1), pattern->transform());
        auto* set = setObj->AddComponent<MyPageLocatorSet>();
        for (int l = 0; l < 3; ++l) {
          auto* loc = engine::GameObject::Create("Locator" + std::to_string(l + 1), setObj->transform());
          // The sets stand 1 apart around x = -1.5, -0.5, 0.5 and 1.5, with the three places of a
          // set at -0.3, 0 and +0.3 from there. Set 0 gives x = -1.8, -1.5, -1.2 and set 3 ends at
          // 1.8. In the first pattern z runs -3.0, -3.3, -3.6; the second lies 0.4 further along,
          // at -3.4, -3.7, -4.0.
          float x = -1.5f + static_cast<float>(s) + 0.3f * static_cast<float>(l) - 0.3f;
          float z = -3.0f - 0.4f * static_cast<float>(p) - 0.3f * static_cast<float>(l);
          loc->transform()->SetLocalPosition({x, 0, z});
          loc->transform()->SetLocalEulerAngles({0, 0, 0});
          set->locators.emplace_back(loc->transform());
        }
      }
    }
    return root;
  });
  // The default stage: its two background meshes, which take the view's materials in order.
  engine::Templates::Register(MyPage3dBackgroundPresenter::BackgroundPrefabPath, [] {
    auto* model = engine::GameObject::Create("mypage_bg_mod_default");
    for (int i = 1; i <= MyPage3dBackgroundPresenter::BackgroundMeshCount; ++i)
      engine::GameObject::Create("bg_mesh_" + std::to_string(i), model->transform())->AddComponent<engine::MeshRenderer>();
    return model;
  });
  // The drop items' rarity effects and the get effect: plain marker objects until effect
  // assets of their own exist (a bundle's template of the same path takes their place).
  std::vector<std::string> effects{ResourcePathUtility::GetMyPageDropItemGetEffectPath()};
  for (auto rarity : {DropItemRarity::Low, DropItemRarity::Normal, DropItemRarity::High})
    effects.push_back(ResourcePathUtility::GetMyPageDropItemEffectPath(static_cast<int32_t>(rarity)));
  for (const auto& path : effects) {
    // A template already registered under the path is kept, so a real effect that was registered
    // earlier is not replaced by the marker.
    if (engine::Templates::Has(path)) continue;
    // The part after the last slash. A path without one works too: `rfind` gives npos, npos + 1
    // wraps to 0, and the whole path becomes the name.
    std::string name = path.substr(path.rfind('/') + 1);
    // The name is captured by value because the factory runs long after the loop's variable has
    // gone.
    engine::Templates::Register(path, [name] { return engine::GameObject::Create(name); });
  }
}

// ---- characters --------------------------------------------------------------------------------

void MyPage3dCharacterBase::SetPosition(const engine::Vector3& p) { transform()->SetLocalPosition(p); }
void MyPage3dCharacterBase::SetRotation(const engine::Vector3& e) { transform()->SetLocalEulerAngles(e); }
void MyPage3dCharacterBase::SetLookAt(engine::Transform* target) {
  if (!target) return;
  // The target's height is dropped and 0 taken in its place, so a character standing at height 0
  // turns towards the camera without tilting up to it.
  engine::Vector3 p = target->position();
  transform()->LookAt(engine::Vector3{p.x, 0, p.z}, engine::Vector3::up());
}

void MyPage3dCharacterBase::SetCollider(engine::GameObject* obj) {
  if (!obj) return;
  auto* capsule = obj->AddComponent<engine::CapsuleCollider>();
  capsule->center = {0, 0.5f, 0};
  capsule->height = 1.2f;
  capsule->radius = 0.3f;
}

// Searches depth first, a parent before its children, and takes the first object of that name.
// Gives the world position; a missing model or head is logged and gives the zero vector, so
// callers cannot tell it from a head at the origin.
engine::Vector3 MyPage3dCharacterBase::GetHeadPosition(engine::GameObject* target) {
  std::function<engine::Transform*(engine::Transform*)> find = [&](engine::Transform* t) -> engine::Transform* {
    if (t->gameObject()->name() == "EFF_Head") return t;
    for (int i = 0; i < t->childCount(); ++i)
      if (auto* f = find(t->GetChild(i))) return f;
    return nullptr;
  };
  engine::Transform* head = target ? find(target->transform()) : nullptr;
  if (!head) {
    engine::Debug::LogError("not found head");
    return {};
  }
  return head->position();
}

// Gives the character its model and returns once it is there. `_3dCharacter` changes its meaning
// on the way: it comes in as the scene's template, or empty, and leaves as this character's own
// copy. A caller that wants to load again has to put the template back first, as the generator
// does for the merchant.
engine::Steps MyPage3dCharacterBase::Load3dCharacterEnumerator(int32_t variationId, bool isTimelineMotionLoad) {
  engine::Ref<MyPage3dCharacterBase> self(this);
  engine::GameObject* copy = nullptr;
  if (Character3dOutGameWorldPresenter* source = _3dCharacter.get()) {
    copy = engine::Instantiate(source->gameObject(), transform());
  } else {
    // No template in the scene: a plain out-game character of the home's layer.
    copy = engine::GameObject::Create("Character3d", transform());
    copy->AddComponent<Character3dOutGameWorldPresenter>()->_view = copy->AddComponent<Character3dOutGameWorldView>();
  }
  copy->SetName("Character3d");
  copy->transform()->SetLocalPosition({0, 0, 0});
  copy->transform()->SetLocalEulerAngles({0, 0, 0});
  // The copy takes over the active state of its source, so it is switched on here in case the
  // template is kept hidden.
  copy->SetActive(true);
  _3dCharacter = copy->GetComponent<Character3dOutGameWorldPresenter>();
  Character3dOutGameWorldPresenter* character = _3dCharacter.get();
  if (!character) co_return;
  // The view has to be set again on the copy, and before `Initialize()`, so that the presenter
  // works on the view of its own object.
  character->_view = copy->GetComponent<Character3dBaseView>();
  character->Initialize();
  character->SetMotionTransition(MotionEnum::TapReaction, MotionEnum::HomeIdle);
  // On the heap and shared, because the callback may come when this coroutine's frame is already
  // gone.
  auto loaded = std::make_shared<bool>(false);
  engine::Steps load = character->Load3dModelEnumerator(variationId, isTimelineMotionLoad, [loaded] { *loaded = true; });
  co_yield load;
  // The end of the load's steps is not taken as the end of the load; only the callback is. The
  // test on `self` lets the wait finish when the character is destroyed meanwhile, as the callback
  // might then never come.
  engine::WaitUntil ended{[loaded, self] { return !self || *loaded; }};
  co_yield ended;
  if (!self) co_return;
  if (Character3dParts* parts = _3dCharacter ? _3dCharacter->Parts() : nullptr) Body = parts->Body;
  // Without a body part the root object stands in. `Body` must not stay empty: the shadow follows
  // it, and `Characters()` lists the merchant only when it is set.
  if (!Body && _3dCharacter) Body = _3dCharacter->RootCharacterObject();
  // The shadow comes on its own; the load does not wait for it.
  StartCoroutine(CircleShadowEnumerator(variationId));
  IsMyPageCharacterTap = true;
}

namespace {
// Calls `complete` once, however often the player reports the end.
std::function<void()> MyPageSceneOnce(std::function<void()> complete) {
  if (!complete) return nullptr;
  // Shared between the copies of the returned function: copying a std::function copies what it
  // captured, and a plain bool would give each copy a flag of its own.
  auto called = std::make_shared<bool>(false);
  return [called, complete] {
    if (*called) return;
    *called = true;
    complete();
  };
}
}  // namespace

// Plays one motion and reports its end through `complete`, at most once. When there is no model,
// no controller or no clip, `complete` runs before this returns, so callers must set their waiting
// flags before the call and not after it.
void MyPage3dCharacterBase::SetMotionEnum(MotionEnum motion, std::function<void()> complete) {
  LastMotion = motion == MotionEnum::HomeIdle      ? "HomeIdle"
               : motion == MotionEnum::TapReaction ? "TapReaction"
                                                   : "Motion" + std::to_string(static_cast<int32_t>(motion));
  Character3dOutGameWorldPresenter* character = _3dCharacter.get();
  Character3dMotionBaseController* motions = character ? character->MotionController() : nullptr;
  const bool hasClip =
      motions && motions->ClipDic.count(static_cast<int32_t>(motion)) != 0 && motions->ClipDic.at(static_cast<int32_t>(motion));
  if (!hasClip) {
    // Waiting on a motion that cannot play would keep the character from ever taking a tap.
    SceneLog("no clip of motion " + std::to_string(static_cast<int32_t>(motion)) + ": ended at once");
    if (complete) complete();
    return;
  }
  // With nothing playing yet (the load's own idle not started) there is nothing to fade from.
  const bool fade = motions->CurrentMotionNameEnum != MotionEnum::None;
  character->PlayMotion(motion, fade, MyPageSceneOnce(std::move(complete)));
}

// As with a single motion, a missing character or controller ends it at once, before the return,
// and `complete` still runs.
void MyPage3dCharacterBase::SetMotionCategory(MotionCategory category, std::function<void()> complete) {
  Character3dOutGameWorldPresenter* character = _3dCharacter.get();
  if (!character || !character->MotionController()) {
    if (complete) complete();
    return;
  }
  character->PlayMotion(category, true, MyPageSceneOnce(std::move(complete)));
}

void MyPage3dCharacterBase::SetMotionTimeline(TimelineMotion motion, std::function<void()> complete,
                                              std::function<void()> stopMotion) {
  LastMotion = ToString(motion);
  Character3dOutGameWorldPresenter* character = _3dCharacter.get();
  if (!character || character->TimeLineMotionDic().count(motion) == 0) {
    // As with a motion: a timeline the character lacks ends at once.
    SceneLog("no timeline " + ToString(motion) + ": ended at once");
    if (complete) complete();
    return;
  }
  character->PlayMotion(motion, MyPageSceneOnce(std::move(complete)), std::move(stopMotion));
}

// Prefers the looping timeline and falls back to the motion clip when the timeline is missing or
// has no length. A loop has no end to report, so `complete` is used on the fallback only; nothing
// may wait on it.
void MyPage3dCharacterBase::SetMotionHomeIdle(std::function<void()> complete) {
  Character3dOutGameWorldPresenter* character = _3dCharacter.get();
  if (character && character->TimeLineMotionDic().count(TimelineMotion::HomeIdle) != 0 &&
      character->GetTimelineLength(TimelineMotion::HomeIdle) > 0) {
    LastMotion = "HomeIdle";
    character->IsTimeLineLoop = true;
    character->PlayMotion(TimelineMotion::HomeIdle, nullptr, nullptr);
    return;
  }
  SetMotionEnum(MotionEnum::HomeIdle, std::move(complete));
}

void MyPage3dCharacterBase::ChangeFace(FaceType face) {
  if (Character3dOutGameWorldPresenter* character = _3dCharacter.get()) character->ChangeFace(face);
}

// Makes the round shadow and then keeps it under the body for as long as the character lives. It
// runs as a coroutine of its own beside the load.
engine::Steps MyPage3dCharacterBase::CircleShadowEnumerator(int32_t variationId) {
  engine::Ref<MyPage3dCharacterBase> self(this);
  const auto size = static_cast<ModelSize>(MasterUnitAccessor::GetModelSizeFromVariationId(variationId));
  engine::Steps create = Character3dUtility::CreateCircleShadowEnumerator(gameObject(), size, [self](engine::MeshRenderer* r) {
    if (self && r) self->Shadow = r->gameObject();
  });
  co_yield create;
  if (!self || !Shadow) co_return;
  while (self) {
    // Waiting for the end of the frame lets the motion move the body first; the shadow would
    // otherwise trail a frame behind. The wait also stands ahead of the `continue` below, so a
    // missing body costs one pass per frame and not an endless loop.
    co_yield engine::WaitForEndOfFrame{};
    if (!self) co_return;
    engine::GameObject* shadow = Shadow.get();
    engine::GameObject* body = Body.get();
    if (!shadow || !body) continue;
    const engine::Vector3 at = body->transform()->position();
    const engine::Vector3 own = shadow->transform()->position();
    // Follows the body along the ground only. The shadow's own height is kept, so it does not rise
    // with a jump.
    shadow->transform()->SetPosition({at.x, own.y, at.z});
  }
}

// The tap reaction's timeline, once through; its end goes back to the home idle.
void MyPage3dCharacterBase::StartTapReactionMotion() {
  // Clears `_isPlayingTapMotion` when the timeline ends. A character without the timeline gets
  // that end inside this very call, so the flag has to be raised before it; raised afterwards it
  // would stay up and the tap coroutine would wait for ever.
  engine::Ref<MyPage3dCharacterBase> self(this);
  SetMotionTimeline(
      TimelineMotion::TapReaction,
      [self] {
        if (!self) return;
        self->_isPlayingTapMotion = false;
        self->SetMotionHomeIdle(nullptr);
      },
      [self] {
        if (self && self->_3dCharacter) self->_3dCharacter->StopTimeLineMotionLooping();
      });
}

// The reaction without a voice, played after a talk. Taps are off while it runs and come back when
// the timeline has ended.
engine::Steps MyPage3dCharacterBase::TapReactionPlayEnumerator() {
  IsMyPageCharacterTap = false;
  _isPlayingTapMotion = true;
  engine::Ref<MyPage3dCharacterBase> self(this);
  StartTapReactionMotion();
  engine::WaitUntil motion{[self] { return !self || !self->_isPlayingTapMotion; }};
  co_yield motion;
  if (self) IsMyPageCharacterTap = true;
}

// Lowers the music for a voice and returns the function that undoes it. A player whose music is
// already at or below the reaction volume hears no change, so ducking never makes it louder. The
// restore reads the saved setting again, so a volume changed while the voice plays is the one that
// comes back. Each caller has to run it when the voice finishes.
std::function<void()> MyPage3dCharacterBase::DuckBgmForVoice() {
  auto* sound = LudraSoundManager::Instance();
  const float saved = SoundAssetNaming::GetLocalSaveDataSoundVolume(Sound::SoundCategory::Bgm);
  if (sound && saved > Sound::SoundConstants::MypageTapReactionBgmVolume)
    sound->SetSettingBgmVolume(Sound::SoundConstants::MypageTapReactionBgmVolume);
  return [] {
    if (auto* s = LudraSoundManager::Instance())
      s->SetSettingBgmVolume(SoundAssetNaming::GetLocalSaveDataSoundVolume(Sound::SoundCategory::Bgm));
  };
}

// Finds out which tap voices this character really has, by looking up each numbered cue in its
// sheet. `TapReactionPlayEnumerator()` later draws from this list, so a slot without a cue is
// never chosen.
void MyPage3dCharacterBase::SetTapReactionVoice(int32_t characterId, int32_t voiceType) {
  const std::string sheet = SoundAssetNaming::GetVoiceTypeCuesheet(characterId, voiceType);
  const std::string key = "sound/voice/type/" + sheet;
  bool loadedHere = false;
  for (int32_t slot = 1; slot <= TapReactionVoiceMaxCount; ++slot) {
    char cue[96];
    // For slot 1, character 12 and voice type 3 the cue is voice_type_mypage_tap_01_0012_03. The
    // widths are minimums, so a larger id is written in full.
    std::snprintf(cue, sizeof cue, "voice_type_mypage_tap_%02d_%04d_%02d", slot, characterId, voiceType);
    const sdk::sound::CueSheet* loaded = sdk::sound::SoundSystem::GetCueSheet(sheet);
    if (!loaded || loaded->cues.empty()) {
      Sound::CueSheetRegistrar().AddCueSheet(sheet, key, true, false);
      loaded = sdk::sound::SoundSystem::GetCueSheet(sheet);
      loadedHere = loadedHere || loaded != nullptr;
    }
    if (loaded && loaded->Find(cue))
      _tapVoiceList.push_back(
          static_cast<VoiceDefine::TypePrefix>(static_cast<int32_t>(VoiceDefine::TypePrefix::Mypage_Tap) + slot));
  }
  // Only a sheet that this call brought in is taken out again. One that was loaded before may be
  // in use elsewhere and is left alone.
  if (loadedHere) sdk::sound::SoundSystem::RemoveCueSheet(sheet);
}

engine::Steps MyPage3dCharacterBase::TapReactionPlayEnumerator(int32_t characterId, int32_t voiceType) {
  // All three flags change before anything starts, because the motion can end inside its start
  // call. Taps return only when both the motion and the voice are over, whichever takes longer: a
  // 2 s motion with a 3 s voice keeps them off for 3 s.
  IsMyPageCharacterTap = false;
  _isPlayingVoice = true;
  _isPlayingTapMotion = true;
  engine::Ref<MyPage3dCharacterBase> self(this);
  StartTapReactionMotion();
  auto* sound = LudraSoundManager::Instance();
  if (!_tapVoiceList.empty() && sound) {
    // Voices still running are stopped before the new one, so two characters tapped in a row do
    // not speak over each other.
    sound->StopAllVoice();
    std::uniform_int_distribution<size_t> pick(0, _tapVoiceList.size() - 1);
    const VoiceDefine::TypePrefix prefix = _tapVoiceList[pick(Zel::Common::RandomUtility::Generator())];
    std::function<void()> restore = DuckBgmForVoice();
    SoundPlayOption option;
    option.Finish = [self, restore] {
      // The flag needs the character, the music does not: `restore` runs even when the character
      // has gone, or the music would stay low after leaving the screen in mid-voice.
      if (self) self->_isPlayingVoice = false;
      restore();
    };
    sound->PlayVoiceType(prefix, characterId, voiceType, option);
    engine::WaitUntil both{[self] { return !self || (!self->_isPlayingTapMotion && !self->_isPlayingVoice); }};
    co_yield both;
  } else {
    // No voice to play, so no finish will be reported; the flag is dropped by hand and the motion
    // alone is waited for.
    _isPlayingVoice = false;
    engine::WaitUntil motion{[self] { return !self || !self->_isPlayingTapMotion; }};
    co_yield motion;
  }
  if (self) IsMyPageCharacterTap = true;
}

// Fills the model from the unit master. When the unit is unknown the model keeps its reset values,
// and the load sees the variation id -1 and ends without making a character. `info_` is kept in
// either case.
void MyPageCharacterWithInfo::Initialize(const LocateCharacterInfo& info) {
  info_ = info;
  Model = {};
  auto unit = MasterUnitAccessor::GetUnit(info.UnitId);
  if (!unit) {
    engine::Debug::LogError(std::string("unitが見つかりません。\u3000characterID : ") + std::to_string(info.UnitId));
    return;
  }
  Model.UnitId = info.UnitId;
  Model.CharacterId = unit->character_id;
  Model.VariationId = unit->variation_id;
  Model.VoiceType = unit->voice_type;
  if (CharacterType() != MyPageCharacterType::Navigator) SetTapReactionVoice(Model.CharacterId, Model.VoiceType);
}

engine::Steps MyPageCharacterWithInfo::LoadAtLocatorEnumerator() {
  if (Model.VariationId == -1) co_return;
  // The navigator has no tap reaction nor home timelines of its own.
  const bool isNavigator = CharacterType() == MyPageCharacterType::Navigator;
  engine::Steps load = Load3dCharacterEnumerator(Model.VariationId, !isNavigator);
  co_yield load;
  // The collider and the pose come after the load, so a character cannot be hit by a tap while its
  // model is still missing.
  SetCollider(gameObject());
  if (locator_) {
    SetPosition(locator_->localPosition());
    SetRotation(locator_->localEulerAngles());
  }
  // A unit character loops its home-idle timeline when it has one; the others take the motion.
  if (CharacterType() == MyPageCharacterType::Unit)
    SetMotionHomeIdle(nullptr);
  else
    SetMotionEnum(MotionEnum::HomeIdle, nullptr);
}

// May run more than once on the same object: the talk presenter and its view are added the first
// time only, while the director, the camera and the listener are set again each time. The director
// has to be known before this call, as the camera for the talk's billboard comes from it.
void MyPageLocatorCharacterPresenter::Initialize(const LocateCharacterInfo& info) {
  MyPageCharacterWithInfo::Initialize(info);
  if (!TalkPresenter) {
    TalkPresenter = gameObject()->AddComponent<MyPage3dCharacterTalkPresenter>();
    TalkPresenter->_view = gameObject()->AddComponent<MyPage3dCharacterTalkView>();
  }
  TalkPresenter->_myPageDirector = _mypageDirector;
  if (_mypageDirector) TalkPresenter->_view->_billboardTargetCamera = _mypageDirector->CharacterCamera;
  engine::Ref<MyPageLocatorCharacterPresenter> self(this);
  TalkPresenter->OnFinishTalkListener = [self] {
    if (self) self->OnFinishTalk();
  };
  TalkPresenter->Initialize(info);
}

engine::Steps MyPageLocatorCharacterPresenter::LoadLocatorCharacterEnumerator() {
  if (Model.VariationId == -1) co_return;
  engine::Steps load = LoadAtLocatorEnumerator();
  co_yield load;
  // The icon's offset is the head's world position less the character's own, which is why the
  // character has to stand at its locator before this is worked out.
  engine::GameObject* model = _3dCharacter ? _3dCharacter->gameObject() : gameObject();
  if (TalkPresenter) TalkPresenter->CreateTalkIcon(transform(), GetHeadPosition(model) - transform()->position());
}

// With the talk already read the tap plays the reaction with a voice. Otherwise the talk starts
// and taps stay off until `OnFinishTalk()` plays the silent reaction, whose end turns them on
// again.
void MyPageLocatorCharacterPresenter::On3dCharacterClickedAction() {
  IsMyPageCharacterTap = false;
  if (!TalkPresenter || TalkPresenter->Model.ReadType.Value() == TalkReadType::Readed) {
    StartCoroutine(TapReactionPlayEnumerator(Model.CharacterId, Model.VoiceType));
    return;
  }
  SceneLog("talk " + std::to_string(info_.UnitId));
  TalkPresenter->StartTalkAdv();
  // No conversation to play: the character takes taps again at once.
  if (!TalkPresenter->IsTalking()) IsMyPageCharacterTap = true;
}

void MyPageLocatorCharacterPresenter::OnFinishTalk() { StartCoroutine(TapReactionPlayEnumerator()); }

void MyPageUnitCharacterPresenter::On3dCharacterClickedAction() {
  StartCoroutine(TapReactionPlayEnumerator(Model.CharacterId, Model.VoiceType));
}

// One of the lines that are valid now, each with the same chance, drawn afresh for every tap; the
// same line may come twice in a row. No value when none is valid.
std::optional<MasterNavigator> MyPageNavigatorTalkPresenter::LotteryConversation() const {
  auto all = master_lookup::All<MasterNavigator>();
  std::vector<MasterNavigator> candidates =
      TalkRules::NavigatorCandidates(all ? *all : std::vector<MasterNavigator>{}, ServerTimeUtility::GetCurrentDateTime());
  if (candidates.empty()) return std::nullopt;
  std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
  return candidates[pick(Zel::Common::RandomUtility::Generator())];
}

void MyPageNavigatorCharacterPresenter::Initialize(const LocateCharacterInfo& info) {
  MyPageCharacterWithInfo::Initialize(info);
  if (Model.UnitId == -1) engine::Debug::LogError("home: navigator master not found: unit " + std::to_string(info.UnitId));
  if (!TalkPresenter) TalkPresenter = gameObject()->AddComponent<MyPageNavigatorTalkPresenter>();
  _isPlayingVoice = _isPlayingMotion = false;
}

void MyPageNavigatorCharacterPresenter::On3dCharacterClickedAction() {
  IsMyPageCharacterTap = false;
  std::optional<MasterNavigator> line = TalkPresenter ? TalkPresenter->LotteryConversation() : std::nullopt;
  // A coroutine left from the last tap is stopped first. It waits on the same two flags and would
  // otherwise reset the face and the taps a second time.
  if (defaultFace_) StopCoroutine(defaultFace_);
  defaultFace_ = {};
  if (!line) {
    // A tap with nothing to say must not leave the navigator deaf for the rest of the visit.
    engine::Debug::LogError("home: navigator conversation master not found");
    IsMyPageCharacterTap = true;
    return;
  }
  // Raised before the voice and the motion start, since either can end at once: without a sound
  // manager `Finish` is called right here, and a missing clip ends the motion inside
  // `SetMotionEnum()`.
  _isPlayingVoice = _isPlayingMotion = true;
  engine::Ref<MyPageNavigatorCharacterPresenter> self(this);
  std::function<void()> restore = DuckBgmForVoice();
  SoundPlayOption option;
  option.Finish = [self, restore] {
    if (self) self->_isPlayingVoice = false;
    restore();
  };
  if (auto* sound = LudraSoundManager::Instance())
    sound->PlayVoiceNavigator(line->voice_no, option);
  else
    option.Finish();
  SetMotionEnum(static_cast<MotionEnum>(line->motion_id), [self] {
    if (!self) return;
    self->SetMotionHomeIdle(nullptr);
    self->_isPlayingMotion = false;
  });
  ChangeFace(static_cast<FaceType>(line->face_id));
  defaultFace_ = StartCoroutine(DefaultFaceEnumerator());
}

// Waits until both voice and motion have ended, then puts the default face back and takes taps
// again. This is where the taps that a spoken line switched off come back.
engine::Steps MyPageNavigatorCharacterPresenter::DefaultFaceEnumerator() {
  engine::Ref<MyPageNavigatorCharacterPresenter> self(this);
  engine::WaitUntil ended{[self] { return !self || (!self->_isPlayingVoice && !self->_isPlayingMotion); }};
  co_yield ended;
  if (!self) co_return;
  ChangeFace(FaceType::F00_Default);
  IsMyPageCharacterTap = true;
}

void MyPageMerchantCharacterPresenter::Initialize() {
  // The early returns below leave the variation id at -1, and `LoadMerchantCharacterEnumerator()`
  // takes that as nobody to load. The merchant is given by character, so the model comes by way of
  // the character's default unit.
  Model = {};
  if (!_mypageDirector) {
    engine::Debug::LogError("商人情報がnullです");
    return;
  }
  const int32_t characterId = _mypageDirector->MerchantInfoValue.MerchantCharacterId;
  // A top without a merchant sends id 0: no merchant stands today.
  if (characterId <= 0) return;
  auto character = CharacterMasterRepository::GetCharacter(characterId);
  if (!character) {
    engine::Debug::LogError(std::string("characterが見つかりません。\u3000characterID : ") + std::to_string(characterId));
    return;
  }
  auto unit = MasterUnitAccessor::GetUnit(character->default_unit_id);
  if (!unit) {
    engine::Debug::LogError(std::string("unitが見つかりません。\u3000characterID : ") +
                            std::to_string(character->default_unit_id));
    return;
  }
  Model.CharacterId = unit->character_id;
  Model.VariationId = unit->variation_id;
}

engine::Steps MyPageMerchantCharacterPresenter::LoadMerchantCharacterEnumerator() {
  if (!_mypageDirector || Model.VariationId == -1) co_return;
  engine::Steps load = Load3dCharacterEnumerator(Model.VariationId, true);
  co_yield load;
  // The order matters: the turn towards the camera is worked out from where the merchant stands,
  // and the icon further down from where the head ends up, so the position comes first.
  SetPosition(Position);
  if (_mypageDirector->CharacterCamera) SetLookAt(_mypageDirector->CharacterCamera->transform());
  SetCollider(gameObject());
  SetMotionEnum(MotionEnum::HomeIdle, nullptr);
  CreateTalkIcon();
  SetTalkIconImage();
}

void MyPageMerchantCharacterPresenter::CreateTalkIcon() {
  // The icon of an earlier load is removed before the new one is made, or two would hang over the
  // same head.
  if (TalkIcon) TalkIcon->Remove();
  engine::GameObject* model = _3dCharacter ? _3dCharacter->gameObject() : gameObject();
  auto* icon = engine::GameObject::Create("MyPageMerchantTalkIcon", transform())->AddComponent<MyPageTalkIcon>();
  icon->Initialize();
  if (_mypageDirector) icon->SetBillboardCamera(_mypageDirector->CharacterCamera.get());
  icon->SetPosition(GetHeadPosition(model) - transform()->position());
  TalkIcon = icon;
}

void MyPageMerchantCharacterPresenter::SetTalkIconImage() {
  if (!TalkIcon) return;
  // Chosen by the saved flag alone: the read icon when it is set, the unread one when it is not.
  TalkIcon->SetImage(LudraLocalSaveManager::LocalData().MyPageSaveData.IsTransitionMerchantShop ? TalkIconType::MerchantReaded
                                                                                                : TalkIconType::MerchantUnread);
}

void MyPageMerchantCharacterPresenter::On3dCharacterClickedAction() {
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::CommonShopScreen,
                                                       {.dispose = true, .sendParam = [](ScreenPresenterBase* shop) {
                                                          if (auto& entry = ShopEntryServices::Get().merchantEntry) entry(shop);
                                                        }});
}

// Destroys the characters of the last visit and takes the new sets. The merchant is not among
// `made_`; it belongs to the scene and is readied again in `LoadMyPage3dCharacterEnumerator()`.
void MyPage3dCharacterGeneratePresenter::Initialize(const std::vector<engine::Ref<MyPageLocatorSet>>& locatorSets) {
  Model = {};
  currentLocatorSet_ = locatorSets;
  for (auto& c : made_)
    if (c) engine::Object::Destroy(c->gameObject());
  made_.clear();
}

// The characters that are there now. Destroyed ones are left out, and so is the merchant while it
// has no `Body`, that is before its model is loaded or on a day without one.
std::vector<engine::Ref<MyPage3dCharacterBase>> MyPage3dCharacterGeneratePresenter::Characters() const {
  std::vector<engine::Ref<MyPage3dCharacterBase>> out;
  for (auto& c : made_)
    if (c) out.push_back(c);
  if (_myPageMerchantCharacterPresenter && _myPageMerchantCharacterPresenter->Body)
    out.emplace_back(_myPageMerchantCharacterPresenter.get());
  return out;
}

engine::Steps MyPage3dCharacterGeneratePresenter::LoadOne(size_t index) {
  const auto& info = _myPageDirector->LocatorCharacterList()[index];
  // Characters and sets go together by index. A pattern of the registered template has four sets,
  // so a fifth character, index 4, has no place: it is logged and not made, and the others are not
  // affected.
  if (index >= currentLocatorSet_.size() || !currentLocatorSet_[index]) {
    engine::Debug::LogError("home: no locator set for located character " + std::to_string(index) + " (unit " +
                            std::to_string(info.UnitId) + ")");
    co_return;
  }
  engine::Transform* locator = currentLocatorSet_[index]->GetRandomLocator();
  auto prepare = [&](MyPageCharacterWithInfo* c) {
    c->gameObject()->SetName("MyPageCharacter_" + std::to_string(info.UnitId));
    // The director and the template are set ahead of `Initialize()`: the talk takes its camera
    // from the director there, and the later load copies the template. The character is in `made_`
    // from here on, so it is cleaned up even when its load fails.
    c->_mypageDirector = _myPageDirector;
    made_.emplace_back(c);
    c->_3dCharacter = _character3dTemplate;
    c->Initialize(info);
    c->SetLocator(locator);
  };
  auto create = [&]<typename T>() {
    T* presenter = engine::GameObject::Create("MyPageCharacter_" + std::to_string(info.UnitId), transform())->AddComponent<T>();
    prepare(presenter);
    return presenter;
  };
  engine::Steps load;
  switch (static_cast<MapCharacterType>(info.Type)) {
    case MapCharacterType::Friendship:
      load = create.operator()<MyPageLocatorCharacterPresenter>()->LoadLocatorCharacterEnumerator();
      break;
    case MapCharacterType::Unit: load = create.operator()<MyPageUnitCharacterPresenter>()->LoadUnitCharacterEnumerator(); break;
    case MapCharacterType::Navigator:
      load = create.operator()<MyPageNavigatorCharacterPresenter>()->LoadNavigatorCharacterEnumerator();
      break;
    default: engine::Debug::LogError("home: unknown located character type " + std::to_string(info.Type)); co_return;
  }
  co_yield load;
}

engine::Steps MyPage3dCharacterGeneratePresenter::LoadMyPage3dCharacterEnumerator() {
  if (!_myPageDirector) co_return;
  auto all = std::make_shared<Zel::Common::CoroutineSequence>(this);
  for (size_t i = 0; i < _myPageDirector->LocatorCharacterList().size(); ++i) all->Insert(0, LoadOne(i));
  if (_myPageMerchantCharacterPresenter) {
    _myPageMerchantCharacterPresenter->_mypageDirector = _myPageDirector;
    // Every entry loads the merchant afresh from the scene's template.
    if (Character3dOutGameWorldPresenter* old = _myPageMerchantCharacterPresenter->_3dCharacter.get();
        old && old != _character3dTemplate.get())
      engine::Object::Destroy(old->gameObject());
    // After a load this field holds the merchant's own copy, which was destroyed just above; the
    // template goes back in so that the next load has something to copy. The comparison above
    // keeps the template itself from being destroyed on the first entry.
    _myPageMerchantCharacterPresenter->_3dCharacter = _character3dTemplate;
    // Emptied so that `Characters()` does not list the merchant until the new model has come, or
    // at all if none stands today.
    _myPageMerchantCharacterPresenter->Body = nullptr;
    _myPageMerchantCharacterPresenter->Initialize();
    all->Insert(0, _myPageMerchantCharacterPresenter->LoadMerchantCharacterEnumerator());
  }
  engine::Steps run = all->Run();
  co_yield run;
}

// ---- drop items ------------------------------------------------------------------------------

const std::vector<engine::Vector3>& MyPageDropItemGenerateView::Positions() {
  static const std::vector<engine::Vector3> p{{1.32f, 0.7f, 0.71f},   {0.66f, -0.18f, 0.98f}, {2.08f, 0.39f, 0.04f},
                                              {1.46f, -0.33f, 0.37f}, {2.8f, 0.64f, -0.38f},  {2.26f, -0.41f, -0.31f}};
  return p;
}

void MyPageDropItemGeneratePresenter::Initialize() {
  Model = {};
  if (!_view) return;
  for (auto& i : _view->Items)
    if (i) engine::Object::Destroy(i->gameObject());
  _view->Items.clear();
}

void MyPageDropItemGeneratePresenter::CreateDropItem(const std::vector<MypageDropItemInfo>& list) {
  if (!_view) {
    engine::Debug::LogError("home: drop items have no view");
    return;
  }
  // A copy of the places, used up as items are set down: each item draws from those still free, so
  // no two share a place. There are six places; a seventh item is logged and not made, and the
  // loop goes on so that each one left out shows in the log.
  std::vector<engine::Vector3> free = MyPageDropItemGenerateView::Positions();
  for (const auto& info : list) {
    if (free.empty()) {
      engine::Debug::LogError("home: drop item " + std::to_string(info.Id) + " has no free position");
      continue;
    }
    size_t at = PickIndex(free.size());
    auto* obj = engine::GameObject::Create("MyPageDropItem_" + std::to_string(info.Id), transform());
    obj->transform()->SetLocalPosition(free[at]);
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
    auto* sphere = obj->AddComponent<engine::SphereCollider>();
    sphere->radius = 0.25f;
    auto* item = obj->AddComponent<MyPageDropItem>();
    // The root has to be there before `SetInfo()`, which hangs the rarity effect under it; without
    // a root no effect is made.
    item->_effectRoot = engine::GameObject::Create("EffectRoot", obj->transform())->transform();
    item->SetInfo(info);
    if (_view->_camera) {
      // Facing the camera: looking along the camera's own forward.
      engine::Vector3 forward = _view->_camera->transform()->forward();
      obj->transform()->LookAt(obj->transform()->position() + forward);
    }
    item->_camera = _view->_camera;
    item->_textRoot = _view->_textRoot;
    item->_canvasRect = _view->_canvasRect;
    _view->Items.emplace_back(item);
  }
}

namespace {

// An effect template under `root` at its origin; a missing template is logged by the loader.
engine::GameObject* MyPageSceneEffect(const std::string& path, engine::Transform* root) {
  if (!root) return nullptr;
  engine::GameObject* effect = engine::InstantiateTemplate(path, root);
  if (effect) effect->transform()->SetLocalPosition({0, 0, 0});
  return effect;
}

}  // namespace

void MyPageDropItem::SetInfo(const MypageDropItemInfo& info) {
  Info = info;
  CurrentRarity = static_cast<DropItemRarity>(info.Rarity);
  // The effect of an earlier info goes first, so the item shows one rarity at a time.
  if (_rarityEffect) engine::Object::Destroy(_rarityEffect.get());
  _rarityEffect = MyPageSceneEffect(ResourcePathUtility::GetMyPageDropItemEffectPath(info.Rarity), _effectRoot.get());
}

void MyPageDropItem::OnClickedAction() {
  if (IsReceived) return;
  if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Receive);
  MyPageSceneEffect(ResourcePathUtility::GetMyPageDropItemGetEffectPath(), _effectRoot.get());
  // Set before the request goes out, not when the answer comes, so further taps during the wait
  // send nothing. It is not taken back: a failed request ends with the item destroyed.
  IsReceived = true;
  engine::Ref<MyPageDropItem> self(this);
  // The item, id and type are passed as parameters and not captured. A coroutine keeps its
  // parameters in its own frame, while captures live in the lambda object, which is gone when this
  // statement ends and before the answer arrives.
  StartCoroutine([](engine::Ref<MyPageDropItem> item, int32_t id, int32_t dropType) -> engine::Steps {
    // Stays empty when the request brings no response, or a null one. That is how a failure is
    // told from an answer further down.
    auto got = std::make_shared<std::optional<ResponseMypagedropitemReceive>>();
    auto answered = [got](const ResponseMypagedropitemReceive* r) {
      if (r) *got = *r;
    };
    if (HomeServices::Get().receiveDropItem) {
      engine::Steps s = HomeServices::Get().receiveDropItem(id, dropType, answered);
      co_yield s;
    } else {
      engine::Steps s = MyPageApi::RequestMypageDropItemReceiveEnumerator(
          id, dropType, [answered](const ResponseMypagedropitemReceive& r) { answered(&r); });
      co_yield s;
    }
    // The item may have been destroyed during the request, as when the screen was left; the answer
    // is then dropped without a popup.
    if (!item) co_return;
    if (!*got) {
      HomeSimplePopup(MyPageDropItem::kExpiredTitleKey, Localization::Get(MyPageDropItem::kExpiredTextKey), nullptr, nullptr);
      engine::Object::Destroy(item->gameObject());
      co_return;
    }
    SceneLog("drop item " + std::to_string(id) + " received");
    // Copied out with a default in place of a missing reward, so the display code below need not
    // deal with an empty one.
    const RewardInfo reward = (*got)->Reward.value_or(RewardInfo{});
    switch (item->CurrentRarity) {
      case DropItemRarity::Normal:
      case DropItemRarity::High: item->OpenRewardPopup(reward); break;
      case DropItemRarity::Low: item->StartRewardAnimation(reward); break;
      default:
        // Nothing to show for an unknown rarity; the received item still goes, or it would hold
        // the scene's one collection open and no other item could be taken.
        engine::Debug::LogError("home: drop item " + std::to_string(id) + " of unknown rarity " +
                                std::to_string(static_cast<int32_t>(item->CurrentRarity)));
        engine::Object::Destroy(item->gameObject());
        break;
    }
  }(self, Info.Id, Info.DropType));
}

void MyPageDropItem::OpenRewardPopup(const RewardInfo& reward) {
  if (reward.SendType == static_cast<int32_t>(RewardSendType::Present)) {
    HomeSimplePopup(kPresentTitleKey, Localization::Get(kPresentTextKey), nullptr, nullptr);
  } else {
    MyPageDropItemRewardPopup::Open(reward, nullptr);
  }
  engine::Object::Destroy(gameObject());
}

std::string MyPageDropItem::RewardText(const RewardInfo& reward) {
  // These two types have a text of their own, whose key ends in the type number, and take the
  // count with its digits grouped. The others read as name, separator and plain count.
  if (reward.ItemType == 4 || reward.ItemType == 5)
    return Localization::Format(kFloatCountKeyPrefix + std::to_string(reward.ItemType),
                                Zel::Common::StringUtility::Get3digitSeparatorString(reward.Count));
  return ItemInfoUtility::GetItemName(reward.ItemType, reward.ItemId) + Localization::Get(kFloatSeparatorKey) +
         std::to_string(reward.Count);
}

void MyPageDropItem::StartRewardAnimation(const RewardInfo& reward) {
  if (_rarityEffect) _rarityEffect->SetActive(false);
  engine::tween::Tweens::Kill(transform());
  transform()->SetLocalScale({1, 1, 1});
  if (_textRoot) {
    auto* obj = engine::GameObject::CreateUI("MyPageDropItemText_" + std::to_string(Info.Id), _textRoot.get());
    auto* text = obj->AddComponent<engine::Text>();
    text->SetText(RewardText(reward));
    // Without a canvas size both terms below are 0 and the text sits at the root's anchor. Without
    // a camera the viewport point 0.5, 0.5 gives the same place, the middle.
    engine::Vector2 canvas = _canvasRect ? _canvasRect->sizeDelta() : engine::Vector2{0, 0};
    engine::Vector3 viewport = _camera ? _camera->WorldToViewportPoint(transform()->position()) : engine::Vector3{0.5f, 0.5f, 0};
    // Turns the viewport point, 0 to 1 from the lower left, into an offset from the canvas centre.
    // On a canvas of 1920 x 1080 the point (0.75, 0.5) gives x = 1440 - 960 = 480 and y = 540 -
    // 540 = 0.
    engine::Vector2 at{viewport.x * canvas.x - canvas.x * 0.5f, viewport.y * canvas.y - canvas.y * 0.5f};
    obj->rectTransform()->SetAnchoredPosition(at);
    engine::Ref<engine::GameObject> made(obj);
    // The fade and the rise are joined, so they run side by side, the fade after its own delay.
    // The sequence removes the text when both are done.
    auto both = engine::tween::Tweens::NewSequence();
    both.Join(engine::tween::Fade(text, 0.0f, alphaTime).SetDelay(alphaDelay).SetEase(engine::tween::Ease::OutQuint))
        .Join(engine::tween::AnchorPos(obj->rectTransform(), {at.x, at.y + upHeight}, upTime)
                  .SetEase(engine::tween::Ease::OutQuint))
        .OnComplete([made] {
          if (made) engine::Object::Destroy(made.get());
        });
  }
  // The item can go at once: the text hangs under `_textRoot` and not under the item, so its
  // animation plays on.
  engine::Object::Destroy(gameObject());
}

void MyPageDropItemRewardPopup::Open(const RewardInfo& reward, std::function<void()> destroyed) {
  // Once only: the open popup's component is found in the scene.
  if (engine::FindObjectOfType<MyPageDropItemRewardPopup>()) return;
  std::string text = Localization::Format(kTextKey, ItemInfoUtility::GetItemName(reward.ItemType, reward.ItemId),
                                          Zel::Common::StringUtility::Get3digitSeparatorString(reward.Count));
  // An item without an asset key gives an empty string here, and the popup still opens.
  std::string iconKey = ItemInfoUtility::GetItemAssetkey(reward.ItemType, reward.ItemId).value_or("");
  // The popup is prepared once its creation has run, after this call: everything by value.
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([text, destroyed, iconKey](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(kTitleKey));
    p->SetText(text);
    p->SetCloseButtonActive(false);
    p->SetOkButton(nullptr, Localization::Get("ConfirmText"));
    p->SetDestroyedAction(destroyed);
    // This component is also the mark that the check at the top looks for; without it a second
    // popup could open over the first.
    auto* me = p->gameObject()->AddComponent<MyPageDropItemRewardPopup>();
    auto* icon = engine::GameObject::CreateUI("ItemIcon", p->transform());
    icon->rectTransform()->SetSizeDelta({120, 120});
    me->_itemIcon = icon->AddComponent<engine::Image>();
    me->IconAssetKey = iconKey;
  });
  // When no popup could be made, `destroyed` is called right away, so a caller waiting for the
  // close is not left hanging.
  if (popup)
    popup->Open();
  else if (destroyed)
    destroyed();
}

}  // namespace Ludra
