#pragma once
// The navigator characters are the 2D portraits of the portrait manager
// (client/portraits): screens show them through `CubismCharacterUtility` and the
// scene-wide `CharacterCubismManager`.
#include "client/portraits/portrait_character.h"
#include "client/portraits/portrait_character_manager.h"
