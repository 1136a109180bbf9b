#pragma once
// The editable values of a guild while founding or editing it: emblem parts the server allows,
// name and comment (checked by the server as they are typed), approval, the lower player level
// and the policy tags; and the requests that found or change the guild from them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/other_master.h"
#include "client/features/guild/info/guild_info_model.h"
#include "client/net/messages/guild.records.h"
#include "engine/rx/rx.h"

namespace Ludra {

// The emblem parts a guild may use, as the server lists them.
class IGuildAvailableEmblemInfo {
 public:
  virtual ~IGuildAvailableEmblemInfo() = default;
  virtual std::vector<int32_t> FrameIds() const = 0;
  virtual std::vector<int32_t> SymbolIds() const = 0;
  virtual std::vector<int32_t> ColorIds() const = 0;
};

// The lists of a founding answer ("/legion/getcreationlimitexpiretime") or of a guild record.
class GuildAvailableEmblemInfo : public IGuildAvailableEmblemInfo {
 public:
  GuildAvailableEmblemInfo() = default;
  GuildAvailableEmblemInfo(std::vector<int32_t> frames, std::vector<int32_t> symbols, std::vector<int32_t> colors)
      : frames_(std::move(frames)), symbols_(std::move(symbols)), colors_(std::move(colors)) {}
  template <class Response>
  static std::shared_ptr<const GuildAvailableEmblemInfo> From(const Response& r) {
    return std::make_shared<GuildAvailableEmblemInfo>(r.LegionEmblemFrameIdList.value_or(std::vector<int32_t>{}),
                                                      r.LegionEmblemSymbolIdList.value_or(std::vector<int32_t>{}),
                                                      r.LegionEmblemColorIdList.value_or(std::vector<int32_t>{}));
  }
  std::vector<int32_t> FrameIds() const override { return frames_; }
  std::vector<int32_t> SymbolIds() const override { return symbols_; }
  std::vector<int32_t> ColorIds() const override { return colors_; }

 private:
  std::vector<int32_t> frames_, symbols_, colors_;
};

class GuildInfoEditModel {
 public:
  static constexpr int32_t DefaultLowerLevel = 25;
  static constexpr int32_t MinLowerLevel = 25;
  static constexpr int32_t MaxLowerLevel = 200;
  static constexpr int32_t LowerLevelStep = 5;

  explicit GuildInfoEditModel(std::shared_ptr<const IGuildAvailableEmblemInfo> available);
  ~GuildInfoEditModel() { Dispose(); }

  engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemFrame>> EmblemFrame;
  engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemSymbol>> EmblemSymbol;
  engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemColor>> EmblemColor;
  engine::rx::ReactiveProperty<GuildApprovalType> ApprovalType{GuildApprovalType::Manual};
  engine::rx::ReactiveProperty<bool> IsPlayerLevelLimitEnabled{false};
  const engine::rx::ReactiveProperty<std::string>& GuildName() const { return guildName_; }
  const engine::rx::ReactiveProperty<std::string>& GuildComment() const { return guildComment_; }
  const engine::rx::ReactiveProperty<int32_t>& LowerPlayerLevel() const { return lowerPlayerLevel_; }
  const std::vector<int32_t>& PolicyTagIds() const { return policyTagIds_; }
  const IGuildAvailableEmblemInfo* AvailableEmblemInfo() const { return available_.get(); }

  // Random emblem parts from the allowed lists, empty texts, automatic approval, no level limit,
  // level 25, no tags.
  void SetDefaultValue();
  // An index drawn uniformly from the list (0 for an empty list, which callers avoid).
  static int32_t RandomSelect(const std::vector<int32_t>& ids);
  void Update(const GuildInfoModel& source);

  // Rounded toward zero to a multiple of 5, then kept within 25..200; an unreadable text is 25.
  void SetLowerPlayerLevel(int32_t level);
  void SetLowerPlayerLevel(const std::string& text);
  static int32_t NormaliseLowerPlayerLevel(int32_t level);
  bool AddPolicyTag(int32_t id);
  bool RemovePolicyTag(int32_t id);
  void SetGuildNameText(const std::string& name) { guildName_.SetValueAndForceNotify(name); }
  void SetGuildCommentText(const std::string& comment) { guildComment_.SetValueAndForceNotify(comment); }

  // The allowed parts' master rows, by priority (then id).
  std::vector<MasterLegionEmblemFrame> GetAvailableFrames() const;
  std::vector<MasterLegionEmblemSymbol> GetAvailableSymbols() const;
  std::vector<MasterLegionEmblemColor> GetAvailableColors() const;

  void SendReserveName(const std::string& name, std::function<void(bool)> onResult, std::function<void(int32_t)> onError);
  void SendReserveCancelName();
  void SetGuildComment(const std::string& comment, std::function<void(bool)> onResult, std::function<void(int32_t)> onError);
  void SendLegionCreate(std::function<void()> onSuccess, std::function<void(int32_t)> onError);
  void SendLegionEdit(std::function<void()> onSuccess, std::function<void(int32_t)> onError);
  // Every emblem part chosen (a part stays unset when the server lists none); founding needs it.
  bool IsEmblemComplete() const;
  // The request bodies the two sends fill (the level is -1 without a limit).
  RequestLegionCreate BuildCreateRequest() const;
  RequestLegionEdit BuildEditRequest() const;

  void SetReservedGuildName(bool reserved) { isReservedGuildName_ = reserved; }
  bool IsReservedGuildName() const { return isReservedGuildName_; }

  void Dispose();

 private:
  template <class Request>
  void FillRequest(Request& r) const;
  std::shared_ptr<const IGuildAvailableEmblemInfo> available_;
  engine::rx::ReactiveProperty<std::string> guildName_, guildComment_;
  engine::rx::ReactiveProperty<int32_t> lowerPlayerLevel_{0};
  std::vector<int32_t> policyTagIds_;
  bool isReservedGuildName_ = false;
  // Answers that arrive after the model is gone change nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Ludra
