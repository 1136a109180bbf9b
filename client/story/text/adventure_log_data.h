#pragma once
// One entry of the story's message log: the speaker (empty for overlay text and choices) and the
// message as the reader has seen it so far, with its ruby markup; the text grows page by page as
// the reader moves through the message's pause and stop tags.
#include <memory>
#include <string>
#include <vector>

namespace Ludra {

struct AdventureLogScrollViewData {
  std::string Name;
  std::string Text;

  void AddText(const std::string& text) { Text += text; }
};

// The log of a running story. Entries are shared: the window that made one keeps appending to
// it while the reader turns its pages.
using AdventureLogList = std::vector<std::shared_ptr<AdventureLogScrollViewData>>;

}  // namespace Ludra
