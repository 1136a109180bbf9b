#pragma once
// How the stage reads the numbers of a script row. A cell that does not read is a script error
// (StoryScriptError naming the column), raised to the command that asked.
#include <cstdint>
#include <string>
#include <string_view>

#include "client/story/script/zel_adventure_universal_data.h"
#include "engine/math.h"

namespace Zel::Adventure::StageCells {

// A decimal 32-bit integer, an optional sign and blanks around it allowed.
int32_t Int(const std::string& text, std::string_view column);
// Decimal seconds (or any decimal number); blanks around it allowed.
float Float(const std::string& text, std::string_view column);
// "x,y,z": three decimal numbers separated by commas; later parts are ignored.
engine::Vector3 Vector(const std::string& text, std::string_view column);

// The asset name of an image path: its file name in lower case.
std::string AssetNameOf(const std::string& path);

inline float Seconds(const Zel_AdventureUniversalData& row) { return Float(row.Time(), "Time"); }

}  // namespace Zel::Adventure::StageCells
