#pragma once
// The downloading display's logic: its progress model, the digit images of the two counts, the
// characters of its slide view, read from the downloading character table. The UI root's view
// plugs in through `DownloadingDisplayView`; without one the display keeps its model only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/hook.h"

namespace Ludra {

struct DownloadingCharacterData {
  int32_t CharacterId = 0;
  std::string Name, RomanizationName, Description;
  bool IsAppIn = false;  // the character's stand image ships with the app
};

// One slide of the display's slide view.
struct DownloadingCharacterSlideData {
  DownloadingCharacterData CharacterData;
  // The slides to show, built anew at every call (see the presenter's list).
  static std::vector<DownloadingCharacterSlideData> CreateDownloadingCharacterDataList();
};

// The characters the display may show, read from the downloading character text.
struct DownloadingCharacterTable {
  DownloadingCharacterTable() = default;
  explicit DownloadingCharacterTable(const std::string& csv) : DownloadingCharacterList(Parse(csv)) {}
  std::vector<DownloadingCharacterData> DownloadingCharacterList;
  // Columns by index: 0 id, 1 name, 2 romanized name, 3 description, 4 "1" when it ships with the
  // app; further columns are ignored. The header line and rows whose id is not a number are skipped.
  static std::vector<DownloadingCharacterData> Parse(const std::string& csv);
};

struct DownloadingDisplayModel {
  float Progress = 0;
  int32_t NowValue = 0, MaxValue = 0;
};

// What the view shows (absent parts are skipped).
struct DownloadingDisplayView {
  std::function<void(bool active)> setRootActive;
  std::function<void(float value)> setGauge;
  // One digit image: its index from the least significant digit, shown or hidden, its digit and
  // (for the maximum) its local x.
  std::function<void(bool isMax, int32_t index, bool shown, int32_t digit, float x)> setDigit;
  std::function<void(const std::vector<DownloadingCharacterData>& slides)> setSlides;
  int32_t digitImages = 4;  // images per count
};

class DownloadingDisplayPresenter {
 public:
  // Where the slides come from: the table (the source keeps it), and whether a character's downloaded stand image is on
  // the server and on the device (false while there is no server file list).
  static engine::Hook<const DownloadingCharacterTable&()>& CharacterSource();
  static engine::Hook<bool(int32_t characterId)>& StandImageCheck();
  static std::vector<DownloadingCharacterData> CreateDownloadingCharacterDataList();
  // Digits of a number: 1 below 10, one more for each factor of ten.
  static int32_t DigitCount(int64_t number);

  void Initialize(DownloadingDisplayView view);
  // Whether the root object is active (the back key's routes ask it).
  bool IsViewAcive() const { return active_; }
  bool IsViewScreenActive() const { return active_; }
  // Shows the display once, with the slides of that moment; a second call keeps them.
  void Show();
  void Hide();
  // A maximum of 0 shows progress 0 (not a division by zero).
  void SetProgress(int32_t now, int32_t max);
  const DownloadingDisplayModel& Model() const { return model_; }
  const std::vector<DownloadingCharacterData>& Slides() const { return slides_; }

 private:
  void SetDigits(bool isMax, int64_t number);
  DownloadingDisplayView view_;
  DownloadingDisplayModel model_;
  std::vector<DownloadingCharacterData> slides_;
  bool active_ = false;
};

}  // namespace Ludra
