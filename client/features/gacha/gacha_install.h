#pragma once
// The gacha area's one installer, called once from the app.

namespace Ludra {

void InstallGacha();

}  // namespace Ludra
