/*
 * Turns a position text into a point of a rectangle in two stages: the text gives coordinates on
 * the -100 to 100 scale, then GetRatioPosition maps x and y onto the area's corners. Text between
 * the anchors is split at commas and parsed, while other non-empty text is matched against a
 * keyword table. Both readings go through virtual methods, so AdventureLayerPositionSetting
 * replaces the table and the bracket parsing but shares the mapping.
 */
#include "client/story/script/zel_adventure_position_manager.h"

#include <algorithm>
#include <cctype>

#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/script/story_script_constants.h"
#include "engine/game_object.h"

namespace Zel::Adventure {
namespace {
namespace T = StoryScriptText;

std::string Lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

template <size_t N>
std::vector<std::string> Words(const std::string_view (&words)[N]) {
  return std::vector<std::string>(std::begin(words), std::end(words));
}

float NumberOrZero(const std::string& part) { return AdventureNumberText::TryParseFloat(part).value_or(0.0f); }

float NameOrNumber(const std::vector<AdventureLayerPositionEntry>& names, const std::string& part) {
  float value = 0;
  for (const AdventureLayerPositionEntry& name : names)
    if (name.Check(value, part)) return value;
  return NumberOrZero(part);
}

}  // namespace

PositionLayerContainer::PositionLayerContainer(std::optional<float> x, std::optional<float> y, std::optional<float> z,
                                               std::vector<std::string> keywords)
    : layers(std::move(keywords)), isX(x.has_value()), isY(y.has_value()), isZ(z.has_value()), xValue(x.value_or(0)),
      yValue(y.value_or(0)), zValue(z.value_or(0)) {}

void PositionLayerContainer::Check(const std::string& layerText, float& x, float& y, float& z) const {
  std::string text = Lower(layerText);
  // An empty keyword is skipped because find would report it at index 0 of every text, and the
  // container would then match everything.
  bool hit = std::any_of(layers.begin(), layers.end(),
                         [&](const std::string& k) { return !k.empty() && text.find(Lower(k)) != std::string::npos; });
  if (!hit) return;
  if (isX) x = xValue;
  if (isY) y = yValue;
  if (isZ) z = zValue;
}

bool AdventureLayerPositionEntry::Check(float& value, const std::string& positionString) const {
  if (positionString != PositionString) return false;
  value = Value;
  return true;
}

const std::vector<PositionLayerContainer>& Zel_AdventurePositionManager::DEFAULT_LAYER_CONTAINER_LIST() {
  // Order settles conflicts, since later entries overwrite earlier ones: a text with a left and a
  // top keyword gives (-50, 50), one with left and right keywords gives x 50. Centre stands first
  // so that its zeros yield to the others.
  static const std::vector<PositionLayerContainer> list = {
      {0.0f, 0.0f, std::nullopt, Words(T::PositionCenterKeywords)},
      {-50.0f, std::nullopt, std::nullopt, Words(T::PositionLeftKeywords)},
      {50.0f, std::nullopt, std::nullopt, Words(T::PositionRightKeywords)},
      {std::nullopt, 50.0f, std::nullopt, Words(T::PositionTopKeywords)},
      {std::nullopt, -50.0f, std::nullopt, Words(T::PositionBottomKeywords)},
  };
  return list;
}

const std::vector<PositionLayerContainer>& Zel_AdventurePositionManager::layerContainerList() const {
  return DEFAULT_LAYER_CONTAINER_LIST();
}

bool Zel_AdventurePositionManager::IsPositionModeStr(const std::string& positionStr) {
  std::string_view text = AdventureNumberText::Trim(positionStr);
  // The length test comes first: it keeps the subtraction below from wrapping on a short text and
  // stops the same characters from serving as both anchors.
  return text.size() >= POSITION_MODE_ANCHOR_TOTAL_LENGTH &&
         text.substr(0, POSITION_MODE_ANCHOR_BEGIN.size()) == POSITION_MODE_ANCHOR_BEGIN &&
         text.substr(text.size() - POSITION_MODE_ANCHOR_END.size()) == POSITION_MODE_ANCHOR_END;
}

std::vector<std::string> Zel_AdventurePositionManager::BracketParts(const std::string& positionStr) {
  std::string_view text = AdventureNumberText::Trim(positionStr);
  // Relies on IsPositionModeStr having accepted the text; on a shorter one this length would wrap.
  text = text.substr(POSITION_MODE_ANCHOR_BEGIN.size(), text.size() - POSITION_MODE_ANCHOR_TOTAL_LENGTH);
  std::vector<std::string> parts;
  for (;;) {
    // With no comma left, substr up to npos takes the whole rest as the last part. So "[10,,5]"
    // yields "10", "" and "5", and "[]" yields one empty part.
    size_t comma = text.find(',');
    parts.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return parts;
}

engine::Vector3 Zel_AdventurePositionManager::ParsePositionStr(const std::string& positionStr) {
  if (!IsPositionModeStr(positionStr)) return {};
  std::vector<std::string> parts = BracketParts(positionStr);
  engine::Vector3 v;
  if (parts.size() > 0) v.x = NumberOrZero(parts[0]);
  if (parts.size() > 1) v.y = NumberOrZero(parts[1]);
  if (parts.size() > 2) v.z = NumberOrZero(parts[2]);
  return v;
}

engine::Vector3 Zel_AdventurePositionManager::GetRatioPosition(const engine::RectTransform* areaRectTransform,
                                                               const std::string& positionStr) const {
  engine::Vector3 corners[4] = {};
  if (areaRectTransform) areaRectTransform->GetLocalCorners(corners);
  return GetRatioPosition(engine::Vector2{corners[0].x, corners[0].y}, engine::Vector2{corners[2].x, corners[2].y}, positionStr);
}

engine::Vector3 Zel_AdventurePositionManager::GetRatioPosition(engine::Vector2 bottomLeft, engine::Vector2 topRight,
                                                               const std::string& positionStr) const {
  // An empty or unmatched text keeps these zeros, which map to the middle of the area, not to a
  // corner.
  float x = 0, y = 0, z = 0;
  if (IsPositionModeStr(positionStr)) {
    engine::Vector3 v = ParseBracketed(positionStr);
    x = v.x, y = v.y, z = v.z;
  } else if (!positionStr.empty()) {
    // Every container is offered the text; a later match replaces an earlier one per coordinate.
    for (const PositionLayerContainer& container : layerContainerList()) container.Check(positionStr, x, y, z);
  }
  // On an area from x -960 to 960, -50 gives (-50 + 100) / 200 = 0.25 and so -960 + 1920 * 0.25 =
  // -480; -150 gives -0.25 and lands at -1440, left of the area.
  const float span = ABSOLUTE_VALUE_MAX - ABSOLUTE_VALUE_MIN;
  return {bottomLeft.x + (topRight.x - bottomLeft.x) * ((x - ABSOLUTE_VALUE_MIN) / span),
          bottomLeft.y + (topRight.y - bottomLeft.y) * ((y - ABSOLUTE_VALUE_MIN) / span), z};
}

const std::vector<PositionLayerContainer>& AdventureLayerPositionSetting::LudraLayerContainerList() {
  static const std::vector<PositionLayerContainer> list = [] {
    const float xs[] = {-150, -75, -40, 0, 40, 75, 150};
    std::vector<PositionLayerContainer> out;
    // Keywords pair with xs by index, so the constant must keep this order. Each entry sets both x
    // and y, so when several keywords match, the last one in the list decides alone.
    for (size_t i = 0; i < std::size(xs); ++i)
      out.emplace_back(xs[i], -100.0f, std::nullopt, std::vector<std::string>{std::string(T::LudraPositionLayerKeywords[i])});
    return out;
  }();
  return list;
}

const std::vector<AdventureLayerPositionEntry>& AdventureLayerPositionSetting::LudraPositionStringXList() {
  static const std::vector<AdventureLayerPositionEntry> list = [] {
    const float xs[] = {-150, -75, -40, 0, 40, 75, 150};
    std::vector<AdventureLayerPositionEntry> out;
    for (size_t i = 0; i < std::size(xs); ++i) out.emplace_back(xs[i], std::string(T::LudraPositionXNames[i]));
    return out;
  }();
  return list;
}

const std::vector<AdventureLayerPositionEntry>& AdventureLayerPositionSetting::LudraPositionStringYList() {
  static const std::vector<AdventureLayerPositionEntry> list = [] {
    // Two of these lie outside the area: 300 maps to ratio 2, one full height above the top edge,
    // and -400 to -1.5, one and a half heights below the bottom.
    const float ys[] = {-100, 300, -400};
    std::vector<AdventureLayerPositionEntry> out;
    for (size_t i = 0; i < std::size(ys); ++i) out.emplace_back(ys[i], std::string(T::LudraPositionYNames[i]));
    return out;
  }();
  return list;
}

const std::vector<PositionLayerContainer>& AdventureLayerPositionSetting::layerContainerList() const {
  return LudraLayerContainerList();
}

engine::Vector3 AdventureLayerPositionSetting::ParsePositionStrWithXYPositionStr(const std::string& positionStr) {
  if (!IsPositionModeStr(positionStr)) return {};
  std::vector<std::string> parts = BracketParts(positionStr);
  engine::Vector3 v;
  // Names are tried first and a part that equals none is parsed as a number, so names and numbers
  // can be mixed in one text.
  if (parts.size() > 0) v.x = NameOrNumber(LudraPositionStringXList(), parts[0]);
  if (parts.size() > 1) v.y = NameOrNumber(LudraPositionStringYList(), parts[1]);
  if (parts.size() > 2) v.z = NumberOrZero(parts[2]);
  return v;
}

}  // namespace Zel::Adventure
