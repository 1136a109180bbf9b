/*
 * Forwards expansion-file mounting and clipboard access to the native plug-in, with the engine's
 * copy buffer serving as the clipboard in the editor. ClipboardUtility calls go through Clip(),
 * which picks a backend once and keeps it in a slot tied to the run.
 */
#include "client/core/native/native_services.h"

#include "client/core/log/debug_log.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"
#include "sdk/native/native_plugin.h"

namespace Zel::Common {

void Zel_ObbMountService::OnInitialize() {
  RegisterMessage("OnErrorCallback", [this](const std::string& t) { OnErrorCallback(t); });
}

void Zel_ObbMountService::MountObb(const std::string& path, const std::string& key) {
  try {
    sdk::native::ObbMounter mounter;
    // The plug-in answers by object and message name, so this string must match the one registered
    // in OnInitialize.
    mounter.mount(path, key, gameObject()->name(), "OnErrorCallback");
  } catch (const std::exception& e) {
    DebugLog::LogException(e);
    throw;
  }
}

void EditorClipboard::SetClipboardText(const std::string& text) { engine::GUIUtility::SetSystemCopyBuffer(text); }
std::string EditorClipboard::GetClipboardText() { return engine::GUIUtility::systemCopyBuffer(); }

void AndroidClipboard::SetClipboardText(const std::string& text) { sdk::native::Clipboard().setText(text); }
std::string AndroidClipboard::GetClipboardText() { return sdk::native::Clipboard().getText(); }

namespace {
std::unique_ptr<IClipboard>& Backend() {
  static engine::RunResetValue<std::unique_ptr<IClipboard>> b;
  return *b;
}
IClipboard& Clip() {
  auto& b = Backend();
  if (!b) {
    // The editor flag is read only while the slot is empty; switching it afterwards leaves the
    // chosen backend in place.
    if (engine::Application::isEditor())
      b = std::make_unique<EditorClipboard>();
    else
      b = std::make_unique<AndroidClipboard>();
  }
  return *b;
}
}  // namespace

void ClipboardUtility::SetClipboardText(const std::string& str) { Clip().SetClipboardText(str); }
std::string ClipboardUtility::GetClipboardText() { return Clip().GetClipboardText(); }

void Zel_DummyReview::OnClose() { engine::Object::Destroy(gameObject()); }

}  // namespace Zel::Common
