#pragma once
// One story script row: its cells keyed by the header's column names, and the standard columns
// read once and kept (a later change of the cells does not change what a command already read).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zel::Adventure {

struct Zel_AdventureDataTip {
  std::string Key;    // the header's column name
  std::string Value;  // this row's cell under it (may be empty)
};

class Zel_AdventureUniversalData {
 public:
  Zel_AdventureUniversalData() = default;
  // One tip per index when keys and values have the same, non-zero length; otherwise the row has
  // no tips, reads as empty everywhere and makes no command.
  Zel_AdventureUniversalData(std::string id, const std::vector<std::string>& keys, const std::vector<std::string>& values);
  // The same, taking the cells over (a loader's record is not needed after its row is made).
  Zel_AdventureUniversalData(std::string id, const std::vector<std::string>& keys, std::vector<std::string>&& values);

  const std::string& Id() const { return id_; }
  void SetId(std::string id) { id_ = std::move(id); }
  const std::vector<Zel_AdventureDataTip>& DataTips() const { return tips_; }
  void SetDataTips(std::vector<Zel_AdventureDataTip> tips) { tips_ = std::move(tips); }

  // The first tip with exactly this key (case-sensitive), or null.
  const Zel_AdventureDataTip* GetDataTipByKey(std::string_view key) const;
  // That tip's value, or the empty text.
  std::string GetTipValue(std::string_view key) const;

  const std::string& CommandName() const;
  const std::string& Text() const;
  const std::string& Position() const;
  const std::string& Time() const;
  const std::string& Arg1() const;
  const std::string& Arg2() const;
  const std::string& Arg3() const;
  const std::string& Arg4() const;
  const std::string& Arg5() const;

 private:
  const std::string& Cached(std::optional<std::string>& slot, std::string_view key) const;

  std::string id_;
  std::vector<Zel_AdventureDataTip> tips_;
  mutable std::optional<std::string> command_, text_, position_, time_, arg1_, arg2_, arg3_, arg4_, arg5_;
};

using AdventureRowList = std::vector<std::shared_ptr<Zel_AdventureUniversalData>>;

}  // namespace Zel::Adventure
