#pragma once
// The game screens' presenter: for now the back handling (where the header's and the device's
// back action lead). The shared screen content (header, footer, background, navigator) builds
// on it.
#include "client/screens/screen_presenter_base.h"
#include "client/sound/sound_defines.h"

namespace Ludra {

class LudraScreenPresenter : public ScreenPresenterBase {
 public:
  static constexpr const char* kNoHistoryError = "親スクリーンが複数ありますが、遷移履歴が見つかりませんでした。";
  static constexpr const char* kNoSettingError = "スクリーン設定が行われていません。";

  // The screen the back action leads to; `None` (one error logged) when there is none.
  virtual ScreenName GetParentScreenName() const;
  // A disposing back move to the parent; nothing (beyond the one logged error) without a parent.
  virtual void OnBackScreen();
  void AndroidBack() override;

  // Played when the back key is accepted.
  SeDefine::System onClickedSystemSe = SeDefine::System::Cancel;
};

}  // namespace Ludra
