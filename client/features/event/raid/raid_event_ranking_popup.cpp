#include "client/features/event/raid/raid_event_ranking_popup.h"

#include <charconv>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/services/player_information_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
// The damage text as a 64-bit number; anything else counts as 0.
int64_t RaidRankingPoint(const std::string& text) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc{} && end == text.data() + text.size() ? v : 0;
}

std::string RaidRankingTopSprite(int32_t ranking) {
  switch (ranking) {
    case 1: return SpriteNameUtility::GetRanking1();
    case 2: return SpriteNameUtility::GetRanking2();
    case 3: return SpriteNameUtility::GetRanking3();
    default: return "";
  }
}
}  // namespace

RaidRankingRow RaidRankingRow::Of(const RaidRankingCellData& cell, const std::string& ownPlayerCode) {
  const RaidRankingInfo& info = cell.RankingInfo;
  const RaidRankingPlayerInfo player = info.RankingPlayerInfo.value_or(RaidRankingPlayerInfo{});
  RaidRankingRow row;
  row.RankingText = Zel::Common::StringUtility::Get3digitSeparatorString(info.Ranking);
  row.LevelText = Localization::Format("Level", player.Level);
  row.NameText = RichTextEscape::Escape(player.PlayerName.value_or(""));
  row.PointText = Localization::Format(
      "MarathonEventPoint", Zel::Common::StringUtility::Get3digitSeparatorString(RaidRankingPoint(info.Point.value_or(""))));
  row.PlayerCode = player.PlayerCode.value_or("");
  row.IsOwn = !ownPlayerCode.empty() && row.PlayerCode == ownPlayerCode;
  row.FrameSprite = row.IsOwn ? SpriteNameUtility::GetListEmbossActive() : SpriteNameUtility::GetListEmboss();
  row.TopSprite = RaidRankingTopSprite(info.Ranking);
  return row;
}

void RaidEventRankingListPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_listRoot);
  map.Remap(_outOfRankingObj);
  for (auto& t : _tabButtons) map.Remap(t);
}

void RaidEventRankingListPopup::SetRaidEventRankingData(const ResponseRaidRanking& response) {
  Fill(response.NearRankingList.value_or(std::vector<RaidRankingInfo>{}),
       response.TopRankingList.value_or(std::vector<RaidRankingInfo>{}));
}

void RaidEventRankingListPopup::SetRaidEventRankingData(const DefeatedRaidRankingInfo& ranking) {
  Fill(ranking.NearRankingList.value_or(std::vector<RaidRankingInfo>{}),
       ranking.TopRankingList.value_or(std::vector<RaidRankingInfo>{}));
}

void RaidEventRankingListPopup::Fill(const std::vector<RaidRankingInfo>& nearList, const std::vector<RaidRankingInfo>& topList) {
  near_.clear();
  top_.clear();
  for (const auto& r : nearList) near_.push_back({r});
  for (const auto& r : topList) top_.push_back({r});
  engine::Ref<RaidEventRankingListPopup> self(this);
  for (size_t i = 0; i < _tabButtons.size(); ++i) {
    if (!_tabButtons[i]) continue;
    _tabButtons[i]->onClick.RemoveAllListeners();
    _tabButtons[i]->AddClickListener([self, i] {
      if (self) self->SetTabButtonActive(static_cast<RankingListType>(i));
    });
  }
  SetTabButtonActive(RankingListType::Self);
}

void RaidEventRankingListPopup::SetTabButtonActive(RankingListType type) {
  tab_ = type;
  // The selected tab shows as pressed (it takes no tap).
  for (size_t i = 0; i < _tabButtons.size(); ++i)
    if (_tabButtons[i]) _tabButtons[i]->SetInteractable(static_cast<int32_t>(i) != static_cast<int32_t>(type));
  const bool out = type == RankingListType::Self && near_.empty();
  ShowList(type == RankingListType::All ? top_ : near_);
  if (_outOfRankingObj) _outOfRankingObj->SetActive(out);
  if (_listRoot) _listRoot->SetActive(!out);
}

void RaidEventRankingListPopup::ShowList(const std::vector<RaidRankingCellData>& list) {
  shown_.clear();
  playerButtons_.clear();
  const auto& player = DataManager::PlayerData();
  const std::string own = player ? player->PlayerCode.Get() : std::string();
  for (const auto& c : list) shown_.push_back(RaidRankingRow::Of(c, own));
  if (!_listRoot) return;
  engine::Transform* t = _listRoot->transform();
  while (t->childCount() > 0) engine::Object::DestroyImmediate(t->GetChild(0)->gameObject());
  engine::Ref<RaidEventRankingListPopup> self(this);
  float y = 200;
  for (const auto& row : shown_) {
    engine::GameObject* cell = PopupLayout::MakeRect("RaidRankingCell_" + row.RankingText, t, {0, y}, {640, 70});
    PopupLayout::MakeText("RankingText", cell->transform(), {-260, 0}, {100, 60})->SetText(row.RankingText);
    PopupLayout::MakeText("NameText", cell->transform(), {-60, 12}, {300, 36})->SetText(row.NameText);
    PopupLayout::MakeText("LevelText", cell->transform(), {-60, -20}, {300, 28})->SetText(row.LevelText);
    PopupLayout::MakeText("PointText", cell->transform(), {200, 0}, {200, 60})->SetText(row.PointText);
    PopupLayout::MakeRect("TopIcon", cell->transform(), {-300, 0}, {50, 50})->SetActive(!row.TopSprite.empty());
    LudraButton* button = PopupLayout::MakeButton("PlayerButton", cell->transform(), {-60, 0}, {300, 70});
    button->SetInteractable(!row.IsOwn);
    const std::string code = row.PlayerCode;
    button->AddClickListener([self, code] {
      if (self) self->OnPlayerButtonClicked(code);
    });
    playerButtons_.emplace_back(button);
    y -= 80;
  }
}

void RaidEventRankingListPopup::OnPlayerButtonClicked(const std::string& playerCode) {
  StartCoroutine(
      SupporterApiClient::RequestSupporterFindEnumerator(playerCode, [](const std::optional<ResponseSupporterFind>& r) {
        if (!r || !r->FoundPlayerInfo) return;
        PlayerInformationServices::Open(*r->FoundPlayerInfo, nullptr);
      }));
}

template <class Ranking>
void RaidEventRankingListPopup::Open(const Ranking& ranking) {
  LudraPopupManager::CreateOncePopup<RaidEventRankingListPopup>(PrefabPath, [ranking](RaidEventRankingListPopup* p) {
    if (!p) return;
    p->SetRaidEventRankingData(ranking);
    p->LudraPopupBase::Open();
  });
}
template void RaidEventRankingListPopup::Open<ResponseRaidRanking>(const ResponseRaidRanking&);
template void RaidEventRankingListPopup::Open<DefeatedRaidRankingInfo>(const DefeatedRaidRankingInfo&);

void RaidEventRankingListPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PrefabPath, [] {
    RaidEventRankingListPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<RaidEventRankingListPopup>(PrefabPath, 760, true, p, inner);
    p->_tabButtons = {MakeButton("TabSelf", inner, {-150, 230}, {260, 60}), MakeButton("TabAll", inner, {150, 230}, {260, 60})};
    p->_listRoot = MakeRect("List", inner, {0, -20}, {640, 440});
    p->_outOfRankingObj = MakeRect("OutOfRanking", inner, {0, 0}, {600, 80});
    MakeText("OutOfRankingText", p->_outOfRankingObj->transform(), {}, {600, 80})->SetText(Localization::Get(OutOfRankingKey));
    return root;
  });
}

}  // namespace Ludra
