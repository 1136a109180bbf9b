#pragma once
// The hub of the home scene: the lists the top answer brings (located characters, drop items,
// the merchant) and the current background, read by every home component.
#include <functional>
#include <optional>
#include <vector>

#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/home.records.h"
#include "engine/camera/camera.h"
#include "engine/component.h"

namespace Ludra {

class MyPage3dBackgroundPresenter;

class MyPageDirector : public engine::MonoBehaviour {
 public:
  // Empty lists and a fresh merchant record.
  void Initialize();

  const std::vector<LocateCharacterInfo>& LocatorCharacterList() const { return locatorCharacterList_; }
  // A missing list keeps the old one; otherwise the entries are shuffled (the shared random
  // source) and the first whose talks are all heard is swapped with the last.
  void SetLocatorCharacterList(const std::optional<std::vector<LocateCharacterInfo>>& list);

  std::vector<MypageDropItemInfo> MypageDropItemInfoList;
  MerchantInfo MerchantInfoValue;
  engine::Ref<engine::Camera> CharacterCamera;
  // The home's current background, set by the home screen on entry; the characters take their
  // locator sets from it.
  engine::Ref<MyPage3dBackgroundPresenter> CurrentBackgound;
  std::function<void()> OnTalkAdvStartListener;
  std::function<void()> OnTalkAdvEndListener;

 private:
  std::vector<LocateCharacterInfo> locatorCharacterList_;
};

}  // namespace Ludra
