#pragma once
// The footer menu: one for the whole run, shown and hidden with the header's menu button and
// every screen's leave; its buttons move to the screens of the table; badges follow a small
// reactive model.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "client/screens/screen_name.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/game_object.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

// One badge: a mark with an optional text or number ("99+" above 99 when asked). Lists that make
// their badges from the template fill its number text too.
class NotiView : public engine::MonoBehaviour {
 public:
  static constexpr const char* Over99AddPlusText = "99+";
  static constexpr const char* PrefabPath = "NotiRoot";  // the badge template
  engine::Ref<engine::RichText> _numberText;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_numberText); }
  void Initialize() { SetNotiActive(false); }
  void SetNotiActive(bool v) { active_ = v; }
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
};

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

class NewFooterPresenter : public engine::MonoBehaviour {
 public:
  static constexpr float ShowAlphaDuration = 0.16f;
  static constexpr float AnimationTransitionTime = 0.33f;

  enum class Button {
    Home, Character, Equipment, Present, Friend, Mission, Setting, Investigation, Shop, Gacha, Item,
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

  void Initialize();
  FooterBadgeModel* Model() { return &model_; }
  void SetFooterActive(bool active);
  bool IsFooterActive() const { return root_ && root_->activeSelf(); }
  engine::Steps ShowEnumerator(float canvasGroupAlphaDuration);
  engine::Steps HideEnumerator();
  void StopShowSequence();
  // The header's menu button toggled.
  void OnMenuButton(bool isOn);
  // A tap on one of the move buttons (the shop's sub-tab and the tutorial events aside).
  TransitionRequestResult OnButtonClicked(Button button);

  // The guild button: the entry checks need the player's data and requests, installed with
  // the screen services; without them the tap is logged.
  static std::function<void()>& GuildButtonHook();
  void OnGuildButtonClicked();
  void SetGuildNotiIconViewActive(bool v) {
    if (guildNoti_) guildNoti_->SetNotiActive(v);
  }
  bool IsGuildNotiIconViewActive() const { return guildNoti_ && guildNoti_->IsNotiActive(); }

  void SetMissionNotiIconViewActive(bool v);
  bool IsMissionNotiIconViewActive() const { return missionNoti_ && missionNoti_->IsNotiActive(); }
  NotiView* PresentNoti() const { return presentNoti_.get(); }
  // Whether the tutorial is playing (the tutorial installs it).
  static std::function<bool()>& TutorialPlayingSource();
  float Alpha() const { return group_ ? group_->alpha() : 0; }

 private:
  bool TutorialPlaying() const { return TutorialPlayingSource() && TutorialPlayingSource()(); }
  FooterBadgeModel model_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::CanvasGroup> group_;
  engine::Ref<NotiView> missionNoti_, presentNoti_, noticeNoti_, friendNoti_, itemNoti_, guildNoti_;
  engine::Coroutine showHandle_, hideHandle_;
  bool isActive_ = false;
};

}  // namespace Ludra
