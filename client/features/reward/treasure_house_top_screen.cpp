/*
 * Builds the menu panel inside the treasure house screen, fills it with one cell per fixed entry
 * and turns a tap on a cell into a move to another screen. A click climbs through three callbacks:
 * the button's listener in the cell, the list's listener and finally the presenter, which picks
 * the target from the entry's number. The transitions in and out animate the panel that
 * OnInitialize stored, so that step has to come first; with no panel they run the base transition
 * alone. The templates registered at the end must exist before the screen or its panel can be
 * instantiated.
 */
#include "client/features/reward/treasure_house_top_screen.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// Runs both sequences side by side on `owner` and ends when both have.
engine::Steps TreasureHouseTogether(engine::MonoBehaviour* owner, engine::Steps a, engine::Steps b) {
  // The parts are pushed one at a time because a braced vector initialiser would copy its
  // elements, while the steps are handed over by move.
  std::vector<TimedSteps> parts;
  parts.push_back({0, std::move(a)});
  parts.push_back({0, std::move(b)});
  return RunParallel(owner, std::move(parts));
}

}  // namespace

// ---- cells and list ----

void TreasureHouseScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  // Points the fields of a cloned cell at the clone's own children. A reference field added to the
  // class needs a line here too, or the clone keeps the object it was given in the template.
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_badgeText);
  map.Remap(_button);
  map.Remap(_notiView);
}

void TreasureHouseScrollViewCell::Awake() {
  // The listener holds a Ref instead of a bare `this`, so a click that arrives after the cell is
  // gone finds null and does nothing. OnClickedListener is read at click time, which lets Activate
  // assign it after this has run.
  engine::Ref<TreasureHouseScrollViewCell> self = this;
  if (LudraButton* b = _button.get())
    b->AddClickListener([self] {
      if (TreasureHouseScrollViewCell* c = self.get(); c && c->OnClickedListener) c->OnClickedListener(c);
    });
}

// Keeps a copy of the entry for Data() and translates its title key at this moment, so a later
// change of language shows only after another call. The badge text is set even while the badge is
// hidden.
void TreasureHouseScrollViewCell::SetupData(const TreasureHouseMenuCellData& data) {
  data_ = data;
  if (engine::Text* t = _titleText.get()) t->SetText(Localization::Get(data.Title));
  if (engine::Text* t = _badgeText.get()) t->SetText(Localization::Get(kBadgeTextKey));
  if (engine::GameObject* g = _notiView.get()) g->SetActive(data.IsBadge);
}

void TreasureHouseScrollView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_rootCanvasGroup);
  map.Remap(_content);
  map.Remap(_horizontalScrollBar);
  map.Remap(_verticalScrollBar);
  for (auto& c : Cells) map.Remap(c);
}

// Replaces the whole list, so it can be called again with other entries. Rows run downward from y
// = 0 in steps of CellSize: three entries land at 0, -160 and -320.
void TreasureHouseScrollView::Activate(const std::vector<TreasureHouseMenuCellData>& entries) {
  for (auto& c : Cells)
    if (c) engine::Object::Destroy(c->gameObject());
  Cells.clear();
  // Without a content object the cells hang directly under the list itself.
  engine::Transform* parent = _content ? _content->transform() : transform();
  engine::Ref<TreasureHouseScrollView> self = this;
  float y = 0;
  for (const auto& entry : entries) {
    engine::GameObject* g = engine::InstantiateTemplate("TreasureHouseScrollViewCell", parent);
    g->SetName("Menu" + std::to_string(entry.Number));
    g->rectTransform()->SetAnchoredPosition({0, y});
    y -= CellSize;
    auto* cell = g->GetComponent<TreasureHouseScrollViewCell>();
    if (!cell) continue;
    cell->SetupData(entry);
    // The list's own listener is looked up when a click comes in, so the presenter may set
    // OnAnyCellClickedListener after Activate has built the cells.
    cell->OnClickedListener = [self](TreasureHouseScrollViewCell* c) {
      if (TreasureHouseScrollView* v = self.get(); v && v->OnAnyCellClickedListener) v->OnAnyCellClickedListener(c);
    };
    Cells.push_back(cell);
  }
  if (engine::CanvasGroup* g = _rootCanvasGroup.get()) g->SetAlpha(1.f);
}

// A scale of 0 makes the bars invisible while their objects stay active. Either bar may be unset;
// the panel template below assigns just the vertical one.
void TreasureHouseScrollView::SetScaleScrollBar(float x, float y, float z) {
  for (auto* bar : {_horizontalScrollBar.get(), _verticalScrollBar.get()})
    if (bar) bar->SetLocalScale({x, y, z});
}

void TreasureHouseScrollViewPresenter::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_scrollView);
  map.Remap(_frameBackgroundView);
}

void TreasureHouseScrollViewPresenter::Initialize() {
  if (FrameBackgroundView* f = _frameBackgroundView.get()) f->Initialize();
}

// Ends at once when there is no frame, so the caller can run it beside another sequence without
// checking for one first.
engine::Steps TreasureHouseScrollViewPresenter::ShowEnumerator() {
  FrameBackgroundView* f = _frameBackgroundView.get();
  if (!f) co_return;
  engine::Steps show = f->ShowEnumerator();
  co_yield show;
}

engine::Steps TreasureHouseScrollViewPresenter::HideEnumerator() {
  FrameBackgroundView* f = _frameBackgroundView.get();
  if (!f) co_return;
  engine::Steps hide = f->HideEnumerator();
  co_yield hide;
}

void TreasureHouseTopScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(_menuParent);
}

// ---- the screen ----

const std::vector<TreasureHouseMenuCellData>& TreasureHouseTopScreenPresenter::MenuEntries() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. Each Number must be a value that OnMenuCellClicked has a case for, otherwise the tap
  // does nothing.
  static const std::vector<TreasureHouseMenuCellData> entries = {
      {static_cast<int32_t>(TreasureHouseTopMenuType::Flashback), "TreasureHouseTopMenu_Flashback", false},
      {static_cast<int32_t>(TreasureHouseTopMenuType::Closeness), "TreasureHouseTopMenu_Closeness", false},
      {static_cast<int32_t>(TreasureHouseTopMenuType::Achievement), "TreasureHouseTopMenu_Achievement", false},
  };
  return entries;
}

// The three names are the targets of OnMenuCellClicked, and a new destination belongs in both
// places. Coming from MyPageScreen or None gives true, coming from AchievementScreen gives false.
bool TreasureHouseTopScreenPresenter::NeedPlayCubismCharacterVoice(ScreenName previous) {
  return previous != ScreenName::StoryRecollectionScreen && previous != ScreenName::AchievementScreen &&
         previous != ScreenName::ClosenessCharacterListScreen;
}

std::optional<NavigatorTalkData> TreasureHouseTopScreenPresenter::GetCubismCharacterInitialParametor() {
  // Starts at (0, 0), which stays in use when no position callback is installed.
  engine::Vector2 at{};
  if (auto& position = QuestEntryServices::Get().questSelectCharacterPosition)
    at = position(GuideCharacterId);
  else
    Zel::Common::DebugLog::LogWarning("TreasureHouse: no quest-select position for the guide; placed at the centre");
  return NavigatorTalkData({GuideCharacterId, GuideVariation, at},
                           NavigatorMotionIdSet(WaitMotion.BodyMotionId, WaitMotion.EyeMotionId, WaitMotion.MouthMotionId, true),
                           CharacterBalloonData{BalloonSizeConst::MiddleBalloonSize, ""}, TransitionMotion);
}

// The base initialisation finishes before the panel is created. A panel that fails to load is
// logged and leaves menuPanel_ null, and the screen still opens, without its menu.
engine::Steps TreasureHouseTopScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = dynamic_cast<TreasureHouseTopScreenView*>(_view.get());
  engine::Transform* parent = v && v->_menuParent ? v->_menuParent->transform() : transform();
  engine::GameObject* panel = engine::InstantiateTemplate(MenuPanelTemplate, parent);
  menuPanel_ = panel ? panel->GetComponent<TreasureHouseScrollViewPresenter>() : nullptr;
  TreasureHouseScrollViewPresenter* p = menuPanel_.get();
  if (!p) {
    Zel::Common::DebugLog::LogError("TreasureHouse: the menu panel did not load");
    co_return;
  }
  p->Initialize();
  TreasureHouseScrollView* list = p->_scrollView.get();
  if (!list) co_return;
  list->Activate(MenuEntries());
  list->SetScaleScrollBar(0, 0, 0);
  engine::Ref<TreasureHouseTopScreenPresenter> self = this;
  list->OnAnyCellClickedListener = [self](TreasureHouseScrollViewCell* cell) {
    if (TreasureHouseTopScreenPresenter* s = self.get(); s && cell) s->OnMenuCellClicked(cell->Data());
  };
}

// A number outside the enum is legal to cast and ends in `default`, so `target` is never read
// unset: 2 leads to the closeness list, 4 leads nowhere.
void TreasureHouseTopScreenPresenter::OnMenuCellClicked(const TreasureHouseMenuCellData& data) {
  ScreenName target;
  switch (static_cast<TreasureHouseTopMenuType>(data.Number)) {
    case TreasureHouseTopMenuType::Flashback: target = ScreenName::StoryRecollectionScreen; break;
    case TreasureHouseTopMenuType::Closeness: target = ScreenName::ClosenessCharacterListScreen; break;
    case TreasureHouseTopMenuType::Achievement: target = ScreenName::AchievementScreen; break;
    default: return;
  }
  if (auto* m = LudraTransitionScreenManager::Instance()) m->MoveScreen(target, {.dispose = true});
}

engine::Steps TreasureHouseTopScreenPresenter::OnInEnumerator() {
  // The voice below needs the character's presenter, so nothing else in this sequence starts until
  // that exists.
  engine::WaitUntil character{[this] { return GetCubismCharacterManagePresenter() != nullptr; }};
  co_yield character;
  auto* m = LudraTransitionScreenManager::Instance();
  // A missing manager counts as coming from None, which plays the voice.
  if (NeedPlayCubismCharacterVoice(m ? m->PrevScreenName() : ScreenName::None)) {
    // Records the request and not the playback, so PlayedVoices() says nothing about whether the
    // sound has finished.
    voices_.push_back(TreasureHouseTopInVoiceSuffix);
    PlayCubismCharacterVoice(TransitionMotion, WaitMotion, VoiceDefine::SysemPrefix::Treasure_House,
                             TreasureHouseTopInVoiceSuffix);
  }
  TreasureHouseScrollViewPresenter* p = menuPanel_.get();
  engine::Steps together =
      TreasureHouseTogether(this, LudraScreenPresenter::OnInEnumerator(), p ? p->ShowEnumerator() : engine::Steps::Empty());
  co_yield together;
}

// Mirrors OnInEnumerator without the wait and the voice: the panel hides while the base transition
// runs, and the step ends after the slower of the two.
engine::Steps TreasureHouseTopScreenPresenter::OnOutEnumerator() {
  TreasureHouseScrollViewPresenter* p = menuPanel_.get();
  engine::Steps together =
      TreasureHouseTogether(this, LudraScreenPresenter::OnOutEnumerator(), p ? p->HideEnumerator() : engine::Steps::Empty());
  co_yield together;
}

// ---- templates ----

void RegisterTreasureHouseTopScreenTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register("TreasureHouseScrollViewCell", [] {
    // The root is a full row of 160 high and the button 140, which leaves a gap of 20 between
    // neighbouring buttons.
    engine::GameObject* root = MakeRect("TreasureHouseScrollViewCell", nullptr, {}, {700, TreasureHouseScrollView::CellSize});
    auto* cell = root->AddComponent<TreasureHouseScrollViewCell>();
    cell->_button = MakeButton("Button", root->transform(), {}, {700, 140});
    cell->_titleText = MakeText("Title", cell->_button->transform(), {}, {600, 60});
    cell->_notiView = MakeRect("NotiView", root->transform(), {320, 50}, {50, 50});
    // The text sits under the badge object, so switching _notiView off in SetupData hides both.
    cell->_badgeText = MakeText("Text", cell->_notiView->transform(), {}, {50, 50});
    return root;
  });
  engine::Templates::Register(TreasureHouseTopScreenPresenter::MenuPanelTemplate, [] {
    engine::GameObject* root = MakeRect(TreasureHouseTopScreenPresenter::MenuPanelTemplate, nullptr, {}, {800, 600});
    auto* panel = root->AddComponent<TreasureHouseScrollViewPresenter>();
    engine::GameObject* frame = MakeRect("FrameBackground", root->transform(), {}, {800, 600});
    auto* f = frame->AddComponent<FrameBackgroundView>();
    f->_topCanvasGroup = frame->AddComponent<engine::CanvasGroup>();
    f->_backgroundRectTransform = MakeRect("Background", frame->transform(), {}, {800, 600})->rectTransform();
    // These repeat the size of the Background rectangle made just above; change them together.
    f->_backgroundBaseWidth = 800;
    f->_backgroundBaseHeight = 600;
    engine::GameObject* inner = MakeRect("Inner", frame->transform(), {}, {760, 560});
    f->_innerCanvasGroup = inner->AddComponent<engine::CanvasGroup>();
    panel->_frameBackgroundView = f;
    engine::GameObject* list = MakeRect("List", inner->transform(), {}, {700, 520});
    auto* view = list->AddComponent<TreasureHouseScrollView>();
    view->_rootCanvasGroup = list->AddComponent<engine::CanvasGroup>();
    view->_content = MakeRect("Content", list->transform(), {0, 160}, {700, 480})->rectTransform();
    view->_verticalScrollBar = MakeRect("VerticalScrollBar", list->transform(), {360, 0}, {10, 520})->rectTransform();
    panel->_scrollView = view;
    return root;
  });
  const std::string name(ScreenNameText(ScreenName::TreasureHouseTopScreen));
  // `name` is captured by value because the registered function runs long after this one has
  // returned.
  engine::Templates::Register(name, [name] {
    TreasureHouseTopScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<TreasureHouseTopScreenPresenter>(name, view);
    view->_menuParent = MakeRect("MenuParent", root->transform(), {-300, 0}, {800, 600})->rectTransform();
    return root;
  });
}

}  // namespace Ludra
