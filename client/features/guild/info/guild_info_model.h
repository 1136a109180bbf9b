#pragma once
// One guild's information as the guild popups show it: filled from the server's guild record,
// with the level gauge, the guild code's display and copy, and leaving or dissolving the own
// guild.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/other_master.h"
#include "client/net/messages/guild.records.h"
#include "engine/object.h"
#include "engine/rx/disposable.h"
#include "engine/rx/rx.h"

namespace Ludra {

class GuildInfoPopup;

// A server record that describes one guild (the show answers by id and by code). The flags are
// ints where 1 means true; `AvailableEmblemInfo` is the record of usable emblem parts, or null
// when the record offers none.
template <class T>
concept IGuildInfoDataSource = requires(const T& s) {
  { s.LegionId } -> std::convertible_to<int32_t>;
  { s.LegionEmblemFrameId } -> std::convertible_to<int32_t>;
  { s.LegionEmblemSymbolId } -> std::convertible_to<int32_t>;
  { s.LegionEmblemColorId } -> std::convertible_to<int32_t>;
  s.LegionCode.value_or("");
  s.Name.value_or("");
  { s.Level } -> std::convertible_to<int32_t>;
  { s.Exp } -> std::convertible_to<int32_t>;
  s.Comment.value_or("");
  s.LeaderPlayerCode.value_or("");
  s.LeaderName.value_or("");
  { s.PlayerLevelLimit } -> std::convertible_to<int32_t>;
  { s.IsPlayerLowerLevel } -> std::convertible_to<int32_t>;
  { s.ApprovalType } -> std::convertible_to<int32_t>;
  { s.MemberCount } -> std::convertible_to<int32_t>;
  { s.TotalPoint } -> std::convertible_to<int64_t>;
  { s.MonthlyPoint() } -> std::convertible_to<int64_t>;
  { s.DailyPoint() } -> std::convertible_to<int64_t>;
  s.LegionTagIdList;
  { s.IsEditable } -> std::convertible_to<int32_t>;
  { s.IsDeletable } -> std::convertible_to<int32_t>;
  { s.IsPlayerRequestJoinRequesting } -> std::convertible_to<int32_t>;
  s.AvailableEmblemInfo();
};

// A request that names a guild by its id.
template <class T>
concept IGuildIdNeeded = requires(T& r) {
  r.LegionId = int32_t{};
};

enum class GuildApprovalType : int32_t { Manual = 0, Auto = 1 };
enum class GuildRelation : int32_t { MyGuild = 0, Another = 1, Invited = 2, Requesting = 3, BeforeApproval = 4 };

struct LegionInfoConverter {
  template <class Source>
  static GuildApprovalType ApprovalTypeAsEnum(const Source& s) {
    return s.ApprovalType == 1 ? GuildApprovalType::Auto : GuildApprovalType::Manual;
  }
  template <class Source>
  static bool IsPlayerLowerLevelAsBool(const Source& s) {
    return s.IsPlayerLowerLevel == 1;
  }
  template <class Source>
  static bool IsEditableAsBool(const Source& s) {
    return s.IsEditable == 1;
  }
  template <class Source>
  static bool IsDeletableAsBool(const Source& s) {
    return s.IsDeletable == 1;
  }
  template <class Source>
  static bool IsPlayerRequestJoinRequestingAsBool(const Source& s) {
    return s.IsPlayerRequestJoinRequesting == 1;
  }
  // The own guild's id (-1 without a guild record) into a request that names a guild.
  template <IGuildIdNeeded Request>
  static Request& SetSelfGuildId(Request& request) {
    request.LegionId = SelfGuildId();
    return request;
  }
  static int32_t SelfGuildId();
};

// The level gauge: experience over the level row's `LegionExpMax`; a level without its row (or
// with no maximum) shows a full gauge.
float GuildLevelGauge(int32_t level, float exp);

class GuildInfoModel {
 public:
  GuildInfoModel() = default;
  GuildInfoModel(const GuildInfoModel&) = delete;
  GuildInfoModel& operator=(const GuildInfoModel&) = delete;
  virtual ~GuildInfoModel() { Dispose(); }

  // Every subscription the model made; released by `Dispose`.
  engine::rx::CompositeDisposable Disposable;
  // The popup the model is bound to, or none.
  engine::Ref<GuildInfoPopup> Popup;

  engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemFrame>> EmblemFrame;
  engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemSymbol>> EmblemSymbol;
  engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemColor>> EmblemColor;
  engine::rx::ReactiveProperty<int32_t> GuildId{-1};
  engine::rx::ReactiveProperty<std::string> GuildName, GuildCode, LeaderPlayerCode, LeaderName, Comment;
  engine::rx::ReactiveProperty<int32_t> GuildLevel{0};
  engine::rx::ReactiveProperty<float> GuildExp{0};
  engine::rx::ReactiveProperty<int64_t> TotalPoint{0}, MonthlyPoint{0}, DailyPoint{0};
  engine::rx::ReactiveProperty<int32_t> PeopleCount{0};
  engine::rx::ReactiveProperty<std::vector<MasterLegionTag>> PolicyTags;  // every update notifies
  engine::rx::ReactiveProperty<GuildApprovalType> ApprovalType{GuildApprovalType::Manual};
  engine::rx::ReactiveProperty<bool> HasPlayerLevelLimit{false};
  engine::rx::ReactiveProperty<int32_t> PlayerLevelLimit{0};
  engine::rx::ReactiveProperty<bool> IsPlayerRequestJoinRequesting{false};

  void Update(const ResponseLegionShow& source);
  void Update(const ResponseLegionShowByCode& source);
  // Keeps the popup and shows the values in it as they change; the copy button copies the code.
  virtual void Bind(GuildInfoPopup* popup);
  virtual void Dispose() { Disposable.Dispose(); }
  // Experience over the level's maximum; a level without its row shows a full gauge.
  float ExpGaugeCalc() const;
  // The code as the popup shows it: "abc,defg,hij" (3, 4, the rest); shorter than 7: as it is.
  static std::string GuildCodeText(const std::string& code);
  // The code itself, without separators, to the clipboard; a bound popup shows its "copied" mark.
  void OnGuildIdCopyButtonClicked();

  void RequestDeleteMyGuild(std::function<void()> onSuccess, std::function<void(int32_t)> onError);
  void RequestLeaveMyGuild(std::function<void()> onSuccess, std::function<void(int32_t)> onError);

 private:
  template <IGuildInfoDataSource Source>
  void UpdateFrom(const Source& s);
};

}  // namespace Ludra
