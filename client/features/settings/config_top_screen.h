#pragma once
// The settings screen (`ConfigTopScreen`, 39): the menu to the service pages, the game settings,
// account transfer and link, the batch download, the opening movie, the way back to the title
// and the game's accounts on social services.
#include <functional>
#include <memory>
#include <string>

#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

class ConfigTopScreenModel : public ScreenModelBase {
 public:
  int32_t MissionLinkType = 0;  // `LinkType`: None 0, ConfigTopAchievement 17
};

class ConfigTopScreenView : public LudraScreenView {
 public:
  engine::Ref<LudraButton> _playerInfoButton, _termsServiceButton, _helpButton, _purchaseHistoryButton, _gameSettingButton,
      _performanceButton, _batchDownloadButton, _openingMovieButton, _dataTransferButton, _officialSiteButton,
      _quarnDataLinkButton, _toTitleButton, _twitterButton, _lineButton, _youtubeButton, _facebookButton;
  engine::Ref<engine::Text> _quarnDataLinkButtonText;
  void RemapReferences(const engine::CloneMap& map) override;

  std::function<void()> OnPlayerInfoButtonClickedListener, OnTermsServiceButtonClickedListener, OnHelpButtonClickedListener,
      OnPurchaseHistoryButtonClickedListener, OnGameSettingButtonClickedListener, OnBatchDownloadButtonClickedListener,
      OnOpeningMovieButtonClickedListener, OnDataTransferButtonClickedListener, OnOfficialSiteButtonClickedListener,
      OnQuarnDataLinkButtonClickedListener, OnToTitleButtonClickedListener;

  // Binds the buttons; hides the Facebook and performance entries and shows LINE.
  void Initialize();

  // The game's own accounts on the social services (build settings).
  static constexpr const char* kTwitterAccountId = "ludra_official";
  static constexpr const char* kLineAccount = "@ludra_official";
  static constexpr const char* kYoutubePlaylistId = "PLludraofficial";

 private:
  void OnTwitterButtonClicked();
  void OnLineButtonClicked();
  void OnYoutubeButtonClicked();
};

class ConfigTopScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::ConfigTopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ConfigTopScreenModel>(); }
  ConfigTopScreenView* View() const { return dynamic_cast<ConfigTopScreenView*>(_view.get()); }

  void SetMissionLinkType(int32_t linkType);
  engine::Steps OnInitialize() override;
  engine::Steps OnMoveEndEnumerator() override;
  engine::Steps BatchDownloadEnumerator();
  engine::Steps OpeningMovieEnumerator();

  // Opens the player information popup of the signed-in player (the profile's area installs it);
  // `hiddenForTitleSelect` opens it invisible with the title select over it; `destroyed` runs when
  // it is gone.
  static engine::Hook<void(bool hiddenForTitleSelect, std::function<void()> destroyed)>& PlayerInformationHook();

 private:
  void SetEvent();
  void OnHelpButtonClicked();
  void OnToTitleButtonClicked();
};

void RegisterConfigTopScreenTemplate();

}  // namespace Ludra
