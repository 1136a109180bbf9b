/*
 * Shows a tutorial as a strip of picture pages that the player slides through, and a second popup
 * that offers up to three tutorials to open. The popup works out how many pages there are and
 * hands them to the slide view, which swaps its arrow, next and confirm buttons as the page
 * changes. Confirming on the last page leads to End, which may first record the tutorial on the
 * server, then calls the listener and closes. The templates must be registered before either popup
 * can be created from its prefab path.
 */
#include "client/features/tutorial/personal_tutorial_popup.h"

#include <memory>

#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/tutorial_api_client.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace Ludra {

void PersonalTutorialSlideViewContents::SetupContents(const PersonalTutorialPage& page) {
  imageKey_ = AssetPathTable::GetPersonalTutorialPopupImage(page.TutorialNo, page.Page);
  if (LudraImageCustom* i = image.get()) i->LoadAsset(imageKey_);
}

void PersonalTutorialSlideView::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  for (auto* b : {&arrowLeftButton, &arrowRightButton, &nextButton, &confirmButton}) map.Remap(*b);
  map.Remap(srcContents);
}

void PersonalTutorialSlideView::Awake() {
  // The source page takes the view's size before the base wakes, so anything the base builds from
  // it there has the right size. In the template below the page goes from 100 by 100 to 900 by
  // 500.
  if (engine::RectTransform* src = srcContents.get()) {
    const engine::Rect r = gameObject()->rectTransform()->rect();
    src->SetSizeDelta({r.width, r.height});
  }
  Base::Awake();
  // The listeners hold a Ref and test it at each click, so a click after the view has gone does
  // nothing. The arrow flag is read at that moment too, so SetArrowButtonActive takes effect
  // without new listeners.
  engine::Ref<PersonalTutorialSlideView> self(this);
  auto previous = [self] {
    if (auto* v = self.get(); v && v->isArrowButtonActive) v->SlidePrevious();
  };
  auto after = [self] {
    if (auto* v = self.get(); v && v->isArrowButtonActive) v->SlideAfter();
  };
  if (LudraButton* b = arrowLeftButton.get()) b->AddClickListener(previous);
  if (LudraButton* b = arrowRightButton.get()) b->AddClickListener(after);
  if (LudraButton* b = nextButton.get()) b->AddClickListener(after);  // the next button is a right arrow
  if (LudraButton* b = confirmButton.get())
    b->AddClickListener([self] {
      if (auto* v = self.get()) Zel::Common::SafeCall(v->OnConfirmButtonClickedListener);
    });
}

void PersonalTutorialSlideView::Show(engine::Ref<LudraButton>& b, bool shown) {
  if (LudraButton* p = b.get(); p && p->gameObject()->activeSelf() != shown) p->gameObject()->SetActive(shown);
}

// Sets the buttons for the first page. With three pages next shows, and the right arrow if arrows
// are on; with one page, or none, only confirm does, so the popup can still be ended.
void PersonalTutorialSlideView::SetData(const std::vector<PersonalTutorialPage>& pages) {
  Base::SetData(pages, 0);
  const bool several = pages.size() > 1;
  Show(nextButton, several);
  Show(confirmButton, !several);
  Show(arrowLeftButton, false);
  Show(arrowRightButton, several && isArrowButtonActive);
}

int32_t PersonalTutorialSlideView::OnSlide(Zel::UI::Slide::SlideMove move, int32_t target) {
  // With three pages last is 2: page 0 loses the left arrow, and page 2 trades next and the right
  // arrow for confirm. An empty list gives -1, so target 0 then counts as both ends.
  const int32_t last = static_cast<int32_t>(UseDataList().size()) - 1;
  Show(arrowLeftButton, isArrowButtonActive);
  Show(arrowRightButton, isArrowButtonActive);
  Show(nextButton, true);
  Show(confirmButton, false);
  if (target <= 0) Show(arrowLeftButton, false);
  if (target >= last) {
    Show(arrowRightButton, false);
    Show(nextButton, false);
    Show(confirmButton, true);
  }
  // The listener runs after the buttons are set but before the base handles the move.
  Zel::Common::SafeCall(OnSlideListener);
  return Base::OnSlide(move, target);
}

// The flag is stored as well as shown, because SetData, OnSlide and the click handlers read it
// later.
void PersonalTutorialSlideView::SetArrowButtonActive(bool active) {
  isArrowButtonActive = active;
  Show(arrowLeftButton, active);
  Show(arrowRightButton, active);
}

void PersonalTutorialSlideView::SetScrollBarActive(bool active) {
  if (auto* bar = myScrollBar.get(); bar && bar->gameObject()->activeSelf() != active) bar->gameObject()->SetActive(active);
}

void PersonalTutorialPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<PersonalTutorialPopup> self(this);
  if (auto* v = slideView.get())
    v->OnConfirmButtonClickedListener = [self] {
      if (self) self->End();
    };
  // The close action leads to End just as the confirm button does, so both go through the same
  // recording step. The close button itself is hidden below.
  SetCloseButtonClickedAction([self] {
    if (self) self->End();
  });
  SetCloseButtonActive(false);
}

void PersonalTutorialPopup::SetData(int32_t tutorialNo, bool fromInnerData) {
  tutorialNo_ = tutorialNo;
  if (fromInnerData) {
    pageCount_ = TutorialStateHelper::PersonalTutorialPageCount(tutorialNo);
  } else {
    // Pages 1, 2, 3 ... as long as the server lists each picture, downloaded or not.
    auto* resources = Zel::ResourceControl::Zel_ResourceManager::Instance();
    pageCount_ = 0;
    // Counting stops at the first gap: with pictures 1, 2 and 4 listed the result is 2. Without a
    // resource manager it stays 0.
    while (resources &&
           resources->IsExistAssetOnServer(AssetPathTable::GetPersonalTutorialPopupImage(tutorialNo, pageCount_ + 1)))
      ++pageCount_;
  }
  std::vector<PersonalTutorialPage> pages;
  for (int32_t page = 1; page <= pageCount_; ++page) pages.push_back({tutorialNo, page});
  if (auto* v = slideView.get()) v->SetData(pages);
}

void PersonalTutorialPopup::End() {
  if (ending_) return;
  // Set before the steps start, so a second tap while the request runs doesn't send another one.
  ending_ = true;
  // The steps run apart from the popup, so they get copies of the flag, the number and the
  // listener, plus a Ref that is tested before use.
  engine::Engine::Current().StartDetached(
      EndEnumerator(engine::Ref<PersonalTutorialPopup>(this), IsTutorialApi, tutorialNo_, OnConfirmButtonClickedListener));
}

engine::Steps PersonalTutorialPopup::EndEnumerator(engine::Ref<PersonalTutorialPopup> popup, bool record, int32_t tutorialNo,
                                                   std::function<void()> ended) {
  if (record) {
    // Shared by the answer's callback and these steps; it stays false when no answer arrives.
    auto answered = std::make_shared<bool>(false);
    engine::Steps request = TutorialApiClient::RequestTutorialSetNumberEnumerator(
        tutorialNo, [answered](const ResponseTutorialSetNumber&) { *answered = true; });
    co_yield request;
    // Without an answer the request's own error handling has spoken; the popup stays to be ended again.
    if (!*answered) {
      if (popup) popup->ending_ = false;
      co_return;
    }
  }
  // The listener runs before Close, and also when the popup has already gone, since it was copied
  // in.
  Zel::Common::SafeCall(ended);
  if (popup) popup->Close();
}

void PersonalTutorialSelectPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(okButton);
  for (TutorialButton* b : {&buttonTop, &buttonCenter, &buttonBottom}) {
    map.Remap(b->ButtonRoot);
    map.Remap(b->ButtonText);
    map.Remap(b->Button);
  }
}

void PersonalTutorialSelectPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<PersonalTutorialSelectPopup> self(this);
  if (LudraButton* ok = okButton.get())
    ok->AddClickListener([self] {
      if (self) self->Close();
    });
  // The slots stay hidden until SetButton fills them. SetButton has to come after this, or its
  // slot would be hidden again.
  for (TutorialButton* b : {&buttonTop, &buttonCenter, &buttonBottom})
    if (engine::GameObject* root = b->ButtonRoot.get()) root->SetActive(false);
}

PersonalTutorialSelectPopup::TutorialButton* PersonalTutorialSelectPopup::Slot(ButtonArrangementType type) {
  switch (type) {
    case ButtonArrangementType::Top: return &buttonTop;
    case ButtonArrangementType::Center: return &buttonCenter;
    case ButtonArrangementType::Bottom: return &buttonBottom;
  }
  return nullptr;
}

void PersonalTutorialSelectPopup::SetButton(int32_t tutorialNo, ButtonArrangementType type, const std::string& text) {
  TutorialButton* slot = Slot(type);
  if (!slot) return;
  if (engine::GameObject* root = slot->ButtonRoot.get()) root->SetActive(true);
  if (engine::Text* t = slot->ButtonText.get()) t->SetText(text);
  if (LudraButton* b = slot->Button.get())
    b->AddClickListener([tutorialNo] { TutorialStateHelper::OpenPersonalTutorial(tutorialNo); });
}

namespace {
using namespace PopupLayout;

engine::GameObject* PersonalTutorialSlideTree(engine::Transform* parent) {
  engine::GameObject* root = MakeRect("SlideView", parent, {0, 20}, {900, 500});
  engine::GameObject* strip = MakeRect("Contents", root->transform(), {}, {900, 500});
  engine::GameObject* page = MakeRect("Page", strip->transform(), {}, {100, 100});
  auto* contents = page->AddComponent<PersonalTutorialSlideViewContents>();
  contents->image = MakeRect("Image", page->transform(), {}, {900, 500})->AddComponent<LudraImageCustom>();
  auto* view = root->AddComponent<PersonalTutorialSlideView>();
  view->contentsParent = strip->rectTransform();
  view->contentsResource = contents;
  view->srcContents = page->rectTransform();
  view->arrowLeftButton = MakeButton("ArrowLeftButton", root->transform(), {-500, 0}, {80, 120});
  view->arrowRightButton = MakeButton("ArrowRightButton", root->transform(), {500, 0}, {80, 120});
  // Next and confirm share one place, because SetData and OnSlide show one of the two at a time.
  // They hang under the parent and not under the slide view.
  view->nextButton = MakeButton("NextButton", parent, {0, -290}, {300, 90});
  view->confirmButton = MakeButton("ConfirmButton", parent, {0, -290}, {300, 90});
  return root;
}
}  // namespace

void PersonalTutorialPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    PersonalTutorialPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<PersonalTutorialPopup>(PrefabPath, 700, true, popup, inner);
    popup->slideView = PersonalTutorialSlideTree(inner)->GetComponent<PersonalTutorialSlideView>();
    return root;
  });
}

void PersonalTutorialSelectPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    PersonalTutorialSelectPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<PersonalTutorialSelectPopup>(PrefabPath, 600, false, popup, inner);
    // The centres lie 120 apart and the buttons are 90 high, which leaves 30 between them.
    const std::pair<TutorialButton PersonalTutorialSelectPopup::*, float> slots[] = {
        {&PersonalTutorialSelectPopup::buttonTop, 150},
        {&PersonalTutorialSelectPopup::buttonCenter, 30},
        {&PersonalTutorialSelectPopup::buttonBottom, -90}};
    int n = 0;
    for (const auto& [slot, y] : slots) {
      TutorialButton& b = popup->*slot;
      b.Button = MakeButton("TutorialButton_" + std::to_string(n++), inner, {0, y}, {600, 90});
      // The root is the button's own object, so hiding the slot hides its text as well.
      b.ButtonRoot = b.Button->gameObject();
      b.ButtonText = MakeText("Text", b.Button->transform(), {}, {560, 60});
    }
    popup->okButton = MakeButton("OkButton", inner, {0, -220}, {300, 90});
    return root;
  });
}

}  // namespace Ludra
