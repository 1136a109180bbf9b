/*
 * Holds an editable copy of a guild's settings and turns it into the requests that found or change
 * the guild. SetDefaultValue or Update seeds the values, the setters change them one by one, and
 * FillRequest reads them back for both request bodies. A name or comment sent to the server for
 * checking is stored only once the server accepts it. Reply callbacks that reach the model or its
 * caller hold a weak pointer to alive_; Dispose drops that token, so replies that come later are
 * ignored.
 */
#include "client/features/guild/edit/guild_info_edit_model.h"

#include <algorithm>
#include <charconv>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_manager.h"
#include "engine/random.h"

namespace Ludra {

GuildInfoEditModel::GuildInfoEditModel(std::shared_ptr<const IGuildAvailableEmblemInfo> available)
    : available_(std::move(available)) {}

// May be called by hand before the destructor calls it again; the empty alive_ makes the second
// call return at once. The token goes first, so pending replies count as expired before the
// properties they would write to are disposed.
void GuildInfoEditModel::Dispose() {
  if (!alive_) return;
  *alive_ = false;
  alive_.reset();
  EmblemFrame.Dispose();
  EmblemSymbol.Dispose();
  EmblemColor.Dispose();
  ApprovalType.Dispose();
  IsPlayerLevelLimitEnabled.Dispose();
  guildName_.Dispose();
  guildComment_.Dispose();
  lowerPlayerLevel_.Dispose();
}

// Returns the id itself, not its position. The indexing relies on Range leaving out its upper
// bound: for three ids it is called with 0 and 3 and has to give 0, 1 or 2.
int32_t GuildInfoEditModel::RandomSelect(const std::vector<int32_t>& ids) {
  if (ids.empty()) return 0;
  return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(ids.size())))];
}

// Without a provider the three emblem parts keep what they hold, while the other values are still
// reset.
void GuildInfoEditModel::SetDefaultValue() {
  if (available_) {
    // An empty list leaves its part unset (founding stays impossible until one is chosen).
    const auto frames = available_->FrameIds(), symbols = available_->SymbolIds(), colors = available_->ColorIds();
    // The pairs hold pointers, so the lists are not copied again. The word completes the log text,
    // for example "no usable emblem symbol".
    for (const auto& [list, what] : {std::pair{&frames, "frame"}, std::pair{&symbols, "symbol"}, std::pair{&colors, "colour"}})
      if (list->empty()) Zel::Common::DebugLog::LogWarning(std::string("guild: the server lists no usable emblem ") + what);
    EmblemFrame.SetValue(frames.empty() ? nullptr
                                        : MasterLegionEmblemFrameRepository::RetrieveByLegionEmblemFrameId(RandomSelect(frames)));
    EmblemSymbol.SetValue(
        symbols.empty() ? nullptr : MasterLegionEmblemSymbolRepository::RetrieveByLegionEmblemSymbolId(RandomSelect(symbols)));
    EmblemColor.SetValue(colors.empty() ? nullptr
                                        : MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(RandomSelect(colors)));
  }
  guildName_.SetValue("");
  guildComment_.SetValue("");
  ApprovalType.SetValue(GuildApprovalType::Auto);
  IsPlayerLevelLimitEnabled.SetValue(false);
  SetLowerPlayerLevel(DefaultLowerLevel);
  policyTagIds_.clear();
}

// Seeds the model from the guild as it is shown. Emblem parts are shared pointers to the same
// rows, and of the tags just the ids are taken, in the source's order.
void GuildInfoEditModel::Update(const GuildInfoModel& source) {
  EmblemFrame.SetValue(source.EmblemFrame.Value());
  EmblemSymbol.SetValue(source.EmblemSymbol.Value());
  EmblemColor.SetValue(source.EmblemColor.Value());
  ApprovalType.SetValue(source.ApprovalType.Value());
  IsPlayerLevelLimitEnabled.SetValue(source.HasPlayerLevelLimit.Value());
  // Name and comment are forced out even when equal to the held value. After a refused name the
  // input field shows the refused text while guildName_ still has the old one, and a plain
  // SetValue could leave the field that way.
  guildName_.SetValueAndForceNotify(source.GuildName.Value());
  guildComment_.SetValueAndForceNotify(source.Comment.Value());
  SetLowerPlayerLevel(source.PlayerLevelLimit.Value());
  policyTagIds_.clear();
  for (const auto& tag : source.PolicyTags.Value()) policyTagIds_.push_back(tag.legion_tag_id);
}

// Rounds first and clamps second: 48 / 5 is 9, which gives 45; 203 gives 200; -40 stays -40 and is
// raised to 25. Both bounds are multiples of the step themselves, so a clamped result is one too.
int32_t GuildInfoEditModel::NormaliseLowerPlayerLevel(int32_t level) {
  return std::clamp(level / LowerLevelStep * LowerLevelStep, MinLowerLevel, MaxLowerLevel);
}

// Forced, because the level can come out unchanged while the input field does not: with 45 held
// and 47 typed, subscribers have to run again to write 45 back.
void GuildInfoEditModel::SetLowerPlayerLevel(int32_t level) {
  lowerPlayerLevel_.SetValueAndForceNotify(NormaliseLowerPlayerLevel(level));
}

void GuildInfoEditModel::SetLowerPlayerLevel(const std::string& text) {
  int32_t level = 0;
  // from_chars takes neither leading spaces nor a plus sign, and the end pointer exposes
  // leftovers: "12x" parses as 12 but stops at the x, so it falls back to 25. A number too big for
  // int32_t is an error as well and gives 25, whereas "203" parses and is clamped to 200.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), level);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) level = DefaultLowerLevel;
  SetLowerPlayerLevel(level);
}

// Keeps the ids unique and in the order chosen, which is also the order FillRequest sends. False
// means the list did not change.
bool GuildInfoEditModel::AddPolicyTag(int32_t id) {
  if (std::find(policyTagIds_.begin(), policyTagIds_.end(), id) != policyTagIds_.end()) return false;
  policyTagIds_.push_back(id);
  return true;
}

bool GuildInfoEditModel::RemovePolicyTag(int32_t id) {
  auto it = std::find(policyTagIds_.begin(), policyTagIds_.end(), id);
  if (it == policyTagIds_.end()) return false;
  policyTagIds_.erase(it);
  return true;
}

namespace {
// Works on a copy, so the repository's rows keep their order, and a null list gives an empty
// result. The id is passed as a member pointer because its field is named differently in each
// record type. Ids 1 and 2 with priorities 5 and 1 come out as 2, 1.
template <IHasPriority Record>
std::vector<Record> GuildEditSortedRows(const RecordList<Record>& rows, int32_t Record::*id) {
  std::vector<Record> out = rows ? *rows : std::vector<Record>{};
  std::stable_sort(out.begin(), out.end(), [id](const Record& a, const Record& b) {
    return a.Priority() != b.Priority() ? a.Priority() < b.Priority() : a.*id < b.*id;
  });
  return out;
}
}  // namespace

std::vector<MasterLegionEmblemFrame> GuildInfoEditModel::GetAvailableFrames() const {
  if (!available_) return {};
  return GuildEditSortedRows(MasterLegionEmblemFrameRepository::RetrieveByLegionEmblemFrameIds(available_->FrameIds()),
                             &MasterLegionEmblemFrame::legion_emblem_frame_id);
}
std::vector<MasterLegionEmblemSymbol> GuildInfoEditModel::GetAvailableSymbols() const {
  if (!available_) return {};
  return GuildEditSortedRows(MasterLegionEmblemSymbolRepository::RetrieveByLegionEmblemSymbolIds(available_->SymbolIds()),
                             &MasterLegionEmblemSymbol::legion_emblem_symbol_id);
}
std::vector<MasterLegionEmblemColor> GuildInfoEditModel::GetAvailableColors() const {
  if (!available_) return {};
  return GuildEditSortedRows(MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorIds(available_->ColorIds()),
                             &MasterLegionEmblemColor::legion_emblem_color_id);
}

namespace {
// Missing player data counts as not being in a guild.
bool GuildEditBelongsToGuild() {
  const auto& data = DataManager::PlayerData();
  return data && data->PlayerInfo.BelongToGuild();
}
std::string GuildEditCurrentGuildName() {
  const auto& data = DataManager::PlayerData();
  return data ? data->PlayerInfo.BelongGuildName().value_or("") : std::string();
}
}  // namespace

// A request goes out only for a name that is neither empty nor the player's own guild name.
// guildName_ takes the name when the server accepts it, so a refused name leaves the earlier one
// in place.
void GuildInfoEditModel::SendReserveName(const std::string& name, std::function<void(bool)> onResult,
                                         std::function<void(int32_t)> onError) {
  if (name.empty()) {
    Zel::Common::SafeCall(onResult, true);
    return;
  }
  const bool inGuild = GuildEditBelongsToGuild();
  // The own guild's name again: nothing to reserve, and neither answer comes.
  if (inGuild && name == GuildEditCurrentGuildName()) return;
  RequestLegionReserveName request;
  request.Name = name;
  // Tells the server whether an existing guild is being renamed (1) or a new one is being founded
  // (0).
  request.UseEdit = inGuild ? 1 : 0;
  std::weak_ptr<bool> alive = alive_;
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionReserveName, ResponseLegionReserveName>(
      std::move(request),
      [this, alive, name, onResult](const ResponseLegionReserveName&) {
        // The captured this is a raw pointer, so the token has to be tested before any member is
        // touched.
        if (alive.expired()) return;
        // Stored before onResult runs, so the caller already sees the new name in the model.
        guildName_.SetValue(name);
        Zel::Common::SafeCall(onResult, true);
      },
      [alive, onError](int32_t code) {
        if (!alive.expired()) Zel::Common::SafeCall(onError, code);
      },
      true, nullptr));
}

// The callbacks capture nothing and do nothing, so the request may outlive the model without
// needing the token.
void GuildInfoEditModel::SendReserveCancelName() {
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionCancelName, ResponseLegionCancelName>(
      RequestLegionCancelName{}, [](const ResponseLegionCancelName&) {}, [](int32_t) {}, true, nullptr));
}

// The same pattern as SendReserveName: the server checks the text first, and guildComment_ changes
// when it is accepted.
void GuildInfoEditModel::SetGuildComment(const std::string& comment, std::function<void(bool)> onResult,
                                         std::function<void(int32_t)> onError) {
  if (comment.empty()) {
    Zel::Common::SafeCall(onResult, true);
    return;
  }
  RequestLegionCheckComment request;
  request.Comment = comment;
  std::weak_ptr<bool> alive = alive_;
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionCheckComment, ResponseLegionCheckComment>(
      std::move(request),
      [this, alive, comment, onResult](const ResponseLegionCheckComment&) {
        if (alive.expired()) return;
        guildComment_.SetValue(comment);
        Zel::Common::SafeCall(onResult, true);
      },
      [alive, onError](int32_t code) {
        if (!alive.expired()) Zel::Common::SafeCall(onError, code);
      },
      true, nullptr));
}

// A template because the founding and editing requests are separate types that share these field
// names.
template <class Request>
void GuildInfoEditModel::FillRequest(Request& r) const {
  r.Name = guildName_.Value();
  r.Comment = guildComment_.Value();
  // 0 is sent for a part that is not chosen.
  r.LegionEmblemFrameId = EmblemFrame.Value() ? EmblemFrame.Value()->legion_emblem_frame_id : 0;
  r.LegionEmblemSymbolId = EmblemSymbol.Value() ? EmblemSymbol.Value()->legion_emblem_symbol_id : 0;
  r.LegionEmblemColorId = EmblemColor.Value() ? EmblemColor.Value()->legion_emblem_color_id : 0;
  r.ApprovalType = static_cast<int32_t>(ApprovalType.Value());
  r.LegionTagIdList = policyTagIds_;
  r.IsPlayerLowerLevel = IsPlayerLevelLimitEnabled.Value() ? 1 : 0;
  // The model keeps its level while the limit is off, so switching the limit on again brings it
  // back.
  r.PlayerLowerLevel = IsPlayerLevelLimitEnabled.Value() ? lowerPlayerLevel_.Value() : -1;
}

bool GuildInfoEditModel::IsEmblemComplete() const { return EmblemFrame.Value() && EmblemSymbol.Value() && EmblemColor.Value(); }

RequestLegionCreate GuildInfoEditModel::BuildCreateRequest() const {
  RequestLegionCreate r;
  FillRequest(r);
  return r;
}

// Differs from the founding body just by the own guild's id.
RequestLegionEdit GuildInfoEditModel::BuildEditRequest() const {
  RequestLegionEdit r;
  FillRequest(r);
  LegionInfoConverter::SetSelfGuildId(r);
  return r;
}

namespace {
// Both callbacks belong to the caller, often a popup, and both are dropped once the model is
// disposed.
template <class Request, class Response>
void GuildEditSend(Request request, std::weak_ptr<bool> alive, std::function<void()> onSuccess,
                   std::function<void(int32_t)> onError) {
  ApiManager::Instance()->Send(RequestDataFactory::Create<Request, Response>(
      std::move(request),
      [alive, onSuccess](const Response&) {
        if (!alive.expired()) Zel::Common::SafeCall(onSuccess);
      },
      [alive, onError](int32_t code) {
        if (!alive.expired()) Zel::Common::SafeCall(onError, code);
      },
      true, nullptr));
}
}  // namespace

// The body is built here, so changes made to the model while the request is under way do not reach
// it.
void GuildInfoEditModel::SendLegionCreate(std::function<void()> onSuccess, std::function<void(int32_t)> onError) {
  GuildEditSend<RequestLegionCreate, ResponseLegionCreate>(BuildCreateRequest(), alive_, std::move(onSuccess),
                                                           std::move(onError));
}

void GuildInfoEditModel::SendLegionEdit(std::function<void()> onSuccess, std::function<void(int32_t)> onError) {
  GuildEditSend<RequestLegionEdit, ResponseLegionEdit>(BuildEditRequest(), alive_, std::move(onSuccess), std::move(onError));
}

}  // namespace Ludra
