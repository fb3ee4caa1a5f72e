#pragma once
// The page side of the bridge, shared by every web-view backend.
//
// Two scripts run at document start in the top frame only:
//  - in the page's own world, `window.__KORVANT_HOST__.invoke(command, args)`
//    returns a promise, numbers the call and fires a "korvant:invoke" event
//    on the window with the call as JSON text;
//  - in an isolated world, a relay listens for that event and posts
//    {command, args} to the native handler, which is registered in the
//    isolated world only, with the address of the page it runs in. The answer
//    comes back as a "korvant:reply" event.
// Page scripts never see the native handler, and a frame of another origin
// can neither read the top window's bridge nor fire events on it.
#include <string>

#include "result.h"

namespace korvant::bridge {

inline constexpr const char* kHandlerName = "korvant";
inline constexpr const char* kIsolatedWorld = "korvant-bridge";

const char* pageScript();
const char* relayScript();

// What the relay receives from the native handler: {"ok":true,"value":...}
// or {"ok":false,"error":"..."}. `outcome` holds JSON text or an error text.
std::string replyJson(const Result<std::string>& outcome);

}  // namespace korvant::bridge
