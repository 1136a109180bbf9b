#pragma once
// The home screen's fixed values (angles in degrees, times in seconds) and its small models.
#include <cstdint>
#include <optional>

#include "client/net/messages/home.records.h"
#include "engine/math.h"
#include "engine/tween/ease.h"

namespace Ludra {

struct MyPageConst {
  static constexpr float SensitivityToFinger = 0.05f;
  static constexpr float CameraAbsoluteMaxUpAngleX = 35;
  static constexpr float CameraAbsoluteMaxDownAngleX = 15;
  static constexpr float CameraAbsoluteMaxAngleY = 75;
  static constexpr float CameraBaseAngle = 180;
  static constexpr float AccelerationTime = 0.3f;
  static constexpr float MoveViewPointInterval = 0.1f;
  static constexpr float MoveViewPointTime = 0.8f;
  static constexpr engine::tween::Ease FitAnimation = engine::tween::Ease::InOutCubic;
  static constexpr float CenterOfBorderAngle = 25;
  static constexpr float LeftAndRightOfBorderAngle = 30;
  static constexpr engine::Vector3 CameraLeftRotation{0, 125, 0};
  static constexpr engine::Vector3 MerchantZoomRotation{2.5f, 133.5f, 0};
  static constexpr float ZoomMerchantCharaFieldView = 25;
  static constexpr float ZoomMerchantCharaCoefficient = 0.6f;
  static constexpr engine::Vector3 ZoomMerchantCharaCameraLocalPos{1.4f, 0.7f, 0};
  static constexpr float DailyShopTransitionAnimationTime = 0.7f;
  static constexpr float ZoomMinFieldOfView = 18, ZoomMaxFieldOfView = 20;
  static constexpr float DefaultMinfieldOfView = 40, DefaultMaxfieldOfView = 52;
  static constexpr int32_t PresentTimeOutDay = -7;    // days
  static constexpr int32_t PresentTimeOutHour = -24;  // hours
};

// The kind of a located character (`LocateCharacterInfo.Type`).
enum class MapCharacterType : int32_t { Friendship = 1, Unit = 2, Navigator = 3 };
// The kind of a home character presenter.
enum class MyPageCharacterType : int32_t { Navigator = 0, Locator = 1, Merchant = 2, Unit = 3 };
// The home camera's view points.
enum class ViewPoint : int32_t { Center = 0, Left = 1, Right = 2 };

struct MyPageNavigatorCharacterModel {
  int32_t CharacterId = -1, UnitId = -1, VariationId = -1, VoiceType = -1;
};
using MyPageLocatorCharacterModel = MyPageNavigatorCharacterModel;
struct MyPageMerchantCharacterModel {
  int32_t CharacterId = -1, VariationId = -1;
};
// The cast, drop item and friendship presenters keep no state of their own in a model; each
// makes its empty one in `Initialize`.
struct MyPage3dCharacterGenerateModel {};
struct MyPageDropItemGenerateModel {};
struct MyPageFriendshipPerformanceModel {};

}  // namespace Ludra
