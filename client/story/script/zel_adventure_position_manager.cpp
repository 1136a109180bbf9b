#include "client/story/script/zel_adventure_position_manager.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "client/story/script/story_script_constants.h"

namespace Zel::Adventure {
namespace {

namespace T = StoryScriptText;

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

float ParseNumber(const std::string& text) {
  std::string t = Trim(text);
  if (t.empty()) return 0;
  char* end = nullptr;
  float v = std::strtof(t.c_str(), &end);
  return end && *end == '\0' ? v : 0;
}

}  // namespace

bool Zel_AdventurePositionManager::IsPositionModeStr(const std::string& positionStr) {
  std::string t = Trim(positionStr);
  size_t total = T::POSITION_MODE_ANCHOR_BEGIN.size() + T::POSITION_MODE_ANCHOR_END.size();
  return t.size() >= total && t.starts_with(T::POSITION_MODE_ANCHOR_BEGIN) && t.ends_with(T::POSITION_MODE_ANCHOR_END);
}

engine::Vector3 Zel_AdventurePositionManager::GetRatioPosition(const engine::RectTransform* areaRectTransform,
                                                               const std::string& positionStr) {
  float v[3] = {0, 0, 0};
  if (IsPositionModeStr(positionStr)) {
    std::string t = Trim(positionStr);
    std::string inside = t.substr(T::POSITION_MODE_ANCHOR_BEGIN.size(),
                                  t.size() - T::POSITION_MODE_ANCHOR_BEGIN.size() - T::POSITION_MODE_ANCHOR_END.size());
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
      size_t comma = inside.find(',', start);
      v[i] = ParseNumber(inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  if (!areaRectTransform) return {v[0], v[1], v[2]};
  engine::Rect r = areaRectTransform->rect();
  auto map = [](float value, float lo, float hi) {
    return lo + (value - ABSOLUTE_VALUE_MIN) / (ABSOLUTE_VALUE_MAX - ABSOLUTE_VALUE_MIN) * (hi - lo);
  };
  return {map(v[0], r.xMin(), r.xMax()), map(v[1], r.yMin(), r.yMax()), v[2]};
}

}  // namespace Zel::Adventure
