#pragma once
// The downloading display's objects in the UI root: a full-screen backdrop that takes the taps
// while it shows, the progress gauge, two rows of digit images (downloaded and total counts) and
// one slide of the downloading characters with its arrows. Made once per UI root, on first use.
#include <string>
#include <vector>

#include "client/boot/download/downloading_display.h"
#include "client/boot/wake_up_download_levels.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class LudraButton;

class DownloadingDisplayBehaviour : public engine::MonoBehaviour {
 public:
  static constexpr const char* kObjectName = "DownloadingDisplay";
  static constexpr int32_t kDigitImages = 5;
  static constexpr int32_t kSortingOrder = 500;
  // The UI root's display, made on first use (null while the application quits).
  static DownloadingDisplayBehaviour* OfUiRoot();
  // The same display as the first download's hooks.
  static DownloadingDisplayHooks Hooks();

  DownloadingDisplayPresenter& Presenter() { return presenter_; }
  // The sprite each digit image of a row shows ("" while hidden); for logs and tests.
  std::vector<std::string> DigitSprites(bool isMax) const;
  // The slide on show and how many there are.
  int32_t SlideIndex() const { return slideIndex_; }
  void SlideTo(int32_t index);

  engine::Ref<engine::GameObject> rootObj;
  engine::Ref<engine::Image> gaugeImage;
  std::vector<engine::Ref<engine::Image>> downloadNowValueImages, downloadMaxValueImages;
  engine::Ref<engine::Text> nameText, romanizationNameText, descriptionText;
  engine::Ref<LudraButton> arrowLeftButton, arrowRightButton;

 private:
  void Build();
  engine::Image* DigitImage(bool isMax, int32_t index) const;
  DownloadingDisplayPresenter presenter_;
  std::vector<DownloadingCharacterData> slides_;
  int32_t slideIndex_ = 0;
};

}  // namespace Ludra
