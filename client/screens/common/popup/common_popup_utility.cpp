/*
 * Maps popup sizes to templates and builds the standard popups on top of the popup manager. The
 * creators hand a template and a set-up action to the manager and return the popup unopened; the
 * openers supply that action themselves and then open the result. Set-up runs later than the call
 * that requests it, so the openers capture what they need by value or through shared pointers.
 */
#include "client/screens/common/popup/common_popup_utility.h"

#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/game_object.h"

namespace Ludra {
using SimplePopup = Popups::LudraSimplePopup;

// The switch has no default, so a value outside the three sizes drops past it to the error log. A
// size cast from 3 logs "no template for size 3" and gives an empty string.
std::string CommonPopupUtility::GetLudraSimplePopupPrefab(SimplePopupSize size) {
  switch (size) {
    case SimplePopupSize::S: return kSimplePopupS;
    case SimplePopupSize::M: return kSimplePopupM;
    case SimplePopupSize::L: return kSimplePopupL;
  }
  Zel::Common::DebugLog::LogError("GetLudraSimplePopupPrefab: no template for size " +
                                  std::to_string(static_cast<int32_t>(size)));
  return {};
}

SimplePopup* CommonPopupUtility::CreateLudraSimplePopupS(Prepared prepared) {
  return LudraPopupManager::CreateOncePopup<SimplePopup>(GetLudraSimplePopupPrefab(SimplePopupSize::S), std::move(prepared));
}
SimplePopup* CommonPopupUtility::CreateLudraSimplePopupM(Prepared prepared) {
  return LudraPopupManager::CreateOncePopup<SimplePopup>(GetLudraSimplePopupPrefab(SimplePopupSize::M), std::move(prepared));
}
SimplePopup* CommonPopupUtility::CreateLudraSimplePopupL(Prepared prepared) {
  return LudraPopupManager::CreateOncePopup<SimplePopup>(GetLudraSimplePopupPrefab(SimplePopupSize::L), std::move(prepared));
}
Popups::LudraSimpleDynamicFontPopup* CommonPopupUtility::CreateLudraSimpleDynamicFontPopupM(
    std::function<void(Popups::LudraSimpleDynamicFontPopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<Popups::LudraSimpleDynamicFontPopup>(kSimpleDynamicFontPopupM, std::move(prepared));
}
Popups::LudraAutoClosePopup* CommonPopupUtility::CreateLudraAutoClosePopupM(
    std::function<void(Popups::LudraAutoClosePopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<Popups::LudraAutoClosePopup>(kAutoClosePopupM, std::move(prepared));
}
Popups::LudraAutoCloseDynamicFontPopup* CommonPopupUtility::CreateLudraAutoCloseDynamicFontPopupM(
    std::function<void(Popups::LudraAutoCloseDynamicFontPopup*)> prepared) {
  return LudraPopupManager::CreateOncePopup<Popups::LudraAutoCloseDynamicFontPopup>(kAutoCloseDynamicFontPopupM,
                                                                                    std::move(prepared));
}

// Returns what the creator gave, null included, so a caller that keeps the pointer has to check
// it.
SimplePopup* CommonPopupUtility::OpenSystemPopup(const std::string& titleText, const std::string& text,
                                                 std::function<void()> onButtionClicked, bool isCloseButton,
                                                 std::function<void()> onCloseEvent, bool isOverride, bool isSensitive) {
  // The strings come in by reference but are copied into the action, because it runs after this
  // function has returned and the caller's strings may be gone by then.
  SimplePopup* popup = CreateLudraSimplePopupS([=](SimplePopup* p) {
    p->SetIsOverridePopup(isOverride);
    p->SetTitleText(titleText);
    p->SetText(text);
    p->SetCloseButtonActive(isCloseButton);
    // With no label given, the button keeps its default text; an empty string would instead show
    // an empty label.
    p->SetOkButton(onButtionClicked, std::nullopt);
    p->SetIsSensitive(isSensitive);
    if (onCloseEvent) {
      // The handler sits in shared storage so that copies of the lambda still share a single slot,
      // and the first run empties it for all of them.
      auto once = std::make_shared<std::function<void()>>(onCloseEvent);
      p->closedEvent.Add([once] {
        // Moved out and cleared before the call, so that a close event raised again, even from
        // within the handler itself, finds nothing left to run.
        auto f = std::move(*once);
        *once = nullptr;
        Zel::Common::SafeCall(f);
      });
    }
  });
  if (popup) popup->Open();
  return popup;
}

void CommonPopupUtility::OpenPopupAndMoveToExtraQuestReleaseTop(const std::string& textLocalizationKey) {
  SimplePopup* popup = CreateLudraSimplePopupS([textLocalizationKey](SimplePopup* p) {
    p->SetTitleText(Localization::Get("ExtraQuestReleasePopupTitle"));
    p->SetText(Localization::Get(textLocalizationKey));
    // Tied to the destruction and not to the OK button, so the screen changes only after the popup
    // is gone, whichever button closed it.
    p->SetDestroyedAction([] {
      LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::ExtraQuestReleaseScreen,
                                                           {.dispose = true, .loading = LoadingConst::Type::Black});
    });
  });
  if (popup) popup->Open();
}

void CommonPopupUtility::OpenTutorialFullSkipPopup(std::function<void(bool)> end) {
  // Shared by the button and the destroyed action, which both outlive this call. It starts as
  // false, so closing without pressing skip reports false.
  auto skipped = std::make_shared<bool>(false);
  SimplePopup* popup = CreateLudraSimplePopupS([end, skipped](SimplePopup* p) {
    p->SetTitleText(Localization::Get("TutorialFullSkipPopupTitle"));
    p->SetText(Localization::Get("TutorialFullSkipPopupText"));
    // The press only records the choice; `end` is called later, when the popup is destroyed.
    // Calling it here as well would report twice.
    p->SetOkButton([skipped] { *skipped = true; }, Localization::Get("SkipText"));
    p->SetDepthPriority(DepthPriority::Front);
    p->SetDestroyedAction([end, skipped] { Zel::Common::SafeCall(end, *skipped); });
  });
  if (popup) popup->Open();
}

// The move hangs on the OK click, not on the destruction, so the close button is switched off to
// leave OK as the way out.
void CommonPopupUtility::OpenRaidPeriodPopup() {
  SimplePopup* popup = CreateLudraSimplePopupS([](SimplePopup* p) {
    p->SetTitleText("");
    p->SetText(Localization::Get("RaidEventPeriodEndText"));
    p->SetCloseButtonActive(false);
    p->SetOkButton(
        [] {
          LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MyPageScreen,
                                                               {.dispose = true, .loading = LoadingConst::Type::Black});
        },
        Localization::Get("RaidEventPeriodEndButton"));
  });
  if (popup) popup->Open();
}

}  // namespace Ludra
