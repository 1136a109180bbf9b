#pragma once
// The equipment area's one installer: its popup templates, called once from the app.

namespace Ludra {

void InstallEquipment();

}  // namespace Ludra
