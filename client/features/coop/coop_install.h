#pragma once
// The co-op area's one installer: its popup templates and the co-op connections' room hooks,
// called once from the app.

namespace Ludra {

void InstallCoop();

}  // namespace Ludra
