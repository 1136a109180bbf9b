#pragma once
// Position cells: a text in a story row's Position column becomes a point in a view's area.
// Either explicit coordinates between the anchors ("[x,y]" or "[x,y,z]", on the scale -100 left
// or bottom edge .. 100 right or top edge), or layer keywords found anywhere in the text (any
// case). The coordinates map linearly, unclamped, onto the area's local rectangle, so values
// beyond +-100 land outside it; z passes through.
//
// Zel_AdventurePositionManager holds the framework's rules and keywords;
// AdventureLayerPositionSetting, the game's (the story manager's PositionManager), replaces the
// keywords with seven stage positions on the bottom edge and lets the first two bracketed parts
// be names. The texts are in story_script_constants.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/story/script/story_script_constants.h"
#include "engine/math.h"

namespace engine {
class RectTransform;
}

namespace Zel::Adventure {

class Zel_IAdventureManager;

// One named stage position: the coordinates it sets (each optional) and its keywords.
class PositionLayerContainer {
 public:
  PositionLayerContainer(std::optional<float> x, std::optional<float> y, std::optional<float> z,
                         std::vector<std::string> keywords);

  // When the lower-cased text contains any of the keywords (lower-cased), writes the coordinates
  // this container has; otherwise leaves all three.
  void Check(const std::string& layerText, float& x, float& y, float& z) const;

  std::vector<std::string> layers;
  bool isX = false, isY = false, isZ = false;
  float xValue = 0, yValue = 0, zValue = 0;
};

// A name that stands for one coordinate in a bracketed position (exact match, case matters).
class AdventureLayerPositionEntry {
 public:
  AdventureLayerPositionEntry(float value, std::string positionString)
      : PositionString(std::move(positionString)), Value(value) {}
  // True and `value` = Value when `positionString` equals PositionString exactly.
  bool Check(float& value, const std::string& positionString) const;

  std::string PositionString;
  float Value = 0;
};

class Zel_AdventurePositionManager {
 public:
  static constexpr float ABSOLUTE_VALUE_MIN = -100;
  static constexpr float ABSOLUTE_VALUE_MAX = 100;
  static constexpr std::string_view POSITION_MODE_ANCHOR_BEGIN = StoryScriptText::POSITION_MODE_ANCHOR_BEGIN;
  static constexpr std::string_view POSITION_MODE_ANCHOR_END = StoryScriptText::POSITION_MODE_ANCHOR_END;
  static constexpr size_t POSITION_MODE_ANCHOR_TOTAL_LENGTH = POSITION_MODE_ANCHOR_BEGIN.size() + POSITION_MODE_ANCHOR_END.size();

  explicit Zel_AdventurePositionManager(Zel_IAdventureManager* manager = nullptr) : adventureManager(manager) {}
  virtual ~Zel_AdventurePositionManager() = default;

  // The keyword table, in search order: centre (x 0, y 0), left (x -50), right (x 50), top
  // (y 50), bottom (y -50).
  virtual const std::vector<PositionLayerContainer>& layerContainerList() const;
  // The point in `areaRectTransform`'s local space (an absent area counts as a zero rectangle).
  virtual engine::Vector3 GetRatioPosition(const engine::RectTransform* areaRectTransform, const std::string& positionStr) const;
  // The same for an area given by its bottom-left and top-right local corners.
  engine::Vector3 GetRatioPosition(engine::Vector2 bottomLeft, engine::Vector2 topRight, const std::string& positionStr) const;

  // The trimmed text is at least both anchors long and starts and ends with them.
  static bool IsPositionModeStr(const std::string& positionStr);
  // The scale coordinates of a bracketed text: each part a number (one that is not counts as 0),
  // missing parts 0, parts after the third ignored; (0, 0, 0) when not bracketed.
  static engine::Vector3 ParsePositionStr(const std::string& positionStr);

  static const std::vector<PositionLayerContainer>& DEFAULT_LAYER_CONTAINER_LIST();

  Zel_IAdventureManager* adventureManager = nullptr;

 protected:
  // The scale coordinates of a bracketed text as this class reads it.
  virtual engine::Vector3 ParseBracketed(const std::string& positionStr) const { return ParsePositionStr(positionStr); }
  // The parts between the anchors, split at commas (untrimmed).
  static std::vector<std::string> BracketParts(const std::string& positionStr);
};

class AdventureLayerPositionSetting : public Zel_AdventurePositionManager {
 public:
  using Zel_AdventurePositionManager::Zel_AdventurePositionManager;

  // Seven stage positions, one keyword each: x -150, -75, -40, 0, 40, 75, 150, all at y -100.
  const std::vector<PositionLayerContainer>& layerContainerList() const override;
  using Zel_AdventurePositionManager::GetRatioPosition;

  // As ParsePositionStr, but the first part may be one of the X names and the second one of the
  // Y names (exact, the part untrimmed); z is always a number.
  static engine::Vector3 ParsePositionStrWithXYPositionStr(const std::string& positionStr);

  static const std::vector<PositionLayerContainer>& LudraLayerContainerList();
  static const std::vector<AdventureLayerPositionEntry>& LudraPositionStringXList();  // -150, -75, -40, 0, 40, 75, 150
  static const std::vector<AdventureLayerPositionEntry>& LudraPositionStringYList();  // -100, 300, -400

 protected:
  engine::Vector3 ParseBracketed(const std::string& positionStr) const override {
    return ParsePositionStrWithXYPositionStr(positionStr);
  }
};

}  // namespace Zel::Adventure
