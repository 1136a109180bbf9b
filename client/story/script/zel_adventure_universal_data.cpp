#include "client/story/script/zel_adventure_universal_data.h"

#include "client/story/script/story_script_constants.h"

namespace Zel::Adventure {

namespace T = StoryScriptText;

Zel_AdventureUniversalData::Zel_AdventureUniversalData(std::string id, const std::vector<std::string>& keys,
                                                       const std::vector<std::string>& values)
    : id_(std::move(id)) {
  if (keys.empty() || keys.size() != values.size()) return;
  Take(std::make_shared<const std::vector<std::string>>(keys), std::vector<std::string>(values));
}

Zel_AdventureUniversalData::Zel_AdventureUniversalData(std::string id, const std::vector<std::string>& keys,
                                                       std::vector<std::string>&& values)
    : id_(std::move(id)) {
  if (keys.empty() || keys.size() != values.size()) return;
  Take(std::make_shared<const std::vector<std::string>>(keys), std::move(values));
}

Zel_AdventureUniversalData::Zel_AdventureUniversalData(std::string id, std::shared_ptr<const std::vector<std::string>> keys,
                                                       std::vector<std::string>&& values)
    : id_(std::move(id)) {
  Take(std::move(keys), std::move(values));
}

void Zel_AdventureUniversalData::Take(std::shared_ptr<const std::vector<std::string>> keys, std::vector<std::string>&& values) {
  tips_.reset();
  if (!keys || keys->empty() || keys->size() != values.size()) {
    keys_.reset();
    values_.clear();
    return;
  }
  keys_ = std::move(keys);
  values_ = std::move(values);
}

const std::vector<Zel_AdventureDataTip>& Zel_AdventureUniversalData::DataTips() const {
  if (!tips_) {
    tips_.emplace();
    tips_->reserve(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) tips_->push_back({(*keys_)[i], values_[i]});
  }
  return *tips_;
}

void Zel_AdventureUniversalData::SetDataTips(std::vector<Zel_AdventureDataTip> tips) {
  auto keys = std::make_shared<std::vector<std::string>>();
  std::vector<std::string> values;
  keys->reserve(tips.size());
  values.reserve(tips.size());
  for (auto& tip : tips) {
    keys->push_back(std::move(tip.Key));
    values.push_back(std::move(tip.Value));
  }
  Take(std::move(keys), std::move(values));
}

const Zel_AdventureDataTip* Zel_AdventureUniversalData::GetDataTipByKey(std::string_view key) const {
  for (const auto& tip : DataTips())
    if (tip.Key == key) return &tip;
  return nullptr;
}

std::string Zel_AdventureUniversalData::GetTipValue(std::string_view key) const {
  for (size_t i = 0; i < values_.size(); ++i)
    if ((*keys_)[i] == key) return values_[i];
  return std::string();
}

const std::string& Zel_AdventureUniversalData::Cached(std::optional<std::string>& slot, std::string_view key) const {
  if (!slot) slot = GetTipValue(key);
  return *slot;
}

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
