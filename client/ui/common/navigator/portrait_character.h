#pragma once
// The navigator characters are the 2D portraits of the portrait manager
// (client/characters3d/portraits): screens show them through `CubismCharacterUtility` and the
// scene-wide `CharacterCubismManager`.
#include "client/characters3d/portraits/portrait_character.h"
#include "client/characters3d/portraits/portrait_character_manager.h"
