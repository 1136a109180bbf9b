#pragma once
// The help pages of a feature (`PersonalTutorialPopup`): a few pictures to slide through, then a
// confirm that tells the server the pages were seen; and the popup that offers a screen's topics.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/slide/ludra_slide_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

struct PersonalTutorialPage {
  int32_t TutorialNo = 0;
  int32_t Page = 1;  // from 1
};

class PersonalTutorialSlideViewContents : public LudraSlideViewLayoutContents<PersonalTutorialPage> {
 public:
  using LudraSlideViewLayoutContents::LudraSlideViewLayoutContents;
  engine::Ref<LudraImageCustom> image;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(image); }
  void SetupContents(const PersonalTutorialPage& page) override;
  const std::string& ImageKey() const { return imageKey_; }

 private:
  std::string imageKey_;
};

class PersonalTutorialSlideView : public LudraSlideViewLaytout<PersonalTutorialSlideViewContents, PersonalTutorialPage> {
  using Base = LudraSlideViewLaytout<PersonalTutorialSlideViewContents, PersonalTutorialPage>;

 public:
  PersonalTutorialSlideView() = default;
  PersonalTutorialSlideView(const PersonalTutorialSlideView& o)
      : Base(o), isArrowButtonActive(o.isArrowButtonActive), arrowLeftButton(o.arrowLeftButton),
        arrowRightButton(o.arrowRightButton), nextButton(o.nextButton), confirmButton(o.confirmButton),
        srcContents(o.srcContents) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void Awake() override;

  bool isArrowButtonActive = true;
  engine::Ref<LudraButton> arrowLeftButton, arrowRightButton, nextButton, confirmButton;
  engine::Ref<engine::RectTransform> srcContents;
  std::function<void()> OnConfirmButtonClickedListener, OnSlideListener;

  // From the first page: more than one page shows the next button and the arrows (the confirm
  // hidden), one page only the confirm; the left arrow starts hidden.
  void SetData(const std::vector<PersonalTutorialPage>& pages);
  void SetArrowButtonActive(bool active);
  void SetScrollBarActive(bool active);

 protected:
  int32_t OnSlide(Zel::UI::Slide::SlideMove move, int32_t target) override;

 private:
  static void Show(engine::Ref<LudraButton>& b, bool shown);
};

class PersonalTutorialPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "PersonalTutorialPopup";
  PersonalTutorialPopup() = default;
  PersonalTutorialPopup(const PersonalTutorialPopup& o)
      : LudraPopupBase(o), IsTutorialApi(o.IsTutorialApi), slideView(o.slideView) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraPopupBase::RemapReferences(map);
    map.Remap(slideView);
  }
  bool IsTutorialApi = true;  // the confirm is recorded on the server
  std::function<void()> OnConfirmButtonClickedListener;
  engine::Ref<PersonalTutorialSlideView> slideView;

  void SetData(int32_t tutorialNo) { SetData(tutorialNo, true); }
  // The pages 1 to the count: the built-in table's when `fromInnerData`, else the pages whose
  // picture is in the server's asset list, counted from 1 until the first missing one.
  void SetData(int32_t tutorialNo, bool fromInnerData);
  int32_t TutorialNo() const { return tutorialNo_; }
  int32_t PageCount() const { return pageCount_; }
  // Confirm and the close button both end the popup (recorded first when `IsTutorialApi`).
  void End();
  void AndroidBack() override {}  // the back key does nothing here
  static void RegisterTemplate();

 protected:
  void OnAwake() override;

 private:
  // Runs on its own, not on the popup: a close button may close the popup before the record's
  // answer, and the caller must still hear of the end.
  static engine::Steps EndEnumerator(engine::Ref<PersonalTutorialPopup> popup, bool record, int32_t tutorialNo,
                                     std::function<void()> ended);
  int32_t tutorialNo_ = 0;
  int32_t pageCount_ = 0;
  bool ending_ = false;
};

class PersonalTutorialSelectPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "PersonalTutorialSelectPopup";
  enum class ButtonArrangementType : int32_t { Top = 0, Center = 1, Bottom = 2 };
  struct TutorialButton {
    engine::Ref<engine::GameObject> ButtonRoot;
    engine::Ref<engine::Text> ButtonText;
    engine::Ref<LudraButton> Button;
  };
  PersonalTutorialSelectPopup() = default;
  PersonalTutorialSelectPopup(const PersonalTutorialSelectPopup& o)
      : LudraPopupBase(o), okButton(o.okButton), buttonTop(o.buttonTop), buttonCenter(o.buttonCenter),
        buttonBottom(o.buttonBottom) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraButton> okButton;
  TutorialButton buttonTop, buttonCenter, buttonBottom;
  // Shows the slot of `type` with `text`; its press opens the help pages (never recorded).
  void SetButton(int32_t tutorialNo, ButtonArrangementType type, const std::string& text);
  TutorialButton* Slot(ButtonArrangementType type);
  static void RegisterTemplate();

 protected:
  void OnAwake() override;
};

}  // namespace Ludra
