#pragma once
// Small native glue: expansion-file mounting, the clipboard and the editor's review placeholder.
#include <memory>
#include <string>

#include "client/core/app/zel_singleton.h"

namespace Zel::Common {

class Zel_ObbMountService : public Zel_SingletonBehaviour<Zel_ObbMountService> {
 public:
  // Asks the plug-in to mount the expansion file; its errors arrive as OnErrorCallback. A failed
  // call is written to the console and raised again.
  void MountObb(const std::string& path, const std::string& key);
  void OnErrorCallback(const std::string&) {}

 protected:
  void OnInitialize() override;
};

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string GetClipboardText() = 0;
};

// The engine's copy buffer.
class EditorClipboard : public IClipboard {
 public:
  void SetClipboardText(const std::string& text) override;
  std::string GetClipboardText() override;
};

// The device's clipboard through the plug-in (a native object per call).
class AndroidClipboard : public IClipboard {
 public:
  void SetClipboardText(const std::string& text) override;
  std::string GetClipboardText() override;
};

class ClipboardUtility {
 public:
  // Through the back end made on first use of a run: the editor's, else the device's.
  static void SetClipboardText(const std::string& str);
  static std::string GetClipboardText();
};

// Stands in for the store's review dialog in the editor; its close button destroys it.
class Zel_DummyReview : public engine::MonoBehaviour {
 public:
  void SetUp() {}
  void OnClose();
};

}  // namespace Zel::Common
