#pragma once
// `ludra --sdk-script FILE`: what the device's services answer in this run, one JSON object per
// stand-in, for example
//   {"push": {"status": 0, "token": "abc", "tokenDelay": 5},
//    "gameservices": {"user": "P-1"}, "social": {"installed": ["line"]},
//    "mailer": {"canSendMail": true}, "pcstore": {"arguments": ["ludra", "-velk_viewer_id=7"]}}
// Every member is optional; an unknown stand-in or field, or a value of the wrong type, is an error.
#include <string>

namespace ludra_app {

// Applies the script to the stand-ins; false with `error` set when the file does not read or is
// not a script of the form above (then nothing is applied).
bool ApplySdkScript(const std::string& path, std::string& error);
// The same from the text of a script.
bool ApplySdkScriptText(const std::string& text, std::string& error);

}  // namespace ludra_app
