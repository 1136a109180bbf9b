#pragma once
#include <cstdint>

namespace Ludra {

// The kind of battle, held by the stage data and copied into every model that needs it.
enum class InGameMode : int32_t { Unknown = 0, Single = 1, Multi = 2, MultiFallback = 3, WorldRaid = 4 };

}  // namespace Ludra
