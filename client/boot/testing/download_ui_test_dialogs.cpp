// The transport's recording UI, in a unit of its own: its header declares names the screens'
// headers declare too.
#include "client/boot/testing/download_ui_test_dialogs.h"

#include <memory>

#include "client/net/api/api_services.h"
#include "client/net/testing/recording_api_ui.h"

namespace Ludra::download_test {
namespace {
std::shared_ptr<RecordingApiUi>& Ui() {
  static std::shared_ptr<RecordingApiUi> ui;
  return ui;
}
}  // namespace

void InstallRecordingDialogs() {
  Ui() = std::make_shared<RecordingApiUi>();
  ApiServices::SetUi(Ui());
}
size_t OpenDialogs() { return Ui() ? Ui()->OpenCount() : 0; }
std::string LastDialogTitle() {
  auto* open = Ui() ? Ui()->LastOpen() : nullptr;
  return open ? open->content.title : "";
}
void PressLastDialog() {
  if (auto* open = Ui() ? Ui()->LastOpen() : nullptr) Ui()->Press(*open, 0);
}
}  // namespace Ludra::download_test
