/*
 * Fills the slot list and the header of the investigation screen and puts a 3D model under the
 * root of each slot with a unit out. SetVip chooses the active header and stores the result in
 * vip_; the exchange and item counts pick their label by that flag, so set them after it.
 * Initialize shows the current VIP record and starts the watch from it, and a later different
 * record arrives through SetWatchedVipInfo. Models are stored by slot number, which starts at 1,
 * while their roots are indexed from 0. Callbacks hold a Ref to the view and test it when they
 * run.
 */
#include "client/features/investigation/investigation_top_view.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/items/item_info_utility.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {
namespace {

// Removes every model under a character root (a copy of the list: destroying detaches).
void InvestigationTopClearRoot(engine::Transform* root) {
  // An unset root counts as empty, so callers can pass on whatever their Ref holds.
  if (!root) return;
  const std::vector<engine::Transform*> children = root->children();
  for (engine::Transform* child : children) engine::Object::Destroy(child->gameObject());
}

void InvestigationTopText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

// ---- the slot list ----

void InvestigationListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  // References are remapped by hand, base class first, so a new Ref field in this class needs its
  // own line here.
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_detailView);
}

void InvestigationListScrollViewCell::SetupData(const InvestigationListScrollViewCellData& data) {
  if (InvestigationDetailView* v = _detailView.get()) v->SetupData(data);
}

void InvestigationListScrollView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_content);
  for (auto& c : Cells) map.Remap(c);
}

// Rebuilds the whole list: the old cells' objects are destroyed first, so view pointers taken from
// DetailOf must not be kept across this call.
void InvestigationListScrollView::Activate(const std::vector<InvestigationListScrollViewCellData>& list, int32_t, bool) {
  for (auto& c : Cells)
    if (c) engine::Object::Destroy(c->gameObject());
  Cells.clear();
  // Without a content rect the cells hang directly under the list itself.
  engine::Transform* parent = _content ? _content->transform() : transform();
  float y = 0;
  for (const auto& data : list) {
    InvestigationDetailView* detail = BuildInvestigationDetailView(parent, data.Info.No);
    if (engine::RectTransform* r = detail->gameObject()->rectTransform()) r->SetAnchoredPosition({0, y});
    // Cells run downwards, so with a cell size of 320 the first three stand at y 0, -320 and -640.
    y -= CellSize;
    auto* cell = detail->gameObject()->AddComponent<InvestigationListScrollViewCell>();
    // The view has to be set before SetupData, which does nothing without one.
    cell->_detailView = detail;
    cell->SetupData(data);
    Cells.push_back(cell);
  }
}

// Searches by the slot number held in each detail view and not by position, so the order of the
// list doesn't matter. Gives null when no cell has that number.
InvestigationDetailView* InvestigationListScrollView::DetailOf(int32_t no) const {
  for (const auto& c : Cells)
    if (c && c->_detailView && c->_detailView->InfoData.No == no) return c->_detailView.get();
  return nullptr;
}

// ---- the top view ----

void InvestigationTopView::HideScreen() {
  // Only the alpha changes; the objects stay active, so the view can still be filled while it
  // can't be seen.
  if (engine::CanvasGroup* g = _screenCanvasGroup.get()) g->SetAlpha(0.f);
}

engine::Steps InvestigationTopView::ShowScreenEnumerator() {
  engine::CanvasGroup* g = _screenCanvasGroup.get();
  if (!g) co_return;
  // The fade begins at the current alpha, so starting it on a half visible screen causes no jump.
  const float from = g->alpha();
  for (float t = 0; t < _openDuration;) {
    co_yield engine::NextFrame{};
    t += engine::Time::deltaTime();
    // The group is fetched again after each frame, because it may have gone while the steps were
    // waiting. From alpha 0 with a duration of 0.1, t = 0.05 gives 0.5; the cap at 1 covers a last
    // frame that overshoots.
    if (engine::CanvasGroup* c = _screenCanvasGroup.get()) c->SetAlpha(from + (1.f - from) * std::min(1.f, t / _openDuration));
  }
  // With a duration of 0 the loop never runs, and this line alone makes the screen visible.
  if (engine::CanvasGroup* c = _screenCanvasGroup.get()) c->SetAlpha(1.f);
}

void InvestigationTopView::SetInvestigationTargetAllButtonEvent(std::function<void()> action) {
  LudraButton* b = _targetAllButton.get();
  if (!b) return;
  // Removing the old listeners makes a second call replace the action, where otherwise one tap
  // would run both.
  b->onClick.RemoveAllListeners();
  b->AddClickListener([action] {
    if (action) action();
  });
}

// models_ is left out because it is filled at run time by Create3DModel and isn't part of the
// template's wiring.
void InvestigationTopView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(_scrollView);
  map.Remap(_targetAllButton);
  map.Remap(_screenCanvasGroup);
  for (auto& r : _characterRoots) map.Remap(r);
  for (auto* t : {&_autoLotteryText, &_exchangeCountText, &_itemCountText, &_itemLabel, &_vipExchangeCountText,
                  &_vipItemCountText, &_vipItemLabel, &_vipMinusTimeText, &_vipPlusCountText, &_vipDescriptionText})
    map.Remap(*t);
  map.Remap(_vipHeaderRoot);
  map.Remap(_nonVipHeaderRoot);
  map.Remap(_vipIcon);
}

void InvestigationTopView::Initialize() {
  // The name goes into both headers' labels, since SetVip may switch headers later without writing
  // any text.
  const std::string itemName =
      ItemInfoUtility::GetItemName(static_cast<int32_t>(ItemType::InvestigationItem), InvestigationTimeSavingItemId);
  InvestigationTopText(_itemLabel, itemName);
  InvestigationTopText(_vipItemLabel, itemName);
  engine::Ref<InvestigationTopView> self = this;
  if (VipIcon* icon = _vipIcon.get()) {
    icon->OnIconButtonListener = [self] {
      if (InvestigationTopView* v = self.get()) v->OnVipButtonClicked();
    };
    if (LudraButton* b = icon->GetComponent<LudraButton>()) {
      b->onClick.RemoveAllListeners();
      b->AddClickListener([self] {
        if (InvestigationTopView* v = self.get()) v->OnVipButtonClicked();
      });
    }
    icon->Initialize();
  }
  const auto& player = DataManager::PlayerData();
  const std::optional<VipInfo> vip = player ? std::optional<VipInfo>(player->VipInfo) : std::nullopt;
  // No action is passed here: with the reload as action, an active VIP would move to this screen
  // each time it is initialized. Without player data the call returns early and vip_ keeps its
  // value.
  SetVip(vip, nullptr);
  // The watch starts at the record shown: only a later, different one acts.
  watchedVip_ = vip;
}

void InvestigationTopView::SetWatchedVipInfo(const VipInfo& vipInfo) {
  // Records are compared through their JSON text, so a difference in any serialized field counts
  // as a new record.
  if (watchedVip_ && engine::json::ToJson(*watchedVip_) == engine::json::ToJson(vipInfo)) return;
  // Stored before SetVip acts, so the same record coming in again is already known and can't start
  // a second reload.
  watchedVip_ = vipInfo;
  // The reload runs only if the new record is an active VIP. A record whose limit has passed just
  // switches to the plain header on the screen as it is.
  SetVip(vipInfo, [] {
    if (auto* m = LudraTransitionScreenManager::Instance())
      m->MoveScreen(ScreenName::InvestigationTop, {.dispose = true, .loading = LoadingConst::Type::Black});
  });
}

void InvestigationTopView::OnVipButtonClicked() {
  HeaderServices& services = HeaderPresenter::Services();
  engine::Ref<InvestigationTopView> self = this;
  // Both the view and its listener are looked up when the answer arrives, as the player may have
  // left the screen while a popup was open.
  auto report = [self](bool bought) {
    if (InvestigationTopView* v = self.get(); v && v->OnVipButtonListener) v->OnVipButtonListener(bought);
  };
  // vip_ is the state found by the last SetVip call; it isn't checked against the clock again at
  // the tap.
  if (PlayerDataAccessor().IsVipTrial() && !vip_) {
    // The purchase confirmation is looked up when this runs, which may be after the tutorial and
    // not at the tap.
    auto confirm = [report] {
      if (auto& open = HeaderPresenter::Services().vipTrialPurchaseConfirm)
        open(report);
      else
        Zel::Common::DebugLog::LogWarning("InvestigationTop: no VIP trial purchase confirmation");
    };
    auto& vip170 = PlayerDataAccessorHooks::VipFeatureOpen();
    // An unset hook, or one that answers false, selects kVipTutorial.
    const int32_t tutorial = vip170 && vip170() ? HeaderPresenter::kVip170Tutorial : HeaderPresenter::kVipTutorial;
    // Without a tutorial service the confirmation opens at once, so the purchase can still be
    // reached.
    if (services.personalTutorial)
      services.personalTutorial(tutorial, confirm);
    else
      confirm();
    return;
  }
  if (!services.vipConfirm) {
    Zel::Common::DebugLog::LogWarning("InvestigationTop: no VIP confirmation");
    return;
  }
  services.vipConfirm(
      [self, report] {
        // The listener is told first, because SetWatchedVipInfo can start a screen move with
        // dispose set.
        report(false);
        const auto& player = DataManager::PlayerData();
        if (InvestigationTopView* v = self.get(); v && player) v->SetWatchedVipInfo(player->VipInfo);
      },
      [report] { report(true); });
}

void InvestigationTopView::SetVip(const std::optional<VipInfo>& vipInfo, const std::function<void()>& action) {
  // No record leaves vip_, both headers and the icon just as they were.
  if (!vipInfo) return;
  // VIP while its limit time has not passed on the server clock.
  vip_ = vipInfo->LimitTime > 0 && !ServerTimeUtility::CheckOverCurrentTime(vipInfo->LimitTime);
  // An ended record shows class 0: VipClass 5 with a limit in the past gives the icon 0 and false.
  // A limit of 0 also counts as not VIP.
  const int32_t vipClass = vip_ ? vipInfo->VipClass : 0;
  // The action runs after vip_ is set but before the headers switch, so it must not rely on which
  // header is active.
  if (vip_ && action) action();
  if (engine::GameObject* g = _vipHeaderRoot.get()) g->SetActive(vip_);
  if (engine::GameObject* g = _nonVipHeaderRoot.get()) g->SetActive(!vip_);
  if (VipIcon* icon = _vipIcon.get()) icon->SetVipState(vipClass, vip_);
}

// Writes only the label of the header in use. The other one keeps its old text, so the count has
// to be set again after SetVip changes vip_.
void InvestigationTopView::SetUpdateExchangeCount(int32_t count, int32_t max) {
  if (vip_)
    InvestigationTopText(_vipExchangeCountText, Localization::Format(VipExchangeCountKey, count, max));
  else
    InvestigationTopText(_exchangeCountText, Localization::Format(ExchangeCountKey, count, max));
}

void InvestigationTopView::SetItemCount(int32_t count) {
  InvestigationTopText(vip_ ? _vipItemCountText : _itemCountText, std::to_string(count));
}

void InvestigationTopView::SetVipMinusTime(int32_t percent) {
  InvestigationTopText(_vipMinusTimeText, Localization::Format(VipMinusTimeKey, percent));
}
void InvestigationTopView::SetVipPlusUpdateCount(int32_t count) {
  InvestigationTopText(_vipPlusCountText, Localization::Format(VipPlusCountKey, count));
}
void InvestigationTopView::SetVipDescription(int32_t percent, int32_t count) {
  InvestigationTopText(_vipDescriptionText, Localization::Format(VipDescriptionKey, percent, count));
}

void InvestigationTopView::SetAutoLotteryRemainSeconds(int32_t seconds) {
  // Stopping first lets a new value replace a countdown that is still running; a view without the
  // text never starts one.
  autoLottery_.Stop();
  if (_autoLotteryText) autoLottery_.Start(seconds);
}

void InvestigationTopView::FixedUpdate() {
  // The text is written only when Advance returns a step, so it stays untouched in between.
  if (auto step = autoLottery_.Advance()) InvestigationTopText(_autoLotteryText, step->text);
}

// ---- the 3D models ----

MotionEnum InvestigationTopView::GetInvestigationInfoMotion(const InvestigationInfo& info) {
  // Every status other than Complete gives AttackWeapon, Before included; callers deal with
  // waiting slots themselves.
  return info.Status == static_cast<int32_t>(InvestigationStateType::Complete) ? MotionEnum::Win : MotionEnum::AttackWeapon;
}

void InvestigationTopView::ClearCharacterModel() {
  for (auto& root : _characterRoots) InvestigationTopClearRoot(root.get());
  // The map is emptied together with the roots, so that no entry outlives its destroyed model.
  models_.clear();
}

void InvestigationTopView::Create3DModel(int32_t rootIndex, int32_t no, int32_t variationId, MotionEnum motion) {
  // Callers may pass `No` - 1 unchecked: slot number 0 gives -1 and is dropped here, as is a slot
  // beyond the last root.
  if (rootIndex < 0 || rootIndex >= static_cast<int32_t>(_characterRoots.size()) || !_characterRoots[rootIndex]) return;
  engine::GameObject* made = engine::InstantiateTemplate(CharacterTemplate, _characterRoots[rootIndex].get());
  auto* character = made ? made->GetComponent<Character3dInvestigationWorldPresenter>() : nullptr;
  if (!character) {
    Zel::Common::DebugLog::LogError(std::string("InvestigationTop: no character template ") + CharacterTemplate);
    // A template without the presenter is removed again, or it would stay under the root with no
    // entry in models_.
    if (made) engine::Object::Destroy(made);
    return;
  }
  character->Initialize();
  character->Id = variationId;
  // Set before the load and read again once it has ended, so a motion changed by
  // UpdateLoadShow3DUnitModel in the meantime is the one played.
  character->TargetLoopMotion = motion;
  // Registered before the load starts, so Get3DModel already finds a model that is still loading.
  models_[no] = character;
  engine::Ref<Character3dInvestigationWorldPresenter> ref = character;
  // A static function is used because a coroutine copies its parameters into its own frame, while
  // the captures of a temporary lambda would be gone after the first suspension.
  struct Load {
    static engine::Steps Run(engine::Ref<Character3dInvestigationWorldPresenter> c, int32_t variation) {
      engine::Steps load = c->Load3dModelEnumerator(variation, true, nullptr);
      co_yield load;
      // The character can be destroyed during the load, for example by ClearCharacterModel, so it
      // is tested before further use.
      if (!c) co_return;
      if (auto& model = c->Model()) model->Set3dObjectEnabled(true);
      c->PlayMotion(c->TargetLoopMotion, true, nullptr);
      // Loaded and shown: the character counts as in its camera's view from now on.
      c->IsDisplayIn3dModel = true;
    }
  };
  character->StartCoroutine(Load::Run(ref, variationId));
}

void InvestigationTopView::LoadShow3DUnitModel(const std::vector<InvestigationInfo>& infos,
                                               const std::vector<int32_t>& variationIds) {
  ClearCharacterModel();
  // The three lists are read in step and the shortest one ends the loop.
  for (size_t i = 0; i < variationIds.size() && i < _characterRoots.size() && i < infos.size(); ++i) {
    // Variation 0 means there is no model to show; the root stays empty and the later slots keep
    // their own roots.
    if (variationIds[i] == 0) continue;
    // The root comes from the position and the key from `No`. Updates look under root `No` - 1, so
    // entry 0 should be slot 1, entry 1 slot 2 and so on.
    Create3DModel(static_cast<int32_t>(i), infos[i].No, variationIds[i], GetInvestigationInfoMotion(infos[i]));
  }
}

void InvestigationTopView::UpdateLoadShow3DUnitModel(const InvestigationInfo& info) {
  const bool waiting = info.Status == static_cast<int32_t>(InvestigationStateType::Before);
  // An entry whose model has been destroyed counts as no model, and the code below may replace it.
  if (auto it = models_.find(info.No); it != models_.end() && it->second) {
    if (!waiting) {
      // The existing model stays and only its target motion changes; the unit list isn't looked
      // at, so nothing is loaded again.
      it->second->TargetLoopMotion = GetInvestigationInfoMotion(info);
      return;
    }
    const int32_t index = info.No - 1;
    if (index >= 0 && index < static_cast<int32_t>(_characterRoots.size()))
      InvestigationTopClearRoot(_characterRoots[index].get());
    models_.erase(it);
    return;
  }
  if (waiting) return;
  const auto units = info.InvestigationingUnitIdList.value_or(std::vector<int32_t>{});
  // Empty places hold 0 and are passed over: {0, 102} gives 102. A missing list is treated like an
  // empty one.
  auto first = std::find_if(units.begin(), units.end(), [](int32_t id) { return id != 0; });
  if (first == units.end()) return;
  auto unit = MasterUnitAccessor::GetUnit(*first);
  if (!unit || unit->variation_id == 0) return;
  Create3DModel(info.No - 1, info.No, unit->variation_id, GetInvestigationInfoMotion(info));
}

void InvestigationTopView::Enable3DModel(int32_t no, bool enable) {
  if (Character3dInvestigationWorldPresenter* c = Get3DModel(no)) c->gameObject()->SetActive(enable);
}

// Gives null both for an unknown slot and for one whose model has been destroyed.
Character3dInvestigationWorldPresenter* InvestigationTopView::Get3DModel(int32_t no) const {
  auto it = models_.find(no);
  return it == models_.end() ? nullptr : it->second.get();
}

std::vector<int32_t> InvestigationTopView::GetInvestigationVariableIdArray(const std::vector<InvestigationInfo>& slots) {
  std::vector<int32_t> ids;
  for (const InvestigationInfo& slot : slots) {
    const int32_t first = InvestigationListScrollViewCellData::PartyFristUnitId(slot);
    auto unit = first != 0 ? MasterUnitAccessor::GetUnit(first) : nullptr;
    // Each slot adds exactly one entry, 0 included, because LoadShow3DUnitModel matches the ids to
    // slots and roots by position.
    ids.push_back(unit ? unit->variation_id : 0);
  }
  return ids;
}

}  // namespace Ludra
