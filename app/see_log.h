#pragma once
// The `see:` lines of a run: what a player would see, written as it changes. A screen that ends
// its move (its name and visible texts), a popup that opens or closes (its texts), a movie that
// starts or ends.
namespace ludra_app {

// Starts watching after the first scene has loaded.
void InstallSeeLog();

}  // namespace ludra_app
