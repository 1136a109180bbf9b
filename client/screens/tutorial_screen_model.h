#pragma once
// The tutorial screen's model: the title sets the download check when it sends a new player in,
// so that a first download cut off in an earlier run is resumed.
#include "client/screens/screen_presenter_base.h"

namespace Ludra {

class TutorialScreenModel : public ScreenModelBase {
 public:
  bool IsDownloadCheckFlag = false;
};

}  // namespace Ludra
