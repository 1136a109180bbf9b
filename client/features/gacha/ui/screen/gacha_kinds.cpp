/*
 * Drives the gacha tables of the different kinds and builds the object trees they are cloned from.
 * A presenter subscribes to its model in Initialize; incoming gacha data is kept, turned into draw
 * buttons and fixed-draw numbers in its view, and read again when the table is shown or hidden.
 * Showing goes through SetActiveSafe, which fills the title, hooks the buttons of a common panel
 * that lives outside the table, and starts a coroutine cycling through the pick-up characters;
 * hiding undoes this. The view, the common panel and the 3D pick-up presenter must be attached
 * before the first show, since missing ones are skipped silently. The kinds override only the
 * steps in which they differ, and the templates at the end pair a presenter with its view.
 */
#include "client/features/gacha/ui/screen/gacha_kinds.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/features/gacha/ui/pickup/gacha_pickup_3d_direct.h"
#include "client/protocol/clients/account_clients.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/detail/detail_info_select_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

namespace {
// Accepts null, so views can switch optional parts without testing them first. The overload for
// components switches the whole owning object, not just the component.
void GachaKindsSetActive(engine::GameObject* g, bool active) {
  if (g) g->SetActive(active);
}
void GachaKindsSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
void GachaKindsSetSprite(LudraImageCustom* image, const std::string& name) {
  if (image) image->SetSpriteName(name);
}
}  // namespace

// ---- the shared panel

void GachaCommonView::RemapReferences(const engine::CloneMap& map) {
  // A clone starts with references to the template's own parts; the map swaps them for the clone's
  // copies. A new reference field that points inside the tree has to be added here, or the clone
  // would drive the template's object.
  MonoBehaviour::RemapReferences(map);
  map.Remap(CharacterDetailButton);
  map.Remap(ProvideListButton);
  map.Remap(_seriesGachaDetailText);
  map.Remap(_characterInfoRoot);
  map.Remap(_characterTitleText);
  map.Remap(_characterNameText);
  map.Remap(_setRoleIcon);
  map.Remap(_rarityLineUpGroupView);
  map.Remap(_haveUnitStoryImage);
  map.Remap(_newImage);
  map.Remap(_revivalImage);
}

// Starts with the buttons and the character info hidden; a presenter's OnShow turns on what its
// gacha needs. The story, new and revival marks need no call of their own because they sit under
// the character info root.
void GachaCommonView::Initialize() {
  SetCharacterDetailButtonActive(false);
  SetProvideListButtonActive(false);
  SetCharacterInfoRootActive(false);
  if (_rarityLineUpGroupView) _rarityLineUpGroupView->Initialize();
}

// The badges are set before the master lookup, so they follow the arguments even for an unknown
// unit. In that case the error is logged and title, name, role and stars keep their previous
// content.
void GachaCommonView::SetCharacterInfo(int32_t unitId, bool isNew, bool isRevival) {
  GachaKindsSetActive(_newImage.get(), isNew);
  GachaKindsSetActive(_revivalImage.get(), isRevival);
  const auto unit = MasterUnitAccessor::GetUnit(unitId);
  if (!unit) {
    Zel::Common::DebugLog::LogError("GachaCommonView: no master unit " + std::to_string(unitId));
    return;
  }
  if (_characterTitleText) _characterTitleText->SetText(unit->title);
  if (_characterNameText) _characterNameText->SetText(unit->name);
  if (_setRoleIcon) _setRoleIcon->SetIcon(*unit);
  if (_rarityLineUpGroupView) {
    // Rarity decides both how many stars are lined up and which sprite they use.
    _rarityLineUpGroupView->LineUp(unit->rarity);
    _rarityLineUpGroupView->ChangeAllSpriteName(SpriteNameUtility::GetRarityStarSpriteName(unit->rarity));
  }
}

void GachaCommonView::SetSeriesGachaDetailText(const std::string& text) {
  if (_seriesGachaDetailText) _seriesGachaDetailText->SetText(text);
}
void GachaCommonView::SetCharacterDetailButtonActive(bool active) { GachaKindsSetActive(CharacterDetailButton.get(), active); }
void GachaCommonView::SetProvideListButtonActive(bool active) { GachaKindsSetActive(ProvideListButton.get(), active); }
void GachaCommonView::SetCharacterInfoRootActive(bool active) { GachaKindsSetActive(_characterInfoRoot.get(), active); }
void GachaCommonView::SetHaveUnitStoryImageActive(bool active) { GachaKindsSetActive(_haveUnitStoryImage.get(), active); }

// ---- the discount panel

void DiscountLightController::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_counterLight);
}

void DiscountLightController::SetLightActive(bool active) { GachaKindsSetActive(_counterLight.get(), active); }

void DiscountInfoView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_titleTextImg);
  map.Remap(_discountSingleTextImg);
  map.Remap(_discountMultTextImg);
  map.Remap(_discountSingleTextImgEng);
  map.Remap(_discountMultTextImgEng);
  map.Remap(_remainNumImg);
  map.Remap(_counterRoot);
  map.Remap(_counterLightRoot);
  map.Remap(_countBase);
}

void DiscountInfoView::Awake() {
  MonoBehaviour::Awake();
  // The Eng variants start hidden, and nothing in SetDiscountInfo turns them on; it works with the
  // other pair of images.
  GachaKindsSetActive(_discountSingleTextImgEng.get(), false);
  GachaKindsSetActive(_discountMultTextImgEng.get(), false);
}

// Fills the panel from the number of discounted draws left and the total. With none left the whole
// panel is hidden and the other parts are not touched; a later call with a positive number shows
// it again.
void DiscountInfoView::SetDiscountInfo(int32_t remaining, int32_t total, GachaTypes::RewardType rewardType) {
  if (remaining < 1) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (_titleTextImg) {
    _titleTextImg->SetSpriteName(SpriteNameUtility::GetDisctountInfoTitle(rewardType));
    auto* rect = _titleTextImg->rectTransform();
    using R = GachaTypes::RewardType;
    // The title sprites differ in width, so the rect is sized to the chosen one to avoid
    // stretching it. A reward type other than these three keeps the size the rect already has.
    if (rewardType == R::UnitAndRelic) rect->SetSizeDelta({300, 29});
    if (rewardType == R::Relic) rect->SetSizeDelta({168, 29});
    if (rewardType == R::Unit) rect->SetSizeDelta({183, 29});
  }
  GachaKindsSetSprite(_discountSingleTextImg.get(), SpriteNameUtility::GetDisctountInfoSingleText(rewardType));
  GachaKindsSetSprite(_discountMultTextImg.get(), SpriteNameUtility::GetDisctountInfoMultiTitle(rewardType));
  if (_remainNumImg) _remainNumImg->SetNum(remaining, ImageNumberView::ImgType::Gold);
  SetCounterInfo(remaining, total);
}

// Chooses between two layouts. A total of 0 or 1 needs no progress display, so the single text is
// shown and the counter hidden; from 2 upwards the multi text appears with a row of lights, one
// per discounted draw.
void DiscountInfoView::SetCounterInfo(int32_t remaining, int32_t total) {
  if (total < 2) {
    GachaKindsSetActive(_discountSingleTextImg.get(), true);
    GachaKindsSetActive(_discountMultTextImg.get(), false);
    GachaKindsSetActive(_counterRoot.get(), false);
    return;
  }
  GachaKindsSetActive(_discountSingleTextImg.get(), false);
  GachaKindsSetActive(_discountMultTextImg.get(), true);
  GachaKindsSetActive(_counterRoot.get(), true);
  // The lights are cloned from _countBase into _counterLightRoot, so without both there is nothing
  // to build; the texts above have already been switched by then.
  if (!_countBase || !_counterLightRoot) {
    Zel::Common::DebugLog::LogError("DiscountInfoView: no counter template");
    return;
  }
  for (int32_t i = 0; i < total; ++i) {
    engine::GameObject* made = engine::Instantiate(_countBase->gameObject(), _counterLightRoot.get());
    made->SetActive(true);
    made->transform()->SetLocalScale({1, 1, 1});
    const engine::Vector3 p = made->transform()->localPosition();
    made->transform()->SetLocalPosition({p.x, p.y, 0});
    auto* light = made->GetComponent<DiscountLightController>();
    // Lights stand for draws already used, filled from the left. With total 5 and remaining 2, i <
    // 3 lights indexes 0, 1 and 2 and leaves 3 and 4 dark.
    light->SetLightActive(i < total - remaining);
    counters_.emplace_back(light);
  }
  if (_counterRoot) {
    // Widens the root to fit the row: total widths plus the gaps between them. With 5 lights of
    // width 40 that is 200 plus 4 times Padding. The layout group made in MakeDiscountInfoView
    // uses the same Padding as its spacing, so the two must change together.
    const float baseWidth = _countBase->gameObject()->rectTransform()->sizeDelta().x;
    _counterRoot->SetSizeDelta({total * baseWidth + (total - 1) * Padding, _counterRoot->sizeDelta().y});
  }
  // The template itself is not one of the counted lights, so it is hidden after the clones are
  // made.
  _countBase->gameObject()->SetActive(false);
}

// ---- the table base

void GachaViewBase::RemapReferences(const engine::CloneMap& map) {
  // Covers the parts inside the table's own tree. PickUp3dDirecter and _gachaCommonView are absent
  // because they are handed in from outside through the presenter's setters.
  MonoBehaviour::RemapReferences(map);
  map.Remap(_titleImage);
  map.Remap(_gachaButtonGroup);
  map.Remap(_endTimeText);
  map.Remap(imageNumberRoot);
  map.Remap(imageNumEffectObj);
  map.Remap(silverImageNumberView);
  map.Remap(goldImageNumberView);
  map.Remap(_bgCanvas);
  map.Remap(_uiCanvas);
  map.Remap(_effectCanvas);
  map.Remap(_bgCanvasGroup);
  map.Remap(_uiCanvasGroup);
  map.Remap(_effectCanvasGroup);
}

// Returns the groups in drawing order: background, UI, effect. Without a view the list is empty;
// with one, an entry can still be null if that layer was not set.
std::vector<engine::Ref<engine::CanvasGroup>> GachaPresenterBase::HavingCanvasGroups() const {
  if (!_view) return {};
  return {_view->_bgCanvasGroup, _view->_uiCanvasGroup, _view->_effectCanvasGroup};
}

// Falls back to the table's own transform when there is no button group. Only buttons that were
// really created enter Buttons, the list OnGachaInfoModelChanged later uses to destroy them.
GachaButtonPresenterBase* GachaViewBase::CreateGachaButton(const GachaButtonInfo& record,
                                                           std::shared_ptr<const GachaInfoModel> gacha) {
  engine::Transform* parent = _gachaButtonGroup ? _gachaButtonGroup.get() : transform();
  GachaButtonPresenterBase* presenter = GachaButtonPresenterBase::Create(parent, record, std::move(gacha), false);
  if (presenter) Buttons.emplace_back(presenter);
  return presenter;
}

// Both numbers have to be at least 1 for the display to make sense; otherwise the digits and their
// effect, which sits on a separate canvas, are hidden together. fixedCount goes to the silver
// digits, fixedNumber to the gold ones.
void GachaViewBase::SetFixedCount(int32_t fixedCount, int32_t fixedNumber) {
  if (fixedCount < 1 || fixedNumber < 1) {
    GachaKindsSetActive(imageNumEffectObj.get(), false);
    GachaKindsSetActive(imageNumberRoot.get(), false);
    return;
  }
  if (silverImageNumberView) silverImageNumberView->SetNum(fixedCount, ImageNumberView::ImgType::Silber);
  if (goldImageNumberView) goldImageNumberView->SetNum(fixedNumber, ImageNumberView::ImgType::Gold);
}

void GachaViewBase::Update() {
  MonoBehaviour::Update();
  // The height test also protects the division below from a zero height.
  if (!_titleImage || engine::Screen::height() <= 0) return;
  // The casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division would give
  // 1.
  const float a = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // The layout is touched only when the aspect changes. The first frame always passes, as no
  // aspect is stored yet.
  if (_actualAspect && *_actualAspect == a) return;
  _actualAspect = a;
  // Maps the aspect to a factor that falls as the screen gets wider. At AspectMin or narrower t is
  // 1 and the title's bottom edge gets the full offset; halfway through the range it is 0.5; at
  // AspectMin + AspecRange or wider it is 0.
  const float t = std::clamp(1.0f - (a - AspectMin) / AspecRange, 0.0f, 1.0f);
  _titleImage->rectTransform()->SetOffsetMin({0, TitleImageBottomOfsetMax * t});
}

void GachaPresenterBase::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_view);
}

// Creates the model first, because the subscription and the later pick-up coroutine both read it.
// IsStartPickupUpdate is cleared so that the coroutine waits until it is set from outside.
void GachaPresenterBase::Initialize() {
  model_ = CreateModel();
  engine::Ref<GachaPresenterBase> self(this);
  gachaSubscription_ = model_->GachaInfoModel().Subscribe([self](const std::shared_ptr<const GachaInfoModel>& g) {
    // self is checked because the callback may run when the presenter is gone, and g because the
    // model can hold no gacha yet. OnGachaInfoModelChanged can therefore rely on a non-null gacha.
    if (self && g) self->OnGachaInfoModelChanged(g);
  });
  if (_view) _view->Initialize();
  IsStartPickupUpdate = false;
}

// The reference is stored in the view, so _view has to be set before this call; without it the
// presenter passed in is dropped. SetGachaCommonView follows the same rule.
void GachaPresenterBase::SetPickUpDirectPresenter(GachaPickUp3dDirectPresenter* presenter) {
  if (_view) _view->PickUp3dDirecter = presenter;
}

void GachaPresenterBase::SetGachaCommonView(GachaCommonView* view) {
  if (_view) _view->_gachaCommonView = view;
}

GachaCommonView* GachaPresenterBase::CommonView() const { return _view ? _view->_gachaCommonView.get() : nullptr; }

// Runs OnShow and OnHide only on a real change, which keeps listeners and coroutine paired. A
// table that is already active gets no OnShow from SetActiveSafe(true), so it has to start out
// inactive. The object is activated before OnShow, which starts a coroutine on it.
void GachaPresenterBase::SetActiveSafe(bool active) {
  if (gameObject()->activeSelf() == active) return;
  gameObject()->SetActive(active);
  if (active)
    OnShow();
  else
    OnHide();
}

// Takes over new gacha data while the table may be hidden or shown. It rebuilds what belongs to
// the table itself; the title image and the common panel are left to OnShow.
void GachaPresenterBase::OnGachaInfoModelChanged(const std::shared_ptr<const GachaInfoModel>& gacha) {
  gacha_ = gacha;
  if (!_view) return;
  // A gacha without an end time clears the text, so none stays behind from the previous data.
  if (_view->_endTimeText) _view->_endTimeText->SetText(gacha->HasEndTime() ? gacha->EndTimeText() : "");
  // Old buttons are destroyed at once rather than at the end of the frame, so they don't share the
  // layout group with the new ones created below.
  for (auto& b : _view->Buttons)
    if (b) engine::Object::DestroyImmediate(b->gameObject());
  _view->Buttons.clear();
  // Last record first: the first record's button ends up last in the group.
  const auto& records = gacha->ButtonInfoList();
  for (auto it = records.rbegin(); it != records.rend(); ++it) _view->CreateGachaButton(*it, gacha);
  if (!gacha->PickupUnitInfoList().empty()) {
    std::vector<GachaAppealUnitInfoModel> units;
    for (const GachaAppealInfo& a : gacha->PickupUnitInfoList()) units.emplace_back(a);
    // The list is replaced as a whole. A running UpdatePickUpEnumerator reads it afresh on its
    // next round and checks its index again, so a shorter list is fine.
    model_->GachaAppealUnitInfoModelList = std::move(units);
  }
  _view->SetFixedCount(gacha->FixedCount(), gacha->FixedNumber());
}

// Prepares the table and the common panel from the stored gacha; before any data has arrived it
// does nothing. The provide list button is set up for all gachas, the detail button only for those
// with a pick-up update, and the character info only if IsShowPickUpCharacter also agrees. OnHide
// tests the same conditions to undo it.
void GachaPresenterBase::OnShow() {
  if (!gacha_ || !_view) return;
  _view->LoadTitleImage(ResourcePathUtility::GetGachaTopPath(gacha_->SeriesId()));
  GachaCommonView* common = CommonView();
  engine::Ref<GachaPresenterBase> self(this);
  if (common) {
    common->SetSeriesGachaDetailText(Zel::Common::StringUtility::ConvertNewLine(gacha_->SeriesText()));
    common->SetProvideListButtonActive(true);
    if (common->ProvideListButton) {
      // Removing the old token first keeps one listener per presenter when OnShow runs again
      // without a hide between; otherwise one tap would open the page twice.
      common->ProvideListButton->RemoveClickListener(provideListToken_);
      provideListToken_ = common->ProvideListButton->AddClickListener([self] {
        if (self) self->OnProvideListButtonClicked();
      });
    }
  }
  if (!gacha_->IsPickupUpdate()) return;
  // The handle guards against a second cycle running beside the first; StopUpdate clears it so
  // that the next show can start again.
  if (!_updatePickUpCoroutine && IsShowPickUpCharacter()) _updatePickUpCoroutine = StartCoroutine(UpdatePickUpEnumerator());
  if (common) {
    common->SetCharacterDetailButtonActive(true);
    if (common->CharacterDetailButton) {
      common->CharacterDetailButton->RemoveClickListener(detailToken_);
      detailToken_ = common->CharacterDetailButton->AddClickListener([self] {
        if (self) self->OnCharacterDetailButtonClicked();
      });
    }
  }
  if (!IsShowPickUpCharacter()) return;
  if (common) common->SetCharacterInfoRootActive(true);
  // Shows the first unit right away, since the coroutine may still be waiting for
  // IsStartPickupUpdate; it then begins with the same unit. front() needs a non-empty list, so
  // IsShowPickUpCharacter may be true only when there is a pick-up unit.
  const GachaAppealUnitInfoModel first(gacha_->PickupUnitInfoList().front());
  OnBeginUpdatePickup(first);
  if (_view->PickUp3dDirecter) _view->PickUp3dDirecter->LoadStartFirstShowPickUp3dCharacter(first);
}

// Gives the common panel back. Its listeners must go, or a tap would still reach this hidden
// table. Hide the old table before showing the next one: in the other order these calls would
// switch off the buttons the next one has just turned on.
void GachaPresenterBase::OnHide() {
  if (!gacha_) return;
  GachaCommonView* common = CommonView();
  if (gacha_->IsPickupUpdate() && common) {
    common->SetCharacterDetailButtonActive(false);
    if (common->CharacterDetailButton) common->CharacterDetailButton->RemoveClickListener(detailToken_);
    detailToken_ = 0;
    if (IsShowPickUpCharacter()) {
      common->SetCharacterInfoRootActive(false);
      common->SetHaveUnitStoryImageActive(false);
    }
  }
  StopUpdate();
  if (common) {
    common->SetProvideListButtonActive(false);
    if (common->ProvideListButton) common->ProvideListButton->RemoveClickListener(provideListToken_);
    provideListToken_ = 0;
  }
}

// Ends both the cycle and the transition it may be waiting for. The sequence is played as an
// object of its own, so it is stopped separately from the coroutine.
void GachaPresenterBase::StopUpdate() {
  if (!gacha_ || !gacha_->IsPickupUpdate() || !IsShowPickUpCharacter()) return;
  if (_updatePickUpCoroutine) StopCoroutine(_updatePickUpCoroutine);
  _updatePickUpCoroutine = engine::Coroutine();
  if (_updatePickupCoroutineSequence) _updatePickupCoroutineSequence->Stop();
  _updatePickupCoroutineSequence = nullptr;
}

// Cycles through the pick-up units until StopUpdate ends it or the list is missing or empty. A
// round updates the info panel, plays the transition to its end, then waits the unit's SecondTime.
engine::Steps GachaPresenterBase::UpdatePickUpEnumerator() {
  while (!IsStartPickupUpdate) co_yield engine::NextFrame{};
  size_t i = 0;
  for (;;) {
    const auto& units = model_->GachaAppealUnitInfoModelList;
    if (!units || units->empty()) co_return;
    if (i >= units->size()) i = 0;
    // The last unit is followed by the first: with three units the pairs are 0-1, 1-2, 2-0. A
    // single unit is its own successor.
    const size_t next = i + 1 < units->size() ? i + 1 : 0;
    // These are copies on purpose: the model's list can be replaced while the coroutine is
    // suspended, which would leave references dangling.
    const GachaAppealUnitInfoModel current = (*units)[i], following = (*units)[next];
    OnBeginUpdatePickup(current);
    _updatePickupCoroutineSequence = GetUpdatePickUpCouroutineSequence(current, following);
    // The local pointer keeps the sequence alive across the yields even if StopUpdate clears the
    // member. Without a 3D presenter there is no sequence, and the round consists only of the wait
    // below.
    if (auto sequence = _updatePickupCoroutineSequence) {
      sequence->Play();
      while (!sequence->IsComplete()) co_yield engine::NextFrame{};
    }
    co_yield engine::WaitForSeconds{static_cast<float>(current.SecondTime())};
    ++i;
  }
}

// Virtual step that supplies one round's animation; null means there is none to play.
std::shared_ptr<Zel::Common::CoroutineSequence> GachaPresenterBase::GetUpdatePickUpCouroutineSequence(
    const GachaAppealUnitInfoModel& current, const GachaAppealUnitInfoModel& next) {
  GachaPickUp3dDirectPresenter* pickUp = _view ? _view->PickUp3dDirecter.get() : nullptr;
  if (!pickUp) return nullptr;
  auto sequence = std::make_shared<Zel::Common::CoroutineSequence>(this);
  sequence->Insert(0, pickUp->UpdatePickUp3dCharacterEnumerator(current, next));
  return sequence;
}

// Puts one unit's data on the common panel. It is called by OnShow for the first unit and by the
// coroutine at the start of a round, so overrides must cope with the same unit twice in a row.
void GachaPresenterBase::OnBeginUpdatePickup(const GachaAppealUnitInfoModel& unit) {
  GachaCommonView* common = CommonView();
  if (!common) return;
  common->SetCharacterInfo(unit.UnitId(), unit.IsNewAppeal(), unit.IsRevivalAppeal());
  common->SetHaveUnitStoryImageActive(unit.UnitStoryFlg());
}

void GachaPresenterBase::OnCharacterDetailButtonClicked() {
  // The popup lists PickupInfoList, which carries an item type per entry, not the unit-only list
  // used for the cycle. An entry is flagged as discounted when its DiscountEnd is above 0.
  std::vector<DetailInfoSelectCellData> list;
  if (gacha_)
    for (const GachaAppealInfo& a : gacha_->PickupInfoList()) list.push_back({a.ItemType, a.ItemId, a.DiscountEnd > 0});
  // The popup callback captures the gacha and the list by value, so it shows the data as of the
  // tap even if gacha_ changes before it runs.
  const auto gacha = gacha_;
  auto* popup = LudraPopupManager::CreateOncePopup<DetailInfoSelectPopupL>(
      DetailInfoSelectPopupL::PrefabPath, [gacha, list](DetailInfoSelectPopupL* p) {
        if (!p) return;
        if (gacha) p->SetGachaInfo(static_cast<int32_t>(gacha->Type()), static_cast<int32_t>(gacha->RewardType()));
        p->SetData(list);
      });
  if (popup) popup->Open();
}

void GachaPresenterBase::OnProvideListButtonClicked() {
  if (!gacha_) return;
  // Only the id goes into the callback, which therefore doesn't depend on the presenter or its
  // gacha when the maintenance check answers.
  const int32_t seriesId = gacha_->SeriesId();
  // A failed check is the transport's to show; the page then stays closed.
  StartCoroutine(MaintenanceApiClient::RequestMaintenanceCheckEnumerator(MaintenanceType::Gacha, [seriesId](const auto&) {
    Popups::WebViewPopup::CreatePopup(Localization::Get("Gacha_ProvidingRatio"),
                                      Popups::ServiceUrlTable::ConvertToGachaProvidingUrl(seriesId), nullptr, nullptr, true);
  }));
}

// ---- the kinds

void StoryGachaView::RemapReferences(const engine::CloneMap& map) {
  GachaViewBase::RemapReferences(map);
  map.Remap(_characterImage);
}

// Adds to the common step the image path for the unit's variation. Only the path is stored here;
// the cast gives null for another view type, and then nothing more happens.
void StoryGachaPresenter::OnBeginUpdatePickup(const GachaAppealUnitInfoModel& unit) {
  GachaPresenterBase::OnBeginUpdatePickup(unit);
  if (auto* v = dynamic_cast<StoryGachaView*>(_view.get()))
    v->CharacterImagePath = ResourcePathUtility::GetCharacterImage(unit.VariationId());
}

void TicketGachaPresenter::OnShow() {
  // The base call turns the provide list button on, so hiding it has to come afterwards.
  GachaPresenterBase::OnShow();
  if (auto* common = CommonView()) common->SetProvideListButtonActive(false);
}

void FriendGachaPresenter::OnShow() {
  GachaPresenterBase::OnShow();
  if (auto* common = CommonView()) common->SetProvideListButtonActive(false);
}

// Changes nothing: it checks that at least one button record has a non-zero ConsumeId and logs an
// error otherwise, also when there are no records.
void EventTicketGachaPresenter::SetEventTicket() {
  const auto& gacha = CurrentGacha();
  if (!gacha) return;
  for (const GachaButtonInfo& b : gacha->ButtonInfoList())
    if (b.ConsumeId != 0) return;
  engine::Debug::LogError("ConsumeIdが設定されていません");
}

void DiscountWithSpecifiedRareGachaView::RemapReferences(const engine::CloneMap& map) {
  GachaViewBase::RemapReferences(map);
  map.Remap(_discountInfoView);
}

void DiscountWithSpecifiedRareGachaView::SetDiscountInfo(int32_t remaining, int32_t total, GachaTypes::RewardType rewardType) {
  if (_discountInfoView) _discountInfoView->SetDiscountInfo(remaining, total, rewardType);
}

void DiscountWithSpecifiedRareGachaPresenter::OnGachaInfoModelChanged(const std::shared_ptr<const GachaInfoModel>& gacha) {
  GachaPresenterBase::OnGachaInfoModelChanged(gacha);
  auto* v = dynamic_cast<DiscountWithSpecifiedRareGachaView*>(_view.get());
  if (!v) return;
  const auto& records = gacha->ButtonInfoList();
  // Without records the zeros make the panel hide itself, so no discount from earlier data stays
  // visible.
  if (records.empty()) {
    v->SetDiscountInfo(0, 0, gacha->RewardType());
    return;
  }
  // The discount numbers come from the first record alone, the one whose button the base class
  // places last in the group.
  v->SetDiscountInfo(records.front().DiscountNumber, records.front().DiscountTotalNumber, gacha->RewardType());
}

// ---- templates

namespace {
using namespace PopupLayout;

// Builds the parts common to all kinds on the given root, with P as presenter and V as view. P
// needs a _view that can point to V, and V must derive from GachaViewBase.
template <class P, class V>
GachaViewBase* GachaKindsTable(engine::GameObject* root) {
  auto* presenter = root->AddComponent<P>();
  auto* view = root->AddComponent<V>();
  // Three layers in drawing order; the UI layer takes the taps of the table's parts.
  const auto layer = [root](const char* name, engine::Ref<engine::Canvas>& canvas, engine::Ref<engine::CanvasGroup>& group) {
    // The canvas and group parameters are references to the view's fields, so creating a layer
    // also fills them in.
    engine::GameObject* o = MakeRect(name, root->transform(), {}, {1920, 1080});
    canvas = o->AddComponent<engine::Canvas>();
    group = o->AddComponent<engine::CanvasGroup>();
    return o;
  };
  layer("BgCanvas", view->_bgCanvas, view->_bgCanvasGroup);
  engine::Transform* ui = layer("UiCanvas", view->_uiCanvas, view->_uiCanvasGroup)->transform();
  // Only the UI layer gets a raycaster, so the effect layer drawn above it doesn't take taps meant
  // for the buttons.
  ui->gameObject()->AddComponent<engine::GraphicRaycaster>();
  layer("EffectCanvas", view->_effectCanvas, view->_effectCanvasGroup);
  view->_titleImage = MakeRect("TitleImage", ui, {0, 250}, {1000, 400})->AddComponent<engine::Image>();
  view->_endTimeText = MakeText("EndTimeText", ui, {-500, -220}, {600, 40});
  view->_gachaButtonGroup = MakeRect("GachaButtonGroup", ui, {150, -350}, {1500, 140})->rectTransform();
  // The buttons side by side.
  view->_gachaButtonGroup->gameObject()->template AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
  view->imageNumberRoot = MakeRect("FixedNumber", ui, {-500, -100}, {400, 60});
  // Has the same position as the number root but hangs under the effect canvas, so that it is
  // drawn over the digits. SetFixedCount has to hide both for that reason.
  view->imageNumEffectObj = MakeRect("FixedNumberEffect", view->_effectCanvas->transform(), {-500, -100}, {400, 60});
  // Builds the two digit groups with the same code; the pointer to member says which view field
  // receives the result.
  for (auto [name, x, number] : {std::tuple{"Silver", -80.0f, &GachaViewBase::silverImageNumberView},
                                 std::tuple{"Gold", 80.0f, &GachaViewBase::goldImageNumberView}}) {
    engine::GameObject* digits = MakeRect(name, view->imageNumberRoot->transform(), {x, 0}, {120, 60});
    auto* numbers = digits->AddComponent<ImageNumberView>();
    numbers->baseImg = MakeRect("Digit", digits->transform(), {}, {30, 50})->AddComponent<LudraImageCustom>();
    numbers->imgParent = digits->transform();
    view->*number = numbers;
  }
  // This link is what the presenter's methods work through. In a clone,
  // GachaPresenterBase::RemapReferences redirects it to the cloned view.
  presenter->_view = view;
  return view;
}

// Registers a builder under the prefab path of the kind; the tree is made when the builder runs,
// not here. extra runs after the common parts exist, so it can attach its own to the canvases.
template <class P, class V>
void GachaKindsRegister(GachaTypes::ViewType kind, std::function<void(V*)> extra = nullptr) {
  engine::Templates::Register(AssetPathTable::GetGachaTablePrefabPath(GachaViewTypeName(kind)), [extra] {
    engine::GameObject* root = MakeRect("GachaTable", nullptr, {}, {1920, 1080});
    // The cast is valid because GachaKindsTable has just created the view as a V.
    auto* view = static_cast<V*>(GachaKindsTable<P, V>(root));
    if (extra) extra(view);
    return root;
  });
}
}  // namespace

DiscountInfoView* MakeDiscountInfoView(engine::Transform* parent, engine::Vector2 position) {
  engine::GameObject* root = MakeRect("DiscountInfoView", parent, position, {420, 160});
  auto* view = root->AddComponent<DiscountInfoView>();
  const auto image = [&](const char* name, engine::Vector2 pos, engine::Vector2 size) {
    return MakeRect(name, root->transform(), pos, size)->AddComponent<LudraImageCustom>();
  };
  view->_titleTextImg = image("Title", {0, 60}, {300, 29});
  // The single and multi texts share one place, since SetCounterInfo shows just one of them at a
  // time.
  view->_discountSingleTextImg = image("SingleText", {0, 20}, {300, 29});
  view->_discountMultTextImg = image("MultiTitle", {0, 20}, {300, 29});
  view->_discountSingleTextImgEng = image("SingleTextEng", {0, 20}, {300, 29});
  view->_discountMultTextImgEng = image("MultiTitleEng", {0, 20}, {300, 29});
  engine::GameObject* remain = MakeRect("RemainNumber", root->transform(), {150, 60}, {60, 40});
  view->_remainNumImg = remain->AddComponent<ImageNumberView>();
  view->_remainNumImg->baseImg = MakeRect("Digit", remain->transform(), {}, {24, 40})->AddComponent<LudraImageCustom>();
  view->_remainNumImg->imgParent = remain->transform();
  view->_counterRoot = MakeRect("CounterRoot", root->transform(), {0, -40}, {40, 40})->rectTransform();
  view->_counterLightRoot = MakeRect("CounterLightRoot", view->_counterRoot->transform(), {}, {400, 40})->rectTransform();
  view->_counterLightRoot->gameObject()->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(DiscountInfoView::Padding);
  // The light template hangs under the panel root, not under CounterLightRoot, so the layout group
  // there arranges only the clones. Its width of 40 is the one SetCounterInfo uses to compute the
  // row.
  engine::GameObject* count = MakeRect("CountBase", root->transform(), {}, {40, 40});
  view->_countBase = count->AddComponent<DiscountLightController>();
  view->_countBase->_counterLight = MakeRect("Light", count->transform(), {}, {40, 40});
  view->_discountSingleTextImgEng->gameObject()->SetActive(false);
  view->_discountMultTextImgEng->gameObject()->SetActive(false);
  return view;
}

// Builds the common panel. The series text and both buttons are children of the root and not of
// the character info, so a gacha without pick-up characters can show them while the info stays
// hidden.
GachaCommonView* MakeGachaCommonView(engine::Transform* parent) {
  engine::GameObject* root = MakeRect("GachaCommonView", parent, {}, {1920, 1080});
  auto* view = root->AddComponent<GachaCommonView>();
  view->_seriesGachaDetailText = MakeText("SeriesText", root->transform(), {-500, -150}, {600, 60});
  view->ProvideListButton = MakeButton("ProvideListButton", root->transform(), {-820, -420}, {200, 70});
  view->CharacterDetailButton = MakeButton("CharacterDetailButton", root->transform(), {-600, -420}, {200, 70});
  view->_characterInfoRoot = MakeRect("CharacterInfo", root->transform(), {500, 150}, {500, 200});
  engine::Transform* info = view->_characterInfoRoot->transform();
  view->_characterTitleText = MakeText("Title", info, {0, 60}, {480, 40});
  view->_characterNameText = MakeText("Name", info, {0, 10}, {480, 50});
  engine::GameObject* role = MakeRect("Role", info, {-200, -50}, {60, 60});
  view->_setRoleIcon = role->AddComponent<SetRoleIcon>();
  // The role's background image sits on the icon object itself and the mark is its child, so the
  // mark is drawn on top.
  view->_setRoleIcon->typeBgImage = role->AddComponent<LudraImageCustom>();
  view->_setRoleIcon->roleMarkImage = MakeRect("Mark", role->transform(), {}, {50, 50})->AddComponent<LudraImageCustom>();
  engine::GameObject* stars = MakeRect("Rarity", info, {0, -50}, {300, 40});
  view->_rarityLineUpGroupView = stars->AddComponent<LineUpImageGroupView>();
  view->_rarityLineUpGroupView->_srcImage = MakeRect("Star", stars->transform(), {}, {36, 36})->AddComponent<LudraImageCustom>();
  view->_haveUnitStoryImage = MakeRect("UnitStory", info, {200, -50}, {80, 40});
  view->_newImage = MakeRect("New", info, {-200, 90}, {80, 30});
  view->_revivalImage = MakeRect("Revival", info, {-100, 90}, {80, 30});
  return view;
}

// A new kind needs an entry here with its presenter, view and view type. Kinds with parts of their
// own pass a function that adds them, as the story image on the background canvas and the discount
// panel on the UI canvas.
void RegisterGachaKindTemplates() {
  using V = GachaTypes::ViewType;
  GachaKindsRegister<PeriodLimitGachaPresenter, PeriodLimitGachaView>(V::PeriodLimitGacha);
  GachaKindsRegister<StoryGachaPresenter, StoryGachaView>(V::StoryGacha, [](StoryGachaView* v) {
    v->_characterImage =
        MakeRect("CharacterImage", v->_bgCanvas->transform(), {500, 0}, {600, 800})->AddComponent<LudraImageCustom>();
  });
  GachaKindsRegister<TicketGachaPresenter, TicketGachaView>(V::TicketGacha);
  GachaKindsRegister<FriendGachaPresenter, FriendGachaView>(V::FriendGacha);
  GachaKindsRegister<BeginnerGachaPresenter, BeginnerGachaView>(V::BeginnerGacha);
  GachaKindsRegister<EventTicketGachaPresenter, EventTicketGachaView>(V::EventTicketGacha);
  GachaKindsRegister<ComebackGachaPresenter, ComebackGachaView>(V::ComebackGacha);
  GachaKindsRegister<DiscountWithSpecifiedRareGachaPresenter, DiscountWithSpecifiedRareGachaView>(
      V::DiscountWithSpecifiedRareGacha, [](DiscountWithSpecifiedRareGachaView* v) {
        v->_discountInfoView = MakeDiscountInfoView(v->_uiCanvas->transform(), {500, -200});
      });
  GachaKindsRegister<RetryGachaPresenter, RetryGachaView>(V::RetryGacha);
}

}  // namespace Ludra
