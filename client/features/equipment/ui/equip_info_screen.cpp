/*
 * Fills the equipment information screen from one equipment model and lets the player step through
 * a list of them, toggle protection, enlarge the picture and go back. The presenter takes input,
 * asks the screen model for the next piece or the new protect flag, then pushes the result into
 * the view. Texts and picture change at once through SetPlayerEquipDataModel, while the event
 * bonus waits for the frame animation. The model's current equipment and list, together with
 * changeEnabled_, decide whether stepping is possible. The registration at the end builds the
 * object tree and wires the references that the view and presenter use.
 */
#include "client/features/equipment/ui/equip_info_screen.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/event_master.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_setting.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/common/popups/image_viewer_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/screens/common/character/character_status_views.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
void EquipInfoSetActive(engine::GameObject* g, bool active) {
  if (g) g->SetActive(active);
}
// Switches the component's whole game object, children included, not just the component. A missing
// reference is skipped, so the view works with a template that leaves some widgets out.
void EquipInfoSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
void EquipInfoSetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
std::string EquipInfoDigits(int32_t v) { return Zel::Common::StringUtility::Get3digitSeparatorString(v); }
}  // namespace

// ---- view

void EquipInfoScreenView::Initialize() {
  if (frameBackgroundView) frameBackgroundView->Initialize();
  // The bonus stays hidden until ShowEnumerator has opened the frame.
  HideEventBonus();
  if (RarityStars) RarityStars->Initialize();
}

// Writes everything that belongs to the piece except the lock button and the event bonus, which
// SetLockButton and ShowEventBonus handle because they change at other moments.
void EquipInfoScreenView::SetEquipment(const EquipmentInfoModel& e) {
  EquipInfoSetText(NameText.get(), e.EquipName());
  EquipInfoSetText(RubyText.get(), e.EquipNameRuby());
  if (RarityStars) {
    RarityStars->LineUp(e.Rarity());
    RarityStars->ChangeAllSpriteName(SpriteNameUtility::GetRarityStarSpriteName(e.Rarity()));
  }
  EquipInfoSetText(LevelText.get(), std::to_string(e.CurrentLevel()));
  EquipInfoSetText(LevelMaxText.get(), std::to_string(e.LevelLimit()));
  // Without a set of marks the images are left untouched. With one, it is indexed by the view's
  // image count, so it must hold at least as many entries as the view has images.
  if (auto marks = EquipInfoTexts::LimitBreakMarks(e.LimitBreak(), e.LimitBreakMax())) {
    for (size_t i = 0; i < LimitBreakMarks.size(); ++i) {
      LudraImageCustom* image = LimitBreakMarks[i].get();
      if (!image) continue;
      using M = EquipInfoTexts::Mark;
      // A hidden mark gets no new sprite. The other three states switch the image on and differ in
      // the two flags of the sprite name: unlit is false/false, lit true/false, lit at the maximum
      // true/true.
      image->gameObject()->SetActive((*marks)[i] != M::Hidden);
      if ((*marks)[i] == M::Unlit) image->SetSpriteName(SpriteNameUtility::GetLimitBreakSpriteName(false, false));
      if ((*marks)[i] == M::Lit) image->SetSpriteName(SpriteNameUtility::GetLimitBreakSpriteName(true, false));
      if ((*marks)[i] == M::LitMax) image->SetSpriteName(SpriteNameUtility::GetLimitBreakSpriteName(true, true));
    }
  }
  // Kept in the view even when the template has no gauge.
  ShownExperienceRatio = e.ExperienceRatio();
  if (ExpGauge) ExpGauge->SetCurrentGaugeSliderValue(ShownExperienceRatio, false);
  EquipInfoSetText(NextLevelText.get(), EquipInfoTexts::NextLevelText(e));
  EquipInfoSetText(HpText.get(), EquipInfoDigits(e.CurrentLevelHp));
  EquipInfoSetText(OffenseText.get(), EquipInfoDigits(e.CurrentLevelOffense));
  EquipInfoSetText(DefenseText.get(), EquipInfoDigits(e.CurrentLevelDefense));
  EquipInfoSetText(SpeedText.get(), EquipInfoDigits(e.CurrentLevelSpeed));
  // A null skill covers both a piece without a passive skill and one whose master entry is not
  // found. Either way the title is hidden and the detail text falls back to the localized material
  // text.
  const auto skill = e.HasPassiveSkill() ? e.MasterSkillPassive1() : nullptr;
  EquipInfoSetActive(PassiveSkillTitleRoot.get(), skill != nullptr);
  EquipInfoSetText(PassiveSkillDetailText.get(), skill ? Zel::Common::StringUtility::ConvertNewLine(skill->description)
                                                       : Localization::Get(EquipInfoTexts::MaterialTextKey(e)));
  // The frame image is made with the first equipment shown and reused for later ones. If the
  // template yields nothing, FrameImage stays null and the next call tries again.
  if (!FrameImage && FrameImageRoot) {
    engine::GameObject* made = engine::InstantiateTemplate(EquipFrameImageView::PrefabPath, FrameImageRoot.get());
    FrameImage = made ? made->GetComponent<EquipFrameImageView>() : nullptr;
  }
  if (FrameImage) {
    FrameImage->SetEquipImage(e.EquipId());
    FrameImage->SetRarityFrame(e.Rarity());
  }
}

void EquipInfoScreenView::SetLockButton(int32_t protectFlag) {
  if (LockButtonImage) LockButtonImage->SetSpriteName(SpriteNameUtility::GetLockButtonSpriteName(protectFlag));
}

// The root follows the bonus both ways, so a piece without an active bonus also clears the display
// left by the previous one.
void EquipInfoScreenView::ShowEventBonus(const EquipmentInfoModel& e) {
  const auto bonus = e.ActiveEventBonus();
  EquipInfoSetActive(EventBonusRoot.get(), bonus != nullptr);
  if (!bonus || !EventBonusText) return;
  const auto event = LimitedEventMasterRepository::GetLimitedEvent(bonus->LimitedEventId());
  // The rate is stored in hundredths of the displayed number: 2000 is shown as 20. An event
  // missing from the master data leaves its name empty rather than hiding the bonus.
  EventBonusText->SetText(
      Localization::Format(EventBonusTextKey, event ? event->name : std::string(), bonus->BonusEffectRate() / 100));
}

void EquipInfoScreenView::HideEventBonus() { EquipInfoSetActive(EventBonusRoot.get(), false); }

// The equipment is taken by shared pointer value, which keeps it alive while the coroutine waits
// for the frame. Null still opens the frame but leaves the bonus as it was.
engine::Steps EquipInfoScreenView::ShowEnumerator(std::shared_ptr<EquipmentInfoModel> equipment) {
  if (frameBackgroundView) {
    engine::Steps show = frameBackgroundView->ShowEnumerator();
    co_yield show;
  }
  if (equipment) ShowEventBonus(*equipment);
}

engine::Steps EquipInfoScreenView::HideEnumerator() {
  if (frameBackgroundView) {
    engine::Steps hide = frameBackgroundView->HideEnumerator();
    co_yield hide;
  }
  // Runs after the frame has closed, so the old piece's bonus stays up during the closing
  // animation.
  HideEventBonus();
}

void EquipInfoScreenView::SetChangeButtonsActive(bool active) {
  EquipInfoSetActive(LeftButton.get(), active);
  EquipInfoSetActive(RightButton.get(), active);
}

// ---- presenter

void EquipInfoScreenPresenter::RemapReferences(const engine::CloneMap& map) {
  LudraScreenPresenter::RemapReferences(map);
  map.Remap(_flickImageDetector);
}

// Read from the model, so SetIsMulti has to run before the background is asked for; without a
// model the common one is used.
BackgroundId EquipInfoScreenPresenter::GetBackgroundId() const {
  const auto* m = ScreenModel();
  return m && m->IsMulti ? BackgroundId::MultiParty : BackgroundId::Common;
}

// Entry point for showing a piece, used from outside and by each step through the list. With no
// model or no equipment, nothing changes at all.
void EquipInfoScreenPresenter::SetPlayerEquipDataModel(std::shared_ptr<EquipmentInfoModel> equipment,
                                                       const EquipmentModelList* list) {
  auto* m = ScreenModel();
  if (!m || !equipment) return;
  if (auto* v = ScreenView()) {
    v->SetEquipment(*equipment);
    v->SetLockButton(equipment->IsLock() ? 1 : 0);
  }
  // The equipment is moved into the model here, so the view has to be filled from it first. The
  // model's answer tells whether there is something to step to, and the arrows need both that and
  // changeEnabled_.
  const bool changeable = m->SetPlayerEquipDataModel(std::move(equipment), list);
  if (auto* v = ScreenView()) v->SetChangeButtonsActive(changeable && changeEnabled_);
}

// The flag outlasts this call: SetPlayerEquipDataModel combines it with the list's state for the
// arrows, and EquipChangeButtonAction checks it before each step.
void EquipInfoScreenPresenter::SetEquipChangeEnabled(bool enabled) {
  changeEnabled_ = enabled;
  if (auto* v = ScreenView()) v->SetChangeButtonsActive(enabled);
  if (_flickImageDetector) _flickImageDetector->SetEnabled(enabled);
}

void EquipInfoScreenPresenter::SetProtectIconActive(bool active) {
  if (auto* v = ScreenView()) EquipInfoSetActive(v->LockIcon.get(), active);
}

void EquipInfoScreenPresenter::SetIsMulti(bool isMulti) {
  if (auto* m = ScreenModel()) m->IsMulti = isMulti;
}

void EquipInfoScreenPresenter::SetBackScreenSelectSaveData(std::any data) {
  if (auto* m = ScreenModel()) m->EquipSelectSaveData = std::move(data);
}

void EquipInfoScreenPresenter::OnBackScreen() {
  if (!ScreenSettingRepository::IsHeaderBack(GetScreenName())) return;
  const ScreenName parent = GetParentScreenName();
  // The parents listed here are returned to by an explicit move with the back option set; any
  // other parent takes the base behaviour.
  switch (parent) {
    case ScreenName::EquipRebirthScreen:
    case ScreenName::EquipListScreen:
    case ScreenName::PartyFormationScreen:
    case ScreenName::PartySelectScreen:
    case ScreenName::EquipReinforceScreen:
    case ScreenName::EquipSellScreen:
    case ScreenName::EquipSelectScreen: break;
    default: LudraScreenPresenter::OnBackScreen(); return;
  }
  auto* manager = LudraTransitionScreenManager::Instance();
  auto* m = ScreenModel();
  if (!manager || !m) return;
  MoveScreenOptions<> p{.dispose = true};
  p.dispose = false;
  p.back = true;
  // Three of the seven parents get the selection data and the multi flag back; the rebirth, list
  // and two party screens are moved to without them. The lambda copies both values, so it doesn't
  // depend on this screen's model when it runs. A target that is not a receiver is skipped.
  const bool handsBack = parent == ScreenName::EquipReinforceScreen || parent == ScreenName::EquipSellScreen ||
                         parent == ScreenName::EquipSelectScreen;
  if (handsBack)
    p.sendParam = [data = m->EquipSelectSaveData, isMulti = m->IsMulti](ScreenPresenterBase* s) {
      if (auto* target = dynamic_cast<IEquipSelectSaveDataReceiver*>(s)) target->ReceiveEquipSelectSaveData(data, isMulti);
    };
  manager->MoveScreen(parent, std::move(p));
}

void EquipInfoScreenPresenter::EquipChangeButtonAction(int32_t step) {
  auto* m = ScreenModel();
  if (!m || !m->CanChange() || !changeEnabled_) return;
  // Taken into a local first, so the pointer passed on below does not point into the model that is
  // being updated.
  auto list = m->EquipmentList;
  auto next = m->EquipChangeButtonAction(step);
  if (!next) return;
  SetPlayerEquipDataModel(next, &list);
  // A change made while the last one still plays starts the frame over from its hide.
  StopCoroutine(change_);
  // The handle is kept so that the next change, or leaving the screen, can stop this one.
  change_ = StartCoroutine(ChangeEnumerator());
}

// The texts and picture already show the new piece when this starts; what it adds is the frame
// animation and the new piece's event bonus.
engine::Steps EquipInfoScreenPresenter::ChangeEnumerator() {
  auto* v = ScreenView();
  auto* m = ScreenModel();
  if (!v || !m || !m->EquipmentModel) co_return;
  // The frame closes and opens again around the newly shown equipment.
  {
    engine::Steps hide = v->HideEnumerator();
    co_yield hide;
  }
  // The model's equipment is read after the hide has finished, so the bonus belongs to the piece
  // that is current at that moment.
  engine::Steps show = v->ShowEnumerator(m->EquipmentModel);
  co_yield show;
}

// Flicking left moves on like the right arrow (+1), and flicking right moves back like the left
// arrow (-1). A vertical flick sends step 0 through the same checks and leaves the outcome to the
// model.
void EquipInfoScreenPresenter::OnFlick(MoveDirection direction) {
  if (direction == MoveDirection::Left) EquipChangeButtonAction(1);
  if (direction == MoveDirection::Right) EquipChangeButtonAction(-1);
  if (direction == MoveDirection::Up || direction == MoveDirection::Down) EquipChangeButtonAction(0);
}

void EquipInfoScreenPresenter::OnLockButtonClicked() {
  // One request at a time: a second press while it runs would send the same flag twice.
  if (protectRequesting_) return;
  // Raised before the coroutine starts, because the coroutine lowers it at its end. Raised
  // afterwards, it could stay up when the coroutine finishes at once and block every later press.
  protectRequesting_ = true;
  StartCoroutine(ProtectEnumerator());
}

engine::Steps EquipInfoScreenPresenter::ProtectEnumerator() {
  auto* m = ScreenModel();
  if (m) {
    engine::Steps toggle = m->ToggleProtect();
    co_yield toggle;
    // The sprite comes from the flag the model holds once the toggle has ended, not from a guess
    // made at the press.
    if (auto* v = ScreenView()) v->SetLockButton(m->ProtectFlg);
  }
  // Reached with or without a model, so that a press without one does not block the next.
  protectRequesting_ = false;
}

void EquipInfoScreenPresenter::OnLoupeButtonClicked() {
  auto* m = ScreenModel();
  if (!m) return;
  // Copied out so the popup's callback needs neither the model nor this presenter.
  const int32_t id = m->EquipId;
  auto* popup = LudraPopupManager::CreateOncePopup<Popups::ImageViewerScreenPopup>(
      Popups::ImageViewerScreenPopup::PrefabPath, [id](Popups::ImageViewerScreenPopup* p) {
        if (p) p->Initialize(id, static_cast<Popups::IllustType>(IllustTypeEquip));
      });
  if (popup) popup->Open();
}

engine::Steps EquipInfoScreenPresenter::OnInitialize() {
  // The listeners hold this reference instead of a bare this pointer and test it on each call, so
  // an input arriving after the presenter is gone does nothing.
  engine::Ref<EquipInfoScreenPresenter> self(this);
  if (auto* v = ScreenView()) {
    const auto bind = [&](LudraButton* b, std::function<void()> f) {
      if (b) b->AddClickListener(std::move(f));
    };
    bind(v->LeftButton.get(), [self] {
      if (self) self->EquipChangeButtonAction(-1);
    });
    bind(v->RightButton.get(), [self] {
      if (self) self->EquipChangeButtonAction(1);
    });
    bind(v->LockButton.get(), [self] {
      if (self) self->OnLockButtonClicked();
    });
    bind(v->LoupeButton.get(), [self] {
      if (self) self->OnLoupeButtonClicked();
    });
  }
  if (_flickImageDetector)
    _flickImageDetector->OnFlickListener = [self](MoveDirection d) {
      if (self) self->OnFlick(d);
    };
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  if (auto* v = ScreenView()) v->Initialize();
}

engine::Steps EquipInfoScreenPresenter::OnInEnumerator() {
  // The view's show and the base's in start together; the step ends when both have.
  auto shown = std::make_shared<bool>(false);
  if (auto* v = ScreenView()) {
    // A static function with value parameters, because a coroutine copies its parameters into its
    // own frame, whereas a capturing lambda's captures would vanish with the temporary lambda. The
    // shared flag likewise outlives whichever side ends first.
    struct Show {
      static engine::Steps Run(engine::Steps show, std::shared_ptr<bool> done) {
        co_yield show;
        *done = true;
      }
    };
    StartCoroutine(Show::Run(v->ShowEnumerator(ScreenModel() ? ScreenModel()->EquipmentModel : nullptr), shown));
  } else {
    *shown = true;
  }
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
  while (!*shown) co_yield engine::NextFrame{};
}

engine::Steps EquipInfoScreenPresenter::OnOutEnumerator() {
  StopCoroutine(change_);  // a change still playing would open the frame again behind the move
  change_ = {};
  // Started but not waited for: unlike the way in, this step ends with the base's out, whether or
  // not the frame has finished closing.
  if (auto* v = ScreenView()) StartCoroutine(v->HideEnumerator());
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
}

// ---- template

void RegisterEquipInfoScreenTemplate() {
  // SetEquipment instantiates the frame image by its prefab path, so that template is registered
  // along with the screen.
  RegisterEquipFrameImageViewTemplate();
  const std::string name(ScreenNameText(ScreenName::EquipInfoScreen));
  // The name is captured by value because the builder may run after this function has returned.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    EquipInfoScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<EquipInfoScreenPresenter>(name, view);
    auto* presenter = root->GetComponent<EquipInfoScreenPresenter>();
    engine::Transform* t = root->transform();
    view->frameBackgroundView = CharacterScreenLayout::MakeFrameBackground(t, {350, 0}, {760, 900});
    view->FrameImageRoot = MakeRect("FrameImageRoot", t, {-450, 0}, {520, 520})->transform();
    // Centred on the picture and 40 units larger on each side (600 against 520), so a flick may
    // start slightly outside it.
    presenter->_flickImageDetector = MakeRect("FlickArea", t, {-450, 0}, {600, 600})->AddComponent<FlickImageDetector>();
    view->LoupeButton = MakeButton("LoupeButton", t, {-200, -250}, {80, 80});
    view->LockButton = MakeButton("LockButton", t, {500, 350}, {90, 90});
    // The image sits on the button's own object, so changing the lock sprite changes the button
    // itself. LockIcon below is separate and follows SetProtectIconActive.
    view->LockButtonImage = view->LockButton->gameObject()->AddComponent<LudraImageCustom>();
    view->LockIcon = MakeRect("LockIcon", t, {-650, 230}, {60, 60})->AddComponent<LudraImageCustom>();
    // The arrows stand 410 units to either side of the picture's centre at -450, giving -860 and
    // -40.
    view->LeftButton = MakeButton("LeftButton", t, {-860, 0}, {100, 160});
    view->RightButton = MakeButton("RightButton", t, {-40, 0}, {100, 160});
    view->NameText = MakeText("Name", t, {350, 350}, {600, 50});
    view->RubyText = MakeText("Ruby", t, {350, 400}, {600, 30});
    engine::GameObject* stars = MakeRect("Rarity", t, {350, 290}, {300, 40});
    view->RarityStars = stars->AddComponent<LineUpImageGroupView>();
    view->RarityStars->_srcImage = MakeRect("Star", stars->transform(), {}, {36, 36})->AddComponent<LudraImageCustom>();
    view->LevelText = MakeText("Level", t, {250, 230}, {120, 40});
    view->LevelMaxText = MakeText("LevelMax", t, {380, 230}, {120, 40});
    // The marks run to the right in steps of 40 from x 500 (500, 540, 580 and so on); at 36 wide
    // they leave a gap of 4.
    for (size_t i = 0; i < view->LimitBreakMarks.size(); ++i)
      view->LimitBreakMarks[i] =
          MakeRect("LimitBreak" + std::to_string(i), t, {500.0f + 40 * i, 230}, {36, 36})->AddComponent<LudraImageCustom>();
    engine::GameObject* gauge = MakeRect("ExpGauge", t, {350, 180}, {500, 20});
    view->ExpGauge = gauge->AddComponent<LudraGaugeViewBase>();
    view->NextLevelText = MakeText("NextLevel", t, {350, 150}, {500, 30});
    view->HpText = MakeText("Hp", t, {250, 90}, {200, 40});
    view->OffenseText = MakeText("Offense", t, {500, 90}, {200, 40});
    view->DefenseText = MakeText("Defense", t, {250, 40}, {200, 40});
    view->SpeedText = MakeText("Speed", t, {500, 40}, {200, 40});
    // The detail text is a sibling, not a child, so it stays visible with the material text when
    // the title is switched off.
    view->PassiveSkillTitleRoot = MakeRect("PassiveSkillTitle", t, {350, -30}, {500, 40});
    view->PassiveSkillDetailText = MakeText("PassiveSkillDetail", t, {350, -120}, {600, 140});
    view->EventBonusRoot = MakeRect("EventBonus", t, {350, -300}, {600, 80});
    // A child of the bonus root, so switching the root hides the text with it.
    view->EventBonusText = MakeText("Text", view->EventBonusRoot->transform(), {}, {580, 70});
    return root;
  });
}

}  // namespace Ludra
