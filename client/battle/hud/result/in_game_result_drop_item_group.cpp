/*
 * Fills and animates the reward page's drop item group. Initialize stores the battle result, sets
 * the starting texts and icons, lays out one cell per reward, and leaves the group transparent and
 * off to the side. ShowEnumerator then brings it in, and BehaviourEnumerator runs the counters and
 * the treasure boxes together. Both build their sequence on first use and keep it in a member that
 * SkipPerformance shares, so a skip may come before, during or after either step. The templates at
 * the end build the object tree in code and must be registered before Activate can make cells.
 */
#include "client/battle/hud/result/in_game_result_drop_item_group.h"

#include "client/battle/input/in_game_mode.h"
#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/presentation/directions/in_game_result_tween_factory.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/item_models.h"
#include "client/data/user/player_data_accessor.h"
#include "client/battle/treasure/treasure_box.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace {

// A null text is passed over, so callers can hand in a reference's get() without checking whether
// the page has that text.
void DropGroupSetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void DropGroupSetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

std::string DropGroupPlus(int32_t value) { return Zel::Common::StringUtility::GetPlus3digitSeparatorString(value); }

// An integer count from `from` to `to` in `seconds`, each value handed to `set` once.
engine::tween::Tween DropGroupCount(int32_t from, int32_t to, float seconds, std::function<void(int32_t)> set) {
  // The last value sits behind a shared pointer because the lambda is copied into both the tween
  // and its completion callback, and both copies must compare against the same value. It starts
  // empty, so the first value is passed on even when it is 0.
  auto last = std::make_shared<std::optional<int32_t>>();
  auto each = [set, last](float v) {
    // The cast drops the fraction: in a count from 0 to 3, a tween value of 2.7 still gives 2, and
    // further frames between 2 and 3 are skipped by the comparison below.
    const auto n = static_cast<int32_t>(v);
    if (*last == n) return;
    *last = n;
    set(n);
  };
  // The completion callback hands over `to` once more, so the count ends on its exact target even
  // if the last frame fell short; if the target was already reached, the comparison drops the
  // repeat.
  return engine::tween::FromTo(static_cast<float>(from), static_cast<float>(to), each, seconds)
      .SetEase(engine::tween::Ease::Linear)
      .OnComplete([each, to] { each(static_cast<float>(to)); });
}

}  // namespace

// ---- cells and list ----

void InGameResultDropItemScrollViewCell::SetData(std::shared_ptr<ResultDropItemCellData> data) {
  // The data is stored before the box is checked, so a cell without a box still holds its reward.
  Data = std::move(data);
  auto* box = treasureBox.get();
  if (!box) return;
  box->Initialize(IconBase::IconSize::S);
  // The box kind is set now, so the closed box already looks like the one that OpenTreasureBox
  // will open. Without a reward the box stays as Initialize left it.
  if (Data && Data->RewardInfoModel) box->SwitchTreasureBox(static_cast<TreasureBoxType>(Data->RewardInfoModel->TreasureBox()));
}

// With no box, data or reward the result is an empty sequence, which the list can insert like any
// other.
engine::tween::Sequence InGameResultDropItemScrollViewCell::OpenTreasureBox() {
  auto* box = treasureBox.get();
  if (!box || !Data || !Data->RewardInfoModel) return engine::tween::Tweens::NewSequence();
  const RewardInfoModel& reward = *Data->RewardInfoModel;
  return box->OpenSequence(ItemIconData(reward, true), static_cast<TreasureBoxType>(reward.TreasureBox()), "", nullptr);
}

// Rebuilds the list from nothing: the old cells' objects are destroyed before their references are
// cleared, so a second call does not stack new cells on old ones.
void InGameResultDropItemScrollView::Activate(const std::vector<std::shared_ptr<ResultDropItemCellData>>& list) {
  for (auto& cell : cells)
    if (cell) engine::Object::Destroy(cell->gameObject());
  cells.clear();
  engine::Transform* parent = content ? content.get() : transform();
  engine::Ref<InGameResultDropItemScrollView> self(this);
  for (size_t i = 0; i < list.size(); ++i) {
    auto* go = engine::InstantiateTemplate(cellTemplate, parent);
    auto* cell = go ? go->GetComponent<InGameResultDropItemScrollViewCell>() : nullptr;
    if (!cell) {
      engine::Debug::LogError("no drop item cell at " + cellTemplate, this);
      // A missing template or cell component would fail the same way for the remaining rewards, so
      // the loop stops after one log entry. Cells made before that stay in the list.
      return;
    }
    // Cells run to the right by index: with a spacing of 130 the first sits at x 0, the second at
    // 130 and the third at 260.
    if (auto* rect = go->rectTransform()) rect->SetAnchoredPosition({static_cast<float>(i) * CellSpacing, 0});
    cell->SetData(list[i]);
    cells.emplace_back(cell);
  }
}

void InGameResultDropItemScrollView::OnCellIconButtonClicked(InGameResultDropItemScrollViewCell& cell) {
  if (OnCellIconButtonClickedListener) OnCellIconButtonClickedListener(cell);
}

// The boxes share start time 0, so the sequence lasts as long as its longest box animation rather
// than their sum. An empty list gives an empty sequence.
engine::tween::Sequence InGameResultDropItemScrollView::OpenAllTreasureBox() {
  auto sequence = engine::tween::Tweens::NewSequence();
  for (auto& cell : cells)
    if (cell && cell->Data) sequence.Insert(0, cell->OpenTreasureBox());
  return sequence;
}

engine::Steps InGameResultDropItemScrollView::ShowEnumerator() { co_return; }

// ---- the group's view ----

void InGameResultDropItemGroupView::Initilize(int32_t clearGold, int32_t clearFriendPoint, const QuestEndResultModel& result) {
  // Both bonus texts start switched off; ShowBonusText switches them on during the count. The zero
  // alpha set below also makes the presenter's Hide() report true until something raises it.
  SetHostBonusTextActive(false);
  SetEventBonusTextActive(false);
  if (CanvasGroup_) CanvasGroup_->SetAlpha(0);
  SetMoneyAddValue(clearGold);
  SetFriendPointAddValue(clearFriendPoint);
  // Event points start from 0, while money and friend points start from their clear bonus. These
  // are the same start values the counts in SetAddValueSequence use, so the texts do not jump when
  // counting begins.
  SetEventPointAddValue(0);
  DropGroupSetActive(isRewardLimitOverTextObj.get(), result.IsRewardLimitOver());
  DropGroupSetActive(eventPointRootObj.get(), false);
  const bool marathon = result.QuestType() == 31;
  // An event is looked up only for quest type 31. For other types the id is 0, and the event's
  // travel reward flag and medal id below are not read.
  const int32_t eventId = marathon ? LimitedEventMasterRepository::GetLimitedEpisodeEventId(result.StageData().EpisodeId) : 0;
  const MasterLimitedEventModel event(eventId);
  // The event point root was switched off above and comes back only here. Its icons, counter and
  // bonus texts are its children in the template, so they stay hidden with it in the other cases.
  if (marathon && !event.IsTravelReward()) DropGroupSetActive(eventPointRootObj.get(), true);
  const int32_t medalId = marathon ? event.MedalId() : 0;
  // Three cases: with a medal id the medal's image replaces the event point icon; a type 31 quest
  // without a medal keeps the event point icon; any other quest shows neither.
  if (medalId != 0) {
    if (auto* icon = medalIcon.get()) icon->LoadAsset(ResourcePathUtility::GetExchangeItemImage(medalId));
    if (auto* icon = eventPointIcon.get()) icon->gameObject()->SetActive(false);
  } else {
    if (auto* icon = medalIcon.get()) icon->gameObject()->SetActive(false);
    if (!marathon)
      if (auto* icon = eventPointIcon.get()) icon->gameObject()->SetActive(false);
  }
  DropGroupSetActive(friendPointRootObj.get(), result.StageData().IsMultiMode);
}

void InGameResultDropItemGroupView::SetMoneyAddValue(int32_t value) {
  DropGroupSetText(moneyAddValueText.get(), DropGroupPlus(value));
}
void InGameResultDropItemGroupView::SetEventPointAddValue(int32_t value) {
  DropGroupSetText(eventPointAddValueText.get(), DropGroupPlus(value));
}
void InGameResultDropItemGroupView::SetFriendPointAddValue(int32_t value) {
  DropGroupSetText(friendPointAddValueText.get(), DropGroupPlus(value));
}

void InGameResultDropItemGroupView::SetHostBonusText(int32_t percent) {
  DropGroupSetText(hostBonusValueText.get(),
                   Localization::Get(HostBonusPrefixKey) + std::to_string(percent) + Localization::Get(HostBonusSuffixKey));
}

void InGameResultDropItemGroupView::SetEventBonusText(int32_t percent) {
  DropGroupSetText(eventBonusValueText.get(),
                   Localization::Get(EventBonusPrefixKey) + std::to_string(percent) + Localization::Get(EventBonusSuffixKey));
}

// Switches the text on, moves it from y 0 to 52 while it fades in over 0.75 s, then switches it
// off again. The effect behind it grows and fades in over 0.56 s, so it reaches full size 0.19 s
// before the text goes. Without a root nothing happens; the other parts are optional.
void InGameResultDropItemGroupView::AnimateBonusText(engine::GameObject* root, engine::CanvasGroup* group,
                                                     engine::CanvasGroup* effectGroup, engine::Image* effect) {
  if (!root) return;
  root->SetActive(true);
  // An earlier run leaves the text at its raised height, so y goes back to 0 first; otherwise a
  // repeat would have no distance left to rise. x and z are kept.
  auto p = root->transform()->localPosition();
  p.y = 0;
  root->transform()->SetLocalPosition(p);
  if (group) group->SetAlpha(0);
  engine::Ref<engine::GameObject> ref(root);
  engine::tween::LocalMoveY(root->transform(), BonusTextRiseY, BonusTextSeconds)
      .SetEase(engine::tween::Ease::Linear)
      .OnComplete([ref] {
        // The reference is tested because the object may have been destroyed during the rise.
        if (ref) ref->SetActive(false);
      });
  if (group) engine::tween::Fade(group, 1, BonusTextSeconds).SetEase(engine::tween::Ease::Linear);
  if (effectGroup) {
    effectGroup->SetAlpha(0);
    engine::tween::Fade(effectGroup, 1, BonusEffectSeconds).SetEase(engine::tween::Ease::Linear);
  }
  if (effect) {
    effect->transform()->SetLocalScale({0, 0, 0});
    engine::tween::Scale(effect->transform(), engine::Vector3{BonusEffectScale, BonusEffectScale, BonusEffectScale},
                         BonusEffectSeconds)
        .SetEase(engine::tween::Ease::Linear);
  }
}

// Switching off takes effect at once, while switching on starts an animation that switches the
// text off by itself when it ends.
void InGameResultDropItemGroupView::SetHostBonusTextActive(bool active) {
  if (!active) {
    DropGroupSetActive(hostBonusTextRoot.get(), false);
    return;
  }
  AnimateBonusText(hostBonusTextRoot.get(), hostBonusCanvasGroup.get(), hostBonusEffectCanvasGroup.get(),
                   hostBonusEffectImage.get());
}

void InGameResultDropItemGroupView::SetEventBonusTextActive(bool active) {
  if (!active) {
    DropGroupSetActive(eventBonusTextRoot.get(), false);
    return;
  }
  AnimateBonusText(eventBonusTextRoot.get(), eventBonusCanvasGroup.get(), eventBonusEffectCanvasGroup.get(),
                   eventBonusEffectImage.get());
}

void InGameResultDropItemGroupView::ShowBonusText(int32_t hostBonusRate, int32_t partyBonusRate) {
  // Counts calls, not visible texts: it goes up even when both rates are 0 and nothing is shown.
  ++bonusTextShows_;
  if (hostBonusRate > 0) SetHostBonusTextActive(true);
  if (partyBonusRate <= 0) return;
  engine::Ref<InGameResultDropItemGroupView> self(this);
  // The timer acts only while the view lives.
  partyBonusTimer_ = engine::tween::Tweens::NewSequence().SetTarget(this);
  // The delay equals the time the host text needs to rise and vanish, and both texts are built at
  // the same place, so the party text starts as the host text goes. With rates 50 and 20 the host
  // text starts at 0 s and the party text at 0.75 s; with 0 and 20 the party text starts at 0 s.
  partyBonusTimer_.InsertCallback(hostBonusRate >= 1 ? PartyBonusDelaySeconds : 0.0f, [self] {
    if (self) self->SetEventBonusTextActive(true);
  });
}

// Despite their names, addMoney and addFriendPoint are the end values of their counts, not amounts
// added to the start: a start of 500 and an addMoney of 1200 counts from 500 to 1200. The counts
// run side by side for 1 s.
engine::tween::Sequence InGameResultDropItemGroupView::SetAddValueSequence(int32_t startMoney, int32_t addMoney,
                                                                           int32_t addEventPoint, int32_t startFriendPoint,
                                                                           int32_t addFriendPoint, int32_t hostBonusRate,
                                                                           int32_t partyBonusRate, int32_t totalEventPoint) {
  SetHostBonusText(hostBonusRate);
  SetEventBonusText(partyBonusRate);
  // Cleared for each new sequence, so the bonus texts can appear once per count.
  bonusShown_ = false;
  engine::Ref<InGameResultDropItemGroupView> self(this);
  auto sequence = engine::tween::Tweens::NewSequence();
  // The count sound plays only if some number will move. Money from 500 to 500, unchanged friend
  // points and no added event points stay silent.
  const bool nothingToCount = startMoney == addMoney && addEventPoint < 1 && addFriendPoint == startFriendPoint;
  if (!nothingToCount)
    sequence.OnStart([] {
      if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Result_AddPoint);
    });
  sequence.Insert(0, DropGroupCount(startMoney, addMoney, CountSeconds, [self](int32_t v) {
                    if (self) self->SetMoneyAddValue(v);
                  }));
  // The total decides here, not the amount added: a player who has event points but gained none
  // still gets the bonus texts.
  if (totalEventPoint > 0) {
    // Called from both the running count and its completion, so the flag lets only the first call
    // through. The completion call covers a count that is finished early.
    auto showOnce = [self, hostBonusRate, partyBonusRate] {
      if (!self || self->bonusShown_) return;
      self->bonusShown_ = true;
      self->ShowBonusText(hostBonusRate, partyBonusRate);
    };
    // Integer division rounds down: for 101 points the texts start when the counter reaches 50.
    // For 0 or 1 the half is 0, so they start with the first value.
    const int32_t half = addEventPoint / 2;
    sequence.Insert(0, DropGroupCount(0, addEventPoint, CountSeconds, [self, half, showOnce](int32_t v) {
                         if (!self) return;
                         self->SetEventPointAddValue(v);
                         if (v >= half) showOnce();
                       }).OnComplete(showOnce));
  }
  sequence.Insert(0, DropGroupCount(startFriendPoint, addFriendPoint, CountSeconds, [self](int32_t v) {
                    if (self) self->SetFriendPointAddValue(v);
                  }));
  return sequence;
}

// Each object reference the view holds is passed through the map, which lets a copy made from the
// template point at its own children. A new reference field needs a line here too, or it is left
// as it was.
void InGameResultDropItemGroupView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(InGameResultDropItemScrollView_);
  map.Remap(moneyAddValueText);
  map.Remap(eventPointAddValueText);
  map.Remap(friendPointAddValueText);
  map.Remap(eventPointRootObj);
  map.Remap(friendPointRootObj);
  map.Remap(isRewardLimitOverTextObj);
  map.Remap(CanvasGroup_);
  map.Remap(medalIcon);
  map.Remap(eventPointIcon);
  map.Remap(hostBonusTextRoot);
  map.Remap(eventBonusTextRoot);
  map.Remap(hostBonusValueText);
  map.Remap(eventBonusValueText);
  map.Remap(hostBonusCanvasGroup);
  map.Remap(hostBonusEffectCanvasGroup);
  map.Remap(eventBonusCanvasGroup);
  map.Remap(eventBonusEffectCanvasGroup);
  map.Remap(hostBonusEffectImage);
  map.Remap(eventBonusEffectImage);
}

// ---- the group ----

void InGameResultDropItemGroupPresenter::Initialize(std::shared_ptr<const QuestEndResultModel> result,
                                                    const std::vector<RewardInfo>& rewards) {
  // The result goes into the model first, because the next line reads the clear gold and friend
  // points from it.
  Model.SetRequestQuestEndModel(result);
  if (view && result) view->Initilize(Model.GetClearGold, Model.GetClearFriendPoint, *result);
  if (view && view->InGameResultDropItemScrollView_)
    view->InGameResultDropItemScrollView_->Activate(ResultDropItemCellData::CreateScrollViewCellDataList(rewards));
  auto p = transform()->localPosition();
  // The group waits one reference screen width along x, out of its resting place, until the show
  // sequence takes over its transform. y and z keep the template's values.
  p.x = InGameResultTweenFactory::ReferenceScreenWidth;
  transform()->SetLocalPosition(p);
}

void InGameResultDropItemGroupPresenter::SetShowSequence() {
  sequence = InGameResultTweenFactory::CreateInGameShowSequence(transform(), view ? view->CanvasGroup_.get() : nullptr, 0);
}

void InGameResultDropItemGroupPresenter::SetDropItemOpenSequence() {
  // Assigned before the check below, so that without a view or result the callers still have an
  // empty sequence to wait for or complete.
  dropItemOpenSeqence = engine::tween::Tweens::NewSequence();
  const auto& result = Model.RequestQuestEndModel;
  if (!view || !result) return;
  // The answer has updated the player data already: the counters run from the clear bonus to
  // everything the battle gave.
  const auto& now = PlayerManager::PlayerModel().PlayerInfo();
  const auto before = result->BeforePlayerInfo();
  // The end value is the whole gain of the battle. With 10000 before, 12500 now and a clear bonus
  // of 800, the counter runs from 800 to 2500. Without the earlier player info both ends are the
  // clear bonus, so the number stands still.
  const int32_t addMoney = before ? now.Money - before->Money : Model.GetClearGold;
  const int32_t addFriendPoint = before ? now.FriendPoint - before->FriendPoint : Model.GetClearFriendPoint;
  dropItemOpenSeqence.Insert(
      0, view->SetAddValueSequence(Model.GetClearGold, addMoney, result->AddEventPoint(), Model.GetClearFriendPoint,
                                   addFriendPoint, result->EventPointHostBonusRate(), result->EventPointPartyBonusRate(),
                                   result->TotalEventPoint()));
  if (view->InGameResultDropItemScrollView_)
    dropItemOpenSeqence.Insert(0, view->InGameResultDropItemScrollView_->OpenAllTreasureBox());
}

engine::Steps InGameResultDropItemGroupPresenter::ShowDropItemWindowEnumerator() {
  // If SkipPerformance has already built and completed the sequence, it is reused here, so the
  // group does not slide in a second time.
  if (!sequence) SetShowSequence();
  engine::Steps wait = InGameResultWaitFor(sequence);
  co_yield wait;
}

// The list's own steps come before the window's. A missing view or list is replaced by empty
// steps, so the window part still runs.
engine::Steps InGameResultDropItemGroupPresenter::ShowEnumerator() {
  engine::Steps list = view && view->InGameResultDropItemScrollView_ ? view->InGameResultDropItemScrollView_->ShowEnumerator()
                                                                     : engine::Steps::Empty();
  engine::Steps window = ShowDropItemWindowEnumerator();
  co_yield list;
  co_yield window;
}

engine::Steps InGameResultDropItemGroupPresenter::BehaviourEnumerator() {
  // The gains are read from the player data when this sequence is built, not in Initialize, so
  // that data must be up to date by the first call of this or of SkipPerformance.
  if (!dropItemOpenSeqence) SetDropItemOpenSequence();
  engine::Steps wait = InGameResultWaitFor(dropItemOpenSeqence);
  co_yield wait;
}

// Unlike the show and open sequences, the hide sequence is made anew on each call and not kept, so
// SkipPerformance does not reach it.
engine::Steps InGameResultDropItemGroupPresenter::HideEnumerator() {
  auto hide = InGameResultTweenFactory::CreateInGameHideSequence(transform(), view ? view->CanvasGroup_.get() : nullptr);
  engine::Steps wait = InGameResultWaitFor(hide);
  co_yield wait;
}

// Brings the group to its end state from any point: whatever was not built yet is built, then
// completed with its callbacks, so the counters land on their final values. The group is brought
// in before the boxes and counters are finished.
void InGameResultDropItemGroupPresenter::SkipPerformance() {
  if (!sequence) SetShowSequence();
  engine::tween::Tween(sequence).Complete(true);
  if (!dropItemOpenSeqence) SetDropItemOpenSequence();
  engine::tween::Tween(dropItemOpenSeqence).Complete(true);
}

// A group without a view or canvas group counts as hidden. During a fade, any alpha above 0
// already counts as shown.
bool InGameResultDropItemGroupPresenter::Hide() const { return !view || !view->CanvasGroup_ || view->CanvasGroup_->alpha() <= 0; }

// Changes the alpha only; the position and the active state stay as they are, so a group still
// waiting off to the side is not brought in by this.
void InGameResultDropItemGroupPresenter::SetHide(bool hide) {
  if (view && view->CanvasGroup_) view->CanvasGroup_->SetAlpha(hide ? 0.0f : 1.0f);
}

// ---- templates ----

TreasureBoxPresenter* InGameResultDropItemGroupTemplates::BuildTreasureBox(engine::Transform* parent) {
  return TreasureBoxPresenter::Build(parent);
}

InGameResultDropItemGroupPresenter* InGameResultDropItemGroupTemplates::Build(const char* name, engine::Transform* parent,
                                                                              float y) {
  using T = InGameResultTemplates;
  auto* go = T::Rect(name, parent, {0, y}, {1100, 260});
  auto* view = go->AddComponent<InGameResultDropItemGroupView>();
  view->CanvasGroup_ = go->AddComponent<engine::CanvasGroup>();
  auto text = [](const char* n, engine::Transform* p, engine::Vector2 at) {
    return T::Rect(n, p, at, {300, 40})->AddComponent<engine::Text>();
  };
  auto* list = T::Rect("InGameResultDropItemScrollView_", go->transform(), {-300, -60}, {900, 130});
  auto* scroll = list->AddComponent<InGameResultDropItemScrollView>();
  scroll->content = T::Rect("Content", list->transform(), {}, {900, 130})->transform();
  // Only the template's key is stored here. It is looked up when Activate makes the cells, so
  // Register must have run by then, not before this call.
  scroll->cellTemplate = Cell;
  view->InGameResultDropItemScrollView_ = scroll;
  view->moneyAddValueText = text("moneyAddValueText", go->transform(), {-300, 80});
  // The counter is a child of this root, so switching the root off outside multi mode hides the
  // number with it.
  view->friendPointRootObj = T::Rect("friendPointRootObj", go->transform(), {0, 80}, {300, 40});
  view->friendPointAddValueText = text("friendPointAddValueText", view->friendPointRootObj->transform(), {});
  view->eventPointRootObj = T::Rect("eventPointRootObj", go->transform(), {300, 80}, {300, 40});
  view->eventPointAddValueText = text("eventPointAddValueText", view->eventPointRootObj->transform(), {});
  view->medalIcon =
      T::Rect("medalIcon", view->eventPointRootObj->transform(), {-180, 0}, {40, 40})->AddComponent<LudraImageCustom>();
  view->eventPointIcon =
      T::Rect("eventPointIcon", view->eventPointRootObj->transform(), {-180, 0}, {40, 40})->AddComponent<LudraImageCustom>();
  view->isRewardLimitOverTextObj = T::Rect("isRewardLimitOverTextObj", go->transform(), {0, 120}, {600, 30});
  // Builds one bonus text and fills the view's references through the parameters. The effect is a
  // child of the text's root, so it rises with the text and goes when the root is switched off.
  auto bonus = [&](const char* n, engine::Vector2 at, engine::Ref<engine::GameObject>& root, engine::Ref<engine::Text>& value,
                   engine::Ref<engine::CanvasGroup>& group, engine::Ref<engine::Image>& effect,
                   engine::Ref<engine::CanvasGroup>& effectGroup) {
    auto* r = T::Rect(n, view->eventPointRootObj->transform(), at, {200, 40});
    root = r;
    group = r->AddComponent<engine::CanvasGroup>();
    value = text("Value", r->transform(), {});
    auto* e = T::Rect("Effect", r->transform(), {}, {200, 40});
    effect = e->AddComponent<engine::Image>();
    effectGroup = e->AddComponent<engine::CanvasGroup>();
  };
  bonus("hostBonusTextRoot", {0, 40}, view->hostBonusTextRoot, view->hostBonusValueText, view->hostBonusCanvasGroup,
        view->hostBonusEffectImage, view->hostBonusEffectCanvasGroup);
  // Placed exactly where the host text is; the delay in ShowBonusText keeps the two from
  // overlapping.
  bonus("eventBonusTextRoot", {0, 40}, view->eventBonusTextRoot, view->eventBonusValueText, view->eventBonusCanvasGroup,
        view->eventBonusEffectImage, view->eventBonusEffectCanvasGroup);
  auto* group = go->AddComponent<InGameResultDropItemGroupPresenter>();
  // The presenter shares the view's object but reaches it only through this reference; without it,
  // Initialize would fill in nothing and Hide() would report true.
  group->view = view;
  return group;
}

void InGameResultDropItemGroupTemplates::Register() {
  engine::Templates::Register(TreasureBox, [] { return BuildTreasureBox(nullptr)->gameObject(); });
  // The factory builds the cell with no parent; Activate supplies the parent and position for each
  // copy. The box is a child of the cell, and the cell's RemapReferences points each copy at its
  // own box.
  engine::Templates::Register(Cell, [] {
    auto* go = InGameResultTemplates::Rect("InGameResultDropItemCell", nullptr, {}, {120, 120});
    auto* cell = go->AddComponent<InGameResultDropItemScrollViewCell>();
    cell->treasureBox = BuildTreasureBox(go->transform());
    return go;
  });
}

}  // namespace Ludra
