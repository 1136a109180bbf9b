#pragma once
// The two bonus popups of the guild top: every threshold of the player and of the guild with its
// rewards and whether it is reached ("GuildBonusInfoPopup"), and the bonus rewards just received
// ("GuildGetBonusPopup"). Reward icons come from the icon factory the opener hands over; without
// one the rows show no icons (logged).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/features/guild/bonus/guild_bonus_rules.h"
#include "client/net/messages/guild_chat.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/toggles.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

class ItemIconLoaderScriptableObject;
class ItemIconData;

// The icon record of one reward: equipment and units with their master rarity (and a unit's
// element), every other type with its id and count.
ItemIconData GuildBonusIconData(int32_t type, int32_t id, int64_t count);

// One threshold row.
class GuildBonusInfoListScrollViewCell : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> labelText, pointText;
  engine::Ref<engine::GameObject> clearedMark;
  engine::Ref<engine::Transform> iconParent;
  engine::Ref<engine::GameObject> iconTemplate;
  GuildBonusInfoListScrollViewCell() = default;
  GuildBonusInfoListScrollViewCell(const GuildBonusInfoListScrollViewCell& o) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const GuildBonusInfoRow& row, const std::shared_ptr<const ItemIconLoaderScriptableObject>& loader);
  size_t IconCount() const;
};

class GuildBonusInfoPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GuildBonusInfoPopup";
  static void RegisterTemplate();
  // Opens the popup for the answer; `closed` runs once it is gone (at once without its template).
  static void Show(const ResponseLegionBonusList& response, std::function<void()> closed = nullptr);
  engine::Ref<SingleSelectToggleGroup> tabGroup;  // 0 the player, 1 the guild
  engine::Ref<ToggleImageCustom> playerTab, guildTab;
  engine::Ref<engine::Text> playerTotalText, playerPointText, guildTotalText;
  engine::Ref<engine::GameObject> playerTotalParent, playerPointParent, guildTotalParent;
  engine::Ref<engine::Transform> listRoot;
  engine::Ref<GuildBonusInfoListScrollViewCell> cellTemplate;
  engine::Ref<LudraButton> confirmButton;
  std::shared_ptr<const ItemIconLoaderScriptableObject> itemIconLoaderSO;
  void RemapReferences(const engine::CloneMap& map) override;
  void Prepare(const ResponseLegionBonusList& response);
  void ChangeTab(int32_t tab);
  const std::vector<engine::Ref<GuildBonusInfoListScrollViewCell>>& Cells() const { return cells_; }
  float ScrollBarValue() const { return scrollBarValue_; }

 protected:
  void OnAwake() override;
  void OnOpenBefore() override;
  void OnDestroy() override;

 private:
  void BuildList(const std::vector<LegionBonusInfo>& list, int64_t havePoint, bool isGuild);
  std::optional<ResponseLegionBonusList> response_;
  std::vector<engine::Ref<GuildBonusInfoListScrollViewCell>> cells_;
  float scrollBarValue_ = 0;
  engine::rx::CompositeDisposable bag_;
};

// One received reward.
class GuildBonusRewardListScrollViewCell : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> iconParent;
  GuildBonusRewardListScrollViewCell() = default;
  GuildBonusRewardListScrollViewCell(const GuildBonusRewardListScrollViewCell& o) = default;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(iconParent); }
  void SetupData(const LegionRewardInfo& info, const std::shared_ptr<const ItemIconLoaderScriptableObject>& loader);
  const LegionRewardInfo& Info() const { return info_; }

 private:
  LegionRewardInfo info_;
};

class GuildGetBonusPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GuildGetBonusPopup";
  static void RegisterTemplate();
  static void Show(std::vector<LegionRewardInfo> legionBonusRewardList, std::vector<LegionRewardInfo> playerBonusRewardList,
                   std::function<void()> closed = nullptr);
  struct Section {
    engine::Ref<engine::GameObject> root, coinParent;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Transform> listRoot;
    engine::Ref<GuildBonusRewardListScrollViewCell> cellTemplate;
    std::vector<engine::Ref<GuildBonusRewardListScrollViewCell>> cells;
  };
  Section guildSection, playerSection;
  engine::Ref<LudraButton> confirmButton;
  std::shared_ptr<const ItemIconLoaderScriptableObject> itemIconLoaderSO;
  void RemapReferences(const engine::CloneMap& map) override;
  void Prepare(std::vector<LegionRewardInfo> legionBonusRewardList, std::vector<LegionRewardInfo> playerBonusRewardList);

 protected:
  void OnAwake() override;
  void OnOpenBefore() override;

 private:
  void Build(Section& section, const std::vector<LegionRewardInfo>& list);
  std::vector<LegionRewardInfo> legionBonusRewardList_, playerBonusRewardList_;
};

}  // namespace Ludra
