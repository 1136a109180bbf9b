#pragma once
// Pictures: small images above the story stage on three depth areas, faded in and out and moved.
// Each shown picture is an item of its picture id, told apart by its instance number (`Index`);
// items come from a first-in first-out pool and go back to it when hidden.
//
// Load (the command's preparation) takes an item, parents it under the area of the layer id
// (6 medium, 56 near, anything else far), makes it transparent and loads the picture image;
// Show, Move and Hide return sequences the command plays and does not wait for. An item taken
// from the pool while its fade-out still runs has that fade killed first, so the old fade can
// never write over the new picture.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "client/core/app/coroutine_sequence.h"
#include "client/ui/framework/image/zel_image_custom.h"
#include "engine/steps.h"
#include "engine/transform.h"

namespace Zel::Adventure {

class LudraAdventurePictureManager : public engine::MonoBehaviour {
 public:
  struct PictureItem {
    int32_t Index = 0;
    engine::Ref<UI::ImageUI::Zel_ImageCustom> Image;
  };
  using SequencePtr = std::shared_ptr<Zel::Common::CoroutineSequence>;

  static constexpr int32_t MediumLayerId = 6;
  static constexpr int32_t NearLayerId = 56;

  engine::Steps Load(int32_t id, int32_t index, int32_t layerId);
  SequencePtr Show(int32_t id, int32_t index, float duration, float positionX, float positionY, float positionZ, float scaleX,
                   float scaleY, float scaleZ);
  SequencePtr Move(int32_t id, int32_t index, float duration, float positionX, float positionY, float positionZ);
  SequencePtr Hide(int32_t id, int32_t index, float duration);
  // Every shown item becomes transparent and goes back to the pool; the lists are emptied.
  void Initialize();

  // The first shown item of `id` whose Index is `index`, or none.
  PictureItem* FindItem(int32_t id, int32_t index);
  engine::Transform* FindItemParent(int32_t layerId) const;
  static void SetImageAlpha(engine::Graphic* image, float value);
  size_t PoolCount() const { return _itemPool.size(); }

  // Set by the stage's template.
  engine::Ref<engine::RectTransform> _nearArea, _mediumArea, _farArea;
  engine::Ref<UI::ImageUI::Zel_ImageCustom> _itemBase;

 private:
  std::shared_ptr<PictureItem> TakeItem();
  void RemoveItem(int32_t id, const std::shared_ptr<PictureItem>& item);
  std::shared_ptr<PictureItem> FindShared(int32_t id, int32_t index);
  // A sequence kept here until it has run (its callers play it and let go of it).
  SequencePtr NewSequence();

  std::deque<std::shared_ptr<PictureItem>> _itemPool;
  std::map<int32_t, std::vector<std::shared_ptr<PictureItem>>> _itemDic;
  std::vector<SequencePtr> running_;
};

// Waits (frame by frame, so it also serves a sequence stepped by hand) until the tween has
// completed or was killed.
engine::Steps ExecuteTween(engine::tween::Tween tween);

}  // namespace Zel::Adventure
