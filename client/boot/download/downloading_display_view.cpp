#include "client/boot/download/downloading_display_view.h"

#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace Ludra {
namespace {
using PopupLayout::MakeRect;
using PopupLayout::MakeText;

// Keeps the sprite name a digit image was given (the headless engine draws no atlas).
class DigitSprite : public engine::MonoBehaviour {
 public:
  std::string name;
};
}  // namespace

DownloadingDisplayBehaviour* DownloadingDisplayBehaviour::OfUiRoot() {
  if (!UIRootManager::Exist() && UIRootManager::isQuitting()) return nullptr;
  UIRootManager* root = UIRootManager::Instance();
  if (auto* own = root->GetComponentInChildren<DownloadingDisplayBehaviour>(true)) return own;
  engine::GameObject* g = engine::GameObject::CreateUI(kObjectName, root->transform());
  auto* canvas = g->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(root->UICamera());
  // Above the screens, below the popups: an error popup during a download stays on top.
  canvas->SetSortingLayerName("Default");
  canvas->SetSortingOrder(kSortingOrder);
  g->AddComponent<engine::GraphicRaycaster>();
  g->rectTransform()->SetSizeDelta({1920, 1080});
  auto* d = g->AddComponent<DownloadingDisplayBehaviour>();
  d->Build();
  return d;
}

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
  rootObj = root;
  engine::GameObject* gauge = MakeRect("Gauge", root->transform(), {0, -380}, {1200, 24});
  auto* gaugeImg = gauge->AddComponent<engine::Image>();
  gaugeImg->SetType(engine::Image::Type::Filled);
  gaugeImg->SetFillMethod(engine::Image::FillMethod::Horizontal);
  gaugeImage = gaugeImg;
  for (int row = 0; row < 2; ++row) {
    engine::GameObject* digits = MakeRect(row ? "MaxValue" : "NowValue", root->transform(), {row ? 80.0f : -80.0f, -430}, {120, 40});
    for (int32_t i = 0; i < kDigitImages; ++i) {
      engine::GameObject* g = MakeRect("Digit" + std::to_string(i), digits->transform(), {-10.0f * i, 0}, {10, 20});
      auto* img = g->AddComponent<engine::Image>();
      img->SetRaycastTarget(false);
      g->AddComponent<DigitSprite>();
      (row ? downloadMaxValueImages : downloadNowValueImages).emplace_back(img);
    }
  }
  engine::GameObject* slide = MakeRect("SlideView", root->transform(), {0, 60}, {1200, 600});
  nameText = MakeText("Name", slide->transform(), {0, 200}, {800, 60});
  romanizationNameText = MakeText("RomanizationName", slide->transform(), {0, 140}, {800, 40});
  descriptionText = MakeText("CharacterDescription", slide->transform(), {0, -40}, {1000, 240});
  arrowLeftButton = PopupLayout::MakeButton("ArrowLeftButton", slide->transform(), {-640, 0}, {80, 120});
  arrowRightButton = PopupLayout::MakeButton("ArrowRightButton", slide->transform(), {640, 0}, {80, 120});
  engine::Ref<DownloadingDisplayBehaviour> self = this;
  arrowLeftButton->AddClickListener([self] {
    if (auto* d = self.get()) d->SlideTo(d->slideIndex_ - 1);
  });
  arrowRightButton->AddClickListener([self] {
    if (auto* d = self.get()) d->SlideTo(d->slideIndex_ + 1);
  });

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
    if (isMax && shown) img->rectTransform()->SetAnchoredPosition({x, 0});
  };
  view.setSlides = [self](const std::vector<DownloadingCharacterData>& slides) {
    if (auto* d = self.get()) {
      d->slides_ = slides;
      d->SlideTo(0);
    }
  };
  presenter_.Initialize(std::move(view));
}

engine::Image* DownloadingDisplayBehaviour::DigitImage(bool isMax, int32_t index) const {
  const auto& list = isMax ? downloadMaxValueImages : downloadNowValueImages;
  return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[index].get() : nullptr;
}

std::vector<std::string> DownloadingDisplayBehaviour::DigitSprites(bool isMax) const {
  std::vector<std::string> out;
  for (const auto& img : isMax ? downloadMaxValueImages : downloadNowValueImages)
    out.push_back(img && img->gameObject()->activeSelf() ? img->GetComponent<DigitSprite>()->name : "");
  return out;
}

void DownloadingDisplayBehaviour::SlideTo(int32_t index) {
  const int32_t count = static_cast<int32_t>(slides_.size());
  slideIndex_ = count == 0 ? 0 : ((index % count) + count) % count;
  const DownloadingCharacterData* c = count ? &slides_[slideIndex_] : nullptr;
  if (nameText) nameText->SetText(c ? c->Name : "");
  if (romanizationNameText) romanizationNameText->SetText(c ? c->RomanizationName : "");
  if (descriptionText) descriptionText->SetText(c ? c->Description : "");
  const bool arrows = count > 1;
  if (arrowLeftButton) arrowLeftButton->gameObject()->SetActive(arrows);
  if (arrowRightButton) arrowRightButton->gameObject()->SetActive(arrows);
}

}  // namespace Ludra
