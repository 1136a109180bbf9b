/*
 * Fills one unit's picture panel from its master row and, for the rarer units, loads an effect to
 * lay over the picture. Initialize has to run first: it looks up the row from which the effect
 * methods decide whether there is anything to make or show. Picture and effect both arrive later
 * through load callbacks, which test their references before touching the panel. The panel is
 * built in code as a template to be cloned.
 */
#include "client/screens/common/character/character_image_presenter.h"

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/material.h"

namespace Ludra {

namespace {
constexpr int32_t kCharacterImageEffectRarity = 3;  // only units above it have a unit effect
}  // namespace

CharacterImageModel::CharacterImageModel(int32_t unitId) : master_(MasterUnitAccessor::GetUnit(unitId)) {}

// A clone starts with the references copied from the template, so those that point into the
// template's tree are redirected here. The material is not: the clones share it.
void CharacterImagePresenter::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_titleText);
  map.Remap(_nameText);
  map.Remap(_characterImage);
  for (auto& s : _rarityStars) map.Remap(s);
  map.Remap(_unitNameRoot);
}

// Title, name and size are applied before the row is checked, so an unknown unit id blanks both
// texts, logs and returns; picture, stars and alignment then keep what they had.
void CharacterImagePresenter::Initialize(int32_t unitId, CharaImageSize size) {
  model_ = std::make_unique<CharacterImageModel>(unitId);
  const auto& unit = model_->MasterUnitData();
  shown_ = {};
  shown_.Title = unit ? unit->title : "";
  shown_.Name = unit ? unit->name : "";
  if (_titleText) _titleText->SetText(shown_.Title);
  if (_nameText) _nameText->SetText(shown_.Name);
  if (_characterImage) {
    engine::Transform* t = _characterImage->transform();
    if (size == CharaImageSize::Size_100) {
      t->SetLocalScale({1, 1, 1});
      t->SetLocalPosition({0, 0, 0});
    } else if (size == CharaImageSize::Size_75) {
      t->SetLocalScale({0.75f, 0.75f, 0.75f});
      t->SetLocalPosition({0, -60, 0});
    }
  }
  if (!unit) {
    Zel::Common::DebugLog::LogError("CharacterImagePresenter: no master unit " + std::to_string(unitId));
    return;
  }
  shown_.ImageKey = ResourcePathUtility::GetCharacterImage(unit->variation_id);
  if (_characterImage) {
    // Set before the load is requested, so a callback that runs at once still leaves the effect
    // off.
    shown_.IsLoading = true;
    _characterImage->SetMyLoadingEffectEnable(true);
    engine::Ref<CharacterImagePresenter> self(this);
    _characterImage->LoadAsset(shown_.ImageKey, {}, [self](bool) {
      if (!self || !self->_characterImage) return;
      if (self->_addColorMaterial) self->_characterImage->SetMaterial(engine::Material::Copy(*self->_addColorMaterial));
      self->_characterImage->SetMyLoadingEffectEnable(false);
      self->shown_.IsLoading = false;
    });
  }
  shown_.StarCount = unit->rarity;
  shown_.StarSprite = SpriteNameUtility::GetRarityStarSpriteName(unit->rarity);
  for (size_t i = 0; i < _rarityStars.size(); ++i) {
    if (!_rarityStars[i]) continue;
    // Stars count from 0: rarity 3 turns on stars 0 to 2 and turns off 3 and 4.
    const bool on = static_cast<int32_t>(i) < unit->rarity;
    _rarityStars[i]->gameObject()->SetActive(on);
    if (on) _rarityStars[i]->SetSpriteName(shown_.StarSprite);
  }
  auto* manager = LudraTransitionScreenManager::Instance();
  // Read at the moment of the call: left on the information screen, centred elsewhere and also
  // when there is no manager.
  shown_.Alignment = manager && manager->CurrentScreenName() == ScreenName::CharacterInformationScreen
                         ? TitleAlignment::MiddleLeft
                         : TitleAlignment::Center;
  if (_unitNameRoot)
    if (auto* layout = _unitNameRoot->GetComponent<engine::HorizontalOrVerticalLayoutGroup>())
      layout->SetChildAlignment(shown_.Alignment == TitleAlignment::MiddleLeft ? engine::TextAnchor::MiddleLeft
                                                                               : engine::TextAnchor::MiddleCenter);
}

// False before Initialize and for a missing row, so code behind this test can read the row
// directly. Rarity 4 passes, rarity 3 does not.
bool CharacterImagePresenter::CanShowUnitEffect() const {
  return model_ && model_->MasterUnitData() && model_->MasterUnitData()->rarity > kCharacterImageEffectRarity;
}

// Asks again on each call because the effect object outlives Initialize: one made for an earlier
// unit is hidden when the present unit has none.
void CharacterImagePresenter::SetActiveSafeUnitEffect(bool isActive) {
  if (unitEffect_) unitEffect_->SetActive(isActive && CanShowUnitEffect());
}

void CharacterImagePresenter::SetActiveUnitNameRoot(bool isActive) {
  if (_unitNameRoot) _unitNameRoot->SetActive(isActive);
}

engine::Steps CharacterImagePresenter::CreateUnitEffectEnumerator(engine::Transform* parent,
                                                                  std::function<void(engine::GameObject*)> callback) {
  if (!CanShowUnitEffect()) {
    if (callback) callback(nullptr);
    co_return;
  }
  if (unitEffect_) engine::Object::Destroy(unitEffect_.get());
  unitEffect_ = nullptr;
  const int32_t type = model_->MasterUnitData()->type;
  engine::Ref<CharacterImagePresenter> self(this);
  engine::Ref<engine::Transform> root(parent);
  // Both live in the coroutine's frame and are written by the load callback; the loop below waits
  // frame by frame until that has run.
  engine::GameObject* made = nullptr;
  bool done = false;
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(
      ResourcePathUtility::GetUnitEffect(type), gameObject(), [&made, &done, self, root](engine::GameObject* asset) {
        done = true;
        if (!asset || !self) return;
        // Falls back to the presenter's own transform when the parent is null or gone by now.
        made = engine::Instantiate(asset, root ? root.get() : self->transform());
        if (self->_characterImage) {
          // The world position puts the effect over the picture whatever its parent; local z is
          // cleared afterwards because this call sets it too.
          made->transform()->SetPosition(self->_characterImage->transform()->position());
          engine::Vector3 local = made->transform()->localPosition();
          local.z = 0;
          made->transform()->SetLocalPosition(local);
        }
      });
  while (!done) co_yield engine::NextFrame{};
  if (!made) Zel::Common::DebugLog::LogError("CharacterImagePresenter: unit effect " + std::to_string(type) + " not loaded");
  unitEffect_ = made;
  if (callback) callback(made);
}

void CharacterImagePresenter::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    engine::GameObject* root = MakeRect(PrefabPath, nullptr, {}, {1024, 1024});
    auto* p = root->AddComponent<CharacterImagePresenter>();
    p->_characterImage = MakeRect("CharacterImage", root->transform(), {}, {1024, 1024})->AddComponent<LudraImageCustom>();
    engine::GameObject* nameRoot = MakeRect("UnitNameRoot", root->transform(), {0, -420}, {800, 120});
    nameRoot->AddComponent<engine::VerticalLayoutGroup>();
    p->_unitNameRoot = nameRoot;
    p->_titleText = MakeRect("Title", nameRoot->transform(), {}, {800, 50})->AddComponent<LudraTextMeshProText>();
    p->_nameText = MakeRect("Name", nameRoot->transform(), {}, {800, 60})->AddComponent<LudraTextMeshProText>();
    // Five stars, 60 apart from x -120 to 120, pushed in order because Initialize lights them by
    // index.
    for (int i = 0; i < 5; ++i)
      p->_rarityStars.push_back(MakeRect("RarityStar" + std::to_string(i), root->transform(), {-120.0f + 60 * i, -480}, {50, 50})
                                    ->AddComponent<LudraImageCustom>());
    return root;
  });
}

}  // namespace Ludra
