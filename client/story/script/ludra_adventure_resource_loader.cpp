/*
 * Turns a story script's CSV text into data rows, and loads that text over several frames.
 * LoadAsync checks the key, starts a text or byte load, waits for its callback, then hands the
 * text to the virtual ParseText. Both the framework's and the game's parse end in ParseRows, which
 * differ there by the version pointer and block id they pass. A malformed version row travels as
 * an exception up to LoadAsync, which logs it and reports no rows.
 */
#include "client/story/script/ludra_adventure_resource_loader.h"

#include <charconv>
#include <memory>

#include "client/core/util/action_extensions.h"
#include "client/core/util/csv_utility.h"
#include "client/resources/manager/resource_load_utility.h"
#include "engine/log.h"

namespace Zel::Adventure {
namespace {

namespace T = StoryScriptText;

bool IsVersionRow(const std::vector<std::string>& row) {
  const std::string& first = row.front();
  return !first.empty() && first.front() == T::DirectiveMark;
}

std::string RowId(size_t index) { return std::string(T::RowIdPrefix) + std::to_string(index); }

// The shared walk of both parses. `version` (the game parse) reads version rows before the
// header; `blockId` (non-empty) keeps only that block's rows.
AdventureRowList ParseRows(const std::string& csvString, int32_t* version, const std::string& blockId,
                           StoryScriptProblems* problems, std::optional<std::vector<std::string>>& header) {
  auto records = Zel::Common::CsvUtility::CsvToList(csvString);
  AdventureRowList rows;
  header.reset();
  bool inBlock = blockId.empty();
  const std::string blockStart = std::string(T::BlockHeader) + blockId;
  for (size_t i = 0; i < records.size(); ++i) {
    auto& record = records[i];
    // Also true for a record without cells, so the front() calls below have a cell to read.
    if (Zel_AdventureCsvParser::IsEmptyCsvRow(record)) continue;
    if (!header) {
      // Without a version pointer a marked row is not special and becomes the header. With one,
      // marked rows of other keywords are skipped too.
      if (version && IsVersionRow(record)) {
        if (record.front().substr(1) == T::VersionKeyword) {
          auto value = record.size() > 1 ? ParseDecimalCell(record[1]) : std::nullopt;
          if (!value)
            throw StoryScriptError("", RowId(i) + ": the version row's second cell is not a decimal integer: \"" +
                                           (record.size() > 1 ? record[1] : std::string()) + "\"");
          *version = *value;
        }
        continue;
      }
      header = record;
      continue;
    }
    // The header was taken before this test, so it comes from the top of the text even when a
    // block is read.
    if (!inBlock) {
      if (record.front() == blockStart) inBlock = true;
      continue;
    }
    if (!blockId.empty() && record.front() == T::BlockEnd) break;
    // Counted before the record is moved from; the report below needs the number.
    const size_t cells = record.size();
    auto row = std::make_shared<Zel_AdventureUniversalData>(RowId(i), *header, std::move(record));
    if (row->DataTips().empty())
      ReportStoryScriptProblem(
          problems, {row->Id(), "", "", "has " + std::to_string(cells) + " cells, the header " + std::to_string(header->size())});
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::optional<int32_t> ParseDecimalCell(const std::string& cell) {
  int32_t value = 0;
  const char* end = cell.data() + cell.size();
  auto [ptr, ec] = std::from_chars(cell.data(), end, value);
  // "12" gives 12; "12a" stops before the end, "+5" does not parse and "2147483648" overflows, so
  // they give none.
  if (cell.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string CommandParseFailedMessage(const std::string& resourceValue) {
  return "Command Parse Failed. resourceValue : " + resourceValue;
}

bool Zel_AdventureCsvParser::IsEmptyCsvRow(const std::vector<std::string>& csvRow) {
  for (const auto& cell : csvRow)
    if (!cell.empty()) return false;
  return true;
}

AdventureRowList Zel_AdventureCsvParser::ParseStringData(const std::string& csvString, StoryScriptProblems* problems) {
  std::optional<std::vector<std::string>> header;
  return ParseRows(csvString, nullptr, "", problems, header);
}

// The header is replaced at each parse, but a script without a version row leaves the earlier
// version until Initlize.
AdventureRowList LudraAdventureResourceLoader::ParseStringData(const std::string& csvString, const std::string& blockId,
                                                               StoryScriptProblems* problems) {
  return ParseRows(csvString, &loadCsvVersion_, blockId, problems, header_);
}

bool Zel_AdventureResourceLoader::IsSafeAssetKey(const std::string& key) {
  if (key.empty() || key.front() == '/' || key.front() == '\\') return false;
  if (key.size() > 1 && key[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // Compares whole parts, so "a/../b" is refused and "a..b" passes. The bound includes size()
  // because a key ending in a separator has an empty last part, which compare still accepts as a
  // start.
  while (start <= key.size()) {
    size_t end = key.find_first_of("/\\", start);
    if (end == std::string::npos) end = key.size();
    if (key.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

engine::Steps Zel_AdventureResourceLoader::LoadAsync(std::string resourceValue, engine::GameObject* owner,
                                                     LoadEndCallback endCallback) {
  if (!IsSafeAssetKey(resourceValue)) {
    engine::Debug::LogError("story script: refused the asset key \"" + resourceValue + "\"");
    Zel::Common::ActionExtensions::SafeCall(endCallback, std::optional<AdventureRowList>());
    co_return;
  }
  using Loader = Zel::ResourceControl::ResourceLoadUtility;
  // Arrival flag and text. The load callbacks share ownership, so a late one still has a place to
  // write if this coroutine is already destroyed.
  auto state = std::make_shared<std::pair<bool, std::optional<std::string>>>();
  if (LoadsBytes()) {
    Loader::LoadBytesAsset(resourceValue, owner, [state](std::optional<std::vector<uint8_t>> bytes) {
      if (bytes) state->second = std::string(bytes->begin(), bytes->end());
      state->first = true;
    });
  } else {
    Loader::LoadTextAsset(resourceValue, owner, [state](std::optional<std::string> text) {
      // An absent text still sets the flag, so a missing asset ends the wait and is logged below.
      state->second = std::move(text);
      state->first = true;
    });
  }
  while (!state->first) co_yield engine::NextFrame{};
  std::optional<AdventureRowList> rows;
  if (state->second) {
    try {
      // A throw leaves rows unset, so the single callback at the end reports the failure.
      rows = ParseText(*state->second);
    } catch (const StoryScriptError& e) {
      engine::Debug::LogError(CommandParseFailedMessage(resourceValue) + ": " + e.what());
    }
  } else {
    engine::Debug::LogError("story script: no asset \"" + resourceValue + "\"");
  }
  Zel::Common::ActionExtensions::SafeCall(endCallback, std::move(rows));
}

}  // namespace Zel::Adventure
