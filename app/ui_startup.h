#pragma once
// The UI framework's part of start-up, until the full start-up sequence exists: the built-in
// templates, the game's popup storing object and the game's loading materials for images.
namespace ludra_app {
void InstallUiStartup();
}  // namespace ludra_app
