#pragma once
// The footer menu: one for the whole run, shown and hidden with the header's menu button and
// every screen's leave; its buttons move to the screens of the table; badges follow a small
// reactive model.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/screens/footer_view.h"
#include "client/screens/screen_name.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/transform.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

// One badge: a mark with an optional text or number ("99+" above 99 when asked). Lists that make
// their badges from the template fill its number text too.
class NotiView : public engine::MonoBehaviour {
 public:
  static constexpr const char* Over99AddPlusText = "99+";
  static constexpr const char* PrefabPath = "NotiRoot";  // the badge template
  static constexpr float ReduceAnimationSize = 6.0f;
  engine::Ref<engine::RichText> _numberText;
  // The badge's background (widened by its text) and the light that pulses behind it.
  engine::Ref<engine::RectTransform> _backgroundImage, _backgroundLightImage;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_numberText);
    map.Remap(_backgroundImage);
    map.Remap(_backgroundLightImage);
  }
  // The light follows the background's width: on the first frame and after every change it
  // takes that width + 25 and pulses its scale towards 6 units smaller, endlessly.
  void Update() override;
  int PulseStarts() const { return pulseStarts_; }
  void Initialize() { SetNotiActive(false); }
  // Shows or hides the badge (change-only).
  void SetNotiActive(bool v) {
    active_ = v;
    if (gameObject()->activeSelf() != v) gameObject()->SetActive(v);
  }
  bool IsNotiActive() const { return active_; }
  void SetActive(bool active) { gameObject()->SetActive(active); }
  void SetText(const std::string& t) {
    text_ = t;
    if (_numberText) _numberText->SetText(text_);
  }
  void SetNumber(int number, bool is99OverAddPlus) {
    SetText(number > 99 && is99OverAddPlus ? Over99AddPlusText : std::to_string(number));
  }
  const std::string& Text() const { return text_; }
  const std::string& Number() const { return text_; }

 private:
  bool active_ = false;
  std::string text_;
  float _backgroundImageWidth = -1;
  int pulseStarts_ = 0;
};

// The badge's template under `NotiView::PrefabPath` (the light, the background and its number
// text), which the tab groups make their badges from.
void RegisterNotiViewTemplate();

class FooterBadgeModel {
 public:
  engine::rx::ReactiveProperty<bool> IsNotiActive{false};
  engine::rx::ReactiveProperty<int32_t> PresentNotiCount{0};
  engine::rx::ReactiveProperty<bool> IsFriendNotiActive{false};
  engine::rx::ReactiveProperty<bool> IsItemNotiActive{false};
  void SetNotiActive(bool v) { IsNotiActive.SetValue(v); }
  void SetPresentNotiCount(int32_t v) { PresentNotiCount.SetValue(v); }
  void SetSupporterNotiActive(bool v) { IsFriendNotiActive.SetValue(v); }
  void SetItemNotiActive(bool v) { IsItemNotiActive.SetValue(v); }
};

// What the footer reads of the player's info (`DataManager.PlayerData.PlayerInfo` and the home
// screen's save), installed by the user data; nullopt before login.
struct FooterPlayerValues {
  int64_t InformationUpdateTime = 0;
  int64_t LastOpenNoticePopupUnixTime = 0;
  bool IsFriendNotice = false;
  int32_t NotiCount = 0;
  bool IsShowBadgeItem = false;
  bool IsNotifyMission = false;
};

// One raid event of the master table as the footer sees it this frame.
struct FooterRaidState {
  enum class Phase : int32_t { Other = 0, End = 1, Result = 2 };
  bool Holding = false;
  bool IsBattlePhase = false;
  Phase RaidPhase = Phase::Other;
  bool IsBattleOpen = false;
  int64_t EndDateTime = 0;
};

// What the footer's buttons and raid button need of the features around it. Each is installed by
// its owner (the screen services, the tutorial, the quest and raid features); an absent one makes
// the tap log and do nothing. Reset each engine run.
struct FooterServices {
  engine::Hook<std::optional<FooterPlayerValues>()> playerValues;
  engine::Hook<int32_t()> tutorialStep;  // 1000 and above: no tutorial
  // Personal tutorial `number`; `ended` at once when it is not due.
  engine::Hook<void(int32_t number, std::function<void()> ended)> personalTutorial;
  engine::Hook<void()> tutorialEvent;  // advances the running tutorial by one event
  engine::Hook<void(const std::string& title, const std::string& url)> openWebView;
  engine::Hook<std::string()> informationTopUrl;
  // The notice page was opened at that server time (the home save records it and is saved).
  engine::Hook<void(int32_t unixTime)> noticeOpened;
  // The quest stage storage: multiplayer or not, and the player type (0 none, 1 host, 2 guest).
  engine::Hook<void(bool isMulti, int32_t multiPlayerType)> questStage;
  // "MyPageQuestChoicePopup": story, single, treasure house.
  engine::Hook<void(std::function<void()>, std::function<void()>, std::function<void()>)> openQuestChoice;
  // "MyPageMultiChoicePopup": room create, room join.
  engine::Hook<void(std::function<void()>, std::function<void()>)> openMultiChoice;
  // The common shop presenter opens on this tab.
  engine::Hook<void(ScreenPresenterBase* shop, ScreenName tab)> shopTargetTab;
  engine::Hook<bool()> guildChatUnread;
  // Raid: the event ids of the master table (read once), each one's state now, the selected raid,
  // AP and its full-recovery time, the player's AP, the raid-open notice ids and the pushes.
  engine::Hook<std::vector<int32_t>()> raidEventIds;
  engine::Hook<FooterRaidState(int32_t raidId)> raidState;
  engine::Hook<void(int32_t raidId)> selectRaid;
  engine::Hook<int32_t()> raidAp;
  engine::Hook<int64_t()> raidApFullRemainTime;
  engine::Hook<int32_t()> playerAp;
  engine::Hook<std::vector<int32_t>(int32_t raidId)> raidOpenIds;
  engine::Hook<void()> raidStartPush;
  engine::Hook<void(const std::vector<int32_t>&)> raidOpenPush;
  engine::Hook<void(int32_t)> latestAp;
};

class NewFooterPresenter : public engine::MonoBehaviour {
 public:
  static constexpr float ShowAlphaDuration = 0.16f;
  static constexpr float AnimationTransitionTime = 0.33f;
  static constexpr int32_t kTutorialDone = 1000, kRetryGachaStep = 900, kPartyUpdateStep = 910;
  static constexpr int32_t kMultiQuestTutorial = 12, kRaidMyPageTopTutorial = 25;
  static constexpr const char* kNoticeTitleKey = "FooterNoticeTitle";
  static constexpr const char* kNewLabelKey = "FooterNoticeNew";
  static constexpr const char* kFriendLabelKey = "FooterFriendBadge";

  enum class Button {
    Home,
    Character,
    Equipment,
    Present,
    Friend,
    Mission,
    Setting,
    Investigation,
    Shop,
    Gacha,
    Item,
  };
  // Where a button moves and with which loading: nullopt loading means the footer's own
  // (`Black` away from the home screen, `None` on it).
  struct Move {
    ScreenName screen;
    std::optional<LoadingConst::Type> loading;
    bool log;
  };
  static const std::map<Button, Move>& ButtonMoveTable();
  static LoadingConst::Type GetTransitionLoadingType();
  static FooterServices& Services();

  void Initialize();
  NewFooterView* View() { return _view.get(); }
  FooterBadgeModel* Model() { return &model_; }
  void SetFooterActive(bool active);
  bool IsFooterActive() const { return _view && _view->Root() && _view->Root()->activeSelf(); }
  engine::Steps ShowEnumerator(float canvasGroupAlphaDuration);
  engine::Steps HideEnumerator();
  void StopShowSequence();
  void StopHideSequence();
  void SetFooterRenderCamera(engine::Camera* camera) { _view->SetAllCanvasRenderCamera(camera); }
  void SetFooterOrderInLayer(int order) { _view->SetAllCanvasOrderInLayer(order); }
  // The pointer targets of the tutorial's gacha and party steps.
  engine::Transform* GetGachaButtonTranform() const { return _view->GachaButtonTransform(); }
  engine::Transform* GetCharaButtonTranform() const { return _view->CharacterButtonTransform(); }
  // The header's menu button toggled.
  void OnMenuButton(bool isOn);
  // A tap on one of the move buttons.
  TransitionRequestResult OnButtonClicked(Button button);
  void OnNoticeButtonClicked();
  void OnQuestButtonClicked();
  void OnMultiButtonClicked();
  void OnStaminaBonusForRookieButtonClicked() { _view->OpenStaminaBonusExpositionPopup(); }

  // Badges and indicators.
  void SetInformationNotiActive();
  void SetFriendNotiActive();
  void SetPresentNotiCount(int32_t count);
  void SetPresentNotiCount();
  void SetItemNotiActive();
  void SetMissionNotiIconViewActive(bool v);
  void SetGachaNotiIconViewActive(bool v);
  void SetGuildNotiIconViewActive(bool v) { _view->SetGuildNotiIconViewActive(v); }
  void SetGuildChatNotiIconActive(bool v) { _view->SetGuildChatNotiIconActive(v); }
  void SetGuildButtonActive(bool v);
  void SetGuildSymbol() { _view->SetGuildSymbol(); }
  void SetStrengthenQuestText() { _view->SetStrengthenQuestText(); }
  void SetEventInfo() { _view->SetEventInfo(); }
  void SetInvestigaitonInfo(const FooterInvestigationInfo* info) { _view->SetInvestigationInfo(info, info != nullptr); }
  // The stone-sale mark keeps the state its template gives it.
  void SetStoneSaleViewActive() {}
  bool GetStoneSaleViewActive() const { return _view->GetStoneSaleViewActive(); }

  // The guild button: the entry checks need the player's data and requests, installed with
  // the screen services; without them the tap is logged.
  static engine::Hook<void()>& GuildButtonHook();
  void OnGuildButtonClicked();
  bool IsGuildNotiIconViewActive() const;
  bool IsMissionNotiIconViewActive() const;
  NotiView* PresentNoti() const;
  // Whether the tutorial is playing (the tutorial installs it).
  static engine::Hook<bool()>& TutorialPlayingSource();
  float Alpha() const { return _view && _view->Group() ? _view->Group()->alpha() : 0; }
  int32_t ShownRaidId() const { return masterRaid_; }

  void Update() override;

 private:
  // Binds each footer button's click to its handler.
  void SetEvent();
  bool TutorialPlaying() const;
  int32_t TutorialStep() const;
  void UpdateRaid();
  void OnRaidButtonClicked();
  void QuestStage(bool isMulti, int32_t type);
  engine::Steps MultiEntryEnumerator();

  engine::Ref<NewFooterView> _view;
  FooterBadgeModel model_;
  engine::Coroutine showHandle_, hideHandle_, menuHandle_;
  std::vector<int32_t> masterRaidList_;
  int32_t masterRaid_ = 0;  // 0: none shown
  bool isActive_ = false;
  bool isRaidOpenPushSchedule_ = false;
  bool raidListRead_ = false;
};

}  // namespace Ludra
