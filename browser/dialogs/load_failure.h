// Which load errors are the page's own failure, for the dialogs' failed view: the main frame's,
// except a load that was aborted (a navigation cancelled or replaced by another); the engine's end
// always is. A child frame's failure leaves the page as it is.
#pragma once

#include "engine/cef_types.h"

inline bool IsPageLoadFailure(const scoped_refptr<CefFrame>& frame, cef_errorcode_t code) {
  if (code == ERR_ENGINE_ENDED) return true;
  return !(frame && !frame->IsMain()) && code != ERR_ABORTED;
}
