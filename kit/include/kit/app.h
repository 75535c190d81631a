// SApplication: the kit's process-wide object. It owns the render factory, the resource providers,
// the object factories, the UI defaults (fonts, named strings and colours, skins, style classes,
// per-class default attributes), the translator manager and the message loop.
//
// UI defaults document ("uidef:NAME"):
//   <uidef defUnit="dp">
//     <font face="微软雅黑" size="14"/>
//     <string src="values:string"/>     <!-- or inline: <string><title value="..."/></string> -->
//     <color src="values:color"/>       <!-- <color><white value="#ffffff"/></color> -->
//     <skin src="values:skin"/>         <!-- <skin><imglist name="..." src="IMG:x" states="4"/></skin> -->
//     <style><class name="btn_green" skin="..." colorText="#ffffff"/></style>
//     <objattr><button colorText="#ffffff"/></objattr>
//   </uidef>
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "kit/animation.h"
#include "kit/factory.h"
#include "kit/msgloop.h"
#include "kit/res.h"
#include "kit/script.h"
#include "kit/skin.h"
#include "kit/translator.h"
#include "kit/values.h"

namespace SOUI {

class SWindow;
class SNotifyCenter;

class SApplication {
 public:
  SApplication(IRenderFactory* renderFactory, HINSTANCE hInst, const wchar_t* hostClassName = L"SOUIHOST",
               const SObjectDefaultRegister& reg = SObjectDefaultRegister(), BOOL bImeApp = FALSE);
  ~SApplication();
  SApplication(const SApplication&) = delete;
  SApplication& operator=(const SApplication&) = delete;

  static SApplication& getSingleton() { return *s_instance; }
  static SApplication* getSingletonPtr() { return s_instance; }

  HINSTANCE GetModule() const { return m_hInst; }
  const SStringW& GetHostClassName() const { return m_strHostClass; }
  IRenderFactory* GetRenderFactory() const { return m_renderFactory; }
  SObjectFactoryMgr& GetObjectFactoryMgr() { return m_factories; }
  SResProviderMgr* GetResProviderMgr() { return &m_resMgr; }
  SSkinPool& GetSkinPool() { return m_skinPool; }

  // Makes (or ends) the notification centre that runs functions on this, the UI, thread; the
  // interval is not used (functions run as soon as the thread's loop takes them).
  void EnableNotifyCenter(BOOL enable, int interval = 0);
  SNotifyCenter* GetNotifyCenter() const { return m_notifyCenter.get(); }
  // Reads the kit's stock entries from a provider: "SYS_XML:SYS_XML_SKIN" (a skin list) and
  // "SYS_XML:SYS_XML_MSGBOX" (a message-box template); missing entries keep the built-in ones.
  // Returns how many entries were read.
  int LoadSystemNamedResource(IResProvider* provider);
  void InitXmlNamedID(const SNamedID* ids, int count, BOOL bSorted = TRUE);
  // Adds a provider (searched before the earlier ones) and applies its UI defaults resource, when
  // one is named. False when the UI defaults cannot be read (the provider stays added).
  BOOL AddResProvider(IResProvider* provider, const wchar_t* uidef = L"uidef:xml_init");
  // The factory of script modules (null: none); the application keeps a reference.
  void SetScriptFactory(IScriptFactory* factory) { m_scriptFactory = factory; }
  IScriptFactory* GetScriptFactory() const { return m_scriptFactory; }
  // Parses the XML resource "TYPE:name" into doc; false (logged) when it is missing or malformed.
  BOOL LoadXmlDocment(pugi::xml_document& doc, const SStringW& resId);
  // Decodes an image resource "TYPE:name" (null and one log line when it cannot be read).
  IBitmap* LoadImage(const SStringW& resId);
  // Decodes these image resources on several threads at once and keeps them: the next LoadImage
  // of each takes its picture instead of decoding it. Those not taken by then are dropped by
  // DropPreloadedImages. Resources that cannot be read or decoded are left to LoadImage.
  void PreloadImages(const std::vector<SStringW>& resIds);
  void DropPreloadedImages() { m_preloaded.clear(); }
  HICON LoadIcon(const SStringW& iconRef) { return m_resMgr.LoadIcon(iconRef); }

  void SetTranslator(STranslatorMgr* mgr) { m_translator = mgr; }
  STranslatorMgr* GetTranslator() const { return m_translator; }
  SStringW tr(const SStringW& text, const SStringW& context) const;

  // Creates registered objects by XML name (one reference handed over), or null.
  SWindow* CreateWindowByName(const SStringW& className) const;
  ISkinObj* CreateSkinByName(const SStringW& className) const;
  IAnimation* CreateAnimationByName(const SStringW& className) const;

  // UI defaults: style classes and per-class default attributes (null node when there is none).
  pugi::xml_node GetStyleClass(const SStringW& name) const;
  pugi::xml_node GetObjDefAttr(const SStringW& className) const;
  // The default font of the UI defaults (face "微软雅黑" size 14 unless they say otherwise).
  const FontDesc& GetDefaultFont() const;
  // A pooled font for a description over the default font at a scale (no reference added).
  IFont* GetFont(const SStringW& desc, int scale);
  // A 1 x 1 target for measuring text.
  IRenderTarget* GetMeasureTarget();

  // Runs the calling thread's message loop until WM_QUIT (or its Quit); returns its code.
  int Run(HWND hMainWnd);
  // The application's message loop of a thread (the calling one unless told); made on first use.
  SMessageLoop* GetMsgLoop(DWORD threadId = 0);
  HWND GetMainWnd() const { return m_hMainWnd; }

 private:
  BOOL LoadUiDefaults(const SStringW& resId);
  void LoadValues(pugi::xml_node node, const wchar_t* kind);

  static SApplication* s_instance;
  HINSTANCE m_hInst;
  SStringW m_strHostClass;
  ATOM m_atomHost = 0;
  SAutoRefPtr<IRenderFactory> m_renderFactory;
  SObjectFactoryMgr m_factories;
  SResProviderMgr m_resMgr;
  SSkinPool m_skinPool;
  SAutoRefPtr<STranslatorMgr> m_translator;
  SAutoRefPtr<IScriptFactory> m_scriptFactory;
  pugi::xml_document m_styles, m_objAttrs;
  std::map<std::pair<SStringW, int>, SAutoRefPtr<IFont>> m_fonts;
  SAutoRefPtr<IRenderTarget> m_measureRt;
  std::map<SStringW, SAutoRefPtr<IBitmap>> m_preloaded;
  HWND m_hMainWnd = nullptr;
  std::mutex m_loopsLock;
  std::map<DWORD, std::unique_ptr<SMessageLoop>> m_loops;
  std::unique_ptr<SNotifyCenter> m_notifyCenter;
};

}  // namespace SOUI
