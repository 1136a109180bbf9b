#pragma once
// The gacha area's one installer, called once from the app: its popup templates.

namespace Ludra {

void InstallGacha();

}  // namespace Ludra
