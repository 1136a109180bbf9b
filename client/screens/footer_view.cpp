/*
 * Builds the footer's UI tree in code, then keeps its buttons, badges and texts in step with
 * player values pulled through an installed hook and with calls from outside. Build must run
 * first, then OnStart, which looks up badges by name and records the default positions and widths
 * that the home button switch later restores. Update refreshes the stamina countdown from the
 * hook, while quest, event, guild and raid displays change only when their setters run. Many
 * results, such as image names, limit texts and bob offsets, are stored as plain state behind
 * getters instead of being written to a widget here. Showing and hiding are coroutines that pair a
 * fade of the canvas group with a slide of the inner root.
 */
#include "client/screens/footer_view.h"

#include <cmath>

#include "client/core/device/canvas_screen_fit.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/canvas_list.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/parallel_steps.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace Ludra {
namespace {

// The three hooks sit in one struct so that a single run-reset holder covers them all. Each starts
// empty, and the callers in this class test a hook before calling it.
struct ViewHooks {
  engine::Hook<std::optional<FooterViewValues>()> values;
  engine::Hook<void(int32_t, bool)> marathon;
  engine::Hook<void(const std::string&, const std::string&)> staminaPopup;
};
ViewHooks& Hooks() {
  static engine::RunResetValue<ViewHooks> h;
  return *h;
}

// Anchored positions of the battle buttons: raid layout and default layout.
struct BattleLayout {
  const char* button;
  engine::Vector2 raid, deffault;
};
// Build places these buttons at the second position of each pair; a raid switches them to the
// first. QuestButton, for example, goes from {58, -123} to {112, -173}. The names are the keys by
// which both layout switches find the rects in battleButtons_.
constexpr BattleLayout kLayouts[] = {
    {"MultiButton", {112, 177}, {58, 136}},
    {"QuestButton", {112, -173}, {58, -123}},
    {"InvestigationButton", {274, 256}, {220, 242}},
    {"GuildButton", {274, -256}, {220, -251}},
};

// These strings are lookup keys: Badge compares them exactly, leading underscores included, so a
// rename here must be repeated in the setters and in OnStart.
constexpr const char* kBadges[] = {"NotiIconView",         "PresentNotiIconView", "FriendNotiIconView", "_itemNotiIconView",
                                   "_missionNotiIconView", "_gachaNotiIconView",  "_guildNotiIconView", "_guildChatNotiIcon"};

// Leaves the object alone when it is null or already in the wanted state. Update calls this every
// frame, so without the comparison SetActive would run each time with nothing to change.
void SetActiveChanged(engine::GameObject* g, bool v) {
  if (g && g->activeSelf() != v) g->SetActive(v);
}

}  // namespace

auto NewFooterView::ValuesSource() -> engine::Hook<std::optional<FooterViewValues>()>& { return Hooks().values; }
auto NewFooterView::MarathonEventTopHook() -> engine::Hook<void(int32_t, bool)>& { return Hooks().marathon; }
auto NewFooterView::StaminaBonusPopupHook() -> engine::Hook<void(const std::string&, const std::string&)>& {
  return Hooks().staminaPopup;
}

// The bottom row inside the sub-button group, one button width (the home button's offset) apart;
// the home button sits left of the group, which moves over it when the button hides.
constexpr const char* kBottomRow[] = {"CharacterButton", "EquipmentButton", "ShopButton", "GachaButton", "ItemButton"};
// The column of small buttons at the right edge.
constexpr const char* kSideColumn[] = {"NoticeButton", "PresentButton", "FriendButton", "MissionButton", "SettingButton"};
constexpr const char* kFooterBrightnessFadeProperty = "_Brightness_Fade";
constexpr engine::Vector2 kBattleButtonSize{120, 120}, kRowButtonSize{130, 90}, kSideButtonSize{110, 90};

engine::GameObject* NewFooterView::MakeButton(const char* name, engine::Transform* parent, engine::Vector2 position,
                                              engine::Vector2 size) {
  // The button tints the image on its own object. Registering the name in buttons_ is what makes
  // the new button reachable through ButtonOf and Buttons.
  engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
  go->rectTransform()->SetAnchoredPosition(position);
  go->rectTransform()->SetSizeDelta(size);
  auto* image = go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  buttons_.emplace_back(name, button);
  return go;
}

engine::Button* NewFooterView::ButtonOf(const std::string& name) const {
  for (const auto& [n, b] : buttons_)
    if (n == name) return b.get();
  return nullptr;
}

void NewFooterView::SetGuildButtonInteractable(bool v) {
  // The flag is stored even when no button is found, so IsGuildButtonInteractable reports the last
  // request, not the widget's state.
  guildInteractable_ = v;
  if (engine::Button* b = ButtonOf("GuildButton")) b->SetInteractable(v);
}

void NewFooterView::Build() {
  // A second call does nothing, which keeps the name lists free of duplicate entries and the tree
  // free of a second root.
  if (_rootObj) return;
  _rootObj = engine::GameObject::CreateUI("FooterRoot", transform());
  _canvasGroup = _rootObj->AddComponent<engine::CanvasGroup>();
  _canvasList.emplace_back(_rootObj->AddComponent<engine::Canvas>());
  CanvasScreenFit::Add(_rootObj.get());
  _rootObj->AddComponent<engine::GraphicRaycaster>();
  _uiRoot = engine::GameObject::CreateUI("UiRoot", _rootObj->transform())->rectTransform();
  engine::Transform* ui = _uiRoot->transform();
  for (const BattleLayout& l : kLayouts) {
    engine::GameObject* b = MakeButton(l.button, ui, l.deffault, kBattleButtonSize);
    battleButtons_.emplace_back(l.button, b->rectTransform());
  }
  // The raid button joins battleButtons_ so that ButtonPosition can find it, but it has no entry
  // in kLayouts. It stays hidden until SetRaidEventButton turns it on.
  raidButton_ = MakeButton("RaidButton", ui, {0, 0}, kBattleButtonSize);
  battleButtons_.emplace_back("RaidButton", raidButton_->rectTransform());
  raidButton_->SetActive(false);
  auto rect = [ui](const char* name, engine::Vector2 size) {
    engine::RectTransform* r = engine::GameObject::CreateUI(name, ui)->rectTransform();
    r->SetSizeDelta(size);
    return r;
  };
  _bottomSubButtonGroupRect = rect("BottomSubButtonGroup", {900, 100});
  _bottomSubButtonGroupRect->SetAnchoredPosition({0, -400});
  engine::Transform* row = _bottomSubButtonGroupRect->transform();
  // Offsets are counted from the middle button: with a step of 141 the five sit at x = -282, -141,
  // 0, 141 and 282. They are children of the group, so moving the group moves them all.
  for (size_t i = 0; i < std::size(kBottomRow); ++i) {
    engine::GameObject* b =
        MakeButton(kBottomRow[i], row, {(static_cast<float>(i) - 2.0f) * kHomeButtonOffset, 0}, kRowButtonSize);
    // Indexes 0 and 3 stand for CharacterButton and GachaButton in kBottomRow; reordering that
    // array means changing these tests too.
    if (i == 0) characterButton_ = b;
    if (i == 3) gachaButton_ = b;
  }
  // One step beyond the first row button: -3 * 141 = -423. It is a child of the UI root, not of
  // the group, so it does not shift when the group does.
  homeButton_ = MakeButton("HomeButton", ui, {-3.0f * kHomeButtonOffset, -400}, kRowButtonSize);
  for (size_t i = 0; i < std::size(kSideColumn); ++i)
    MakeButton(kSideColumn[i], ui, {600, -240.0f + 120.0f * static_cast<float>(i)}, kSideButtonSize);
  // The bubble and the stamina button start hidden; SetEventInfo and Update decide when they
  // appear.
  bubbleButton_ = MakeButton("EventSpeechBubbles", ui, {-560, 150}, {160, 80});
  bubbleButton_->SetActive(false);
  staminaBonusButton_ = MakeButton("StaminaBonusForRookieButton", ui, {-560, 300}, {200, 80});
  staminaBonusButton_->SetActive(false);
  _shopSaleObj = engine::GameObject::CreateUI("ShopSale", ui);
  _shopSaleObj->SetActive(false);
  _goGuildLock = engine::GameObject::CreateUI("GoGuildLock", ui);
  _goGuildLock->SetActive(false);
  _bottomLineAccessoryRightRect = rect("BottomLineAccessoryRight", {60, 20});
  _bottomBgLineRect = rect("BottomBgLine", {1334, 40});
  _bottomGoldLineRect = rect("BottomGoldLine", {1334, 4});
  for (const char* name : kBadges) {
    NotiView* v = engine::GameObject::CreateUI(name, ui)->AddComponent<NotiView>();
    v->Initialize();
    badges_.emplace_back(name, v);
  }
}

void NewFooterView::OnStart() {
  // Badge returns null for a name it does not hold, and the result is used directly, so Build has
  // to come before this.
  Badge("_missionNotiIconView")->SetText(Localization::Get("FooterMissionBadge"));
  Badge("_gachaNotiIconView")->SetText(Localization::Get("FooterGachaBadge"));
  Badge("_itemNotiIconView")->SetText(Localization::Get("FooterItemBadge"));
  Badge("_guildNotiIconView")->SetText(Localization::Get("FooterGuildBadge"));
  // The differing durations and delays keep the three buttons from moving in unison: gacha trails
  // shop by 0.1 s, and item runs on a slightly longer cycle.
  SetBattleButtonMove("ShopButton", 1.0f, 0.0f);
  SetBattleButtonMove("GachaButton", 1.0f, 0.1f);
  SetBattleButtonMove("ItemButton", 1.1f, 0.0f);
  // SetHomeButtonActive computes from these four values. They have to be taken while the row is
  // still in its full layout, as a later capture would record an already shifted position as the
  // default.
  subGroupDefault_ = _bottomSubButtonGroupRect->localPosition();
  accessoryDefault_ = _bottomLineAccessoryRightRect->localPosition();
  bgLineDefault_ = _bottomBgLineRect->sizeDelta();
  goldLineDefault_ = _bottomGoldLineRect->sizeDelta();
}

// Runs an endless tween from 0 to -10 and back, and publishes its value in bob_, where BobOffset
// reads it. Nothing here moves the button itself. Each call appends an entry, and BobOffset
// returns the first one for a name.
void NewFooterView::SetBattleButtonMove(const std::string& button, float duration, float delay) {
  bob_.emplace_back(button, 0.0f);
  // The callback keeps an index, not a reference, because a later emplace_back may reallocate bob_
  // and leave references dangling.
  const size_t index = bob_.size() - 1;
  // The tween outlives this call, so its value and its update counter live on the heap, shared by
  // the callbacks.
  auto value = std::make_shared<float>(0.0f);
  auto updates = std::make_shared<int64_t>(0);
  engine::Ref<NewFooterView> self = this;
  // Only every third update reaches the button, which gives the bob its stepped look.
  engine::tween::To([value] { return *value; }, [value](float v) { *value = v; }, -10.0f, duration)
      .SetEase(engine::tween::Ease::Linear)
      .SetLoops(-1, engine::tween::LoopType::Yoyo)
      .SetDelay(delay)
      .SetTarget(this)
      .OnUpdate([self, value, updates, index] {
        // The counter is tested before it is incremented, so updates 0, 3, 6 and so on pass and
        // the two between them are dropped.
        if ((*updates)++ % 3 != 0) return;
        if (NewFooterView* v = self.get()) v->bob_[index].second = *value;
      });
}

void NewFooterView::SetBattleButtonMirrorFade(engine::Image* image, float end, float duration, float delay) {
  if (!image) return;
  // The callbacks below share ownership of the copy, so it stays alive as long as the tween holds
  // them.
  std::shared_ptr<engine::Material> own = engine::Material::Copy(*image->material());
  image->SetMaterial(own);
  // The tween takes its start from the getter, so the property is zeroed first; otherwise the
  // swing would begin at whatever value the copied material carried.
  own->SetFloat(kFooterBrightnessFadeProperty, 0.0f);
  engine::tween::To([own] { return own->GetFloat(kFooterBrightnessFadeProperty); },
                    [own](float v) { own->SetFloat(kFooterBrightnessFadeProperty, v); }, end, duration)
      .SetEase(engine::tween::Ease::Linear)
      .SetLoops(-1, engine::tween::LoopType::Yoyo)
      .SetDelay(delay)
      .SetTarget(this);
}

float NewFooterView::BobOffset(const std::string& button) const {
  for (const auto& [name, y] : bob_)
    if (name == button) return y;
  return 0;
}

// An uninstalled hook and a hook that returns nothing look the same to callers: both give nullopt.
std::optional<FooterViewValues> NewFooterView::Values() const { return ValuesSource() ? ValuesSource()() : std::nullopt; }

void NewFooterView::Update() {
  std::optional<FooterViewValues> v = Values();
  // The test is whether a value is present, not whether it is above zero: with 0 seconds left the
  // counter still shows, and only nullopt, a tutorial or absent player values hide it.
  staminaBonusShown_ = v && !v->isTutorial && v->staminaBonusRemainSeconds;
  // The explanation button lives inside the counter's view: tappable only while it shows.
  SetActiveChanged(staminaBonusButton_.get(), staminaBonusShown_);
  if (!staminaBonusShown_) return;
  const int64_t rest = *v->staminaBonusRemainSeconds;
  // Splits seconds into hours, minutes and seconds: 3725 gives 1, 2 and 5. Hours are not wrapped
  // at 24, so 90000 gives 25, 0 and 0. While the counter is hidden, the last text stays stored.
  staminaBonusText_ = Localization::Format(kStaminaBonusCounterKey, rest / 3600, (rest / 60) % 60, rest % 60);
}

void NewFooterView::OpenStaminaBonusExpositionPopup() {
  if (auto& open = StaminaBonusPopupHook())
    open(Localization::Get(kStaminaBonusTitleKey), Localization::Get(kStaminaBonusTextKey));
}

// Switches at once, without animation. Unlike SetRootActive it also sets the group's alpha, which
// HideEnumerator reads to tell whether the footer is already hidden.
void NewFooterView::SetFooterActive(bool active) {
  SetActiveChanged(_rootObj.get(), active);
  if (_canvasGroup) {
    _canvasGroup->SetAlpha(active ? 1.0f : 0.0f);
    _canvasGroup->SetBlocksRaycasts(active);
    _canvasGroup->SetInteractable(active);
  }
}

void NewFooterView::SetRootActive(bool active) { SetActiveChanged(_rootObj.get(), active); }

engine::Steps NewFooterView::ShowEnumerator(float alphaDuration, bool isMyPageHeader) {
  // The root has to be active before anything animates, since HideEnumerator leaves it inactive.
  _rootObj->SetActive(true);
  SetHomeButtonActive(!isMyPageHeader);
  engine::Ref<NewFooterView> self = this;
  // The fade starts from the current alpha and accepts input only once it completes. The coroutine
  // waits for the slide, not for this fade, so with an alphaDuration above 0.33 s it finishes
  // before taps are accepted.
  engine::tween::Fade(_canvasGroup.get(), 1.0f, alphaDuration).OnComplete([self] {
    if (self) {
      self->_canvasGroup->SetBlocksRaycasts(true);
      self->_canvasGroup->SetInteractable(true);
    }
  });
  _uiRoot->SetAnchoredPosition(kHidePosition);
  engine::Steps move =
      WaitTween(engine::tween::AnchorPos(_uiRoot.get(), kShowPosition, kAnimationTime).SetEase(engine::tween::Ease::OutQuint));
  co_yield move;
}

engine::Steps NewFooterView::HideEnumerator() {
  if (_canvasGroup->alpha() == 0.0f) co_return;  // already hidden: the root stays as it is
  // Taps are blocked at once, while the interactable flag drops only when the fade ends.
  _canvasGroup->SetBlocksRaycasts(false);
  engine::Ref<NewFooterView> self = this;
  engine::tween::Fade(_canvasGroup.get(), 0.0f, kHideAlphaTime).OnComplete([self] {
    if (self) self->_canvasGroup->SetInteractable(false);
  });
  _uiRoot->SetAnchoredPosition({0, 0});
  engine::Steps move =
      WaitTween(engine::tween::AnchorPos(_uiRoot.get(), kHidePosition, kAnimationTime).SetEase(engine::tween::Ease::OutQuint));
  co_yield move;
  // The fade takes 0.16 s and the slide 0.33 s, so the footer is already transparent when the root
  // is switched off. The check covers a root destroyed during the wait.
  if (_rootObj) _rootObj->SetActive(false);
}

void NewFooterView::SetAllCanvasRenderCamera(engine::Camera* camera) { CanvasList::SetRenderCamera(_canvasList, camera); }
void NewFooterView::SetAllCanvasOrderInLayer(int order) { CanvasList::SetOrderInLayer(_canvasList, order); }

NotiView* NewFooterView::Badge(const std::string& name) const {
  for (const auto& [n, v] : badges_)
    if (n == name) return v.get();
  return nullptr;
}

// This setter and those below use Badge's result without a null test, so they may be called only
// after Build.
void NewFooterView::SetNotiActive(bool v) { Badge("NotiIconView")->SetNotiActive(v); }
void NewFooterView::SetSupporterNotiActive(bool v) { Badge("FriendNotiIconView")->SetNotiActive(v); }
void NewFooterView::SetItemNotiIconViewActive(bool v) { Badge("_itemNotiIconView")->SetNotiActive(v); }
void NewFooterView::SetMissionNotiIconViewActive(bool v) { Badge("_missionNotiIconView")->SetNotiActive(v); }
void NewFooterView::SetGachaNotiIconViewActive(bool v) { Badge("_gachaNotiIconView")->SetNotiActive(v); }
void NewFooterView::SetGuildNotiIconViewActive(bool v) { Badge("_guildNotiIconView")->SetNotiActive(v); }
void NewFooterView::SetGuildChatNotiIconActive(bool v) { Badge("_guildChatNotiIcon")->SetNotiActive(v); }
void NewFooterView::SetPresentNotiCount(int32_t count) {
  NotiView* badge = Badge("PresentNotiIconView");
  // Zero hides the badge and returns before the number is touched, so a 0 is never written to it.
  if (count == 0) {
    badge->SetNotiActive(false);
    return;
  }
  badge->SetNotiActive(true);
  badge->SetNumber(count, true);
}

void NewFooterView::SetStoneSaleView(bool v) { SetActiveChanged(_shopSaleObj.get(), v); }
bool NewFooterView::GetStoneSaleViewActive() const { return _shopSaleObj && _shopSaleObj->activeSelf(); }

void NewFooterView::SetGuildSymbol() {
  std::optional<FooterViewValues> v = Values();
  // Absent player values lead to symbol 1 as well, just like having no guild.
  const int32_t symbol = v && v->guildEmblemSymbolId ? *v->guildEmblemSymbolId : 1;
  guildSymbol_ = ResourcePathUtility::GetGuildEmblemSymbolPath(symbol);
}

// List order decides when several messages share a type. The pointer refers into `v`, so it is
// valid only while the caller keeps that object alive and unchanged.
const FooterQuestMessage* NewFooterView::FirstMessage(int32_t questType, const FooterViewValues& v) const {
  for (const FooterQuestMessage& m : v.questMessages)
    if (m.QuestType == questType) return &m;
  return nullptr;
}

void NewFooterView::SetStrengthenQuestText() {
  std::optional<FooterViewValues> v = Values();
  const FooterQuestMessage* m = v ? FirstMessage(kTimeQuestType, *v) : nullptr;
  strengthenShown_ = m && !ServerTimeUtility::CheckOverCurrentTime(static_cast<int32_t>(m->EndTime));
  // Without a message the previous text stays stored, so strengthenShown_ has to be read along
  // with it.
  if (!m) return;
  const int32_t rest = static_cast<int32_t>(m->EndTime) - ServerTimeUtility::GetCurrentUnixTime();
  std::string value, unit;
  // The text is built for an expired message too. The clamp keeps the span from going negative: an
  // end 300 seconds in the past gives 0, not -300.
  ServerTimeUtility::GetSpanText(value, unit, ServerTimeUtility::GetRemainTimeSpan(rest > 0 ? rest : 0), false);
  strengthenText_ = Localization::Format(kStrengthenLimitKey, value, unit);
}

void NewFooterView::SetEventInfo() {
  std::optional<FooterViewValues> v = Values();
  const FooterQuestMessage* m = v ? FirstMessage(kMarathonQuestType, *v) : nullptr;
  bubbleShown_ = m && !ServerTimeUtility::CheckOverCurrentTime(static_cast<int32_t>(m->EndTime));
  SetActiveChanged(bubbleButton_.get(), bubbleShown_);
  // An expired or absent event hides the bubble but leaves the earlier logo and tap action stored.
  if (!bubbleShown_) return;
  eventLogo_ = ResourcePathUtility::GetExtraQuestMarathonEventLogoPath(m->EventId);
  const int32_t eventId = m->EventId;
  // The id is copied because `m` points into a local that ends with this function. The hook is
  // looked up at tap time, so one installed after this call is still used.
  onBubble_ = [eventId] {
    if (auto& move = MarathonEventTopHook()) move(eventId, true);
  };
}

void NewFooterView::SetInvestigationInfo(const FooterInvestigationInfo* info, bool isActive) {
  if (lights_.empty()) return;
  const std::string lock = SpriteNameUtility::GetInvestigationLightImage(kLightLock);
  // An inactive feature and absent info both lock every light; neither is logged, unlike the empty
  // list below.
  if (!isActive || !info) {
    for (std::string& l : lights_) l = lock;
    return;
  }
  if (info->InvestigationStatusList.empty()) {
    Zel::Common::DebugLog::LogError("SetInvestigationInfo: the investigation status list is empty");
    for (size_t i = 0; i < lights_.size() && i < 3; ++i) lights_[i] = lock;
    return;
  }
  // A light without a status shows the lock instead of reading past the list.
  for (size_t i = 0; i < lights_.size() && i < 3; ++i)
    lights_[i] = i < info->InvestigationStatusList.size()
                     ? SpriteNameUtility::GetInvestigationLightImage(info->InvestigationStatusList[i])
                     : lock;
}

// Both branches work from the defaults saved in OnStart, not from the current layout, so repeated
// calls with the same value do not add up.
void NewFooterView::SetHomeButtonActive(bool active) {
  SetActiveChanged(homeButton_.get(), active);
  if (active) {
    _bottomSubButtonGroupRect->SetLocalPosition(subGroupDefault_);
    _bottomLineAccessoryRightRect->SetLocalPosition(accessoryDefault_);
    _bottomBgLineRect->SetSizeDelta(bgLineDefault_);
    _bottomGoldLineRect->SetSizeDelta(goldLineDefault_);
    return;
  }
  // Moves the group one button width to the left: the first row button lands where the home button
  // was.
  _bottomSubButtonGroupRect->SetLocalPosition(subGroupDefault_ - engine::Vector3{kHomeButtonOffset, 0, 0});
  _bottomLineAccessoryRightRect->SetLocalPosition(accessoryDefault_ - engine::Vector3{kHomeButtonOffset, 0, 0});
  const float bgScale = _bottomBgLineRect->localScale().x;
  const float goldScale = _bottomGoldLineRect->localScale().x;
  // A size delta is measured before scaling, so the offset is divided by the scale to shorten the
  // line by 141 units as displayed. At scale 1 the default 1334 becomes 1193; at scale 2 it
  // becomes 1263.5.
  _bottomBgLineRect->SetSizeDelta({bgLineDefault_.x - kHomeButtonOffset / bgScale, bgLineDefault_.y});
  _bottomGoldLineRect->SetSizeDelta({goldLineDefault_.x - kHomeButtonOffset / goldScale, goldLineDefault_.y});
}

// Knows only the battle buttons, the raid button included. {0, 0} is both the answer for an
// unknown name and the raid button's real position, so it does not prove that a button is missing.
engine::Vector2 NewFooterView::ButtonPosition(const std::string& button) const {
  for (const auto& [name, r] : battleButtons_)
    if (name == button && r) return r->anchoredPosition();
  return {0, 0};
}

void NewFooterView::SetRaidEventButton(std::function<void()> onRaidButton) {
  // Matches by name, so the raid button, which has no layout entry, is skipped here and placed
  // separately below.
  for (const BattleLayout& l : kLayouts)
    for (auto& [name, r] : battleButtons_)
      if (name == l.button) r->SetAnchoredPosition(l.raid);
  raidButton_->rectTransform()->SetAnchoredPosition({0, 0});
  raidButton_->SetActive(true);
  raidImageShown_ = true;
  raidLimitShown_ = true;
  onRaidButton_ = std::move(onRaidButton);
}

// Undoes the layout and visibility changes of SetRaidEventButton; the stored tap action and the
// raid texts are kept.
void NewFooterView::SetButtonDeffault() {
  for (const BattleLayout& l : kLayouts)
    for (auto& [name, r] : battleButtons_)
      if (name == l.button) r->SetAnchoredPosition(l.deffault);
  raidImageShown_ = false;
  raidLimitShown_ = false;
  raidButton_->SetActive(false);
}

void NewFooterView::SetRaidEventText(bool isOpen, int64_t endTime) {
  raidLimitText_ =
      Localization::Get(kRaidLimitPrefixKey) + ServerTimeUtility::GetRemainingTimeText(static_cast<int32_t>(endTime));
  raidImage_ = isOpen ? "footer_raid_open" : "footer_raid_close";
  const auto wanted = isOpen ? RaidEventTextMaterialType::BattleTime : RaidEventTextMaterialType::CoolTime;
  // The type starts as None, which equals neither wanted value, so a first call always picks a
  // background.
  if (_changeMaterialType != wanted) {
    _changeMaterialType = wanted;
    raidBg_ = isOpen ? "footer_raid_bg_battle" : "footer_raid_bg_cool";
  }
}

void NewFooterView::SetRaidAp(int32_t ap) {
  // Icons fill from the left: with 6 slots and ap = 2, slots 0 and 1 count as filled and 2 to 5
  // are covered. An ap above the slot count simply fills them all.
  for (int32_t i = 0; i < RaidApCount(); ++i) {
    raidAp_[i] = SpriteNameUtility::GetRaidApIconImage(i < ap);
    raidApCover_[i] = i >= ap;
  }
}

void NewFooterView::SetApRecoveryRemainTime(int64_t seconds) {
  // Zero means no recovery is pending: the text is hidden and its old content left in place.
  apRecoveryShown_ = seconds != 0;
  if (!apRecoveryShown_) return;
  auto [h, m, s] = ServerTimeUtility::GetRemainTime(static_cast<int32_t>(seconds));
  apRecoveryText_ = Localization::Format(kRaidApRecoveryKey, h, m, s);
}

void NewFooterView::SetRaidEventCloseText() {
  raidLimitShown_ = true;
  raidImageShown_ = false;
  apRecoveryShown_ = false;
  // Empties the image names and lifts the covers but keeps the slot count, so a later SetRaidAp
  // can fill the same slots again.
  for (int32_t i = 0; i < RaidApCount(); ++i) {
    raidAp_[i].clear();
    raidApCover_[i] = false;
  }
  if (_changeMaterialType != RaidEventTextMaterialType::BattleTime) {
    raidBg_ = "footer_raid_text_closed";
    _changeMaterialType = RaidEventTextMaterialType::BattleTime;
  }
  raidLimitText_ = Localization::Get(kRaidClosedKey);
}

// These getters read the live rects, so they need Build to have run and reflect any shift made by
// SetHomeButtonActive.
engine::Vector3 NewFooterView::SubButtonGroupPosition() const { return _bottomSubButtonGroupRect->localPosition(); }
engine::Vector3 NewFooterView::LineAccessoryRightPosition() const { return _bottomLineAccessoryRightRect->localPosition(); }
float NewFooterView::BgLineWidth() const { return _bottomBgLineRect->sizeDelta().x; }
float NewFooterView::GoldLineWidth() const { return _bottomGoldLineRect->sizeDelta().x; }
engine::RectTransform* NewFooterView::BgLineRect() const { return _bottomBgLineRect.get(); }
engine::RectTransform* NewFooterView::GoldLineRect() const { return _bottomGoldLineRect.get(); }
engine::Vector2 NewFooterView::UiRootPosition() const { return _uiRoot->anchoredPosition(); }

}  // namespace Ludra
