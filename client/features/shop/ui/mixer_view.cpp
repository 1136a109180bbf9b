// The mixer view's list of mixers and its flows: opening a mixer's materials, mixing with its
// confirmation, effect and result, the step reset for stones, and the sale.
#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/features/shop/ui/mixer_effect.h"
#include "client/features/shop/ui/mixer_materials.h"
#include "client/features/shop/ui/mixer_popups.h"
#include "client/screens/header_presenter.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace {

// The button face built below is 150 high, which leaves 10 units between neighbouring rows.
constexpr float kMixerCellHeight = 160.0f;
constexpr const char* kMixerDetailTitleKey = "PopupTitleDetail";
constexpr const char* kMixerDetailOkKey = "Confirm";

void MixerViewText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// Null when the master data has no row with this id, so callers test the result before using it.
std::shared_ptr<const MasterVorrelMixer> MixerViewMaster(int32_t id) {
  return master_lookup::One<MasterVorrelMixer>("vorrel_mixer_id", id);
}

// Shared by the list cell and the material screen, so both show a mixer's remaining time in the
// same words.
std::string MixerViewTimeLimitText(const Zel::Common::DateTime& limit) {
  return Localization::Format(DailyShopMixerListScrollViewCell::kStepTimeLimitKey,
                              ServerTimeUtility::GetRemainingTimeText(limit));
}

// Does nothing without a modal manager. A call with true has to be followed by one with false, or
// the transition modal stays on; ShowMaterialList pairs them through the end of its fade.
void MixerViewModal(bool on) {
  if (LudraModalManager::Exist()) LudraModalManager::Instance()->SetActiveModal(ExtensionModalType::TransitionScreen, on);
}

}  // namespace

// ---- the list cell ----

void DailyShopMixerListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  BaseCell::RemapReferences(map);
  for (auto* r : {&_name, &_description, &_point, &_step, &_resetText, &_stepTimeLimit}) map.Remap(*r);
  map.Remap(_saleMark);
  map.Remap(_completeMark);
  map.Remap(_icon);
  map.Remap(_button);
  map.Remap(_detailButton);
}

void DailyShopMixerListScrollViewCell::SetActiveCell(bool isActive) {
  BaseCell::SetActiveCell(isActive);
  // SetupData adds the mixer's id to the object's name; a cell put out of use drops it, so a
  // search by name doesn't find a hidden row.
  if (!isActive) gameObject()->SetName(kCellName);
}

void DailyShopMixerListScrollViewCell::SetupData(const std::shared_ptr<Data>& data) {
  BaseCell::SetupData(data);
  _data = data;
  // Cells are filled more than once, so the old listeners go first, even before the null check:
  // otherwise a cell without data would still open the mixer it showed earlier.
  for (auto* b : {&_button, &_detailButton})
    if (*b) (*b)->onClick.RemoveAllListeners();
  if (!_data) return;
  gameObject()->SetName(kCellName + std::to_string(_data->Id));
  auto master = MixerViewMaster(_data->Id);
  // BuildMixerList already leaves out mixers without a master row, so this guards against data
  // that came another way. Both buttons stay without a listener in that case.
  if (!master) {
    engine::Debug::LogError("mixer " + std::to_string(_data->Id) + " has no master row; its cell stays empty");
    return;
  }
  MixerViewText(_name, master->name);
  MixerViewText(_description, master->description);
  // The money flag is set here, so a mixer whose item is money shows the money icon, unlike the
  // confirmation's rows.
  if (_icon) _icon->LoadAsset(DailyShopMixerRewardCell::IconAssetKey(master->item_type, master->item_id, true));
  // Points collected over points needed for one step: 30 points with a cost of 100 read "30/100".
  MixerViewText(_point, std::to_string(_data->Point) + "/" + std::to_string(master->ConsumePoint()));
  // Shows the steps left and not the steps done: with 5 steps and 2 done the text gets 3.
  MixerViewText(_step, Localization::Format(kStepKey, master->MaxStep() - _data->Step));
  if (_saleMark) _saleMark->SetActive(master->IsSale());
  if (_completeMark) _completeMark->SetActive(master->CheckCompleteStep(_data->Step));
  // The same check decides in CreateMixerData whether a completed mixer offers its reset. When it
  // fails, the text is emptied, which also removes what an earlier mixer left in this cell.
  MixerViewText(_resetText, master->CheckResetCount(_data->ResetCount)
                                ? Localization::Format(kResetStepKey, _data->ResetCount, master->reset_count)
                                : std::string());
  MixerViewText(_stepTimeLimit, MixerViewTimeLimitText(_data->timeLimit));
  // The listener shares ownership, so the data stays alive when the view drops its list while the
  // cell is still on screen. An empty TapEvent makes the tap do nothing.
  auto held = _data;
  if (_button)
    _button->AddClickListener([held] {
      if (held->TapEvent) held->TapEvent();
    });
  // Copied, so the detail popup doesn't depend on the master row, which is held only during this
  // call.
  const std::string description = master->description;
  if (_detailButton)
    _detailButton->AddClickListener([description] {
      auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([description](Popups::LudraSimplePopup* p) {
        p->SetTitleText(Localization::Get(kMixerDetailTitleKey));
        p->SetText(description);
        // No action of its own is given for OK, only the label.
        p->SetOkButton(nullptr, Localization::Get(kMixerDetailOkKey));
      });
      if (popup) popup->Open();
    });
}

// ---- the mixers ----

void DailyShopMixerView::Init() { HideMixerListRoot(); }

// Only the alpha changes; the list stays active and laid out, and the fade at the end of
// SetMixerList brings it back to 1.
void DailyShopMixerView::HideMixerListRoot() {
  if (_mixerListRoot) _mixerListRoot->SetAlpha(0.0f);
}

void DailyShopMixerView::RequestRecycleMixerList(const std::vector<RecycleMixerInfo>& list, std::function<void()> callBack) {
  // A list that is already there wins and the passed one is ignored; reset `_mixerList` first to
  // have new data taken over. The callback runs in either case, before this returns.
  if (!_mixerList) BuildMixerList(list);
  if (callBack) callBack();
}

Zel::Common::DateTime DailyShopMixerView::GetStepTimeLimit(int32_t type) {
  // The qualification is needed: inside the class the plain name finds this one-argument member
  // and hides the free function, which also takes the current time.
  return Ludra::GetStepTimeLimit(type, ServerTimeUtility::GetCurrentDateTime());
}

void DailyShopMixerView::BuildMixerList(const std::vector<RecycleMixerInfo>& list) {
  // Each row pairs the shared master with a pointer into `list`, so `rows` must not outlive this
  // call.
  std::vector<std::pair<std::shared_ptr<const MasterVorrelMixer>, const RecycleMixerInfo*>> rows;
  for (const auto& info : list) {
    auto master = MixerViewMaster(info.VorrelMixerId);
    if (!master) {
      engine::Debug::LogError("mixer " + std::to_string(info.VorrelMixerId) +
                              " of the server's list has no master row; left out");
      continue;
    }
    rows.emplace_back(std::move(master), &info);
  }
  // Higher priority comes first, and stable_sort leaves equal ones in the server's order:
  // priorities 1, 3, 3 become the two 3s as received, then the 1.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first->priority > b.first->priority; });
  std::vector<std::shared_ptr<MixerData>> mixers;
  for (const auto& [master, info] : rows)
    mixers.push_back(CreateMixerData(info->VorrelMixerId, info->Point, info->Step, info->ResetCount, *master));
  // Even an empty result sets `_mixerList`, which then counts as loaded; only a reset makes the
  // next request ask the server.
  _mixerList = std::move(mixers);
}

// Turns one server entry into cell data and picks what its tap does. Steps left open the
// materials, a completed mixer with a reset left asks for the reset, and a completed one without
// keeps an empty TapEvent.
std::shared_ptr<DailyShopMixerView::MixerData> DailyShopMixerView::CreateMixerData(int32_t id, int32_t point, int32_t step,
                                                                                   int32_t resetCount,
                                                                                   const MasterVorrelMixer& master) {
  auto d = std::make_shared<MixerData>();
  d->Id = id;
  d->Point = point;
  d->Step = step;
  d->ResetCount = resetCount;
  d->timeLimit = GetStepTimeLimit(master.step_type);
  engine::Ref<DailyShopMixerView> self = this;
  if (!master.CheckCompleteStep(step)) {
    // The event is stored inside the data it needs, so a shared_ptr captured here would keep the
    // data alive forever. The weak one is locked at the tap.
    std::weak_ptr<MixerData> weak = d;
    d->TapEvent = [self, weak] {
      auto data = weak.lock();
      if (self && data) self->OpenMixerMaterials(*data, nullptr);
    };
  } else if (master.CheckResetCount(resetCount)) {
    // The row is copied because `master` is only a reference into the caller's rows, while the tap
    // comes later.
    MasterVorrelMixer row = master;
    d->TapEvent = [self, row, resetCount] {
      if (self) self->ShowResetStepPopup(row, resetCount);
    };
  }
  return d;
}

DailyShopMixerListScrollViewCell* DailyShopMixerView::MixerCellOf(int32_t id) const {
  if (!_mixerListView) return nullptr;
  // Looks through the shown cells only, so a mixer that no cell shows at the moment gives null
  // although it is in the list.
  for (auto* c : _mixerListView->ShownCells())
    if (c->Mixer() && c->Mixer()->Id == id) return c;
  return nullptr;
}

void DailyShopMixerView::ShowMixerCells() {
  // Needs both the view and a loaded list; with either one absent the cells stay as they are.
  if (_mixerListView && _mixerList) _mixerListView->Activate(*_mixerList);
}

DailyShopMixerListScrollView* BuildDailyShopMixerListScrollView(engine::Transform* parent) {
  using namespace PopupLayout;
  // Lays out one row as the pattern for the list; as in the reward lists, the cell's references
  // are set between Begin and End.
  auto parts = ScrollView::BeginScrollListTemplate<DailyShopMixerListScrollViewCell>(
      MakeRect("MixerList", parent, {0, -300}, {600, 800}), DailyShopMixerListScrollViewCell::kCellName, {600, kMixerCellHeight});
  auto* cell = parts.cell;
  engine::GameObject* g = cell->gameObject();
  engine::GameObject* face = MakeRect("Button", g->transform(), {}, {600, 150});
  face->AddComponent<engine::Image>();
  cell->_button = face->AddComponent<LudraColorTintButton>();
  cell->_name = MakeText("Name", g->transform(), {-100, 50}, {300, 40});
  cell->_description = MakeText("Description", g->transform(), {-100, 10}, {300, 40});
  cell->_point = MakeText("Point", g->transform(), {150, 50}, {150, 40});
  cell->_step = MakeText("Step", g->transform(), {150, 10}, {150, 40});
  cell->_resetText = MakeText("Reset", g->transform(), {150, -30}, {150, 40});
  cell->_stepTimeLimit = MakeText("StepTimeLimit", g->transform(), {-100, -50}, {300, 40});
  cell->_icon = MakeRect("Icon", g->transform(), {-250, 0}, {100, 100})->AddComponent<LudraImageCustom>();
  // The two marks are kept as plain objects, because SetupData only switches them on and off. The
  // complete mark has the size of the button face and so covers the whole row.
  cell->_saleMark = MakeRect("SaleMark", g->transform(), {-280, 60}, {60, 30});
  cell->_completeMark = MakeRect("CompleteMark", g->transform(), {0, 0}, {600, 150});
  engine::GameObject* detail = MakeRect("DetailButton", g->transform(), {270, 50}, {50, 50});
  detail->AddComponent<engine::Image>();
  cell->_detailButton = detail->AddComponent<LudraColorTintButton>();
  return ScrollView::EndScrollListTemplate<DailyShopMixerListScrollView>(parts, false);
}

// Loads the list unless it is already there, then calls back. `callBack` is taken by value so that
// it lives in the coroutine across the yields.
engine::Steps DailyShopMixerView::RequestRecycleMixerListSteps(std::function<void()> callBack) {
  // The view may be destroyed while the request is running; the Ref is tested again in the
  // response and before the callback.
  engine::Ref<DailyShopMixerView> self = this;
  if (_mixerList) {
    // With the list at hand it still yields once, so the callback goes through the coroutine on
    // this path too.
    co_yield nullptr;
  } else {
    engine::Steps request = _api.RequestRecycleMixerList([self](const ResponseRecycleMixerList& response) {
      // A response without a list counts as an empty one, so `_mixerList` is set and the callers
      // take it as loaded.
      if (self) self->BuildMixerList(response.RecycleMixerList.value_or(std::vector<RecycleMixerInfo>{}));
    });
    co_yield request;
  }
  // This depends on the view and not on the list, so a callback has to test `_mixerList` before
  // reading it, as SetMixerList and AfterResult do.
  if (self && callBack) callBack();
}

// Brings the view back to the list of mixers from any other screen. The parts of the material
// screen are hidden at once; the cells follow when the list has arrived.
void DailyShopMixerView::SetMixerList() {
  CurrentState = State::Top;
  if (_footer) _footer->SetActive(false);
  if (_footerButton) {
    // Cleared before binding, as this runs on each return to the list and one tap would otherwise
    // open several confirmations.
    _footerButton->onClick.RemoveAllListeners();
    engine::Ref<DailyShopMixerView> self = this;
    _footerButton->AddClickListener([self] {
      if (self) self->ShowRecycleMaterialConfirmationPopup();
    });
  }
  if (_materialListRoot) _materialListRoot->gameObject()->SetActive(false);
  if (_noneMaterialPanel) _noneMaterialPanel->SetActive(false);
  if (_stepTimeLimit) _stepTimeLimit->gameObject()->SetActive(false);
  engine::Ref<DailyShopMixerView> self = this;
  StartCoroutine(RequestRecycleMixerListSteps([self] {
    if (!self || !self->_mixerList) return;
    // ShowMaterialList had switched the list's raycasts off; without this the mixers would be
    // visible again but not respond.
    if (self->_mixerListRoot) self->_mixerListRoot->SetBlocksRaycasts(true);
    self->ShowMixerCells();
    // Fades only the list root, whose alpha may be 0 from HideMixerListRoot or ShowMaterialList,
    // and ends at 1.
    self->CanvasFade(self->_mixerListRoot.get(), nullptr, nullptr);
  }));
}

void DailyShopMixerView::OpenMixerMaterials(const MixerData& data, std::function<void()> onComplete) {
  auto master = MixerViewMaster(data.Id);
  // Returns without calling `onComplete`, so a caller that relies on it, like AfterResult, looks
  // up the master row itself first.
  if (!master) return;
  CurrentState = State::Select;
  MixerViewText(_stepTimeLimit, MixerViewTimeLimitText(data.timeLimit));
  // With 100 points a step, 5 steps and 2 done, the list gets a base of 100, a maximum of 500 and
  // 3 steps still possible.
  const int32_t consume = master->ConsumePoint(), maxStep = master->MaxStep();
  ShowMaterialList(data.Id, data.Point, consume, consume * maxStep, master->ConsumeMoney(), master->material_group,
                   maxStep - data.Step, maxStep, std::move(onComplete));
}

void DailyShopMixerView::ShowMaterialList(int32_t id, int32_t point, int32_t basePoint, int32_t maxPoint, int32_t baseMoney,
                                          int32_t groupId, int32_t canStep, int32_t maxStep, std::function<void()> onComplete) {
  // The modal goes on before the fade and off in `done`, so it covers the whole change of screen.
  MixerViewModal(true);
  engine::Ref<DailyShopMixerView> self = this;
  // Runs at the dark middle of the fade, when the group's alpha is 0, so the exchange of the two
  // lists isn't seen.
  auto show = [self, id, point, basePoint, maxPoint, baseMoney, groupId, canStep, maxStep] {
    if (!self) return;
    if (self->_materialListRoot) self->_materialListRoot->gameObject()->SetActive(true);
    if (self->_mixerListRoot) {
      // The mixer list is made invisible and deaf to taps but stays active. Both settings are
      // undone by SetMixerList, not here.
      self->_mixerListRoot->SetBlocksRaycasts(false);
      self->_mixerListRoot->SetAlpha(0.0f);
    }
    if (self->_footer) self->_footer->SetActive(true);
    for (auto* t : {&self->_footerRequiredMoneyText, &self->_footerCurrentPoint, &self->_footerStepText, &self->_stepTimeLimit})
      if (*t) (*t)->gameObject()->SetActive(true);
    // The required and the received money have the same place in the footer, so one has to be off
    // while the other is shown.
    if (self->_footerReceiveMoneyText) self->_footerReceiveMoneyText->gameObject()->SetActive(false);
    self->InitializedFooter(id, point, basePoint, maxPoint, baseMoney, groupId, canStep, maxStep);
    self->CreateMaterialRecycleList();
  };
  // Captures no view and tests none: the modal has to go off even if the view has gone in the
  // meantime.
  auto done = [onComplete] {
    MixerViewModal(false);
    if (onComplete) onComplete();
  };
  CanvasFade(_group.get(), show, done);
}

// ---- mixing ----

std::vector<RewardInfo> DailyShopMixerView::ChosenRewards() const {
  std::vector<RewardInfo> rewards;
  // Takes the materials with a count above 0, in list order. The mix and the sale both confirm
  // exactly this list.
  for (const auto& m : _materials)
    if (m && m->Count > 0) rewards.emplace_back(m->Type, m->Id, m->Count, 0);
  return rewards;
}

void DailyShopMixerView::ShowRecycleMaterialConfirmationPopup() {
  std::vector<RewardInfo> rewards = ChosenRewards();
  // Whole draws only, by integer division: 250 points at 100 each make 2. A base of 0 gives 0
  // draws instead of a division by zero.
  const int32_t draws = _footerData.BasePoint != 0 ? _footerData.TotalPoint() / _footerData.BasePoint : 0;
  const std::string money = Zel::Common::StringUtility::Get3digitSeparatorString(_footerData.CurrentMoney);
  engine::Ref<DailyShopMixerView> self = this;
  auto* popup = LudraPopupManager::CreateOncePopup<DailyShopMixerConfirmationPopup>(
      DailyShopMixerConfirmationPopup::PrefabPath, [self, rewards, draws, money](DailyShopMixerConfirmationPopup* p) {
        p->SetTitle(Localization::Get(kRecycleTitleKey));
        p->SetHeaderText(Localization::Format(kRecycleHeaderKey, draws));
        p->SetFooterText(Localization::Format(kFooterMoneyKey, money));
        p->SetData(rewards);
        p->OkTapEvent = [self] {
          if (!self) return;
          // False locks. It comes before the request so that header and view take no taps while
          // the server works; ShowEffect's finish unlocks after a success, ErrorAction after a
          // failure.
          self->DisplayLock(false);
          self->RequestRecycleMixerDraw();
        };
      });
  if (popup) popup->Open();
  if (ConfirmationCubismAction) ConfirmationCubismAction();
}

void DailyShopMixerView::RequestRecycleMixerDraw() {
  auto body = CreateRequestRecycleMixerBody<Ludra::RequestRecycleMixerDraw>();
  // The body is built by the same template as for the sale; only a mix names the mixer it is for.
  body.VorrelMixerId = _footerData.Id;
  engine::Ref<DailyShopMixerView> self = this;
  StartCoroutine(_api.RequestRecycleMixerDraw(
      std::move(body),
      [self](const ResponseRecycleMixerDraw& response) {
        if (self) self->ShowEffect(response);
      },
      [self] {
        if (self) self->ErrorAction();
      }));
}

// Plays the flights, then shows the result. Each path ends in `finish`, since that is what shows
// the result and releases the lock taken at the confirmation.
void DailyShopMixerView::ShowEffect(const ResponseRecycleMixerDraw& response) {
  engine::Ref<DailyShopMixerView> self = this;
  // Holds a copy of the response, as the reference is only good for this call while loading and
  // flights take longer.
  auto finish = [self, response] {
    if (!self) return;
    self->ShowResultPopup(response);
    self->DisplayLock(true);
  };
  if (!_effect) {
    finish();
    return;
  }
  _effect->Load([self, finish] {
    // View or effect may have gone while loading; `finish` tests the view itself, so calling it is
    // still right.
    if (!self || !self->_effect) return finish();
    for (const auto& m : self->_materials) {
      if (!m || m->Count <= 0) continue;
      // A flight starts at the cell of a chosen material. One without a cell at the moment gets no
      // flight, which changes nothing about the mix.
      if (auto* cell = self->CellOf(m->Type, m->Id)) self->_effect->Add(cell->transform()->position());
    }
    // The end action is set before Play, so it is in place however short the effect is.
    self->_effect->Complete(finish)->Play();
  });
}

void DailyShopMixerView::ShowResultPopup(const ResponseRecycleMixerDraw& response) {
  const std::vector<RewardInfo> rewards = response.RewardList.value_or(std::vector<RewardInfo>{});
  engine::Ref<DailyShopMixerView> self = this;
  auto* popup = LudraPopupManager::CreateOncePopup<DailyShopMixerResultPopup>(DailyShopMixerResultPopup::PrefabPath,
                                                                              [self, rewards](DailyShopMixerResultPopup* p) {
                                                                                p->SetData(rewards);
                                                                                // Tied to the popup's destruction and not to its OK
                                                                                // button, so the view moves on whichever way the
                                                                                // popup is closed.
                                                                                p->SetDestroyedAction([self] {
                                                                                  if (self) self->AfterResult();
                                                                                });
                                                                              });
  if (popup)
    popup->Open();
  else
    AfterResult();  // without the popup the mixer still moves on
}

void DailyShopMixerView::AfterResult() {
  if (ResultCubismAction) ResultCubismAction();
  // Points and step have changed on the server, and with the old list still there the steps below
  // would yield once and return it unchanged.
  _mixerList.reset();
  engine::Ref<DailyShopMixerView> self = this;
  StartCoroutine(RequestRecycleMixerListSteps([self] {
    if (!self) return;
    // The footer still holds the mixer that was just used; its entry is looked up by id in the new
    // list.
    const int32_t id = self->_footerData.Id;
    std::shared_ptr<MixerData> fresh;
    if (self->_mixerList)
      for (const auto& d : *self->_mixerList)
        if (d->Id == id) fresh = d;
    auto master = fresh ? MixerViewMaster(id) : nullptr;
    // The mixer may have left the list, or the request may have brought none. There are then no
    // materials to show, so the view goes back to the mixers and asks for the list again.
    if (!fresh || !master) {
      self->DisplayLock(true);
      self->_mixerList.reset();
      self->SetMixerList();
      self->DisplayLock(true);
      return;
    }
    if (master->CheckCompleteStep(fresh->Step)) {
      // The last step is done, so there is nothing more to mix here; the list is set up in the
      // middle of a fade of the whole view.
      self->CanvasFade([self] {
        if (self) self->SetMixerList();
      });
      return;
    }
    // The renewal follows the mixer's step type, as when it was opened (the reset type is no step
    // type and would show another renewal time).
    fresh->timeLimit = GetStepTimeLimit(master->step_type);
    self->OpenMixerMaterials(*fresh, [self] {
      if (self) self->DisplayLock(true);
    });
  }));
}

// The way out of a failed draw: the list is dropped because the server's state is uncertain, the
// view returns to the mixers, and the lock taken at the confirmation is released.
void DailyShopMixerView::ErrorAction() {
  _mixerList.reset();
  SetMixerList();
  DisplayLock(true);
}

// ---- resetting ----

void DailyShopMixerView::ShowResetStepPopup(const MasterVorrelMixer& master, int32_t reset) {
  // `reset` counts the resets already made and `number` is the one about to be bought. After 0
  // resets this is number 1, and the price is asked for that number.
  const int32_t number = reset + 1;
  const int32_t price = master.ResetStoneUse(number);
  engine::Ref<DailyShopMixerView> self = this;
  // Copied for the listeners, which run long after the reference has ended.
  MasterVorrelMixer row = master;
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([self, row, reset, number, price](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(kResetTitleKey));
    p->SetText(Localization::Format(kResetTextKey, price, number));
    p->SetOkButton([self, row, reset, price] {
      if (!self) return;
      // The stones are compared at the tap, not when the popup opens. A balance equal to the price
      // is enough.
      if (PlayerManager::PlayerModel().Stone() < price) {
        Popups::ShopSidePopupOpeners::OpenStoneShopPopup([self, row, reset](Popups::StoneShopPopup* shop) {
          // Once the shop closes, the question is asked anew, so the price is worked out again and
          // the next OK checks the new balance. Nothing is requested on this path.
          shop->SetDestroyedAction([self, row, reset] {
            if (self) self->ShowResetStepPopup(row, reset);
          });
        });
        return;
      }
      self->StartCoroutine(
          self->_api.RequestRecycleMixerResetStep(row.vorrel_mixer_id, [self](const ResponseRecycleMixerResetStep&) {
            if (!self) return;
            // The reset changes the mixer's step and its tap action, so the list is fetched again
            // and not patched.
            self->_mixerList.reset();
            self->SetMixerList();
          }));
    });
  });
  if (popup) popup->Open();
}

// ---- selling ----

void DailyShopMixerView::SetMaterialSellList() {
  engine::Ref<DailyShopMixerView> self = this;
  // Calls the overload with an argument, which sets up the list; the action passed is the sale's
  // confirmation.
  SetMaterialSellList([self] {
    if (self) self->ShowSellMaterialConfirmationPopup();
  });
}

// The counterpart of the mixing confirmation, using the same popup. There are no draws to count,
// so the header is a fixed text.
void DailyShopMixerView::ShowSellMaterialConfirmationPopup() {
  std::vector<RewardInfo> rewards = ChosenRewards();
  const std::string money = Zel::Common::StringUtility::Get3digitSeparatorString(_footerData.CurrentMoney);
  engine::Ref<DailyShopMixerView> self = this;
  auto* popup = LudraPopupManager::CreateOncePopup<DailyShopMixerConfirmationPopup>(
      DailyShopMixerConfirmationPopup::PrefabPath, [self, rewards, money](DailyShopMixerConfirmationPopup* p) {
        p->SetTitle(Localization::Get(kSellTitleKey));
        p->SetHeaderText(Localization::Get(kSellHeaderKey));
        p->SetFooterText(Localization::Format(kFooterMoneyKey, money));
        p->SetData(rewards);
        p->OkTapEvent = [self] {
          if (self) self->RequestRecycleMixerSell();
        };
      });
  if (popup) popup->Open();
  if (ConfirmationCubismAction) ConfirmationCubismAction();
}

void DailyShopMixerView::RequestRecycleMixerSell() {
  engine::Ref<DailyShopMixerView> self = this;
  // Unlike a draw, a sale belongs to no mixer, so the body is sent as the template builds it.
  StartCoroutine(_api.RequestRecycleMixerSell(CreateRequestRecycleMixerBody<Ludra::RequestRecycleMixerSell>(),
                                              [self](const ResponseRecycleMixerSell&) {
                                                if (!self) return;
                                                if (self->ResultCubismAction) self->ResultCubismAction();
                                                self->CanvasFade([self] {
                                                  // The sell list is set up afresh while the view is
                                                  // dark, so the sold materials don't change before
                                                  // the player's eyes.
                                                  if (self) self->SetMaterialSellList();
                                                });
                                              }));
}

// ---- fades and locks ----

engine::tween::Sequence DailyShopMixerView::CanvasFade(std::function<void()> appendCallback) {
  // Fades the whole view; the overload below can be given a smaller group, such as the mixer list
  // alone.
  return CanvasFade(_group.get(), std::move(appendCallback), nullptr);
}

engine::tween::Sequence DailyShopMixerView::CanvasFade(engine::CanvasGroup* group, std::function<void()> appendCallback,
                                                       std::function<void()> onComplete) {
  // Without a group there is nothing to fade, but both callbacks still run, in the same order. The
  // flows depend on that: ShowMaterialList turns its modal off in `onComplete`.
  if (!group) {
    if (appendCallback) appendCallback();
    if (onComplete) onComplete();
    return {};
  }
  // Fade out, `appendCallback` at alpha 0, fade in, then `onComplete`, so `onComplete` runs after
  // two canvasFadeTime spans.
  auto s = engine::tween::Tweens::NewSequence();
  s.Append(engine::tween::Fade(group, 0.0f, canvasFadeTime));
  if (appendCallback) s.AppendCallback(std::move(appendCallback));
  s.Append(engine::tween::Fade(group, 1.0f, canvasFadeTime));
  if (onComplete) s.AppendCallback(std::move(onComplete));
  return s;
}

// The argument says whether the display is usable: false locks, true unlocks, and `_displayLocked`
// holds the opposite. Calls don't count, so one true ends any number of locks.
void DailyShopMixerView::DisplayLock(bool active) {
  _displayLocked = !active;
  if (auto* header = UIRootManager::HeaderOrNull()) header->SetHeaderBtnEnabled(active);
  if (_group) _group->SetBlocksRaycasts(active);
  if (_frontGroup) _frontGroup->SetBlocksRaycasts(active);
}

// ---- the layout ----

DailyShopMixerView* BuildDailyShopMixerView(engine::Transform* parent, engine::CanvasGroup* frontGroup) {
  using namespace PopupLayout;
  engine::GameObject* m = MakeRect("Mixer", parent, {}, {1920, 920});
  auto* mixer = m->AddComponent<DailyShopMixerView>();
  mixer->_group = m->AddComponent<engine::CanvasGroup>();
  engine::GameObject* list = MakeRect("MixerListRoot", m->transform(), {0, 300}, {600, 0});
  mixer->_mixerListRoot = list->AddComponent<engine::CanvasGroup>();
  mixer->_mixerListView = BuildDailyShopMixerListScrollView(list->transform());
  // Takes the same place as the mixer list root, so only one of the two may be seen at a time;
  // SetMixerList and ShowMaterialList switch between them.
  engine::GameObject* materials = MakeRect("MaterialRoot", m->transform(), {0, 300}, {600, 0});
  mixer->_materialListRoot = materials->AddComponent<engine::CanvasGroup>();
  mixer->_materialList = BuildDailyShopMixerMaterialListScrollView(materials->transform());
  // Belongs to the caller; the view only switches its raycasts in DisplayLock, where null is
  // allowed.
  mixer->_frontGroup = frontGroup;
  mixer->_footer = MakeRect("Footer", m->transform(), {0, -400}, {1200, 100});
  engine::GameObject* fb = MakeRect("FooterButton", mixer->_footer->transform(), {450, 0}, {200, 60});
  fb->AddComponent<engine::Image>();
  mixer->_footerButton = fb->AddComponent<LudraColorTintButton>();
  mixer->_footerCurrentPoint = MakeText("CurrentPoint", mixer->_footer->transform(), {-450, 0}, {200, 40});
  mixer->_footerBasePoint = MakeText("BasePoint", mixer->_footer->transform(), {-300, 0}, {150, 40});
  mixer->_footerRequiredMoneyText = MakeText("RequiredMoney", mixer->_footer->transform(), {-100, 0}, {200, 40});
  mixer->_footerReceiveMoneyText = MakeText("ReceiveMoney", mixer->_footer->transform(), {-100, 0}, {200, 40});
  mixer->_footerStepText = MakeText("Step", mixer->_footer->transform(), {150, 0}, {200, 40});
  mixer->_stepTimeLimit = MakeText("StepTimeLimit", m->transform(), {600, 380}, {300, 40});
  mixer->_noneMaterialPanel = MakeRect("NoneMaterial", m->transform(), {}, {400, 100});
  mixer->_noneMaterialPanelText = MakeText("Text", mixer->_noneMaterialPanel->transform(), {}, {400, 100});
  // Starts hidden, and SetMixerList hides it again on each return to the list.
  mixer->_noneMaterialPanel->SetActive(false);
  // The flights of a mix: from the chosen cells (the list's area) to the footer's points, drawn
  // over the lists; the lights and absorptions are loaded on the first mix.
  engine::GameObject* fx = MakeRect("MixerEffect", m->transform(), {}, {1920, 920});
  auto* effect = fx->AddComponent<DailyShopMixerEffect>();
  engine::GameObject* gather = MakeRect("GatherEffect", fx->transform(), {}, {10, 10});
  effect->_gatherEffect = gather->AddComponent<GatherEffect>();
  gather->SetActive(false);
  // The same spot as the footer's current points, reached from another parent: the footer's (0,
  // -400) plus the text's (-450, 0) gives (-450, -400). If either is moved, this has to follow.
  effect->_endPoint = MakeRect("EndPoint", fx->transform(), {-450, -400}, {10, 10})->transform();
  effect->_rangePosition = MakeRect("Range", fx->transform(), {0, 50}, {1800, 700})->rectTransform();
  effect->_effectParent = MakeRect("Flights", fx->transform(), {}, {10, 10})->transform();
  // Set last, with its parts complete. ShowEffect also copes with a view that has no effect and
  // then shows the result at once.
  mixer->_effect = effect;
  return mixer;
}

}  // namespace Ludra
