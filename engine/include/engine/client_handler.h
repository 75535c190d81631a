// The receiver of a browser control's engine callbacks (SBaseBrowserEx::SetClientHandler). The
// control calls them on its own engine thread, never on the UI thread, with the control first and
// then the browser and the frame the event belongs to; each call owns the handles it is given.
// Slots without a name carry no meaning for the control; it never calls them.
#pragma once

#include <cstdint>

#include "engine/cef_types.h"

namespace SOUI {
// A declaration is enough because the slots below only pass a pointer to the control; a handler
// that calls methods on it needs the full class definition. It stands inside SOUI while the
// handler interface itself is in the global namespace.
class SCefBrowserBaseEx;
}

// A virtual call goes by position in the method table, so here the order of declarations matters
// more than the names. Inserting, removing or moving one method shifts each later slot, and a
// handler built against the old order would then be entered at the wrong method. Keep the names
// distinct too: the Microsoft compiler groups overloads of one name together in the table, which
// would break the numbering.
class ZTBrowserImpl {
 public:
  // Takes entry 0 of the table under the Microsoft layout, which is why the first placeholder is
  // 01 and OnBeforePopup comes out at 18. SetClientHandler takes a plain pointer and deletes no
  // earlier handler itself, so a handler has to stay alive until it has been taken off.
  virtual ~ZTBrowserImpl() = default;

  // The placeholders are pure like the named callbacks, so a concrete handler has to define each
  // of them, if only with an empty body or a default return value.
  virtual void Reserved01(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved02(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved03(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved04(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved05(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved06(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved07(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved08(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved09(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved10(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved11(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved12(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved13(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved14(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved15(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved16(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved17(SOUI::SCefBrowserBaseEx* control) = 0;
  // 18
  virtual bool OnBeforePopup(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                             scoped_refptr<CefFrame> frame, const wchar_t* targetUrl, const wchar_t* targetName,
                             bool userGesture) = 0;
  // Three placeholders, 19 to 21, keep OnLoadStart at 22.
  virtual void Reserved19(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved20(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved21(SOUI::SCefBrowserBaseEx* control) = 0;
  // 22
  virtual void OnLoadStart(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                           scoped_refptr<CefFrame> frame, int transition, const wchar_t* url) = 0;
  // 23
  virtual void OnLoadEnd(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                         scoped_refptr<CefFrame> frame, int httpStatus, const wchar_t* url) = 0;
  // 24
  virtual void OnLoadError(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                           scoped_refptr<CefFrame> frame, cef_errorcode_t code, const wchar_t* errorText,
                           const wchar_t* failedUrl) = 0;
  // Thirteen placeholders, 25 to 37, keep OnBeforeBrowse at 38. To give one of them a meaning,
  // replace it where it stands instead of adding a method beside it.
  virtual bool Reserved25(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved26(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved27(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved28(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved29(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved30(SOUI::SCefBrowserBaseEx* control) = 0;
  // The return type belongs to the slot's binary form as well: a scoped_refptr comes back through
  // a hidden result address, unlike a bool or an int, so it can't be swapped for a simpler type
  // without rebuilding both sides. A default-made pointer serves as an empty result.
  virtual scoped_refptr<CefBaseRefCounted> Reserved31(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual int Reserved32(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual scoped_refptr<CefBaseRefCounted> Reserved33(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved34(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved35(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual scoped_refptr<CefBaseRefCounted> Reserved36(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved37(SOUI::SCefBrowserBaseEx* control) = 0;
  // 38
  virtual bool OnBeforeBrowse(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                              scoped_refptr<CefFrame> frame, scoped_refptr<CefRequest> request, bool userGesture,
                              bool isRedirect, cef_transition_type_t transition, const wchar_t* url) = 0;
  // Seventeen placeholders, 39 to 55, keep OnProcessMessageReceived at 56 and OnQuery at 57, the
  // last slot. A method added after OnQuery leaves the earlier positions as they are.
  virtual bool Reserved39(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved40(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved41(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved42(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved43(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved44(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved45(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved46(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved47(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved48(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved49(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved50(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved51(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved52(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual bool Reserved53(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved54(SOUI::SCefBrowserBaseEx* control) = 0;
  virtual void Reserved55(SOUI::SCefBrowserBaseEx* control) = 0;
  // 56
  virtual bool OnProcessMessageReceived(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                                        scoped_refptr<CefFrame> frame, cef_process_id_t source, const char* name,
                                        int id, const char* text) = 0;
  // 57
  virtual bool OnQuery(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                       scoped_refptr<CefFrame> frame, int64_t queryId, const wchar_t* request, bool persistent,
                       CefQueryCallback callback) = 0;
};
