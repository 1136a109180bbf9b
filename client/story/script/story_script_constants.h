#pragma once
// The fixed texts of the story script format, shared by the client's loader and parser and by
// the tools that write scripts (tools/story). Scripts and code must agree on every one of them,
// so they live here and nowhere else; docs/story.md tables them.
#include <string_view>

namespace Zel::Adventure::StoryScriptText {

// Header names of the standard columns. Column order in a file is free; extra columns stay in
// the rows and are read only by name.
inline constexpr std::string_view KEY_OF_COMMAND = "Command";
inline constexpr std::string_view KEY_OF_TEXT = "Text";
inline constexpr std::string_view KEY_OF_POSITION = "Position";
inline constexpr std::string_view KEY_OF_TIME = "Time";
inline constexpr std::string_view KEY_OF_ARG1 = "Arg1";
inline constexpr std::string_view KEY_OF_ARG2 = "Arg2";
inline constexpr std::string_view KEY_OF_ARG3 = "Arg3";
inline constexpr std::string_view KEY_OF_ARG4 = "Arg4";
inline constexpr std::string_view KEY_OF_ARG5 = "Arg5";

// A data row's id: this prefix and the row's index in the CSV reader's record list.
inline constexpr std::string_view RowIdPrefix = "row_";

// A row before the header whose first cell is the directive mark followed by the version
// keyword declares the script's version in its second cell ("@version,2").
inline constexpr char DirectiveMark = '@';
inline constexpr std::string_view VersionKeyword = "version";

// Blocks: "#block_" + block id opens one, "#block_end" closes it (first cell of the row).
inline constexpr std::string_view BlockHeader = "#block_";
inline constexpr std::string_view BlockEnd = "#block_end";

// Jump-point labels: a command cell "*name" is the label "name"; "**..." is never a label.
inline constexpr char JumpPointMark = '*';
inline constexpr char JumpPointExcludedMark = '*';

// The end label the parser appends to every command list, and the id of its made-up row
// ("{0}" is replaced by the label). A jump to it ends the scene.
inline constexpr std::string_view JUMP_POINT_END = "*__end__";
inline constexpr std::string_view JumpPointEndIdFormat = "jump_{0}";

// The keyword of the overlay-text show command (its hide command is "OTextHide").
inline constexpr std::string_view OverlayTextShowKeyword = "OTextShow";

// Explicit coordinates in a position cell are written between these anchors: "[x,y]" or
// "[x,y,z]", each number on the -100..100 scale.
inline constexpr std::string_view POSITION_MODE_ANCHOR_BEGIN = "[";
inline constexpr std::string_view POSITION_MODE_ANCHOR_END = "]";

// Layer keywords of a position cell (any case, found anywhere in the cell). The framework's
// keywords: the centre (x 0, y 0), the left and right halves (x -50 / 50), the upper and lower
// halves (y 50 / -50). No keyword contains another, so one never matches two layers.
inline constexpr std::string_view PositionCenterKeywords[] = {"center", "centre", "middle"};
inline constexpr std::string_view PositionLeftKeywords[] = {"left", "west"};
inline constexpr std::string_view PositionRightKeywords[] = {"right", "east"};
inline constexpr std::string_view PositionTopKeywords[] = {"top", "upper", "north"};
inline constexpr std::string_view PositionBottomKeywords[] = {"bottom", "lower", "south"};
// The game's seven stage positions, left to right (x -150, -75, -40, 0, 40, 75, 150; y -100).
inline constexpr std::string_view LudraPositionLayerKeywords[] = {"stage_l3", "stage_l2", "stage_l1", "stage_c",
                                                                  "stage_r1", "stage_r2", "stage_r3"};
// Names a bracketed position may give in place of its first / second number (exact, case
// matters): "[L1,Bottom]". X: -150, -75, -40, 0, 40, 75, 150; Y: -100, 300, -400.
inline constexpr std::string_view LudraPositionXNames[] = {"L3", "L2", "L1", "C", "R1", "R2", "R3"};
inline constexpr std::string_view LudraPositionYNames[] = {"Bottom", "Above", "Below"};

// Effect layers of an effect row's Arg3 (exact, case matters) and their drawing orders 5, 55, 82.
inline constexpr std::string_view EffectLayerBack = "Back";
inline constexpr std::string_view EffectLayerMiddle = "Middle";
inline constexpr std::string_view EffectLayerFront = "Front";

// The two files of a sound bank: the bank key (a sound row's Arg1) followed by each suffix.
inline constexpr std::string_view SoundBankSheetSuffix = ".acb";
inline constexpr std::string_view SoundBankWaveSuffix = ".awb";

}  // namespace Zel::Adventure::StoryScriptText
