// The browser control: a kit window that shows a page rendered by the browser engine (a
// Chromium-based browser driven over its DevTools protocol) as frames, sends the window's mouse,
// wheel and keyboard input to the page and follows the window's size and scale. Layouts name it
// "SBaseBrowserEx". Its engine callbacks go to the client handler on the control's own engine
// thread, never on the UI thread. The operations below are for the UI thread.
//
// The page's calls (queries, process messages) come with the frame of the document that made
// them, fixed at that moment; a query's answers reach that document only, and its pending queries
// are cancelled when it goes, when the handler that took them is taken off, when the control
// closes or when the engine ends. An engine that ends under the page is reported to the handler as
// a load error of the main frame (ERR_ENGINE_ENDED); the control then shows no page, and the next
// LoadUrl starts a new engine.
#pragma once

#include <memory>
#include <vector>

#include "engine/cef_types.h"
#include "engine/client_handler.h"
#include "kit/kit.h"

namespace engine {
class FrameDecoder;
class FramePacer;
class HandlerGate;
class PageDriver;
struct EngineLaunch;
}  // namespace engine

namespace SOUI {

class SCefBrowserBaseEx : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"SCefBrowserBaseEx")
 public:
  SCefBrowserBaseEx();
  ~SCefBrowserBaseEx() override;

  // From now on the callbacks go to `handler`; null stops them. Returns only when no callback runs
  // on the earlier handler any more and the queries it took are cancelled (their cancel callbacks
  // have returned), handling messages sent to this thread while it waits.
  virtual void SetClientHandler(ZTBrowserImpl* handler);
  // Navigates the page (queued while the engine starts); starts a new engine when the last one
  // ended.
  virtual void LoadUrl(const wchar_t* url);
  // True when loads would go nowhere: there is no engine executable to start.
  virtual bool IsLoadSuppressed();
  // Runs JavaScript in the page's main frame, without waiting for it. Any thread.
  virtual void ExecuteScript(const wchar_t* script);
  // The handler's three resource texts; the control keeps them for whoever asks.
  virtual void SetResourceConfig(const wchar_t* first, const wchar_t* webResourcePath, const wchar_t* third);

  const SStringW& GetResourceConfig(int index) const { return m_resources[index < 0 || index > 2 ? 0 : index]; }
  // Runs JavaScript in exactly the document `document` describes (a frame handed to a callback,
  // or GetMainDocument), without waiting for it; nothing runs once that document has gone. False
  // when the frame names no document. Any thread.
  bool ExecuteScriptIn(const scoped_refptr<CefFrame>& document, const wchar_t* script);
  // The main frame's current document (its URL, origin and id as they are now); null before the
  // engine has made the page. Any thread.
  scoped_refptr<CefFrame> GetMainDocument() const;

  // The browser of the page (empty handle before the control has a host).
  scoped_refptr<CefBrowser> GetBrowser() const;
  // True once the engine runs and the page is ready for input.
  bool IsEngineReady() const;
  // True once the engine ended or could not be started (until a load starts a new one).
  bool IsEngineEnded() const;
  // True when a frame of the page has been drawn.
  bool HasFrame() const { return m_frame != nullptr; }
  IBitmap* GetFrame() const { return m_frame; }
  // Frames decoded for the window so far.
  int FramesDecoded() const { return m_framesDecoded; }

 protected:
  void OnScaleChanged(int scale) override;
  UINT OnGetDlgCode() override { return SC_WANTALLKEYS | SC_WANTCHARS; }

  void OnPaint(IRenderTarget* rt);
  void OnMouse(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnMouseMsg(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnWheelMsg(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT OnKeyMsg(UINT msg, WPARAM wp, LPARAM lp);

  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaint)
    MESSAGE_RANGE_HANDLER_EX(WM_MOUSEMOVE, WM_MBUTTONDBLCLK, OnMouseMsg)
    MESSAGE_HANDLER_EX(WM_MOUSEWHEEL, OnWheelMsg)
    MESSAGE_HANDLER_EX(WM_KEYDOWN, OnKeyMsg)
    MESSAGE_HANDLER_EX(WM_KEYUP, OnKeyMsg)
    MESSAGE_HANDLER_EX(WM_CHAR, OnKeyMsg)
  SOUI_MSG_MAP_END()

 private:
  void EnsureStarted();
  void UpdateViewport();
  // A new frame waits (posted by the engine's reader thread, or the look-again timer ran out).
  void OnFrameReady();
  // The engine ended: the page is no longer shown.
  void OnEngineEnded();
  std::shared_ptr<engine::PageDriver> NewDriver();
  // Stops the drivers whose engines ended and were replaced.
  void StopRetiredDrivers();
  // The frame handed to the decoder is decoded (posted by the decoder's thread).
  void OnFrameDecoded();
  // The shown frame's acknowledgement lets the engine send its next one.
  void SendFrameAck();
  static LRESULT CALLBACK SinkProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  POINT ToPage(LPARAM lp) const;

  std::shared_ptr<engine::HandlerGate> m_gate;
  std::shared_ptr<engine::PageDriver> m_driver;
  std::vector<std::shared_ptr<engine::PageDriver>> m_retired;
  HWND m_sink = nullptr;
  SAutoRefPtr<IBitmap> m_frame;
  std::unique_ptr<engine::FramePacer> m_pacer;
  std::unique_ptr<engine::FrameDecoder> m_decoder;  // made with the first frame
  bool m_decoding = false;  // a frame is with the decoder
  int m_ackSession = 0;     // of the shown frame while its acknowledgement waits
  int m_framesDecoded = 0;
  SStringW m_resources[3];
  int m_buttons = 0;
};

class SBaseBrowserEx : public SCefBrowserBaseEx {
  SOUI_CLASS_NAME(SCefBrowserBaseEx, L"SBaseBrowserEx")
};

// Registers the control's class "SBaseBrowserEx" with the kit.
void RegisterBrowserControl(SObjectFactoryMgr& mgr);

}  // namespace SOUI
