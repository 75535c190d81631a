// The default receiver of a browser control's callbacks: every callback answers harmlessly, a web
// popup opens in the user's browser instead of a window of the engine, and the control is handed
// the web resource folder from the framework's configuration. Browser dialogs derive from it.
#pragma once

#include <string>

#include "engine/client_handler.h"

namespace SOUI {
// Only pointers to the control appear in this header, so a forward declaration is enough; the
// source file that calls its methods includes the full definition.
class SBaseBrowserEx;
}

// Stands between the engine's callback interface and the dialogs. The callbacks are overrides, so
// a signature that drifts from ZTBrowserImpl fails to compile instead of silently adding a new
// virtual; their order in the interface is fixed by the base class, not by the order here. The
// three resource getters at the end are new virtuals of this class, and AttachToBrowser is the
// method that calls them.
class CZTBrowserClientImpl : public ZTBrowserImpl {
 public:
  // Does nothing to a control this object was attached to, since the class stores no pointer to
  // it; detaching is a separate step through BrowserDetachClient.
  ~CZTBrowserClientImpl() override = default;

  // Makes this the control's handler and hands it the three resource texts; nothing for null.
  void AttachToBrowser(SOUI::SBaseBrowserEx* control);

  // The numbers follow the position in the list. Where a number is absent, a named callback stands
  // in its place: OnBeforePopup at 18, the three load callbacks at 22 to 24, OnBeforeBrowse at 38.
  void Reserved01(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved02(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved03(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved04(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved05(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved06(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved07(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved08(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved09(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved10(SOUI::SCefBrowserBaseEx* control) override;
  // Answers true by default, unlike the other reserved bool slots.
  bool Reserved11(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved12(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved13(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved14(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved15(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved16(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved17(SOUI::SCefBrowserBaseEx* control) override;
  // Opens an http or https target in the user's browser; the engine never opens a window.
  bool OnBeforePopup(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                     scoped_refptr<CefFrame> frame, const wchar_t* targetUrl, const wchar_t* targetName,
                     bool userGesture) override;
  // Numbering resumes at 19 because OnBeforePopup takes up position 18.
  void Reserved19(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved20(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved21(SOUI::SCefBrowserBaseEx* control) override;
  // The load callbacks return nothing, so an override can observe a load here but cannot refuse it
  // through a result; OnBeforeBrowse has a result for that.
  void OnLoadStart(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                   int transition, const wchar_t* url) override;
  void OnLoadEnd(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                 int httpStatus, const wchar_t* url) override;
  // Both texts have the same type, so an override that swaps the error text and the failed URL
  // still compiles.
  void OnLoadError(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
                   cef_errorcode_t code, const wchar_t* errorText, const wchar_t* failedUrl) override;
  bool Reserved25(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved26(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved27(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved28(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved29(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved30(SOUI::SCefBrowserBaseEx* control) override;
  // The default is a null reference, as for slots 33 and 36.
  scoped_refptr<CefBaseRefCounted> Reserved31(SOUI::SCefBrowserBaseEx* control) override;
  // The default is 1; a derived class that wants 0 has to override it.
  int Reserved32(SOUI::SCefBrowserBaseEx* control) override;
  scoped_refptr<CefBaseRefCounted> Reserved33(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved34(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved35(SOUI::SCefBrowserBaseEx* control) override;
  scoped_refptr<CefBaseRefCounted> Reserved36(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved37(SOUI::SCefBrowserBaseEx* control) override;
  // The two flags are adjacent bools, the user gesture first and the redirect second; swapping
  // them in an override goes unnoticed by the compiler. The default result is false, which lets
  // the navigation proceed.
  bool OnBeforeBrowse(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                      scoped_refptr<CefFrame> frame, scoped_refptr<CefRequest> request, bool userGesture,
                      bool isRedirect, cef_transition_type_t transition, const wchar_t* url) override;
  bool Reserved39(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved40(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved41(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved42(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved43(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved44(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved45(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved46(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved47(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved48(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved49(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved50(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved51(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved52(SOUI::SCefBrowserBaseEx* control) override;
  bool Reserved53(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved54(SOUI::SCefBrowserBaseEx* control) override;
  void Reserved55(SOUI::SCefBrowserBaseEx* control) override;
  // The name and text are narrow strings here, while URLs and query requests arrive as wide ones.
  // The default result is true.
  bool OnProcessMessageReceived(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser,
                                scoped_refptr<CefFrame> frame, cef_process_id_t source, const char* name, int id,
                                const char* text) override;
  // An override that takes the query returns true and answers through the callback, which is
  // passed by value and so can be copied for a later answer. The default returns false and leaves
  // it unused.
  bool OnQuery(SOUI::SCefBrowserBaseEx* control, scoped_refptr<CefBrowser> browser, scoped_refptr<CefFrame> frame,
               int64_t queryId, const wchar_t* request, bool persistent, CefQueryCallback callback) override;

  // The resource texts handed to the control: empty, the web resource folder, empty.
  virtual std::wstring GetResourceFirst();
  // Returned by value, so an override may build the path on the spot; AttachToBrowser holds the
  // result while the control reads it.
  virtual std::wstring GetWebResourcePath();
  virtual std::wstring GetResourceThird();
};
