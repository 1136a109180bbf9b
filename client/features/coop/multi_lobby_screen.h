#pragma once
// The co-op lobby (`MultiLobbyScreen`, 46): the open rooms of other players, refreshed, filtered
// or searched by password on request; a tap on a room checks the join with the server, enters the
// room socket, judges the server's first packet and, once seated, fetches the host leader's voices
// and moves to the room screen. Refusals show a short fading notice.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/coop/multi_lobby_rooms.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/steps.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class CharacterIcon;

class MultiLobbyScreenModel : public ScreenModelBase {};

// One listed room: the host's name and leader icon, the quest, its recommended level, the friend
// mark and up to two room comments (the quest title widens into the space of a missing comment).
class MultiLobbyScrollViewCell : public ScrollView::LudraScrollViewCell<MultiLobbyScrollViewCellData> {
  using Base = ScrollView::LudraScrollViewCell<MultiLobbyScrollViewCellData>;

 public:
  struct RoomSetting {
    engine::Ref<engine::GameObject> RootObject;
    engine::Ref<engine::Text> CommentText;
  };
  static constexpr float _questTitleTextSizeAdapter = 210.0f;
  static constexpr const char* kMissingCommentError = "[ERROR] ルームコメントの参照が外れています。";
  static constexpr const char* kRecommendLvKey = "MultiLobbyRoomRecommendLv";
  // A cell showing a room is named after it ("MultiLobbyCell" + its room id), as the other lists
  // name theirs, so that a play script finds the room in the recycled list; a hidden cell goes
  // back to the plain name.
  static constexpr const char* kCellName = "MultiLobbyCell";

  MultiLobbyScrollViewCell() = default;
  MultiLobbyScrollViewCell(const MultiLobbyScrollViewCell& o)
      : Base(o), _playerName(o._playerName), _questName(o._questName), _recommendLevel(o._recommendLevel),
        _cellButton(o._cellButton), _friendObject(o._friendObject), _roomSettingComment(o._roomSettingComment),
        _rootCharacterIcon(o._rootCharacterIcon), questTitleTransform(o.questTitleTransform),
        questTitleTextDefaultWidth(o.questTitleTextDefaultWidth) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _playerName, _questName, _recommendLevel;
  engine::Ref<LudraButton> _cellButton;
  engine::Ref<engine::GameObject> _friendObject;
  std::vector<RoomSetting> _roomSettingComment;
  engine::Ref<engine::Transform> _rootCharacterIcon;
  engine::Ref<CharacterIcon> CharacterIconRef;
  engine::Ref<engine::RectTransform> questTitleTransform;
  float questTitleTextDefaultWidth = 0;
  std::function<void(const MultiLobbyScrollViewCellData&)> OnCellButtonClickedListener;

  // Makes the leader icon (medium, level shown) and remembers the title's width.
  void OnAwake() override;
  void SetupData(const MultiLobbyScrollViewCellData& data) override;
  void SetActiveCell(bool isActive) override;
  void UpdateCell();
  void SetRoomComment();
};

class MultiLobbyScrollView : public ScrollView::LudraScrollView<MultiLobbyScrollViewCell, MultiLobbyScrollViewCellData> {
  using Base = ScrollView::LudraScrollView<MultiLobbyScrollViewCell, MultiLobbyScrollViewCellData>;

 public:
  MultiLobbyScrollView() = default;
  MultiLobbyScrollView(const MultiLobbyScrollView& o) : Base(o) {}
  std::function<void(const MultiLobbyScrollViewCellData&)> OnCellButtonClickedListener;
  // Always from group 0 with both flags off, whatever the caller passes; then every cell gets
  // the tap listener.
  void Activate(DataList dataList, int32_t currentNoGroup = 0, bool isEndFit = false, bool isFirst = false) override;
  using Base::Activate;
  void Awake() override;
  // The shown cells in list order.
  std::vector<MultiLobbyScrollViewCell*> ShownCells() const;
};

class MultiLobbyScrollPresenter : public engine::MonoBehaviour {
 public:
  MultiLobbyScrollPresenter() = default;
  MultiLobbyScrollPresenter(const MultiLobbyScrollPresenter& o) : engine::MonoBehaviour(o), ScrollView(o.ScrollView) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  engine::Ref<MultiLobbyScrollView> ScrollView;
};

class MultiLobbyScreenView : public LudraScreenView {
 public:
  static constexpr float FadeInOutTime = 0.3f;
  static constexpr float ShowTime = 1.0f;
  static constexpr const char* kRoomMaxKey = "MultiLobbyRoomMaxText";
  static constexpr const char* kRoomNotFoundKey = "MultiLobbyRoomNotFoundText";

  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<MultiLobbyScrollView> ScrollView;
  engine::Ref<LudraButton> _partyEditButton, _updateButton, _searchButton, _filterButton;
  engine::Ref<engine::GameObject> _notRoomObject;
  engine::Ref<engine::Text> _roomMaxText;
  engine::Ref<engine::Image> _filterButtonBackGroundImage, _searchButtonBackGroundImage;

  // An empty list, the notice hidden, the filter image from the saved filter.
  void Initialize();
  void SetPartyEditButtonListener(std::function<void()> listener);
  void SetUpdateButtonListener(std::function<void()> listener);
  void SetSearchButtonListener(std::function<void()> listener);
  void SetFilterButtonListener(std::function<void()> listener);
  void SetSearchButtonBackGroundImage(bool isSearch);
  void SetFilterButtonBackGroundImage(bool isFilterActive);
  void SetNotRoomActivity(bool isActivity);
  // The notice: fades in, stays `ShowTime`, fades out and hides.
  engine::Steps ShowRoomMaxTextEnumerator(bool isRoomMax);

  // The sprite names the two button images show (the look has no sprite atlas here).
  const std::string& FilterButtonSpriteName() const { return filterSprite_; }
  const std::string& SearchButtonSpriteName() const { return searchSprite_; }

 private:
  std::string filterSprite_, searchSprite_;
};

class MultiLobbyScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* kNoPassword = "0000";
  static constexpr const char* kFirstCommandError = "最初に呼ばれるべきでないコマンドです : ";
  static constexpr int32_t kMultiQuestTutorialNo = 12;
  // A room socket that sends no first packet within this time is taken as a room not found.
  static constexpr double kFirstPacketSeconds = 15;

  ScreenName GetScreenName() const override { return ScreenName::MultiLobbyScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<MultiLobbyScreenModel>(); }
  MultiLobbyScreenView* View() const { return dynamic_cast<MultiLobbyScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnInEnumerator() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;

  void NotRoomPopup();
  void OnPartyEditButtonClicked();
  void OnUpdateButtonClicked();
  void OnSearchButtonClicked();
  void OnFilterButtonClicked();
  void OnCellClicked(const MultiLobbyScrollViewCellData& data);

  engine::Steps MultiRoomlistEnumerator(bool isSearchWithPassword);
  engine::Steps MultiRoomlistWithFilterEnumerator();
  // Rebuilds the shown cells from the last list answer.
  void CreateRoom();
  engine::Steps MoveMultiRoomScreenEnumerator(MultiLobbyScrollViewCellData data);
  // Stops a running notice and starts a new one.
  void StartRoomMaxText(bool isRoomMax);

  const std::string& Password() const { return _password; }
  const std::vector<MultiLobbyScrollViewCellData>& RoomlistData() const { return _roomlistData; }
  bool IsJoining() const { return _moveMultiRoomScreenEnumerator.IsRunning(); }
  bool IsShowingNotice() const { return _showRoomMaxTextCoroutine.IsRunning(); }
  // Requests in flight (list requests started by the buttons).
  bool IsRequesting() const { return requesting_ > 0; }

  engine::Ref<MultiLobbyScrollPresenter> _multiLobbyScrollPresenter;

 private:
  void StartRequest(engine::Steps request);
  void StopJoin();

  std::vector<MultiLobbyScrollViewCellData> _roomlistData;
  std::optional<ResponseMultiRoomlist> _multiRoomList;
  std::string _password = kNoPassword;
  engine::Coroutine _showRoomMaxTextCoroutine, _moveMultiRoomScreenEnumerator;
  int32_t requesting_ = 0;
};

void RegisterMultiLobbyScreenTemplate();

// A guest's entering of a room: `PrepareGuestRoomEntering` keeps the room and the selected party
// (its number is returned) for the quest start; `EnterMultiRoomAsGuestEnumerator` then, with the
// room's address known (the lobby's join check answered it, or a guild invitation carries it),
// enters it: the room socket's first packet judges it (seated, full, failed; nothing within 15 s
// fails), then the host leader's voices download and the room screen comes. `refused` is told of a
// room that cannot be entered (whether it is full), once the connections are closed.
int32_t PrepareGuestRoomEntering(const MultiRoominfo& room);
engine::Steps EnterMultiRoomAsGuestEnumerator(MultiRoominfo room, std::string wsUri, int32_t leaderUnitId,
                                              std::function<void(bool isRoomMax)> refused);

}  // namespace Ludra
