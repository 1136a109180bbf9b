#pragma once
// The home screen's presenter. Every entry brings the scene up to date in a fixed order (the
// tutorial step updates, "/mypage/top" outside the tutorial, the daily resets of the home save,
// the voice downloads, the 3D roots' layers), shows the UI (on the first entry after start-up
// behind a 2 s camera zoom) and then runs the arrival chain: one popup or tutorial at a time,
// each step started from the end of the one before, the last one allowing taps on the scene.
// The services it needs of its neighbours are home_seams.h's.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/features/home/home_seams.h"
#include "client/features/home/my_page_banner.h"
#include "client/features/home/my_page_camera_controller.h"
#include "client/features/home/my_page_const.h"
#include "client/features/home/my_page_director.h"
#include "client/features/home/my_page_scene.h"
#include "client/features/home/my_page_screen_view.h"
#include "client/net/messages/home.records.h"
#include "client/net/messages/inventory.records.h"
#include "client/screens/ludra_screen_presenter.h"

namespace Ludra {

// The model the common shop sets when it goes back to the home screen.
class DailyShopReturnFlag : public ScreenModelBase {
 public:
  bool IsReturnDailyShopFlag = false;
};

class MyPageScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr int32_t kGoalEffectStep = 800, kRetryGachaStep = 900, kPartyUpdateStep = 910;
  static constexpr int32_t kCompleteEffectStep = 990, kEndStep = 1000;
  static constexpr int32_t kMyPageTutorial = 17, kGuildPageTutorial = 50, kTreeTutorial = 10;
  static constexpr int32_t kCharacterFriendlyPointTutorial = 8;
  static constexpr const char* kTopNullError = "ResponceMypageTop is null";
  static constexpr const char* kLoginBonusEffectKey = "LoginBonus_ReceivedEffectTitle";
  static constexpr const char* kTutorialClearEffectKey = "MyPageTutorialClearEffect";
  // The arrival steps' names, which another area's step may name as the one it runs before.
  static constexpr const char* kArrivalClearEffect = "ClearEffect";
  static constexpr const char* kArrivalMyPageTutorial = "MyPageTutorial";
  static constexpr const char* kArrivalLoginBonus = "LoginBonus";
  static constexpr const char* kArrivalDailyNotice = "DailyNotice";
  static constexpr const char* kArrivalGuildTutorial = "GuildTutorial";
  static constexpr const char* kArrivalRestore = "Restore";
  static constexpr const char* kArrivalPresentTimeOut = "PresentTimeOut";
  static constexpr const char* kArrivalMessage = "Message";
  static constexpr const char* kArrivalVipTimeOut = "VipTimeOut";
  static constexpr const char* kArrivalTreeTutorial = "TreeTutorial";

  MyPageScreenPresenter() = default;
  MyPageScreenPresenter(const MyPageScreenPresenter& o) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  ScreenName GetScreenName() const override { return ScreenName::MyPageScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<DailyShopReturnFlag>(); }

  // Shared from start-up to the end of the process (reset with each engine run).
  static bool& IsFirstCameraZoomEnd();
  static MerchantInfo& StaticMerchantInfo();
  // The view point the next entry starts at (a screen moving here sets it in its send
  // parameter); the camera controller reads it.
  static ViewPoint& NextViewPoint();
  void SetViewPoint(ViewPoint viewPoint) { NextViewPoint() = viewPoint; }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  void OnFinalize() override;
  void SetAllObjectVisible(bool isVisible) override;
  void AndroidBack() override;

  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator(bool isMenuButtonActive);

  // Receives a top answer (the server's, or the tutorial's stand-in): lists, banners, bonus,
  // present and message state, then the daily resets.
  void ReceiveMyPageApiData(const ResponseMypageTop& response, bool isTutorial);
  // The footer's badges from a top answer (the tutorial's stand-in or the server's).
  void SetFooterBadges(const ResponseMypageTop& response, bool isTutorial);
  // The daily resets of the home save against the server's wall clock.
  static void CheckDateStraddling();

  // What the entry and the chain have reached, for tools and tests.
  bool IsCharacterTap() const { return _isCharacterTap; }
  bool IsTutorialClear() const { return _isTutorialClear; }
  bool IsArrivalChainEnded() const { return arrivalEnded_; }

  // The header's menu opened (the home UI hides) or closed (it shows, with the tree button at
  // the tree); the header's VIP popup opened or closed (the tree button hides or shows at the tree).
  void OnMenuButton(bool isOn);
  void OnVipButton(bool isOpen);
  // The VIP appeal: shown while the VIP feature is open, the player not VIP and the appeal not
  // tapped this server month (never in the tutorial); a tap hides it until the month changes and
  // opens the VIP popup, or on a VIP trial its help page and then the trial's purchase popup.
  static bool IsVipAppealVisible();
  void OnVipAppealButtonClicked();
  // The tree button: hidden while its help page is open.
  void OnTutorialTreeButtonClicked();
  // The camera's view point now.
  ViewPoint CurrentViewPoint() const;

  // The 3D tap, once per frame while no screen change runs (see the .cpp).
  void Update() override;
  void Update3dCharacterCollision();
  // Whether a tap at `position` reaches the 3D scene: fewer than three UI elements under it, and
  // never while the event system is off.
  static bool Is3dObjectClickedOnly(engine::Vector2 position);
  void On3dObjectHitAction(engine::GameObject* hit);

  engine::Ref<MyPageScreenView> _homeView;
  engine::Ref<MyPageDirector> _myPageDirector;
  engine::Ref<MyPage3dBackgroundPresenter> _myPage3dBackgroundPresenter;
  engine::Ref<MyPage3dCharacterGeneratePresenter> _myPage3dCharacterGeneratePresenter;
  engine::Ref<MyPageDropItemGeneratePresenter> _myPageDropItemGeneratePresenter;
  engine::Ref<MyPageBannerSlideView> _bannerSlideView;
  engine::Ref<MyPageCameraController> _myPageCameraController;

 protected:
  engine::Steps BeforeInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;

 private:
  engine::Steps CheckFirstCameraZoomEnumerator();
  engine::Steps ReturnEffectDailyShopEnumerator();
  engine::Steps EnterEffectDailyShopEnumerator(engine::Ref<MyPage3dCharacterBase> merchant);
  engine::Ref<MyPageDropItem> _reciveDropItem;
  bool isCollectingDropItem_ = false;
  engine::Steps VoiceDownloadEnumerator();
  // The arrival chain, normal and after the tutorial: the built-in steps with the other areas'
  // steps (`HomeServices::arrivalSteps`) inserted, run one at a time, each started by the end
  // of the one before; the end switches taps on.
  std::vector<HomeArrivalStep> ArrivalSteps(bool afterTutorial);
  void StartArrival(bool afterTutorial);
  void RunArrivalStep(size_t index);
  void CheckLoginBonusReceived(std::function<void()> next);
  void OpenLoginBonusReceived(std::function<void()> next);
  void CheckDailyNoticePopupOpen(std::function<void()> next);
  void ExecuteGuildTutorial(std::function<void()> next);
  void ExecuteMyPageTutorial(std::function<void()> next);
  void CheckRestore(std::function<void()> next);
  void CheckPresentTimeOutConfirmPopup(std::function<void()> next);
  void CheckMessagePopup(std::function<void()> next);
  void CheckVipTimeOutPopup(std::function<void()> next);
  void CheckPersonalTutorial(std::function<void()> next);
  void CreateTutorialClearEffect(std::function<void()> next);
  void EndArrival();
  engine::Coroutine _showCoroutine;
  std::vector<HomeArrivalStep> arrival_;
  size_t arrivalAt_ = 0;
  bool IsReturnDailyShop() const;

  std::optional<VipInfo> _vipInfo;
  bool _isCharacterTap = true;
  int32_t _presentFirstPeriodTime = 0;
  int32_t _messageUnreadCount = 0;
  bool _isNotifyMessage = false;
  bool _isMovePresentBoxScreen = false;
  bool _isTutorialClear = false;
  std::optional<LoginBonusInfo> _loginBonusInfo;
  std::optional<std::vector<BannerInfo>> _bannerList;
  bool arrivalEnded_ = false;
};

// Registers the "MyPageScreen" template (the screen and its scene objects).
void RegisterMyPageScreenTemplate();

}  // namespace Ludra
