#pragma once
// The home block's VIP icon and experience-boost icon as the header uses them; their looks and
// the purchases behind them belong to the shop feature.
#include <cstdint>
#include <functional>
#include <string>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/component.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

// The VIP badge: the rank's badge image and up to three level stars on their bases, with a button
// (the header's and the investigation top's open the VIP popups). Every reference missing at
// `Initialize` is made under the icon, so a bare icon object works as well as a template.
class VipIcon : public engine::MonoBehaviour {
 public:
  enum class ScreenType : int32_t { MyPage = 0, PlayerInformation = 1, VipPurchasePopup = 2, MultiRoomPlayerInformation = 3 };
  static constexpr int32_t LevelCount = 3;  // the values of `VipLevel`
  static constexpr int32_t TrialClass = 200;

  // What the own badge asks of the player's VIP state; unfilled, the extended VIP feature counts
  // as not open (every badge shows its class and stars).
  struct Status {
    engine::Hook<bool()> isVip170Open;
    engine::Hook<bool()> isEitherVip;  // VIP or on a trial
  };
  static Status& Services();

  VipIcon() = default;
  VipIcon(const VipIcon&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraColorTintButton> _iconButton;
  engine::Ref<LudraImageCustom> _iconImage;
  engine::Ref<LudraImageCustom> _vipLevel3Stars[LevelCount];
  engine::Ref<LudraImageCustom> _vipLevel3StarsBase[LevelCount];

  // Makes what is missing; the button plays the tap sound and calls `OnIconButtonListener`.
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  void SetButtonEnable(bool enable);
  // The image's native size everywhere but the home and information views; the purchase popup's
  // badge shows no stars and the co-op room's stars sit 10 units lower.
  void SetScreenType(ScreenType t);
  ScreenType GetScreenType() const { return screenType_; }
  // The own badge: before the extended VIP feature opens, the class with its stars; afterwards
  // the class while VIP or on a trial (its stars only when `isVip`), else nothing. The first form
  // asks whether the feature is open (the master data's opening time); the second is told, by a
  // caller that holds the answer (the header, whose badge must not read the master data while
  // the title's reset runs).
  void SetVipState(int32_t vipClass, bool isVip);
  void SetVipState(int32_t vipClass, bool isVip, bool isVip170Open);
  // By rank and level (class = level + 3 x max(0, rank - 1)); a friend's badge takes the friend
  // form, the own one the form above.
  void SetVipState(int32_t vipRank, int32_t vipLevel, bool isVip, bool isFriend);
  // Another player's badge: the class, its stars only when `isVip`.
  void SetFriendVipState(int32_t vipClass, bool isVip);
  // Classes 1-15 show their rank's badge, the trial its own; any other hides the image.
  void SetVipIconImage(int32_t vipClass);
  // The stars of the class's level (0 for none and the trial; another class is logged, 0).
  void SetVipLevel(int32_t vipClass);
  void SetLevelStarView(int32_t level);

  bool IsOtherPlayer() const { return isOtherPlayer_; }
  int32_t VipClass() const { return vipClass_; }
  bool IsVipShown() const { return isVip_; }
  // The badge sprite shown; empty while the image is hidden.
  std::string ShownBadge() const;
  int32_t ShownStars() const;

  std::function<void()> OnIconButtonListener;
  void OnClicked() {
    if (OnIconButtonListener) OnIconButtonListener();
  }

 private:
  void ShowNoBadge();
  bool initialized_ = false, isVip_ = false, isOtherPlayer_ = false;
  int32_t vipClass_ = 0;
  ScreenType screenType_ = ScreenType::MyPage;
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
