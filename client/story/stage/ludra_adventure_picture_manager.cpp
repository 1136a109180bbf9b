/*
 * Keeps a pool of picture items and a map from picture id to the items in use, and drives both
 * from story commands. A picture passes from Load, which enters it in the map before its image has
 * arrived, through Show and Move, which look it up there, to Hide, which hands it back to the pool
 * while it still fades out. Show, Move and Hide return a sequence with nothing appended when they
 * find no usable picture. Tweens on an image are killed wherever a picture changes hands, since an
 * item may be reused before its last fade has ended.
 */
#include "client/story/stage/ludra_adventure_picture_manager.h"

#include <algorithm>
#include <memory>

#include "client/resources/paths/resource_path_utility.h"
#include "client/story/player/story_observer.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "client/story/stage/stage_cells.h"
#include "client/story/stage/stage_fades.h"
#include "engine/tween/ui_tweens.h"

namespace Zel::Adventure {
namespace {
namespace tw = engine::tween;
using UI::ImageUI::Zel_ImageCustom;

// A picture's name in see-lines: its id and its index.
std::string SeenName(int32_t id, int32_t index) { return std::to_string(id) + "_" + std::to_string(index); }

}  // namespace

engine::Steps ExecuteTween(engine::tween::Tween tween) { return StageFades::WaitTween(std::move(tween)); }

LudraAdventurePictureManager::SequencePtr LudraAdventurePictureManager::NewSequence() {
  // Finished sequences are dropped here and not at the moment they end, so running_ can hold some
  // until the next command asks for a sequence.
  std::erase_if(running_, [](const SequencePtr& s) { return s->IsComplete(); });
  running_.push_back(std::make_shared<Zel::Common::CoroutineSequence>(this));
  return running_.back();
}

std::shared_ptr<LudraAdventurePictureManager::PictureItem> LudraAdventurePictureManager::TakeItem() {
  while (!_itemPool.empty()) {
    auto item = _itemPool.front();
    _itemPool.pop_front();
    if (!item->Image) continue;  // destroyed with the scene meanwhile
    // Its fade-out may still run: kill it, or it would go on fading the reused picture.
    tw::Tweens::Kill(item->Image.get());
    item->Image->gameObject()->SetActive(true);
    return item;
  }
  auto item = std::make_shared<PictureItem>();
  // Without a template the item keeps a null Image. Load still lists it, but then Load, Show and
  // Move end early on it.
  if (_itemBase) {
    engine::GameObject* copy = engine::Instantiate(_itemBase->gameObject());
    copy->SetActive(true);
    item->Image = copy->GetComponent<Zel_ImageCustom>();
  }
  return item;
}

engine::Transform* LudraAdventurePictureManager::FindItemParent(int32_t layerId) const {
  if (layerId == MediumLayerId) return _mediumArea.get();
  if (layerId == NearLayerId) return _nearArea.get();
  return _farArea.get();
}

// Changes the alpha and keeps the tint's red, green and blue; a null image is ignored.
void LudraAdventurePictureManager::SetImageAlpha(engine::Graphic* image, float value) {
  if (!image) return;
  engine::Color c = image->color();
  c.a = value;
  image->SetColor(c);
}

engine::Steps LudraAdventurePictureManager::Load(int32_t id, int32_t index, int32_t layerId) {
  auto item = TakeItem();
  item->Index = index;
  // Listed before the image loads, so that a Hide during the wait finds it. A second Load with the
  // same id and index adds another item, and lookups return the older one until that is hidden.
  _itemDic[id].push_back(item);
  if (!item->Image) co_return;
  item->Image->transform()->SetParent(FindItemParent(layerId), false);
  SetImageAlpha(item->Image.get(), 0);
  // Shared with the callback, which may outlive this sequence. The callback ignores its argument,
  // so a failed load ends the wait as a successful one does.
  auto reported = std::make_shared<bool>(false);
  std::string key = Ludra::ResourcePathUtility::GetAdvPictureImagePath(id);
  item->Image->SetSpriteName(StageCells::AssetNameOf(key));
  item->Image->LoadAsset(key, StageCells::AssetNameOf(key), "", [reported](bool) { *reported = true; });
  while (!*reported && item->Image) co_yield engine::NextFrame{};
}

std::shared_ptr<LudraAdventurePictureManager::PictureItem> LudraAdventurePictureManager::FindShared(int32_t id, int32_t index) {
  auto it = _itemDic.find(id);
  if (it == _itemDic.end()) return nullptr;
  for (auto& item : it->second) {
    if (item->Index == index) return item;
  }
  return nullptr;
}

LudraAdventurePictureManager::PictureItem* LudraAdventurePictureManager::FindItem(int32_t id, int32_t index) {
  return FindShared(id, index).get();
}

LudraAdventurePictureManager::SequencePtr LudraAdventurePictureManager::Show(int32_t id, int32_t index, float duration,
                                                                             float positionX, float positionY, float positionZ,
                                                                             float scaleX, float scaleY, float scaleZ) {
  auto sequence = NewSequence();
  auto item = FindShared(id, index);
  if (!item || !item->Image) return sequence;
  Zel_ImageCustom* image = item->Image.get();
  image->transform()->SetPosition({positionX, positionY, positionZ});
  image->transform()->SetLocalScale({scaleX, scaleY, scaleZ});
  // The rectangle takes the texture's pixel size and the scale works on top of it: 512 x 256 at
  // scale 0.5 covers 256 x 128 local units. With no texture the item keeps the size it had.
  if (auto texture = image->mainTexture()) {
    image->rectTransform()->SetSizeDelta({static_cast<float>(texture->width()), static_cast<float>(texture->height())});
  }
  engine::Ref<Zel_ImageCustom> ref(image);
  // The coroutine gets its values as parameters, which are copied into its frame. Captures would
  // live in the lambda object, which is gone by the time the sequence is stepped.
  sequence->Append([](engine::Ref<Zel_ImageCustom> ref, float duration, std::string name) -> engine::Steps {
    if (!ref) co_return;
    auto completed = std::make_shared<bool>(false);
    for (auto wait = StageFades::WaitTween(tw::Fade(ref.get(), 1.0f, duration), completed); wait.MoveNext();)
      co_yield engine::NextFrame{};
    // A fade-in cut short by a hide is no picture shown.
    if (*completed) Ludra::StorySee::Stage(Ludra::StoryStageKind::Picture, name, Ludra::StoryStageChange::In);
  }(ref, duration, SeenName(id, index)));
  return sequence;
}

LudraAdventurePictureManager::SequencePtr LudraAdventurePictureManager::Move(int32_t id, int32_t index, float duration,
                                                                             float positionX, float positionY, float positionZ) {
  auto sequence = NewSequence();
  auto item = FindShared(id, index);
  if (!item || !item->Image) return sequence;
  engine::Ref<engine::Transform> target(item->Image->transform());
  engine::Vector3 to{positionX, positionY, positionZ};
  sequence->Append([](engine::Ref<engine::Transform> target, engine::Vector3 to, float duration) -> engine::Steps {
    if (!target) co_return;
    for (auto wait = ExecuteTween(tw::LocalMove(target.get(), to, duration).SetEase(tw::Ease::OutQuint)); wait.MoveNext();)
      co_yield engine::NextFrame{};
  }(target, to, duration));
  return sequence;
}

void LudraAdventurePictureManager::RemoveItem(int32_t id, const std::shared_ptr<PictureItem>& item) {
  auto it = _itemDic.find(id);
  if (it == _itemDic.end() || it->second.empty()) return;
  auto& list = it->second;
  // The id stays in the map with an empty list once its last picture is removed, hence the test
  // for an empty list above.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
  _itemPool.push_back(item);
}

LudraAdventurePictureManager::SequencePtr LudraAdventurePictureManager::Hide(int32_t id, int32_t index, float duration) {
  auto sequence = NewSequence();
  auto item = FindShared(id, index);
  if (!item) return sequence;
  // Pooled before the fade-out starts: from here on lookups miss the picture, and the next Load
  // may already take it.
  RemoveItem(id, item);
  if (!item->Image) return sequence;
  // A fade-in still running would bring the hidden picture back once the fade-out is over.
  tw::Tweens::Kill(item->Image.get());
  engine::Ref<Zel_ImageCustom> ref(item->Image);
  sequence->Append([](engine::Ref<Zel_ImageCustom> ref, float duration, std::string name) -> engine::Steps {
    if (!ref) co_return;
    for (auto wait = ExecuteTween(tw::Fade(ref.get(), 0.0f, duration)); wait.MoveNext();) co_yield engine::NextFrame{};
    // Reported even when the fade was cut short by a kill, because the picture left the map when
    // Hide was called.
    Ludra::StorySee::Stage(Ludra::StoryStageKind::Picture, name, Ludra::StoryStageChange::Gone);
  }(ref, duration, SeenName(id, index)));
  return sequence;
}

void LudraAdventurePictureManager::Initialize() {
  for (auto& [id, list] : _itemDic) {
    for (auto& item : list) {
      if (item->Image) {
        tw::Tweens::Kill(item->Image.get());
        SetImageAlpha(item->Image.get(), 0);
      }
      // Items whose image was destroyed are pooled too; TakeItem throws them out when it meets
      // them.
      _itemPool.push_back(item);
    }
    list.clear();
  }
}

}  // namespace Zel::Adventure
