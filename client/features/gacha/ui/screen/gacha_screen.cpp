/*
 * Runs the gacha screen: it turns a gacha list response into one table per gacha, keeps a single
 * table shown, and watches for a change of day. The presenter wires its input in OnInitialize,
 * gets the list and builds the tables in OnPrepareInEnumerator, then lets the move-in, move-out
 * and Update hooks drive them. Arrows, flicks and the menu just change the index in
 * GachaScreenModel; the subscription to that index calls OnGachaTableIndexChanged, which updates
 * tables, scroll bar, funds panel and step view together. The model's gacha list and
 * _operatiogGachaTableList are parallel, so one index has to fit both.
 * RegisterGachaScreenTemplates builds the object tree these classes expect.
 */
#include "client/features/gacha/ui/screen/gacha_screen.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/common/popups/material_limit_notify_command.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/string_format.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/gacha/rules/gacha_draw_check.h"
#include "client/features/gacha/ui/popups/gacha_popup_utility.h"
#include "client/features/gacha/ui/screen/gacha_kinds.h"
#include "client/protocol/clients/gacha_api.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/header_presenter.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

namespace {
// Switches the component's whole game object, so its children go with it. A null component is
// skipped, which lets callers pass optional references unchecked.
void GachaScreenSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

// An event-ticket gacha is shown only while the player holds a ticket one of its buttons names.
bool GachaScreenHoldsEventTicket(const GachaInfoModel& gacha) {
  PlayerDataAccessor accessor;
  // The first button whose ConsumeId has a count of at least 1 settles the answer. A gacha without
  // buttons gives false and is therefore left out of the screen.
  for (const GachaButtonInfo& b : gacha.ButtonInfoList())
    if (accessor.GetEventGachaTicketCountFromTicketId(b.ConsumeId) >= 1) return true;
  return false;
}

}  // namespace

// SetupGachaScreenFromResponse passes the result to AssetPathTable::GetGachaTablePrefabPath, so
// these strings are lookup keys: a changed spelling here must match the path its table template is
// registered under.
std::string GachaViewTypeName(GachaTypes::ViewType type) {
  using V = GachaTypes::ViewType;
  // The switch has no default: None, and any number from the server that is not an enumerator,
  // leave it and reach the return at the end.
  switch (type) {
    case V::PeriodLimitGacha: return "PeriodLimitGacha";
    case V::StoryGacha: return "StoryGacha";
    case V::TicketGacha: return "TicketGacha";
    case V::FriendGacha: return "FriendGacha";
    case V::BeginnerGacha: return "BeginnerGacha";
    case V::EventTicketGacha: return "EventTicketGacha";
    case V::ComebackGacha: return "ComebackGacha";
    case V::DiscountWithSpecifiedRareGacha: return "DiscountWithSpecifiedRareGacha";
    case V::RetryGacha: return "RetryGacha";
    case V::None: break;
  }
  return "";
}

// ---- funds panel

void GachaInfoView::RemapReferences(const engine::CloneMap& map) {
  // The copy constructor copies references that still point into the object being cloned; this
  // step turns them to the matching objects of the clone. A new reference field has to be added in
  // both places, or the clone would lack it or keep pointing at the source.
  MonoBehaviour::RemapReferences(map);
  map.Remap(_stoneText);
  map.Remap(_friendPointText);
  map.Remap(_goldTicketText);
  map.Remap(_silverTicketText);
  map.Remap(_bronzeTicketText);
  map.Remap(_eventTicketCountGo);
  map.Remap(_eventTicketCountText);
  map.Remap(_eventTicketIcon);
}

// Refreshes the whole panel for the gacha now shown; OnGachaTableIndexChanged calls it on each
// accepted index. The texts are checked one by one, so a panel built without some of them still
// fills the rest.
void GachaInfoView::UpdateFunds(std::optional<int32_t> eventTicketId) {
  using Zel::Common::StringUtility;
  PlayerDataAccessor accessor;
  if (_stoneText) _stoneText->SetText(StringUtility::Get3digitSeparatorString(accessor.Stone()));
  if (_friendPointText) _friendPointText->SetText(StringUtility::Get3digitSeparatorString(accessor.FriendPoint()));
  if (_goldTicketText) _goldTicketText->SetText(StringUtility::Get3digitSeparatorString(accessor.GoldTicketCount()));
  if (_silverTicketText) _silverTicketText->SetText(StringUtility::Get3digitSeparatorString(accessor.SilverTicketCount()));
  if (_bronzeTicketText) _bronzeTicketText->SetText(StringUtility::Get3digitSeparatorString(accessor.BronzeTicketCount()));
  GachaScreenSetActive(_eventTicketCountGo.get(), eventTicketId.has_value());
  // Without an event ticket the group has just been hidden, so its old count and icon path may
  // stay as they are until a gacha with a ticket is shown.
  if (!eventTicketId) return;
  if (_eventTicketCountText)
    _eventTicketCountText->SetText(std::to_string(accessor.GetEventGachaTicketCountFromTicketId(*eventTicketId)));
  if (_eventTicketIcon) EventTicketIconPath = ResourcePathUtility::GetEventGachaTicketIconPath(*eventTicketId);
}

void GachaInfoView::Update() {
  // Stones alone are refreshed per frame. The friend points and ticket counts keep the values of
  // the last UpdateFunds call.
  if (_stoneText) _stoneText->SetText(Zel::Common::StringUtility::Get3digitSeparatorString(PlayerDataAccessor().Stone()));
}

// ---- the screen

void GachaScreenView::RemapReferences(const engine::CloneMap& map) {
  // This view declares no copy constructor, so the clone receives its members by the implicit copy
  // and each of its own references is redirected here.
  LudraScreenView::RemapReferences(map);
  map.Remap(ArrowLeftButton);
  map.Remap(ArrowRightButton);
  map.Remap(_scrollbar);
  map.Remap(_gachaTableRoot);
  map.Remap(_pickUp3dDirectPresenter);
  map.Remap(_gachaCommonView);
  map.Remap(_frontCamera);
  map.Remap(_backCamera);
}

// The hand-written copy constructor carries over just the four references below. The table list,
// first index, scroll value, prepared flag and index subscription start afresh in a clone.
void GachaScreenPresenter::RemapReferences(const engine::CloneMap& map) {
  LudraScreenPresenter::RemapReferences(map);
  map.Remap(_flickImageDetector);
  map.Remap(_menuTableView);
  map.Remap(_infoView);
  map.Remap(_stepStateView);
}

void GachaScreenPresenter::Start() {
  LudraScreenPresenter::Start();
  // Recording today's day before the first comparison keeps Update from taking the entry itself
  // for a change of day.
  GachaUtility::SetDayEnterGacha(ServerTimeUtility::GetCurrentDateTime().Day());
  // The accessor returns a reference to shared state, so this assignment clears the flag for
  // everyone. Left set by an earlier draw, it would keep the day check in Update silent on this
  // visit.
  IsMoveToGachaPerformance() = false;
}

// Prepares the view's parts, runs the base initialization, and then connects input to the model.
// The connections come last because they need the model, and without a GachaScreenModel the
// coroutine ends before making them.
engine::Steps GachaScreenPresenter::OnInitialize() {
  auto* v = ScreenView();
  if (v) {
    if (v->_gachaCommonView) v->_gachaCommonView->Initialize();
    if (v->_pickUp3dDirectPresenter) {
      v->_pickUp3dDirectPresenter->Initialize();
      // The pick-up magic circle fades in and out with the screen's own 3D objects.
      engine::MeshRenderer* circle = v->_pickUp3dDirectPresenter->MagicCircleMeshRenderer();
      auto& faded = v->FadeMeshRendererList;
      // The renderer is compared by pointer first, so a circle already in the fade list is not
      // entered a second time.
      if (circle && std::none_of(faded.begin(), faded.end(), [circle](const auto& r) { return r.get() == circle; }))
        faded.emplace_back(circle);
    }
    if (v->ArrowLeftButton) v->ArrowLeftButton->SetOnClickedSystemSe(SeDefine::System::Slide);
    if (v->ArrowRightButton) v->ArrowRightButton->SetOnClickedSystemSe(SeDefine::System::Slide);
  }
  // The steps are held in a named local, which lives in this coroutine's frame while they are
  // being run. The other hooks of this class follow the same pattern.
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* m = ScreenModel();
  if (!m) co_return;
  // The callbacks below hold a Ref instead of a bare this and test it on each call, because they
  // are stored in other objects and may be called at a later time.
  engine::Ref<GachaScreenPresenter> self(this);
  // An index published while the model has no gacha list is ignored here. That is why
  // SetupGachaScreenFromResponse stores the list before it sets the first index.
  indexSubscription_ = m->CurrentGachaTableIndex().Subscribe([self](int32_t index) {
    if (self && self->ScreenModel() && self->ScreenModel()->GachaInfoModelList()) self->OnGachaTableIndexChanged(index);
  });
  if (v && v->ArrowLeftButton)
    v->ArrowLeftButton->AddClickListener([self] {
      if (self && self->ScreenModel()) self->ScreenModel()->DecreaseGachaTableIndex();
    });
  if (v && v->ArrowRightButton)
    v->ArrowRightButton->AddClickListener([self] {
      if (self && self->ScreenModel()) self->ScreenModel()->IncreaseGachaTableIndex();
    });
  if (_menuTableView)
    _menuTableView->OnSelectGacha = [self](int32_t index) {
      if (self) self->OnSelectGacha(index);
    };
  if (_flickImageDetector)
    _flickImageDetector->OnFlickListener = [self](MoveDirection d) {
      if (self) self->OnFlick(d);
    };
  if (auto* footer = UIRootManager::FooterOrNull()) footer->SetGachaNotiIconViewActive(false);
}

// The content follows the finger: a flick to the right brings the previous gacha, one to the left
// the next. Other directions change nothing.
void GachaScreenPresenter::OnFlick(MoveDirection direction) {
  auto* m = ScreenModel();
  if (!m) return;
  if (direction == MoveDirection::Right) m->DecreaseGachaTableIndex();
  if (direction == MoveDirection::Left) m->IncreaseGachaTableIndex();
}

void GachaScreenPresenter::OnSelectGacha(int32_t index) {
  if (auto* m = ScreenModel()) m->UpdateGachaTableIndex(index);
}

// Asks for the normal or the tutorial list and converts whichever answer arrives into one form.
// The result is written through a reference, so the caller must keep the target alive until these
// steps end; both callers hold it in their own coroutine frame and read an empty value as no
// answer.
engine::Steps GachaScreenPresenter::RequestListEnumerator(std::optional<ResponseGachaList>& out) {
  GachaUtility::AnyGachaListResponse any;
  // The two callbacks write to a local by reference, so they must run before this coroutine ends;
  // the yield below keeps the local alive for the length of the request.
  engine::Steps request = GachaApi::RequestGachaListOrTotiral([&any](const ResponseGachaList& r) { any = r; },
                                                              [&any](const ResponseTutorialGachaList& r) { any = r; });
  co_yield request;
  out = GachaUtility::ConvertResponseGachaList(any);
}

engine::Steps GachaScreenPresenter::OnPrepareInEnumerator() {
  const bool tutorial = TutorialStateHelper::IsTutorialPlaying();
  if (tutorial) {
    GachaScreenSetActive(_infoView.get(), false);
    if (auto* header = UIRootManager::HeaderOrNull()) header->SetEnableHeaderBackButton(false);
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  auto* m = ScreenModel();
  // A response already placed in the model is used directly and saves the request.
  if (m && m->ResponseGachaList()) {
    SetupGachaScreenFromResponse(*m->ResponseGachaList());
  } else if (m) {
    std::optional<ResponseGachaList> response;
    engine::Steps request = RequestListEnumerator(response);
    co_yield request;
    // Without an answer the transport has spoken; nothing is built.
    if (response) SetupGachaScreenFromResponse(*response);
  }
  prepared_ = true;
}

// Builds the tables and hands the same gachas to the pick-up display, the menu and the model. It
// appends to _operatiogGachaTableList and to the view's CanvasGroups without emptying them, so it
// counts on running once per presenter.
void GachaScreenPresenter::SetupGachaScreenFromResponse(const ResponseGachaList& response) {
  auto* m = ScreenModel();
  auto* v = ScreenView();
  if (!m || !v) return;
  GachaScreenModel::GachaList list;
  // An absent list is treated as an empty one. The temporary made by value_or lives for the whole
  // loop, so the reference to each entry stays valid inside the body.
  for (const GachaInfo& info : response.GachaList.value_or(std::vector<GachaInfo>{})) {
    auto gacha = std::make_shared<const GachaInfoModel>(info);
    // Skipping here, before anything is created, leaves the gacha out of both parallel lists, so
    // the indices of the others still match.
    if (gacha->Type() == GachaTypes::ViewType::EventTicketGacha && !GachaScreenHoldsEventTicket(*gacha)) continue;
    engine::Transform* root = v->_gachaTableRoot ? v->_gachaTableRoot.get() : transform();
    engine::GameObject* object =
        engine::InstantiateTemplate(AssetPathTable::GetGachaTablePrefabPath(GachaViewTypeName(gacha->Type())), root);
    auto* table = object ? object->GetComponent<GachaPresenterBase>() : nullptr;
    if (!table) {
      // A kind without a table template cannot be shown; the others still are.
      Zel::Common::DebugLog::LogError("GachaScreen: no table for gacha type " + std::to_string(info.Type));
      // The template may exist and yet lack a GachaPresenterBase. Its object is then destroyed, as
      // no list would hold it and it would stay under the table root.
      if (object) engine::Object::DestroyImmediate(object);
      continue;
    }
    object->SetName("GachaTable" + std::to_string(gacha->SeriesId()));
    // Initialize makes the table's model, so it has to come before the Model() call below. The
    // shared panel and the pick-up presenter are also handed over before the gacha is set, so they
    // are in place when the table receives it.
    table->Initialize();
    table->SetGachaCommonView(v->_gachaCommonView.get());
    table->SetPickUpDirectPresenter(v->_pickUp3dDirectPresenter.get());
    table->Model()->SetGachcaInfoModel(gacha);
    // Both lists grow in the same pass: entry i of one belongs to entry i of the other. With three
    // gachas of which the second is skipped, the third gets index 1 in both.
    list.push_back(gacha);
    _operatiogGachaTableList.emplace_back(table);
  }
  if (v->_pickUp3dDirectPresenter) v->_pickUp3dDirectPresenter->CreateCharactersUsedInEachGachaTable(list);
  if (_menuTableView) _menuTableView->Setup(list);
  // The list is moved away here, so its other users, the pick-up display and the menu, must come
  // earlier.
  m->SetGachaInfoModelList(std::move(list));
  // One pager icon per gacha shown.
  if (v->_scrollbar) v->_scrollbar->SetUp(static_cast<int32_t>(_operatiogGachaTableList.size()), true);
  // All tables start hidden; the index set at the end of this method brings up the chosen one
  // through the subscription.
  for (auto& table : _operatiogGachaTableList) table->SetActiveSafe(false);
  // Every table's layers render with the screen's cameras, and the screen's fades take its groups.
  for (auto& table : _operatiogGachaTableList) {
    if (auto* c = table->BgCanvas()) c->SetWorldCamera(v->_backCamera.get());
    if (auto* c = table->UiCanvas()) c->SetWorldCamera(v->_backCamera.get());
    if (auto* c = table->EffectCanvas()) c->SetWorldCamera(v->_frontCamera.get());
    for (auto& group : table->HavingCanvasGroups())
      if (group) v->CanvasGroups.push_back(group);
  }
  // This reads the list from the model and the finished table list, so it can run just after both
  // are filled.
  _firstShowGachaTableIndex = GetFirstShowGachaTableIndex();
  m->SetGachaTableIndex(_firstShowGachaTableIndex);
  LudraScreenManager::GachaStorageModel().Clear();
}

// Chooses the opening table: first by the requested series id, then by the requested kind, else 0.
// With series ids 11, 12 and 15, a request for 15 gives index 2; a request for 99 logs a warning
// and goes on to the kind. A series id of 0 counts as no request.
int32_t GachaScreenPresenter::GetFirstShowGachaTableIndex() const {
  const auto* m = ScreenModel();
  if (!m || !m->GachaInfoModelList()) return 0;
  const auto& list = *m->GachaInfoModelList();
  if (m->GachaSeriesId() != 0) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->SeriesId() == m->GachaSeriesId()) return static_cast<int32_t>(i);
    Zel::Common::DebugLog::LogWarning(
        Zel::Common::StringFormatUtility::Fmt("開催中でないガチャIDです。: {0}", {m->GachaSeriesId()}));
  }
  if (m->CurrentGachaViewType() == GachaTypes::ViewType::None) return 0;
  // The first table of the kind wins when several share it. Its position also serves as the gacha
  // index because the two lists run in parallel.
  for (size_t i = 0; i < _operatiogGachaTableList.size(); ++i)
    if (_operatiogGachaTableList[i]->GachaType() == m->CurrentGachaViewType()) return static_cast<int32_t>(i);
  return 0;
}

// Brings everything on the screen in line with the new index. An index outside the table list is
// refused, which also covers the index 0 that an empty list produces, so the lookups further down
// have a table to work on.
void GachaScreenPresenter::OnGachaTableIndexChanged(int32_t index) {
  auto* m = ScreenModel();
  if (!m || index < 0 || index >= static_cast<int32_t>(_operatiogGachaTableList.size())) return;
  if (auto* v = ScreenView(); v && v->_pickUp3dDirectPresenter && v->_pickUp3dDirectPresenter->Model())
    v->_pickUp3dDirectPresenter->Model()->SetGachaInfoModel(m->CurrentGachaInfoModel());
  const int32_t count = static_cast<int32_t>(_operatiogGachaTableList.size());
  // Maps the index to 0..1 across the tables. With 5 tables, index 3 gives 3 / 4 = 0.75 and index
  // 4 gives 1. A single table would divide by zero, so it gets 0.
  scrollbarValue_ = count - 1 < 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(count - 1);
  // The value is set without notification because the index has already changed; the bar just has
  // to follow it.
  if (auto* v = ScreenView(); v && v->_scrollbar) v->_scrollbar->SetValueWithoutNotify(scrollbarValue_);
  // The old tables are hidden before the new one is shown, so that they do not fill the shared
  // description panel at the same time. If the index is that of the table already shown, it is
  // hidden and shown again.
  for (auto& table : _operatiogGachaTableList) table->SetActiveSafe(false);
  _operatiogGachaTableList[index]->SetActiveSafe(true);
  if (_infoView) _infoView->UpdateFunds(m->CurrentGachaInfoModel()->ConsumeEventTicketId());
  if (_stepStateView) _stepStateView->Setup(*m->CurrentGachaInfoModel());
}

engine::Steps GachaScreenPresenter::BeforeMoveInEnumerator() {
  engine::Steps base = LudraScreenPresenter::BeforeMoveInEnumerator();
  co_yield base;
  // The menu is scrolled before the move-in begins, so the first gacha's entry is in place when
  // the screen appears.
  if (_menuTableView) _menuTableView->ScrollTo(_firstShowGachaTableIndex);
}

engine::Steps GachaScreenPresenter::OnMoveInEnumerator() {
  auto* m = ScreenModel();
  // The flags are set before the base move-in runs, so tables may begin their pick-up rotation
  // during it. Just the gachas that report IsPickupUpdate get the flag, and the double bound keeps
  // the index inside both lists.
  if (m && m->GachaInfoModelList())
    for (size_t i = 0; i < _operatiogGachaTableList.size() && i < m->GachaInfoModelList()->size(); ++i)
      if ((*m->GachaInfoModelList())[i]->IsPickupUpdate()) _operatiogGachaTableList[i]->IsStartPickupUpdate = true;
  engine::Steps base = LudraScreenPresenter::OnMoveInEnumerator();
  co_yield base;
}

// During the tutorial the guide's next entry points at the draw once the player has arrived.
engine::Steps GachaScreenPresenter::OnInEnumerator() {
  if (TutorialStateHelper::IsTutorialPlaying()) TutorialStateHelper::GuideNext();
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

engine::Steps GachaScreenPresenter::OnMoveOutEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveOutEnumerator();
  co_yield base;
  // Rotation stops after the base move-out has finished, so the characters keep changing while the
  // screen is still leaving. Hidden tables are stopped too.
  if (auto* v = ScreenView(); v && v->_pickUp3dDirectPresenter) v->_pickUp3dDirectPresenter->StopUpdate();
  for (auto& table : _operatiogGachaTableList)
    if (table) table->StopUpdate();
}

void GachaScreenPresenter::AndroidBack() {
  // The tutorial's retry draw must be decided on this screen.
  if (TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep()) return;
  LudraScreenPresenter::AndroidBack();
}

// Compares the day of the month with the recorded one on each frame. If 14 was recorded and the
// clock now says 15, then 15 is stored and one request starts; the next frame finds them equal. A
// recorded 0 means no day is known, and the check also rests during the move to the performance
// screen.
void GachaScreenPresenter::Update() {
  LudraScreenPresenter::Update();
  const int32_t day = ServerTimeUtility::GetCurrentDateTime().Day();
  if (day == GachaUtility::DayEnterGacha() || GachaUtility::DayEnterGacha() == 0 || IsMoveToGachaPerformance()) return;
  GachaUtility::SetDayEnterGacha(day);  // once per change of day
  // The day is stored before the request starts, so frames that pass while it runs do not start
  // another. A request without an answer is not repeated for the same day.
  StartCoroutine(DateChangeEnumerator());
}

engine::Steps GachaScreenPresenter::DateChangeEnumerator() {
  std::optional<ResponseGachaList> response;
  engine::Steps request = RequestListEnumerator(response);
  co_yield request;
  if (!response) co_return;
  // The new list is not shown: a free daily draw that came back asks for the screen to be built again.
  OpenDateChangePopupIfFreeDaily(*response);
}

void GachaScreenPresenter::OpenDateChangePopupIfFreeDaily(const ResponseGachaList& response) {
  for (const GachaInfo& info : response.GachaList.value_or(std::vector<GachaInfo>{})) {
    bool daily = false;
    // One button with the daily free option is enough, and an absent button list counts as none.
    for (const GachaButtonInfo& b : info.ButtonList.value_or(std::vector<GachaButtonInfo>{}))
      daily = daily || static_cast<GachaTypes::Option>(b.Option) == GachaTypes::Option::FreeDailyLimit;
    if (!daily) continue;
    // Open popups are cleared first so that the notice stands alone. The loop goes on after
    // opening it, so for a second gacha with a daily draw the popups are cleared and the notice is
    // opened again.
    LudraPopupManager::Instance()->DestroyAllPopup();
    // The OK callback captures nothing, so it does not depend on the presenter that started the
    // check still existing.
    CommonPopupUtility::OpenSystemPopup(
        Localization::Get(DateChangePopupTitleKey), Localization::Get(DateChangePopupTextKey),
        [] {
          LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaScreen,
                                                               {.dispose = true, .loading = LoadingConst::Type::Black});
        },
        false);
  }
}

// ---- templates

void RegisterGachaScreenTemplates() {
  using namespace PopupLayout;
  // The tables are not part of the screen template. They are instantiated later by path, so the
  // templates of their kinds and buttons are registered along with the screen.
  RegisterGachaPickUp3dTemplates();
  RegisterGachaButtonTemplates();
  RegisterGachaKindTemplates();

  const std::string name(ScreenNameText(ScreenName::GachaScreen));
  // The builder takes its own copy of the name, since it can be called after this function has
  // returned and its local is gone.
  engine::Templates::Register(name, [name] {
    GachaScreenView* view = nullptr;
    // The view pointer is an output of this call: it starts as null, is filled while the root is
    // built, and is used for the rest of the builder.
    engine::GameObject* root = BuildScreenTemplateRoot<GachaScreenPresenter>(name, view);
    auto* presenter = root->GetComponent<GachaScreenPresenter>();
    // The tables' cameras: the back one first, so the front one sorts above it.
    for (auto [name, camera] :
         {std::pair{"BackCamera", &GachaScreenView::_backCamera}, std::pair{"FrontCamera", &GachaScreenView::_frontCamera}}) {
      auto* c = engine::GameObject::Create(name, root->transform())->AddComponent<engine::Camera>();
      // The pointer to member lets one loop body fill both camera fields. Each camera also goes
      // into the view's Cameras list, in creation order.
      view->*camera = c;
      view->Cameras.emplace_back(c);
    }
    view->_pickUp3dDirectPresenter = MakeGachaPickUp3dDirect(root->transform());
    view->_gachaTableRoot = MakeRect("GachaTableRoot", root->transform(), {}, {1920, 1080})->rectTransform();
    view->_gachaCommonView = MakeGachaCommonView(root->transform());
    view->ArrowLeftButton = MakeButton("ArrowLeftButton", root->transform(), {-880, 0}, {100, 160});
    view->ArrowRightButton = MakeButton("ArrowRightButton", root->transform(), {880, 0}, {100, 160});
    // Where the shown gacha sits among them: one pager icon per gacha, the handle at the shown one.
    engine::GameObject* bar = MakeRect("Scrollbar", root->transform(), {0, -500}, {600, 30});
    view->_scrollbar = bar->AddComponent<LudraIconScrollbar>();
    view->_scrollbar->areaRect = MakeRect("Area", bar->transform(), {}, {600, 30})->rectTransform();
    engine::GameObject* pager = MakeRect("PagerIcon", bar->transform(), {}, {30, 30});
    auto* icon = pager->AddComponent<LudraIconPagerObject>();
    icon->onContainer = MakeRect("On", pager->transform(), {}, {30, 30})->rectTransform();
    icon->offContainer = MakeRect("Off", pager->transform(), {}, {30, 30})->rectTransform();
    view->_scrollbar->iconPagerObject = icon;
    // The flick area is 800 units high against the 1080 of GachaTableRoot, so part of the height
    // does not react to flicks.
    presenter->_flickImageDetector =
        MakeRect("FlickArea", root->transform(), {}, {1920, 800})->AddComponent<FlickImageDetector>();
    engine::GameObject* funds = MakeRect("GachaInfoView", root->transform(), {500, 470}, {900, 80});
    auto* info = funds->AddComponent<GachaInfoView>();
    info->_stoneText = MakeText("StoneText", funds->transform(), {-350, 0}, {160, 40});
    info->_friendPointText = MakeText("FriendPointText", funds->transform(), {-180, 0}, {160, 40});
    info->_goldTicketText = MakeText("GoldTicketText", funds->transform(), {-20, 0}, {120, 40});
    info->_silverTicketText = MakeText("SilverTicketText", funds->transform(), {110, 0}, {120, 40});
    info->_bronzeTicketText = MakeText("BronzeTicketText", funds->transform(), {240, 0}, {120, 40});
    // Count and icon are both children of this rect, so UpdateFunds hides or shows the whole event
    // ticket display with one switch.
    info->_eventTicketCountGo = MakeRect("EventTicketCount", funds->transform(), {380, 0}, {140, 40})->rectTransform();
    info->_eventTicketCountText = MakeText("Count", info->_eventTicketCountGo->transform(), {20, 0}, {100, 40});
    info->_eventTicketIcon =
        MakeRect("Icon", info->_eventTicketCountGo->transform(), {-50, 0}, {40, 40})->AddComponent<engine::Image>();
    // The presenter's references point at objects of this template; its RemapReferences turns them
    // to the copies when the screen is cloned.
    presenter->_infoView = info;
    presenter->_menuTableView = MakeGachaMenuTableView(root->transform(), {-700, -40});
    presenter->_stepStateView = MakeGachaStepStateView(root->transform(), {600, -200});
    return root;
  });
}

}  // namespace Ludra
