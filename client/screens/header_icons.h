#pragma once
// The home block's VIP icon and experience-boost icon as the header uses them; their looks and
// the purchases behind them belong to the shop feature.
#include <cstdint>
#include <functional>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace Ludra {

class VipIcon : public engine::MonoBehaviour {
 public:
  enum class ScreenType : int32_t { None = 0, MyPage = 1, PlayerInformation = 2, MultiRoomPlayerInformation = 3 };
  void Initialize() { initialized_ = true; }
  bool IsInitialized() const { return initialized_; }
  void SetScreenType(ScreenType t) { screenType_ = t; }
  ScreenType GetScreenType() const { return screenType_; }
  void SetVipState(int32_t vipClass, bool isVip) {
    vipClass_ = vipClass;
    isVip_ = isVip;
  }
  // Another player's rank and level (the co-op room's member information): class = level +
  // 3 x max(0, rank - 1), three levels to a rank.
  void SetVipState(int32_t vipRank, int32_t vipLevel, bool isVip, bool isOtherPlayer) {
    SetVipState(vipLevel + 3 * (vipRank - 1 > 0 ? vipRank - 1 : 0), isVip);
    isOtherPlayer_ = isOtherPlayer;
  }
  bool IsOtherPlayer() const { return isOtherPlayer_; }
  int32_t VipClass() const { return vipClass_; }
  bool IsVipShown() const { return isVip_; }
  // The icon's button.
  std::function<void()> OnIconButtonListener;
  void OnClicked() {
    if (OnIconButtonListener) OnIconButtonListener();
  }

 private:
  bool initialized_ = false, isVip_ = false, isOtherPlayer_ = false;
  int32_t vipClass_ = 0;
  ScreenType screenType_ = ScreenType::None;
};

// The header's experience-boost button: its image on or off, and while a boost runs the time
// left (minutes and seconds); hidden while no boost item is open.
class ExpBoostIcon : public engine::MonoBehaviour {
 public:
  ExpBoostIcon() = default;
  ExpBoostIcon(const ExpBoostIcon&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraColorTintButton> _expBoostButton;
  engine::Ref<LudraImageCustom> _expBoostButtonImage;
  engine::Ref<engine::GameObject> _remainingTimeRoot;
  engine::Ref<engine::Text> _remainingTimeText;

  // Shows the state of now; `isBoosting` is whether a boost runs.
  void Initialize(bool isBoosting) { SetExpBoostIconState(isBoosting); }
  void SetExpBoostIconActive(bool v);
  bool IsExpBoostIconActive() const { return active_; }
  // The button's image and, while boosting, the time left to the expiry set last.
  void SetExpBoostIconState(bool boosting);
  bool IsBoosting() const { return boosting_; }
  void SetExpBoostExpireTime(int32_t unixTime) { expireTime_ = unixTime; }
  // The button plays the tap sound and calls the listener.
  void SetOnClickListener(std::function<void()> f);
  void OnClicked() {
    if (onClick_) onClick_();
  }

 private:
  bool active_ = false, boosting_ = false;
  int32_t expireTime_ = 0;
  std::function<void()> onClick_;
};

}  // namespace Ludra
