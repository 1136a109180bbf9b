#pragma once
// The downloading display's objects in the UI root: a full-screen backdrop that takes the taps
// while it shows, the progress gauge, two rows of digit images (downloaded and total counts) and
// the slide view of the downloading characters (stand image, names, description) with its arrows
// and scroll bar. Made once per UI root, on first use.
#include <functional>
#include <string>
#include <vector>

#include "client/boot/wakeup/downloading_display.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/slide/ludra_slide_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

// One page of the slide view: a character's stand image, names and description.
class DownloadingDisplaySlideViewContents : public LudraSlideViewLayoutContents<DownloadingCharacterSlideData> {
 public:
  DownloadingDisplaySlideViewContents() = default;
  DownloadingDisplaySlideViewContents(const DownloadingDisplaySlideViewContents& o)
      : LudraSlideViewLayoutContents(o), standCharacterImage(o.standCharacterImage), name(o.name),
        romanizationName(o.romanizationName), characterDescription(o.characterDescription) {}
  void RemapReferences(const engine::CloneMap& map) override;
  // The stand image loads before anything else waiting (the lowest load weight).
  void SetupContents(const DownloadingCharacterSlideData& data) override;

  engine::Ref<LudraImageCustom> standCharacterImage;
  engine::Ref<engine::Text> name, romanizationName, characterDescription;

  int32_t CharacterId() const { return characterId_; }
  const std::string& StandImageKey() const { return standImageKey_; }
  std::string DumpState() const;

 private:
  int32_t characterId_ = 0;
  std::string standImageKey_;
};

class DownloadingDisplaySlideView
    : public LudraSlideViewLaytout<DownloadingDisplaySlideViewContents, DownloadingCharacterSlideData> {
  using Base = LudraSlideViewLaytout<DownloadingDisplaySlideViewContents, DownloadingCharacterSlideData>;

 public:
  static constexpr const char* PrefabPath = "DownloadingDisplaySlideView";
  DownloadingDisplaySlideView() = default;
  DownloadingDisplaySlideView(const DownloadingDisplaySlideView& o)
      : Base(o), arrowLeftButton(o.arrowLeftButton), arrowRightButton(o.arrowRightButton), srcContents(o.srcContents),
        isArrowButtonActive(o.isArrowButtonActive) {}
  void RemapReferences(const engine::CloneMap& map) override;
  // The page template takes the view's size before the pages are made; the arrows are hooked up.
  void Awake() override;
  // Only while the arrows are active.
  void Slide(Zel::UI::Slide::SlideMove move, int32_t target) override;
  // Shows or hides both arrows; while hidden no slide runs, by arrow or by drag.
  void SetArrowButtonActive(bool isActive);
  void SetScrollBarActive(bool isActive);
  bool IsArrowButtonActive() const { return isArrowButtonActive; }

  engine::Ref<LudraButton> arrowLeftButton, arrowRightButton;
  engine::Ref<engine::RectTransform> srcContents;
  bool isArrowButtonActive = true;
  // Told of every slide that runs.
  std::function<void()> OnSlideListener;

  std::string DumpState() const;

 protected:
  int32_t OnSlide(Zel::UI::Slide::SlideMove move, int32_t target) override;

 private:
  void SetEvent();
};

class DownloadingDisplayBehaviour : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "DownloadingDisplay";
  static constexpr int32_t kDigitImages = 5;
  static constexpr int32_t kSortingOrder = 500;
  // The UI root's display, made on first use (null while the application quits).
  static DownloadingDisplayBehaviour* OfUiRoot();
  // The same display as the first download's hooks.
  static DownloadingDisplayHooks Hooks();
  // The slide view's template and the dump describers of the display's parts.
  static void RegisterTemplates();

  DownloadingDisplayPresenter& Presenter() { return presenter_; }
  // The sprite each digit image of a row shows ("" while hidden); for logs and tests.
  std::vector<std::string> DigitSprites(bool isMax) const;

  engine::Ref<engine::GameObject> rootObj;
  engine::Ref<engine::Image> gaugeImage;
  std::vector<engine::Ref<engine::Image>> downloadNowValueImages, downloadMaxValueImages;
  engine::Ref<DownloadingDisplaySlideView> SlideView;

 private:
  void Build();
  engine::Image* DigitImage(bool isMax, int32_t index) const;
  DownloadingDisplayPresenter presenter_;
};

}  // namespace Ludra
