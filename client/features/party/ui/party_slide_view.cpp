/*
 * Draws parties as sliding pages of slots and carries slot touches back up to the screen. Data
 * goes down: the slide view hands a page its PartySlideContentsData, the page gives each slot a
 * PartySlotInfoModel, and the slot presenter's subscription makes the PartySlotView redraw.
 * Touches go up the same chain, from button to slot presenter to page to slide view, through a
 * PartySlotListeners set at each level. The dependant object has to be created before pages are
 * filled, since it is copied into their data. The templates at the end must be registered before
 * slots or the director are built.
 */
#include "client/features/party/ui/party_slide_view.h"

#include "client/core/log/localization.h"
#include "client/core/log/debug_log.h"
#include "client/core/native/string_utility.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/resources/ui/ui_cache_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/ui/graphic.h"

namespace Ludra {

namespace {

// Changes the object only when its state differs, which avoids needless activation work on each
// redraw. A null component is ignored, so a view may lack optional parts.
void PartySlideSetActive(engine::Component* c, bool v) {
  if (c && c->gameObject()->activeSelf() != v) c->gameObject()->SetActive(v);
}
void PartySlideSetActive(engine::GameObject* g, bool v) {
  if (g && g->activeSelf() != v) g->SetActive(v);
}
void PartySlideSetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}
// A listener nobody has set is skipped, so a screen may handle just some of the touches.
void PartySlideRun(const PartySlotListener& l, PartySlotPresenter* p) {
  if (l) l(p);
}

}  // namespace

// ---- pages ----

PartySlideContentsData::PartySlideContentsData(int32_t, std::shared_ptr<Ludra::PartyModel> partyModel)
    : PartyInfoModel(std::move(partyModel)) {}

// Builds a placeholder for a party the player does not have. Each slot gets unit 0 and an empty
// equipment id, which PartySlotView::OnSlotInfoModelChaged shows as an empty slot.
PartySlideContentsData::PartySlideContentsData(int32_t partyNo) {
  auto info = std::make_shared<PartyInfo>();
  info->PartyNo = partyNo;
  info->PartyName = DefaultPartyName(partyNo);
  std::vector<PartySlotInfo> slots(PartyConstants::PartyUnitMaxCount);
  for (auto& s : slots) {
    s.UnitId = 0;
    s.PlayerEquipmentId = "";
  }
  info->PartySlotInfoList = std::move(slots);
  PartyInfoModel = std::make_shared<Ludra::PartyModel>(info);
}

std::string PartySlideContentsData::DefaultPartyName(int32_t partyNo) {
  // Without the text (no table loaded) the name still carries its number.
  if (Localization::Get(DefaultPartyNameKey).empty()) return "Party " + std::to_string(partyNo);
  return Localization::Format(DefaultPartyNameKey, partyNo);
}

// ---- slot view ----

void PartySlotView::RemapReferences(const engine::CloneMap& map) {
  // A clone starts with references to the template's own parts, and each is redirected here to the
  // matching part of the clone. A new reference field has to be added to this list, or the cloned
  // slots would go on writing to the template's widget.
  map.Remap(_characterImage);
  map.Remap(_leaderImage);
  map.Remap(_bonusImage);
  map.Remap(_rarityLineUpGroupView);
  for (auto* t : {&_hpLavelText, &_hpValueText, &_offenseLavelText, &_offenseValueText, &_defenseLavelText, &_defenseValueText,
                  &_speedLavelText, &_speedValueText, &_luckValueText, &_levelText, &_bonusText})
    map.Remap(*t);
  map.Remap(CharacterButton);
  map.Remap(BlankButton);
  map.Remap(EquipButton);
  map.Remap(_characterRoot);
  map.Remap(_optionRoot);
  map.Remap(EquipIcon);
  map.Remap(_equipIconRoot);
}

// Does the work that does not depend on a unit: the stat labels, the stars and the equipment icon.
// Values are left to OnSlotInfoModelChaged.
void PartySlotView::Initialize() {
  PartySlideSetText(_hpLavelText, Localization::Get(HpLabelKey));
  PartySlideSetText(_offenseLavelText, Localization::Get(OffenseLabelKey));
  PartySlideSetText(_defenseLavelText, Localization::Get(DefenseLabelKey));
  PartySlideSetText(_speedLavelText, Localization::Get(SpeedLabelKey));
  if (_rarityLineUpGroupView) {
    _rarityLineUpGroupView->Initialize();
    _rarityLineUpGroupView->LineUp(5);
  }
  // Stays hidden until the first model arrives, when OnSlotInfoModelChaged turns it on.
  PartySlideSetActive(_characterImage.get(), false);
  SetBonusActive(false, 0);
  CreateEquipIcon();
}

void PartySlotView::CreateEquipIcon() {
  // An existing icon is kept, so a repeated call does not stack a second one on the slot.
  if (EquipIcon || _equipIconPrefab.empty()) return;
  engine::GameObject* g = engine::InstantiateTemplate(_equipIconPrefab, _equipIconRoot.get());
  auto* icon = g ? g->GetComponent<Ludra::EquipIcon>() : nullptr;
  if (!icon) {
    // An instance without the expected component is removed, so that no unusable object stays
    // under the icon root.
    if (g) engine::GameObject::Destroy(g);
    return;
  }
  g->SetActive(true);
  // The icon only shows the equipment: taps go through it to the slot's equipment button.
  for (engine::Graphic* graphic : g->GetComponentsInChildren<engine::Graphic>(true)) graphic->SetRaycastTarget(false);
  icon->Initialize();
  icon->SetSize(IconBase::IconSize::M);
  icon->SetLevelTextActive(true);
  // Stored last: after a failed creation the field stays null, which UpdateEquipIcon checks before
  // it touches the icon.
  EquipIcon = icon;
}

void PartySlotView::SetPositionFromPartyIndex(int32_t index) {
  engine::RectTransform* rt = gameObject()->rectTransform();
  if (!rt) return;
  // The offset is added to the present position, so this must run once per slot; a second call
  // would move it again. With the template's x of -540 and width of 340, slot 1 lands at -540 +
  // 340 = -200, plus one _intervalWidth.
  engine::Vector2 p = rt->anchoredPosition();
  p.x += static_cast<float>(index) * (rt->rect().width + static_cast<float>(_intervalWidth));
  rt->SetAnchoredPosition(p);
}

void PartySlotView::SetLeaderIconVisible(bool visible) {
  if (_leaderImage) _leaderImage->SetEnabled(visible);
}

// Redraws the whole slot from one model. Views are reused as pages change, so each part is either
// written or hidden on every call and nothing of the earlier unit remains. A missing unit and unit
// id 0 both count as empty; missing equipment and an empty equipment id both count as blank.
void PartySlotView::OnSlotInfoModelChaged(const PartySlotInfoModel& model) {
  const auto& unit = model.UnitInfoModel();
  const auto& equipment = model.EquipmentInfoModel();
  const bool empty = !unit || unit->UnitId == 0;
  const bool blank = !equipment || equipment->UniqueEquipId().empty();
  PartySlideSetActive(BlankButton.get(), empty);
  PartySlideSetActive(_characterRoot.get(), !empty);
  PartySlideSetActive(_optionRoot.get(), !empty);
  PartySlideSetActive(_characterImage.get(), true);
  // Cleared first, then turned on again below only for a unit with an active event bonus.
  SetBonusActive(false, 0);
  shown_ = "empty";
  if (!empty) {
    if (_characterImage)
      _characterImage->LoadAsset(ResourcePathUtility::GetCharacterImageM(unit->VariationId), {}, nullptr,
                                 _dependantGameObject.get());
    // Slot index 0 is the leader, and that flag goes into the status calculation. Blank equipment
    // is passed as null so that it adds nothing to the figures.
    SetUnitStatus(*unit, blank ? nullptr : equipment.get(), model.PartySlotIndex() == 0);
    if (auto bonus = unit->ActiveEventBonus()) SetBonusActive(true, bonus->BonusEffectPercentage());
    // A short text of what the slot shows, such as a unit name followed by "Lv12"; an empty slot
    // keeps "empty".
    shown_ = unit->UnitName + " Lv" + std::to_string(unit->Level);
  }
  // Runs for an empty slot too, as the icon would otherwise keep the equipment of the previous
  // model.
  UpdateEquipIcon(blank, blank ? nullptr : equipment.get());
}

// PartyUtility fills the four stats with the unit's bonuses included, and the equipment's values
// are added afterwards, so those bonuses are not worked out on the equipment's share. A unit at
// 1200 hp with equipment worth 34 shows 1234, grouped in threes.
void PartySlotView::SetUnitStatus(const UnitModel& unit, const Ludra::EquipmentInfoModel* equipment, bool isLeader) {
  int32_t hp = 0, offense = 0, defense = 0, speed = 0;
  PartyUtility::GetAddedBonusUnitStatus(unit, isLeader, hp, offense, defense, speed);
  if (equipment) {
    hp += equipment->CurrentLevelHp;
    offense += equipment->CurrentLevelOffense;
    defense += equipment->CurrentLevelDefense;
    speed += equipment->CurrentLevelSpeed;
  }
  PartySlideSetText(_hpValueText, Zel::Common::StringUtility::Get3digitSeparatorString(hp));
  PartySlideSetText(_offenseValueText, Zel::Common::StringUtility::Get3digitSeparatorString(offense));
  PartySlideSetText(_defenseValueText, Zel::Common::StringUtility::Get3digitSeparatorString(defense));
  PartySlideSetText(_speedValueText, Zel::Common::StringUtility::Get3digitSeparatorString(speed));
  // Luck is the unit's own value; neither the leader flag nor the equipment changes it here.
  PartySlideSetText(_luckValueText, Zel::Common::StringUtility::Get3digitSeparatorString(unit.Luck));
  PartySlideSetText(_levelText, std::to_string(unit.Level));
  UpdateRarity(unit.Rarity);
}

void PartySlotView::UpdateRarity(int32_t rarity) {
  if (!_rarityLineUpGroupView) return;
  // The count is set before the sprite, so the stars just lined up get the sprite of this rarity.
  // Rarity 4 gives four stars.
  _rarityLineUpGroupView->LineUp(rarity);
  _rarityLineUpGroupView->ChangeAllSpriteName(SpriteNameUtility::GetRarityStarSpriteName(rarity));
}

void PartySlotView::UpdateEquipIcon(bool blank, const Ludra::EquipmentInfoModel* equipment) {
  if (!EquipIcon) return;
  // Any bonus mark from the previous equipment is taken off before the new state is known; it
  // comes back below if the new equipment has an active bonus.
  EquipIcon->SetBonusActive(nullptr);
  const bool none = blank || !equipment;
  // Shown first: a text written while hidden keeps its old text until it is shown.
  EquipIcon->SetLevelTextActive(!none);
  EquipIcon->SetRarityFrameActive(!none);
  if (!none) {
    EquipIcon->LoadEquipImage(equipment->EquipId(), _dependantGameObject.get());
    EquipIcon->SetLevel(equipment->CurrentLevel());
    EquipIcon->SetRarity(equipment->Rarity());
    EquipIcon->SetBonusActive(equipment->ActiveEventBonus().get());
  }
  EquipIcon->SetIconEmpty(none);
  EquipIcon->SetIconImageActive(!none);
}

// Pulses the bonus mark while it is visible. The alpha comes from one shared curve read at the
// time since startup, not from a timer of the slot's own, so marks on different slots stay in step
// however late each was shown.
void PartySlotView::Update() {
  engine::Image* image = _bonusImage.get();
  if (!image || !image->gameObject()->activeSelf()) return;
  UiAnimationManager* animation = UiAnimationManager::Instance();
  if (!animation) return;
  engine::Color color = image->color();
  color.a = animation->IconData.EventBonusAlphaCurve.Evaluate(engine::Time::realtimeSinceStartup());
  image->SetColor(color);
  // The text takes the image's whole colour, not just its alpha, so a text colour set elsewhere is
  // overwritten while the mark shows.
  if (engine::Text* text = _bonusText.get()) text->SetColor(color);
}

// The value is ignored when hiding. Without a localized format a value of 15 is written plainly as
// "15%".
void PartySlotView::SetBonusActive(bool isActive, int32_t value) {
  PartySlideSetActive(_bonusImage.get(), isActive);
  PartySlideSetActive(_bonusText.get(), isActive);
  if (!isActive) return;
  std::string format = Localization::Get(BonusTextKey);
  PartySlideSetText(_bonusText, format.empty() ? std::to_string(value) + "%" : Localization::Format(BonusTextKey, value));
}

// ---- slot presenter ----

void PartySlotPresenter::Initialize(int32_t partyIndex) {
  // The index is renewed on every call, but everything below the check happens once. Repeating it
  // would add each button listener a second time, so one tap would run twice, and would shift the
  // slot's position again.
  index_ = partyIndex;
  if (initialized_ || !_view) return;
  initialized_ = true;
  _view->Initialize();
  engine::Ref<PartySlotView> view = _view;
  // The callback holds a checked reference to the view and skips a null model, so it does nothing
  // before a party is set. Tying the subscription to this presenter ends it with the presenter.
  Model.PartySlotInfoModel()
      .Subscribe([view](const std::shared_ptr<PartySlotInfoModel>& m) {
        if (m && view) view->OnSlotInfoModelChaged(*m);
      })
      .AddTo(this);
  engine::Ref<PartySlotPresenter> self(this);
  // Takes a pointer to the member and looks up the listener at the moment of the touch, not now.
  // This matters because the page fills in Listeners only after this method has returned; a copy
  // taken here would stay empty.
  auto bind = [self](PartySlotListener PartySlotListeners::*member) {
    return [self, member] {
      if (self) self->Run(self->Listeners.*member);
    };
  };
  if (_view->CharacterButton) {
    _view->CharacterButton->AddClickListener(bind(&PartySlotListeners::OnCharacterButtonClickedListener));
    _view->CharacterButton->AddLongPressListener(bind(&PartySlotListeners::OnCharacterButtonLongPressedListener));
  }
  if (_view->EquipButton) {
    _view->EquipButton->AddClickListener(bind(&PartySlotListeners::OnEquipButtonClickedListener));
    _view->EquipButton->AddLongPressListener(bind(&PartySlotListeners::OnEquipButtonLongPressedListener));
  }
  if (_view->BlankButton) _view->BlankButton->AddClickListener(bind(&PartySlotListeners::OnBlankButtonClickedListener));
  _view->SetPositionFromPartyIndex(partyIndex);
  _view->SetLeaderIconVisible(partyIndex == 0);
}

void PartySlotPresenter::Run(const PartySlotListener& listener) { PartySlideRun(listener, this); }

// Null until a slot model has been set. An empty slot may still return a model, so callers should
// also look at the unit id.
std::shared_ptr<UnitModel> PartySlotPresenter::UnitInfoModel() const {
  const auto& m = Model.PartySlotInfoModel().Value();
  return m ? m->UnitInfoModel() : nullptr;
}
std::shared_ptr<Ludra::EquipmentInfoModel> PartySlotPresenter::EquipmentInfoModel() const {
  const auto& m = Model.PartySlotInfoModel().Value();
  return m ? m->EquipmentInfoModel() : nullptr;
}

// ---- page ----

void PartyCommonSlideViewContents::Initialize(engine::GameObject* slotTemplate) {
  // Without a template the page has no slots; SetupContents and other users of Slot() must
  // therefore accept null.
  if (!slotTemplate) return;
  engine::Ref<PartyCommonSlideViewContents> self(this);
  // Passes a slot's touch on through the page's own Listeners, read when the touch happens, and
  // keeps the slot as the argument so the screen knows which one was pressed.
  auto forward = [self](PartySlotListener PartySlotListeners::*member) {
    return [self, member](PartySlotPresenter* slot) {
      if (self) PartySlideRun(self->Listeners.*member, slot);
    };
  };
  for (int32_t i = 0; i < PartyConstants::PartyUnitMaxCount; ++i) {
    // A place that is already filled is kept, so calling this again adds only the slots that are
    // lacking.
    if (_partyCharacterPresenter[static_cast<size_t>(i)]) continue;
    engine::GameObject* g = engine::Instantiate(slotTemplate, transform(), false);
    g->SetName("PartySlot" + std::to_string(i));
    auto* slot = g->GetComponent<PartySlotPresenter>();
    if (!slot) continue;
    _partyCharacterPresenter[static_cast<size_t>(i)] = slot;
    slot->Initialize(i);
    slot->Listeners.OnCharacterButtonClickedListener = forward(&PartySlotListeners::OnCharacterButtonClickedListener);
    slot->Listeners.OnCharacterButtonLongPressedListener = forward(&PartySlotListeners::OnCharacterButtonLongPressedListener);
    slot->Listeners.OnEquipButtonClickedListener = forward(&PartySlotListeners::OnEquipButtonClickedListener);
    slot->Listeners.OnEquipButtonLongPressedListener = forward(&PartySlotListeners::OnEquipButtonLongPressedListener);
    slot->Listeners.OnBlankButtonClickedListener = forward(&PartySlotListeners::OnBlankButtonClickedListener);
  }
}

void PartyCommonSlideViewContents::SetupContents(const PartySlideContentsData& data) {
  // Keeps a copy, which PartyCommonSlideView::CurrentShowContentsData later reads to learn which
  // party is on show.
  contentsData_ = data;
  const auto& slots = data.PartyInfoModel ? data.PartyInfoModel->PartySlotInfoList() : std::vector<PartySlotInfo>{};
  for (int32_t i = 0; i < PartyConstants::PartyUnitMaxCount; ++i) {
    PartySlotPresenter* slot = Slot(i);
    if (!slot) continue;
    // Has to come before the model is set: setting the model makes the view redraw, and that
    // redraw passes this object to the image loads.
    slot->SetDependantGameObject(data.DependantGameObject.get());
    // A party shorter than four slots shows the missing ones empty.
    PartySlotInfo info;
    info.UnitId = 0;
    info.PlayerEquipmentId = "";
    // A party with two entries fills slots 0 and 1, and slots 2 and 3 keep the empty info. Entries
    // past the last slot are not read.
    if (i < static_cast<int32_t>(slots.size())) info = slots[static_cast<size_t>(i)];
    slot->Model.SetPartySlotInfoModel(std::make_shared<PartySlotInfoModel>(info, i));
  }
}

// ---- slide view ----

void PartyCommonSlideView::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_canvas);
  map.Remap(_canvasGroup);
  map.Remap(_arrowLeftButton);
  map.Remap(_arrowRightButton);
}

void PartyCommonSlideView::Initialize() {
  // A second run would add the arrow listeners again, and one tap would then slide twice.
  if (_isInitialized) return;
  _isInitialized = true;
  Base::Initialize();
  engine::Ref<PartyCommonSlideView> self(this);
  if (_arrowLeftButton)
    _arrowLeftButton->AddClickListener([self] {
      if (self) self->OnArrowLeftButtonClicked();
    });
  if (_arrowRightButton)
    _arrowRightButton->AddClickListener([self] {
      if (self) self->OnArrowRightButtonClicked();
    });
  // The last step up the chain. The screen sets its handlers on this view's Listeners, and since
  // they are read at each touch, it may set or replace them after Initialize.
  auto forward = [self](PartySlotListener PartySlotListeners::*member) {
    return [self, member](PartySlotPresenter* slot) {
      if (self) PartySlideRun(self->Listeners.*member, slot);
    };
  };
  // Loaded once and shared by all pages, each of which clones it for its own slots. If it is null
  // the pages are still wired but get no slots.
  engine::GameObject* slotTemplate = engine::Resources::LoadTemplate(AssetPathTable::GetPartySlotPrefab());
  for (auto& page : contentsList) {
    if (!page) continue;
    page->Listeners.OnCharacterButtonClickedListener = forward(&PartySlotListeners::OnCharacterButtonClickedListener);
    page->Listeners.OnCharacterButtonLongPressedListener = forward(&PartySlotListeners::OnCharacterButtonLongPressedListener);
    page->Listeners.OnEquipButtonClickedListener = forward(&PartySlotListeners::OnEquipButtonClickedListener);
    page->Listeners.OnEquipButtonLongPressedListener = forward(&PartySlotListeners::OnEquipButtonLongPressedListener);
    page->Listeners.OnBlankButtonClickedListener = forward(&PartySlotListeners::OnBlankButtonClickedListener);
    page->Initialize(slotTemplate);
  }
}

void PartyCommonSlideView::OnArrowLeftButtonClicked() {
  if (_isArrowButtonActive) SlideWithSlideMove(Zel::UI::Slide::SlideMove::Previous);
}
void PartyCommonSlideView::OnArrowRightButtonClicked() {
  if (_isArrowButtonActive) SlideWithSlideMove(Zel::UI::Slide::SlideMove::After);
}
// Refuses slides from any caller while the arrows are off, not just from the arrow buttons. During
// an edit this keeps the edited party on show: a request to slide to index 1 simply does nothing.
void PartyCommonSlideView::Slide(Zel::UI::Slide::SlideMove slideMove, int32_t targetIndex) {
  if (_isArrowButtonActive) Base::Slide(slideMove, targetIndex);
}
void PartyCommonSlideView::OnSlideEnd() {
  // The listener runs before the base class finishes its end-of-slide work, so a handler must not
  // count on that work being done.
  if (OnSlideListener) OnSlideListener();
  Base::OnSlideEnd();
}
// One flag for two effects: it hides the arrows and also makes Slide do nothing. Turning the
// arrows off for looks alone would therefore lock the page as well.
void PartyCommonSlideView::SetArrowButtonActive(bool active) {
  _isArrowButtonActive = active;
  PartySlideSetActive(_arrowLeftButton.get(), active);
  PartySlideSetActive(_arrowRightButton.get(), active);
}
void PartyCommonSlideView::SetScrollBarActive(bool active) { PartySlideSetActive(myScrollBar.get(), active); }
// Switches the canvas object, which in the template below also carries this view, its arrows and
// the pages.
void PartyCommonSlideView::SetActive(bool active) {
  if (_canvas) PartySlideSetActive(_canvas->gameObject(), active);
}
void PartyCommonSlideView::SetRenderCamera(engine::Camera* camera) {
  // The template's canvas uses the screen-space camera mode, which draws through the camera given
  // here.
  if (_canvas) _canvas->SetWorldCamera(camera);
}
// Null when there is no current page or it has not been filled yet. The pointer leads into the
// page itself, so the next SetupContents on that page changes what it shows; copy the data to keep
// it.
const PartySlideContentsData* PartyCommonSlideView::CurrentShowContentsData() const {
  PartyCommonSlideViewContents* page = CurrentPage();
  if (!page || !page->ContentsData()) return nullptr;
  return &*page->ContentsData();
}
void PartyCommonSlideView::SetupDependantGameObject() {
  // An existing object is kept, as pages already filled refer to it.
  if (_dependantGameObject) return;
  engine::GameObject* g = engine::GameObject::Create("dependantGo");
  g->transform()->SetParent(transform(), false);
  _dependantGameObject = g;
}
void PartyCommonSlideView::DestroyDependantGameObject() {
  if (!_dependantGameObject) return;
  // Destroyed at once, not at the end of the frame, and the reference is cleared so that
  // SetupDependantGameObject can make a new one.
  engine::Object::DestroyImmediate(_dependantGameObject.get());
  _dependantGameObject = nullptr;
}
void PartyCommonSlideView::SetUpContents(PartyCommonSlideViewContents* page, const PartySlideContentsData& data) {
  // The caller's data is const and does not carry this view's dependant object, so the object is
  // put into a copy for the page. Data set up before SetupDependantGameObject has run carries a
  // null reference.
  PartySlideContentsData copy = data;
  copy.DependantGameObject = _dependantGameObject;
  Base::SetUpContents(page, copy);
}

// Looks up the one slide view kept in the UI cache. The result is null when the cache, its object
// or the director component is missing, so callers have to check it.
Ludra::PartyCommonSlideView* PartyCommonSlideViewDirector::Shared() {
  auto* cache = UICacheManager::Instance();
  engine::GameObject* g = cache ? cache->PartyCommonSlideView() : nullptr;
  auto* director = g ? g->GetComponent<PartyCommonSlideViewDirector>() : nullptr;
  if (!director) return nullptr;
  director->Initialize();
  return director->SlideView.get();
}

// ---- templates ----

void RegisterPartySlideViewTemplates() {
  using namespace PopupLayout;
  // The slot template below names the equipment icon as its _equipIconPrefab, and CreateEquipIcon
  // builds from that name, so the icon has to be registered as well.
  RegisterEquipIconTemplate();
  engine::Templates::Register(AssetPathTable::GetPartySlotPrefab(), [] {
    // The x of -540 is the place of slot 0; SetPositionFromPartyIndex moves the other slots to the
    // right from there by the width of 340 plus the interval.
    engine::GameObject* root = MakeRect(AssetPathTable::GetPartySlotPrefab(), nullptr, {-540, 0}, {340, 620});
    auto* presenter = root->AddComponent<PartySlotPresenter>();
    auto* view = root->AddComponent<PartySlotView>();
    presenter->_view = view;
    view->_leaderImage = MakeRect("LeaderImage", root->transform(), {-130, 280}, {60, 40})->AddComponent<LudraImageCustom>();
    engine::GameObject* character = MakeRect("CharacterRoot", root->transform(), {0, 60}, {340, 480});
    view->_characterRoot = character;
    view->_characterImage =
        MakeRect("CharacterImage", character->transform(), {0, 0}, {340, 480})->AddComponent<LudraImageCustom>();
    view->CharacterButton = MakeButton("CharacterButton", character->transform(), {0, 0}, {340, 480});
    // Goes with the long-press listener that PartySlotPresenter::Initialize adds to this button;
    // the equipment button gets the same setting.
    view->CharacterButton->isLongPressEnable = true;
    view->_levelText = MakeText("LevelText", character->transform(), {-100, -200}, {120, 40});
    engine::GameObject* rarity = MakeRect("Rarity", character->transform(), {0, 200}, {200, 30});
    auto* star = MakeRect("Star", rarity->transform(), {-80, 0}, {30, 30})->AddComponent<LudraImageCustom>();
    auto* lineUp = rarity->AddComponent<LineUpImageGroupView>();
    // The single star made here is the source image of the group; the number shown is decided
    // later by LineUp.
    lineUp->_srcImage = star;
    view->_rarityLineUpGroupView = lineUp;
    engine::GameObject* option = MakeRect("OptionRoot", root->transform(), {0, -250}, {340, 120});
    view->_optionRoot = option;
    // The row lambda lowers this by 24 after each line, so the rows sit at 50, 26, 2, -22 and -46.
    // Their order is the order of the calls.
    float y = 50;
    auto row = [&](const char* label, const char* value, engine::Ref<engine::Text>& l, engine::Ref<engine::Text>& v) {
      if (label) l = MakeText(label, option->transform(), {-100, y}, {120, 24});
      v = MakeText(value, option->transform(), {60, y}, {160, 24});
      y -= 24;
    };
    row("HpLabel", "HpValue", view->_hpLavelText, view->_hpValueText);
    row("OffenseLabel", "OffenseValue", view->_offenseLavelText, view->_offenseValueText);
    row("DefenseLabel", "DefenseValue", view->_defenseLavelText, view->_defenseValueText);
    row("SpeedLabel", "SpeedValue", view->_speedLavelText, view->_speedValueText);
    // Luck has no label, so the row gets a null label name and this unused reference to fill the
    // parameter.
    engine::Ref<engine::Text> none;
    row(nullptr, "LuckValue", none, view->_luckValueText);
    view->EquipButton = MakeButton("EquipButton", option->transform(), {130, 0}, {80, 80});
    view->EquipButton->isLongPressEnable = true;
    // The icon is placed under the equipment button, which is why CreateEquipIcon stops its
    // graphics from taking touches.
    view->_equipIconRoot = view->EquipButton->transform();
    view->_equipIconPrefab = AssetPathTable::GetEquipIconPrefab();
    view->_bonusImage = MakeRect("BonusImage", root->transform(), {0, -190}, {300, 40})->AddComponent<engine::Image>();
    view->_bonusText = MakeText("BonusText", root->transform(), {0, -190}, {300, 40});
    // Covers the full slot and lies above the character and equipment buttons.
    // OnSlotInfoModelChaged must hide it for a slot with a unit, or it would take their touches.
    view->BlankButton = MakeButton("BlankButton", root->transform(), {0, 0}, {340, 620});
    return root;
  });
  engine::Templates::Register(AssetPathTable::GetPartyCommonSlideViewDirector(), [] {
    engine::GameObject* root = engine::GameObject::CreateUI(AssetPathTable::GetPartyCommonSlideViewDirector());
    auto* director = root->AddComponent<PartyCommonSlideViewDirector>();
    engine::GameObject* canvasObject = engine::GameObject::CreateUI("PartyCommonSlideView", root->transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    canvasObject->rectTransform()->SetSizeDelta({1920, 1080});
    auto* group = canvasObject->AddComponent<engine::CanvasGroup>();
    engine::GameObject* strip = engine::GameObject::CreateUI("Strip", canvasObject->transform());
    engine::GameObject* page = engine::GameObject::CreateUI("Page", strip->transform());
    page->rectTransform()->SetSizeDelta({1500, 700});
    auto* view = canvasObject->AddComponent<PartyCommonSlideView>();
    view->_canvas = canvas;
    view->_canvasGroup = group;
    view->contentsParent = strip->rectTransform();
    // This one page object is the source for the view's pages; it has no slots yet, as Initialize
    // on each page adds them from the slot template.
    view->contentsResource = page->AddComponent<PartyCommonSlideViewContents>();
    view->drawContentsNum = 1;
    view->isSlideRoop = true;
    view->_isActiveModalDuringSlide = true;
    view->_arrowLeftButton = MakeButton("ArrowLeftButton", canvasObject->transform(), {-860, 0}, {100, 160});
    view->_arrowRightButton = MakeButton("ArrowRightButton", canvasObject->transform(), {860, 0}, {100, 160});
    // The director is on the root while the view is on the canvas below it, so this reference is
    // how Shared() gets from the cached object to the view.
    director->SlideView = view;
    return root;
  });
}

}  // namespace Ludra
