#pragma once

namespace Ludra {

// Registers the investigation popups' templates.
void InstallInvestigation();

}  // namespace Ludra
