#pragma once
// The kind of battle (`InGameMode`), held by the stage data and copied into every model that
// needs it; the rules' stage data declares it once.
#include "client/battle/rules/battle_info.h"
