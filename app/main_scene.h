#pragma once
// The main scene the executable loads first.
namespace ludra_app {
inline constexpr const char* kMainSceneName = "Main";
void RegisterMainScene();
}  // namespace ludra_app
