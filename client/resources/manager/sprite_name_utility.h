#pragma once
// The sprite names of the UI atlases live with the other asset names.
#include "client/resources/paths/sprite_name_utility.h"
