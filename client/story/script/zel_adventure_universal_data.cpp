/*
 * Holds one row as a list of key and value tips and answers lookups by scanning it. The named
 * accessors go through Cached, which copies a cell into its own slot on the first read and serves
 * that copy from then on, whereas GetDataTipByKey and GetTipValue look at the current tips on each
 * call.
 */
#include "client/story/script/zel_adventure_universal_data.h"

#include "client/story/script/story_script_constants.h"

namespace Zel::Adventure {

namespace T = StoryScriptText;

Zel_AdventureUniversalData::Zel_AdventureUniversalData(std::string id, const std::vector<std::string>& keys,
                                                       const std::vector<std::string>& values)
    : id_(std::move(id)) {
  // Cells belong to keys by index alone, so a length mismatch drops the whole row instead of
  // pairing some cells with the wrong column.
  if (keys.empty() || keys.size() != values.size()) return;
  tips_.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) tips_.push_back({keys[i], values[i]});
}

Zel_AdventureUniversalData::Zel_AdventureUniversalData(std::string id, const std::vector<std::string>& keys,
                                                       std::vector<std::string>&& values)
    : id_(std::move(id)) {
  // Returning before the loop also leaves the caller's values unmoved on a mismatch.
  if (keys.empty() || keys.size() != values.size()) return;
  tips_.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) tips_.push_back({keys[i], std::move(values[i])});
}

// The pointer leads into tips_, so it must not be kept across SetDataTips. With duplicate keys the
// later tips are unreachable here.
const Zel_AdventureDataTip* Zel_AdventureUniversalData::GetDataTipByKey(std::string_view key) const {
  for (const auto& tip : tips_)
    if (tip.Key == key) return &tip;
  return nullptr;
}

std::string Zel_AdventureUniversalData::GetTipValue(std::string_view key) const {
  const auto* tip = GetDataTipByKey(key);
  return tip ? tip->Value : std::string();
}

const std::string& Zel_AdventureUniversalData::Cached(std::optional<std::string>& slot, std::string_view key) const {
  // A missing column is stored as an empty text, so the slot counts as filled and the scan is not
  // repeated. SetDataTips leaves filled slots alone.
  if (!slot) slot = GetTipValue(key);
  return *slot;
}

// Each accessor needs a slot of its own; two keys sharing one would both return whichever was read
// first.
const std::string& Zel_AdventureUniversalData::CommandName() const { return Cached(command_, T::KEY_OF_COMMAND); }
const std::string& Zel_AdventureUniversalData::Text() const { return Cached(text_, T::KEY_OF_TEXT); }
const std::string& Zel_AdventureUniversalData::Position() const { return Cached(position_, T::KEY_OF_POSITION); }
const std::string& Zel_AdventureUniversalData::Time() const { return Cached(time_, T::KEY_OF_TIME); }
const std::string& Zel_AdventureUniversalData::Arg1() const { return Cached(arg1_, T::KEY_OF_ARG1); }
const std::string& Zel_AdventureUniversalData::Arg2() const { return Cached(arg2_, T::KEY_OF_ARG2); }
const std::string& Zel_AdventureUniversalData::Arg3() const { return Cached(arg3_, T::KEY_OF_ARG3); }
const std::string& Zel_AdventureUniversalData::Arg4() const { return Cached(arg4_, T::KEY_OF_ARG4); }
const std::string& Zel_AdventureUniversalData::Arg5() const { return Cached(arg5_, T::KEY_OF_ARG5); }

}  // namespace Zel::Adventure
