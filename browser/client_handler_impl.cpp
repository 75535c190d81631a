/*
 * Gives a browser control a receiver whose callbacks mostly do nothing and return a fixed value,
 * so a derived dialog overrides just the ones it needs. AttachToBrowser installs the object on the
 * control and then passes on three texts obtained through virtual getters; by default the middle
 * one comes from the host's configuration and the outer two are empty. OnBeforePopup is the one
 * callback with an effect: it passes the target address to OpenPopupInUserBrowser. The callbacks
 * keep no state and leave the control, browser and frame they are given alone.
 */
#include "browser/client_handler_impl.h"

#include "browser/browser_routines.h"
#include "browser/popup_open.h"
#include "engine/browser_control.h"

using SOUI::SCefBrowserBaseEx;

// The counterpart is BrowserDetachClient, which sets the control's handler back to null.
void CZTBrowserClientImpl::AttachToBrowser(SOUI::SBaseBrowserEx* control) {
  if (!control) return;
  control->SetClientHandler(this);
  // The named strings keep the buffers alive until SetResourceConfig has returned; the pointers
  // passed to it end with this method. The getters are virtual, so a derived class changes a text
  // by overriding its getter. Called from a base constructor, they would not yet reach the derived
  // overrides.
  const std::wstring first = GetResourceFirst(), path = GetWebResourcePath(), third = GetResourceThird();
  control->SetResourceConfig(first.c_str(), path.c_str(), third.c_str());
}

// The control receives a pointer to an empty string for this text, not a null pointer.
std::wstring CZTBrowserClientImpl::GetResourceFirst() { return {}; }
// Nothing is cached here: each attach asks for the configured path again.
std::wstring CZTBrowserClientImpl::GetWebResourcePath() { return ReadWebResourcePath(); }
std::wstring CZTBrowserClientImpl::GetResourceThird() { return {}; }

// The result is true whatever became of the target, because in CEF true cancels the popup. An
// override that returned false would let the engine create its own window.
bool CZTBrowserClientImpl::OnBeforePopup(SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame>,
                                         const wchar_t* targetUrl, const wchar_t*, bool) {
  OpenPopupInUserBrowser(targetUrl);
  return true;
}

// The three load callbacks are empty, so an override has no base work to preserve and need not
// call them.
void CZTBrowserClientImpl::OnLoadStart(SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame>, int,
                                       const wchar_t*) {}
void CZTBrowserClientImpl::OnLoadEnd(SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame>, int,
                                     const wchar_t*) {}
void CZTBrowserClientImpl::OnLoadError(SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame>,
                                       cef_errorcode_t, const wchar_t*, const wchar_t*) {}
// In CEF false lets the navigation go ahead, so by default no address is held back. A dialog that
// restricts where its pages may go has to override this.
bool CZTBrowserClientImpl::OnBeforeBrowse(SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame>,
                                          scoped_refptr<CefRequest>, bool, bool, cef_transition_type_t,
                                          const wchar_t*) {
  return false;
}
// True reports the message as handled although its name and text are not read. An override that
// wants the messages has to do its work before it returns.
bool CZTBrowserClientImpl::OnProcessMessageReceived(SCefBrowserBaseEx*, scoped_refptr<CefBrowser>,
                                                    scoped_refptr<CefFrame>, cef_process_id_t, const char*, int,
                                                    const char*) {
  return true;
}
// False reports the query as not taken, and the callback is dropped without being run. A dialog
// that answers page queries overrides this one.
bool CZTBrowserClientImpl::OnQuery(SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame>, int64_t,
                                   const wchar_t*, bool, CefQueryCallback) {
  return false;
}

// The slots without a meaning here: their fixed answers.
void CZTBrowserClientImpl::Reserved01(SCefBrowserBaseEx*) {}
bool CZTBrowserClientImpl::Reserved02(SCefBrowserBaseEx*) { return false; }
bool CZTBrowserClientImpl::Reserved03(SCefBrowserBaseEx*) { return false; }
void CZTBrowserClientImpl::Reserved04(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved05(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved06(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved07(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved08(SCefBrowserBaseEx*) {}
bool CZTBrowserClientImpl::Reserved09(SCefBrowserBaseEx*) { return false; }
void CZTBrowserClientImpl::Reserved10(SCefBrowserBaseEx*) {}
// The one bool slot among the reserved ones that answers true; the others answer false, so these
// lines cannot be merged into one common default.
bool CZTBrowserClientImpl::Reserved11(SCefBrowserBaseEx*) { return true; }
bool CZTBrowserClientImpl::Reserved12(SCefBrowserBaseEx*) { return false; }
void CZTBrowserClientImpl::Reserved13(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved14(SCefBrowserBaseEx*) {}
bool CZTBrowserClientImpl::Reserved15(SCefBrowserBaseEx*) { return false; }
bool CZTBrowserClientImpl::Reserved16(SCefBrowserBaseEx*) { return false; }
bool CZTBrowserClientImpl::Reserved17(SCefBrowserBaseEx*) { return false; }
void CZTBrowserClientImpl::Reserved19(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved20(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved21(SCefBrowserBaseEx*) {}
bool CZTBrowserClientImpl::Reserved25(SCefBrowserBaseEx*) { return false; }
void CZTBrowserClientImpl::Reserved26(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved27(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved28(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved29(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved30(SCefBrowserBaseEx*) {}
// A null reference means no object is handed over, and there is no reference count to settle.
// Slots 33 and 36 answer the same way.
scoped_refptr<CefBaseRefCounted> CZTBrowserClientImpl::Reserved31(SCefBrowserBaseEx*) { return nullptr; }
// The only reserved slot that returns an int, and its default is 1, not 0.
int CZTBrowserClientImpl::Reserved32(SCefBrowserBaseEx*) { return 1; }
scoped_refptr<CefBaseRefCounted> CZTBrowserClientImpl::Reserved33(SCefBrowserBaseEx*) { return nullptr; }
void CZTBrowserClientImpl::Reserved34(SCefBrowserBaseEx*) {}
bool CZTBrowserClientImpl::Reserved35(SCefBrowserBaseEx*) { return false; }
scoped_refptr<CefBaseRefCounted> CZTBrowserClientImpl::Reserved36(SCefBrowserBaseEx*) { return nullptr; }
void CZTBrowserClientImpl::Reserved37(SCefBrowserBaseEx*) {}
bool CZTBrowserClientImpl::Reserved39(SCefBrowserBaseEx*) { return false; }
bool CZTBrowserClientImpl::Reserved40(SCefBrowserBaseEx*) { return false; }
bool CZTBrowserClientImpl::Reserved41(SCefBrowserBaseEx*) { return false; }
bool CZTBrowserClientImpl::Reserved42(SCefBrowserBaseEx*) { return false; }
bool CZTBrowserClientImpl::Reserved43(SCefBrowserBaseEx*) { return false; }
void CZTBrowserClientImpl::Reserved44(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved45(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved46(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved47(SCefBrowserBaseEx*) {}
bool CZTBrowserClientImpl::Reserved48(SCefBrowserBaseEx*) { return false; }
bool CZTBrowserClientImpl::Reserved49(SCefBrowserBaseEx*) { return false; }
void CZTBrowserClientImpl::Reserved50(SCefBrowserBaseEx*) {}
bool CZTBrowserClientImpl::Reserved51(SCefBrowserBaseEx*) { return false; }
bool CZTBrowserClientImpl::Reserved52(SCefBrowserBaseEx*) { return false; }
bool CZTBrowserClientImpl::Reserved53(SCefBrowserBaseEx*) { return false; }
void CZTBrowserClientImpl::Reserved54(SCefBrowserBaseEx*) {}
void CZTBrowserClientImpl::Reserved55(SCefBrowserBaseEx*) {}
