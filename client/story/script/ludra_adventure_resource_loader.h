#pragma once
// Story scripts from text to rows.
//
// Format: CSV (Zel::Common::CsvUtility::CsvToList). Rows whose cells are all empty are skipped
// everywhere. Before the header, a row whose first cell is "@" + "version" declares the version
// in its second cell; the first other row is the header. Every later row is a data row, paired
// with the header by position; a row of another cell count gets no tips and makes no command.
// A data row's id is "row_" + its index in the reader's record list (header, skipped and block
// rows counted). With a block id, only the rows between "#block_<id>" and the next "#block_end"
// are data rows (other blocks' markers inside it are ordinary rows; no end runs to the end of
// the text; no such marker gives no rows).
//
// Failures: a version row whose second cell is missing or not a decimal integer raises
// StoryScriptError; LoadAsync turns that into a failed load (no rows). A resource value that
// leaves the asset tree ("../", an absolute path) loads nothing.
#include <functional>
#include <optional>
#include <string>

#include "client/story/script/story_script_constants.h"
#include "client/story/script/story_script_error.h"
#include "client/story/script/zel_adventure_universal_data.h"
#include "engine/steps.h"

namespace engine {
class GameObject;
}

namespace Zel::Adventure {

// The framework's plain parse: header and data rows, no version row, no blocks.
class Zel_AdventureCsvParser {
 public:
  static AdventureRowList ParseStringData(const std::string& csvString, StoryScriptProblems* problems = nullptr);
  static bool IsEmptyCsvRow(const std::vector<std::string>& csvRow);
};

// A cell holding a decimal integer and nothing else (an optional minus sign, then digits).
std::optional<int32_t> ParseDecimalCell(const std::string& cell);

// "Command Parse Failed. resourceValue : " + the key: how a script that gave no command list is
// reported (the loader's log for a malformed script; the story manager's end message).
std::string CommandParseFailedMessage(const std::string& resourceValue);

// The framework's loader: the script as a text asset, the plain parse.
class Zel_AdventureResourceLoader {
 public:
  using LoadEndCallback = std::function<void(std::optional<AdventureRowList>)>;

  virtual ~Zel_AdventureResourceLoader() = default;

  // Loads the script dependent on `owner`, one step per frame until it arrives, and calls
  // `endCallback` exactly once: with the rows, or with none when the asset is missing, the key
  // is unsafe or the script is malformed (each logged).
  engine::Steps LoadAsync(std::string resourceValue, engine::GameObject* owner, LoadEndCallback endCallback);

  // False for a key that would leave the asset tree: absolute, or holding a ".." part.
  static bool IsSafeAssetKey(const std::string& key);

 protected:
  // The game's loader reads raw bytes (decoded as UTF-8) and parses with its version row and
  // block; a StoryScriptError from ParseText fails the load.
  virtual bool LoadsBytes() const { return false; }
  virtual AdventureRowList ParseText(const std::string& text) { return Zel_AdventureCsvParser::ParseStringData(text); }
};

// The game's loader: version row and blocks. `blockId` gives the block to read at each load
// (the story manager's BlockId); none or empty reads the whole script.
class LudraAdventureResourceLoader : public Zel_AdventureResourceLoader {
 public:
  explicit LudraAdventureResourceLoader(std::function<std::string()> blockId = {}) : blockId_(std::move(blockId)) {}

  static constexpr std::string_view BlockHeader = StoryScriptText::BlockHeader;
  static constexpr std::string_view BlockEnd = StoryScriptText::BlockEnd;

  void Initlize() { loadCsvVersion_ = 0; }
  int32_t LoadCsvVersion() const { return loadCsvVersion_; }
  // The header row of the last parse, or none when the script had none.
  const std::optional<std::vector<std::string>>& Header() const { return header_; }

  // Raises StoryScriptError for a malformed version row. Rows of the wrong cell count are
  // reported to `problems`, or logged when it is null; they make no command.
  AdventureRowList ParseStringData(const std::string& csvString, const std::string& blockId,
                                   StoryScriptProblems* problems = nullptr);

 protected:
  bool LoadsBytes() const override { return true; }
  AdventureRowList ParseText(const std::string& text) override {
    return ParseStringData(text, blockId_ ? blockId_() : std::string());
  }

 private:
  std::function<std::string()> blockId_;
  int32_t loadCsvVersion_ = 0;
  std::optional<std::vector<std::string>> header_;
};

}  // namespace Zel::Adventure
