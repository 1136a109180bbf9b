#pragma once
// The `see:` and `hear:` lines of a run: what a player would see, written as it changes (a
// screen that ends its move with its visible texts, a popup that opens or closes, a movie that
// starts or ends), and each playback that starts.
namespace ludra_app {

// Starts watching after the first scene has loaded.
void InstallSeeLog();

}  // namespace ludra_app
