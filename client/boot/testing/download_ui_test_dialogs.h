#pragma once
#include <cstddef>
#include <string>

namespace Ludra::download_test {
// Answers the transport's dialogs by recording them; the first button of the last one is pressed.
void InstallRecordingDialogs();
size_t OpenDialogs();
std::string LastDialogTitle();
void PressLastDialog();
}  // namespace Ludra::download_test
