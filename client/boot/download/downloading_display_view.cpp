/*
 * Builds the download screen's object tree in code under the UI root and ties it to a presenter
 * through callbacks. Callers enter through Hooks, whose functions look the display up (creating it
 * if needed) and pass the request to the presenter; the presenter answers through the setters
 * filled in by Build, which switch the root, fill the gauge, set the digits and hand characters to
 * the slide view. The slide view is instantiated from a template, so its references are remapped
 * to the copy. One flag, isArrowButtonActive, set from the number of characters, gates arrow taps
 * as well as Slide and OnSlide.
 */
#include "client/boot/download/downloading_display_view.h"

#include <climits>
#include <sstream>

#include "client/core/device/canvas_screen_fit.h"
#include "client/core/util/action_extensions.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/resources.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_query.h"

namespace Ludra {
namespace {
using PopupLayout::MakeRect;
using PopupLayout::MakeText;

// Keeps the sprite name a digit image was given (the headless engine draws no atlas).
class DigitSprite : public engine::MonoBehaviour {
 public:
  // Written by setDigit and read back by DigitSprites; empty while the digit is hidden.
  std::string name;
};
}  // namespace

DownloadingDisplayBehaviour* DownloadingDisplayBehaviour::OfUiRoot() {
  // While quitting with no root left, Instance() is not called at all; callers must handle the
  // null.
  if (!UIRootManager::Exist() && UIRootManager::isQuitting()) return nullptr;
  UIRootManager* root = UIRootManager::Instance();
  // The search includes inactive objects, so a hidden display is found again instead of a second
  // one being built.
  if (auto* own = root->GetComponentInChildren<DownloadingDisplayBehaviour>(true)) return own;
  engine::GameObject* g = engine::GameObject::CreateUI(kObjectName, root->transform());
  auto* canvas = g->AddComponent<engine::Canvas>();
  Ludra::CanvasScreenFit::Add(g);
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(root->UICamera());
  // Above the screens, below the popups: an error popup during a download stays on top.
  canvas->SetSortingLayerName("Default");
  canvas->SetSortingOrder(kSortingOrder);
  g->AddComponent<engine::GraphicRaycaster>();
  g->rectTransform()->SetSizeDelta({1920, 1080});
  // Build runs here, straight after the component is added and only on this path, so the tree is
  // made once per display.
  auto* d = g->AddComponent<DownloadingDisplayBehaviour>();
  d->Build();
  return d;
}

// Each hook looks the display up at call time rather than capturing it, so even isViewActive may
// create it. When OfUiRoot gives null, isViewActive reports false and the other hooks do nothing.
DownloadingDisplayHooks DownloadingDisplayBehaviour::Hooks() {
  DownloadingDisplayHooks hooks;
  hooks.isViewActive = [] {
    DownloadingDisplayBehaviour* d = OfUiRoot();
    return d && d->Presenter().IsViewAcive();
  };
  hooks.show = [] {
    if (DownloadingDisplayBehaviour* d = OfUiRoot()) d->Presenter().Show();
  };
  hooks.hide = [] {
    if (DownloadingDisplayBehaviour* d = OfUiRoot()) d->Presenter().Hide();
  };
  hooks.setProgress = [](int32_t now, int32_t max) {
    if (DownloadingDisplayBehaviour* d = OfUiRoot()) d->Presenter().SetProgress(now, max);
  };
  return hooks;
}

void DownloadingDisplayBehaviour::Build() {
  engine::GameObject* root = MakeRect("Root", transform(), {}, {1920, 1080});
  // The backdrop swallows taps meant for the screen behind.
  root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.8f});
  // Showing and hiding toggles this child, not the display's own object, which keeps its canvas
  // and component active.
  rootObj = root;
  engine::GameObject* gauge = MakeRect("Gauge", root->transform(), {0, -380}, {1200, 24});
  auto* gaugeImg = gauge->AddComponent<engine::Image>();
  // setGauge only changes the fill amount, which acts on a Filled image; with the horizontal
  // method the bar grows sideways.
  gaugeImg->SetType(engine::Image::Type::Filled);
  gaugeImg->SetFillMethod(engine::Image::FillMethod::Horizontal);
  gaugeImage = gaugeImg;
  // Row 0 is the downloaded count at x -80, row 1 the total at x +80.
  for (int row = 0; row < 2; ++row) {
    engine::GameObject* digits =
        MakeRect(row ? "MaxValue" : "NowValue", root->transform(), {row ? 80.0f : -80.0f, -430}, {120, 40});
    for (int32_t i = 0; i < kDigitImages; ++i) {
      // Index 0 is the rightmost digit and each further one sits 10 units to the left, so index 4
      // is at x -40.
      engine::GameObject* g = MakeRect("Digit" + std::to_string(i), digits->transform(), {-10.0f * i, 0}, {10, 20});
      auto* img = g->AddComponent<engine::Image>();
      img->SetRaycastTarget(false);
      // setDigit and DigitSprites use this component without a null check, so each digit image
      // must get one.
      g->AddComponent<DigitSprite>();
      (row ? downloadMaxValueImages : downloadNowValueImages).emplace_back(img);
    }
  }
  // Registering is skipped when the template is already there, for example after an earlier
  // RegisterTemplates call.
  if (!engine::Templates::Has(DownloadingDisplaySlideView::PrefabPath)) RegisterTemplates();
  engine::GameObject* slide = engine::InstantiateTemplate(DownloadingDisplaySlideView::PrefabPath, root->transform());
  // Stays null if the template gave no object; setSlides then returns without doing anything.
  SlideView = slide ? slide->GetComponent<DownloadingDisplaySlideView>() : nullptr;
  // The callbacks hold a Ref instead of a bare this and check it on each call, so a call after the
  // display is gone does nothing.
  engine::Ref<DownloadingDisplayBehaviour> self = this;
  DownloadingDisplayView view;
  view.digitImages = kDigitImages;
  view.setRootActive = [self](bool active) {
    if (auto* d = self.get(); d && d->rootObj) d->rootObj->SetActive(active);
  };
  view.setGauge = [self](float value) {
    if (auto* d = self.get(); d && d->gaugeImage) d->gaugeImage->SetFillAmount(value);
  };
  view.setDigit = [self](bool isMax, int32_t index, bool shown, int32_t digit, float x) {
    DownloadingDisplayBehaviour* d = self.get();
    engine::Image* img = d ? d->DigitImage(isMax, index) : nullptr;
    if (!img) return;
    img->gameObject()->SetActive(shown);
    img->GetComponent<DigitSprite>()->name = shown ? SpriteNameUtility::GetDownloadNumberImage(digit) : "";
    // Only the total's digits are moved to the x the presenter gives; the downloaded count keeps
    // the positions set in Build.
    if (isMax && shown) img->rectTransform()->SetAnchoredPosition({x, 0});
  };
  view.setSlides = [self](const std::vector<DownloadingCharacterData>& slides) {
    DownloadingDisplayBehaviour* d = self.get();
    DownloadingDisplaySlideView* v = d ? d->SlideView.get() : nullptr;
    if (!v) return;
    std::vector<DownloadingCharacterSlideData> data;
    for (const auto& c : slides) data.push_back({c});
    // One character has nothing to slide to.
    const bool several = data.size() > 1;
    // The count is taken before this move, since data must not be relied on afterwards. Three
    // characters give arrows and scroll bar; one or none hides both and blocks sliding.
    v->SetData(std::move(data), 0);
    v->SetArrowButtonActive(several);
    v->SetScrollBarActive(several);
  };
  // Comes last, so the images and the slide view exist before the presenter can call any setter.
  presenter_.Initialize(std::move(view));
}

// Returns null for an index outside the row: with five images, -1 and 5 both give null and
// setDigit skips them.
engine::Image* DownloadingDisplayBehaviour::DigitImage(bool isMax, int32_t index) const {
  const auto& list = isMax ? downloadMaxValueImages : downloadNowValueImages;
  return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[index].get() : nullptr;
}

// Entries follow image order, so the rightmost digit comes first. activeSelf looks at the digit's
// own switch, so hiding the whole display does not blank the names.
std::vector<std::string> DownloadingDisplayBehaviour::DigitSprites(bool isMax) const {
  std::vector<std::string> out;
  for (const auto& img : isMax ? downloadMaxValueImages : downloadNowValueImages)
    out.push_back(img && img->gameObject()->activeSelf() ? img->GetComponent<DigitSprite>()->name : "");
  return out;
}

// The copy constructor copies these references as they are, still naming the source page's
// objects; the map redirects them to the copy's own. A new reference field has to be added in both
// places.
void DownloadingDisplaySlideViewContents::RemapReferences(const engine::CloneMap& map) {
  map.Remap(standCharacterImage);
  map.Remap(name);
  map.Remap(romanizationName);
  map.Remap(characterDescription);
}

void DownloadingDisplaySlideViewContents::SetupContents(const DownloadingCharacterSlideData& data) {
  const DownloadingCharacterData& c = data.CharacterData;
  characterId_ = c.CharacterId;
  // Id and key are kept even when there is no image, so DumpState tells what was requested, not
  // that it finished loading.
  standImageKey_ = AssetPathTable::GetDownloadingStandCharacterImage(c.CharacterId);
  if (LudraImageCustom* image = standCharacterImage.get()) {
    // Set before LoadAsset so that the request already carries this weight.
    image->SetLoadWeight(INT32_MIN);
    image->LoadAsset(standImageKey_);
  }
  if (name) name->SetText(c.Name);
  if (romanizationName) romanizationName->SetText(c.RomanizationName);
  if (characterDescription) characterDescription->SetText(c.Description);
}

std::string DownloadingDisplaySlideViewContents::DumpState() const {
  return "DownloadingDisplaySlideViewContents(character=" + std::to_string(characterId_) + " stand=\"" + standImageKey_ + "\")";
}

void DownloadingDisplaySlideView::RemapReferences(const engine::CloneMap& map) {
  // The base class redirects its own references first; the three below belong to this class only.
  Base::RemapReferences(map);
  map.Remap(arrowLeftButton);
  map.Remap(arrowRightButton);
  map.Remap(srcContents);
}

void DownloadingDisplaySlideView::Awake() {
  if (engine::RectTransform* src = srcContents.get()) {
    // The template page is built at 100x100 and takes the view's 1200x600 here. This must precede
    // Base::Awake, or pages would be made at the small size.
    const engine::Rect r = gameObject()->rectTransform()->rect();
    src->SetSizeDelta({r.width, r.height});
  }
  Base::Awake();
  SetEvent();
}

// The listeners read isArrowButtonActive at tap time, so switching the arrows needs no new
// registration. Call it once per view, as Awake does; a second call would add the listeners again.
void DownloadingDisplaySlideView::SetEvent() {
  engine::Ref<DownloadingDisplaySlideView> self = this;
  if (LudraButton* left = arrowLeftButton.get())
    left->AddClickListener([self] {
      if (auto* v = self.get(); v && v->isArrowButtonActive) v->SlidePrevious();
    });
  if (LudraButton* right = arrowRightButton.get())
    right->AddClickListener([self] {
      if (auto* v = self.get(); v && v->isArrowButtonActive) v->SlideAfter();
    });
}

void DownloadingDisplaySlideView::Slide(Zel::UI::Slide::SlideMove move, int32_t target) {
  if (!isArrowButtonActive) return;
  Base::Slide(move, target);
}

int32_t DownloadingDisplaySlideView::OnSlide(Zel::UI::Slide::SlideMove move, int32_t target) {
  // A blocked slide returns the target unchanged, without telling the listener or reaching the
  // base class. Otherwise the listener hears of it before the base class acts.
  if (!isArrowButtonActive) return target;
  Zel::Common::SafeCall(OnSlideListener);
  return Base::OnSlide(move, target);
}

void DownloadingDisplaySlideView::SetArrowButtonActive(bool isActive) {
  // The flag is set even when a button is missing, because Slide and OnSlide depend on it and not
  // on the buttons.
  isArrowButtonActive = isActive;
  for (LudraButton* b : {arrowLeftButton.get(), arrowRightButton.get()})
    if (b && b->gameObject()->activeSelf() != isActive) b->gameObject()->SetActive(isActive);
}

// Changes only the bar's visibility; whether slides run is decided by SetArrowButtonActive.
void DownloadingDisplaySlideView::SetScrollBarActive(bool isActive) {
  if (auto* bar = myScrollBar.get(); bar && bar->gameObject()->activeSelf() != isActive) bar->gameObject()->SetActive(isActive);
}

std::string DownloadingDisplaySlideView::DumpState() const {
  std::ostringstream o;
  // Three slides at index 0 with arrows on give "DownloadingDisplaySlideView(slides=3 index=0
  // arrows)".
  o << "DownloadingDisplaySlideView(slides=" << UseDataList().size() << " index=" << GetCurrentIndex()
    << (isArrowButtonActive ? " arrows" : " no-arrows") << ")";
  return o.str();
}

namespace {

// The slide view: a strip of pages (each the view's size, holding a stand image, two names and a
// description), the two arrows beside it and the page icons below.
engine::GameObject* BuildSlideView() {
  engine::GameObject* root = MakeRect(DownloadingDisplaySlideView::PrefabPath, nullptr, {0, 60}, {1200, 600});
  engine::GameObject* strip = MakeRect("Contents", root->transform(), {}, {1200, 600});
  // The size is provisional, as Awake replaces it, but the children's offsets below are laid out
  // for a 1200x600 page.
  engine::GameObject* page = MakeRect("Page", strip->transform(), {}, {100, 100});
  auto* contents = page->AddComponent<DownloadingDisplaySlideViewContents>();
  engine::GameObject* stand = MakeRect("StandCharacterImage", page->transform(), {-300, 0}, {500, 600});
  contents->standCharacterImage = stand->AddComponent<LudraImageCustom>();
  contents->standCharacterImage->SetRaycastTarget(false);
  contents->name = MakeText("Name", page->transform(), {250, 200}, {600, 60});
  contents->romanizationName = MakeText("RomanizationName", page->transform(), {250, 140}, {600, 40});
  contents->characterDescription = MakeText("CharacterDescription", page->transform(), {250, -40}, {600, 240});

  engine::GameObject* barObj = MakeRect("ScrollBar", root->transform(), {0, -320}, {300, 20});
  auto* bar = barObj->AddComponent<LudraIconScrollbar>();
  bar->areaRect = MakeRect("Area", barObj->transform(), {}, {300, 20})->rectTransform();
  engine::GameObject* pager = MakeRect("PagerIcon", barObj->transform(), {}, {20, 20});
  auto* icon = pager->AddComponent<LudraIconPagerObject>();
  icon->onContainer = MakeRect("On", pager->transform(), {}, {20, 20})->rectTransform();
  icon->offContainer = MakeRect("Off", pager->transform(), {}, {20, 20})->rectTransform();
  bar->iconPagerObject = icon;
  bar->AutoDistance = true;

  auto* view = root->AddComponent<DownloadingDisplaySlideView>();
  view->contentsParent = strip->rectTransform();
  view->contentsResource = contents;
  // Must be the rect of the same page that contentsResource sits on, since Awake resizes this one
  // for the pages to inherit.
  view->srcContents = page->rectTransform();
  view->myScrollBar = bar;
  view->isSlideRoop = true;
  // With centred rects the arrows span 600 to 680 units either side, just outside the 1200-wide
  // view.
  view->arrowLeftButton = PopupLayout::MakeButton("ArrowLeftButton", root->transform(), {-640, 0}, {80, 120});
  view->arrowRightButton = PopupLayout::MakeButton("ArrowRightButton", root->transform(), {640, 0}, {80, 120});
  return root;
}

}  // namespace

void DownloadingDisplayBehaviour::RegisterTemplates() {
  // Uses the same key that Build checks and instantiates; the builder is handed over as a
  // function, not called here.
  engine::Templates::Register(DownloadingDisplaySlideView::PrefabPath, BuildSlideView);
  engine::RegisterComponentDescriber<DownloadingDisplaySlideView>(
      [](const DownloadingDisplaySlideView& v) { return v.DumpState(); });
  engine::RegisterComponentDescriber<DownloadingDisplaySlideViewContents>(
      [](const DownloadingDisplaySlideViewContents& c) { return c.DumpState(); });
}

}  // namespace Ludra
