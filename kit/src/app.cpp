// SApplication: set-up, resources, UI defaults, object creation and the message loop.
#include "kit/app.h"

#include <cmath>

#include "kit/log.h"
#include "kit/msgbox.h"
#include "kit/nativewnd.h"
#include "kit/notify_center.h"
#include "kit/window.h"

namespace SOUI {

SApplication* SApplication::s_instance = nullptr;

// Registers the host window class and the object factories, adds the four built-in mark skins and
// prepares the empty documents that hold styles and default attributes.
SApplication::SApplication(IRenderFactory* renderFactory, HINSTANCE hInst, const wchar_t* hostClassName,
                           const SObjectDefaultRegister& reg, BOOL bImeApp)
    : m_hInst(hInst), m_strHostClass(hostClassName ? hostClassName : L"SOUIHOST"), m_renderFactory(renderFactory) {
  s_instance = this;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = SNativeWnd::WindowProc;
  wc.hInstance = hInst;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = m_strHostClass.c_str();
  m_atomHost = RegisterClassExW(&wc);
  reg.RegisterWindows(&m_factories);
  reg.RegisterSkins(&m_factories);
  reg.RegisterAnimations(&m_factories);
  static const struct { const wchar_t* name; SSkinSysMark::Kind kind; } marks[] = {
      {L"_skin.sys.checkbox", SSkinSysMark::CheckBox}, {L"_skin.sys.focuscheckbox", SSkinSysMark::FocusCheckBox},
      {L"_skin.sys.radio", SSkinSysMark::Radio}, {L"_skin.sys.focusradio", SSkinSysMark::FocusRadio}};
  for (auto& m : marks) {
    auto* skin = new SSkinSysMark(m.kind);
    skin->SetAttribute(SStringW(L"name"), SStringW(m.name), TRUE);
    m_skinPool.AddSkin(skin);
    // Gives up the creator's reference, leaving the skin to the pool.
    skin->Release();
  }
  // LoadUiDefaults appends below these root elements. Without them document_element() would be a
  // null node and the appended copies would be lost.
  m_styles.append_child("style");
  m_objAttrs.append_child("objattr");
}

// Skins, fonts, the measuring target and the resource providers are let go before the render
// factory, which made some of them. Named values and the default length unit are process-wide, so
// they are reset for an application object created later.
SApplication::~SApplication() {
  m_notifyCenter.reset();
  m_skinPool.RemoveAll();
  m_fonts.clear();
  m_measureRt = nullptr;
  m_translator = nullptr;
  m_resMgr.RemoveAll();
  SNamedValues::Instance().Clear();
  SLayoutSize::SetDefaultUnit(SLayoutSize::px);
  if (m_atomHost) UnregisterClassW(m_strHostClass.c_str(), m_hInst);
  m_renderFactory = nullptr;
  // Leaves the pointer alone if a newer instance has already taken it over.
  if (s_instance == this) s_instance = nullptr;
}

// Enabling twice keeps the existing centre; disabling destroys it.
void SApplication::EnableNotifyCenter(BOOL enable, int interval) {
  if (!enable) m_notifyCenter.reset();
  else if (!m_notifyCenter) m_notifyCenter = std::make_unique<SNotifyCenter>();
}

// Returns how many of the two system resources were loaded, 0 to 2. They are read straight from
// the provider, which is not added to the resource manager here. One document serves both, since
// load_buffer discards its earlier content.
int SApplication::LoadSystemNamedResource(IResProvider* provider) {
  if (!provider) return 0;
  int loaded = 0;
  std::vector<char> buf;
  pugi::xml_document doc;
  if (provider->GetRawBuffer(L"SYS_XML", L"SYS_XML_SKIN", buf) && doc.load_buffer(buf.data(), buf.size())) {
    m_skinPool.LoadSkins(doc.document_element());
    ++loaded;
  }
  if (provider->GetRawBuffer(L"SYS_XML", L"SYS_XML_MSGBOX", buf) && doc.load_buffer(buf.data(), buf.size()) &&
      doc.child("SOUI")) {
    SMessageBoxImpl::SetMsgTemplate(doc.child("SOUI"));
    ++loaded;
  }
  return loaded;
}

void SApplication::InitXmlNamedID(const SNamedID* ids, int count, BOOL bSorted) {
  SNamedValues::Instance().SetNamedIds(ids, count);
}

// The provider goes in first because LoadUiDefaults finds its resource through the manager. A
// FALSE from the defaults therefore leaves the provider registered; a null or empty uidef skips
// them and succeeds.
BOOL SApplication::AddResProvider(IResProvider* provider, const wchar_t* uidef) {
  if (!provider) return FALSE;
  m_resMgr.AddResProvider(provider);
  if (!uidef || !*uidef) return TRUE;
  return LoadUiDefaults(uidef);
}

BOOL SApplication::LoadXmlDocment(pugi::xml_document& doc, const SStringW& resId) {
  std::vector<char> buf;
  if (!m_resMgr.GetRawBuffer(resId, buf)) {
    SLOG_FMTW(L"resource %s is missing", resId.c_str());
    return FALSE;
  }
  // pugixml parses a copy of the buffer, so the document stays valid after buf is gone.
  pugi::xml_parse_result r = doc.load_buffer(buf.data(), buf.size());
  if (!r) {
    SLOG_FMTW(L"resource %s is not well-formed XML: %hs at offset %d", resId.c_str(), r.description(),
              static_cast<int>(r.offset));
    return FALSE;
  }
  return TRUE;
}

// The caller receives a reference of its own and must release it; null means the image is missing
// or cannot be decoded.
IBitmap* SApplication::LoadImage(const SStringW& resId) {
  // A preloaded bitmap is handed out once. AddRef comes before the erase, which drops the map's
  // hold on it; the next request for the same id loads from the resources again.
  if (auto it = m_preloaded.find(resId); it != m_preloaded.end()) {
    IBitmap* bmp = it->second.get();
    bmp->AddRef();
    m_preloaded.erase(it);
    return bmp;
  }
  std::vector<char> buf;
  IBitmap* bmp = nullptr;
  if (!m_resMgr.GetRawBuffer(resId, buf)) {
    SLOG_FMTW(L"image %s is missing", resId.c_str());
  } else if (!m_renderFactory->CreateBitmapFromMemory(buf.data(), buf.size(), &bmp)) {
    SLOG_FMTW(L"image %s cannot be decoded", resId.c_str());
  }
  return bmp;
}

SStringW SApplication::tr(const SStringW& text, const SStringW& context) const {
  return m_translator ? m_translator->tr(text, context) : text;
}

// The object type in the key is what makes the static_cast valid here and in the two creators
// below.
SWindow* SApplication::CreateWindowByName(const SStringW& className) const {
  return static_cast<SWindow*>(m_factories.CreateObject(SObjectInfo{className, Window}));
}

ISkinObj* SApplication::CreateSkinByName(const SStringW& className) const {
  return static_cast<ISkinObj*>(m_factories.CreateObject(SObjectInfo{className, Skin}));
}

IAnimation* SApplication::CreateAnimationByName(const SStringW& className) const {
  return static_cast<IAnimation*>(m_factories.CreateObject(SObjectInfo{className, Animation}));
}

// Yields a null node when the name is unknown. The first match wins and LoadUiDefaults appends, so
// a class loaded earlier hides a later one of the same name.
pugi::xml_node SApplication::GetStyleClass(const SStringW& name) const {
  return m_styles.document_element().find_child_by_attribute("class", "name", XmlA(name).c_str());
}

// As with styles, the first element for a class name counts and a missing one gives a null node.
pugi::xml_node SApplication::GetObjDefAttr(const SStringW& className) const {
  return m_objAttrs.document_element().child(XmlA(className).c_str());
}

const FontDesc& SApplication::GetDefaultFont() const { return m_renderFactory->GetDefaultFont(); }

// Caches fonts by description and scale. The pointer returned is borrowed from the cache, so a
// caller that keeps it needs its own reference: LoadUiDefaults empties the cache when the default
// font changes.
IFont* SApplication::GetFont(const SStringW& desc, int scale) {
  auto key = std::make_pair(desc, scale);
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  FontDesc f = GetDefaultFont();
  // A malformed description falls back to the default font; the reassignment discards whatever the
  // failed parse left in f.
  if (!desc.IsEmpty() && !ParseFontDesc(desc, GetDefaultFont(), f)) f = GetDefaultFont();
  // The scale is a percentage: size 15 at 150 gives 22.5, rounded to 23. The next line keeps tiny
  // results at 1.
  f.size = static_cast<int>(std::lround(f.size * scale / 100.0));
  if (f.size < 1) f.size = 1;
  SAutoRefPtr<IFont> font;
  if (!m_renderFactory->CreateFont(&font, f)) return nullptr;
  m_fonts[key] = font;
  return font;
}

// Created on first use and kept until the destructor; the caller borrows the pointer. One pixel is
// enough since the target serves for measuring, not for showing output.
IRenderTarget* SApplication::GetMeasureTarget() {
  if (!m_measureRt) m_renderFactory->CreateRenderTarget(&m_measureRt, 1, 1);
  return m_measureRt;
}

int SApplication::Run(HWND hMainWnd) {
  m_hMainWnd = hMainWnd;
  return GetMsgLoop()->Run();
}

// Thread id 0 means the calling thread. The lock covers both lookup and creation, so two threads
// cannot make rival loops for one id, and since the map holds pointers, a returned loop stays in
// place when others are added.
SMessageLoop* SApplication::GetMsgLoop(DWORD threadId) {
  if (!threadId) threadId = GetCurrentThreadId();
  std::lock_guard<std::mutex> lock(m_loopsLock);
  std::unique_ptr<SMessageLoop>& loop = m_loops[threadId];
  if (!loop) loop = std::make_unique<SMessageLoop>(false, threadId);
  return loop.get();
}

// ---- UI defaults

void SApplication::LoadValues(pugi::xml_node node, const wchar_t* kind) {
  SStringW what(kind);
  for (pugi::xml_node item : node.children()) {
    if (item.type() != pugi::node_element) continue;
    SStringW name = XmlW(item.name());
    // The value attribute wins over the element text, so an item may be written either way.
    SStringW value = XmlW(item.attribute("value") ? item.attribute("value").value() : item.text().get());
    if (what == L"string") {
      SNamedValues::Instance().SetString(name, value);
    } else {
      COLORREF c = 0;
      // A malformed colour is logged and skipped; the remaining items still load.
      if (ParseColor(value, c)) SNamedValues::Instance().SetColor(name, c);
      else SLOG_FMTW(L"colour %s=\"%s\" is malformed", name.c_str(), value.c_str());
    }
  }
}

// Fails only when the main resource cannot be loaded. A section whose own resource is missing or
// malformed is logged and passed over, and the others still apply. Styles and default attributes
// add to those of earlier calls.
BOOL SApplication::LoadUiDefaults(const SStringW& resId) {
  pugi::xml_document doc;
  if (!LoadXmlDocment(doc, resId)) return FALSE;
  pugi::xml_node root = doc.document_element();
  SLayoutSize::Unit unit;
  if (pugi::xml_attribute a = root.attribute("defUnit")) {
    if (SLayoutSize::ParseUnit(XmlW(a.value()), unit)) SLayoutSize::SetDefaultUnit(unit);
    else SLOG_FMTW(L"default unit \"%hs\" is unknown", a.value());
  }
  if (pugi::xml_node font = root.child("font")) {
    FontDesc f = GetDefaultFont();
    if (font.attribute("face")) f.face = XmlW(font.attribute("face").value());
    if (font.attribute("size")) f.size = font.attribute("size").as_int(f.size);
    m_renderFactory->SetDefaultFont(f);
    // Cached fonts may be built on the old default, and their keys would not show the difference.
    m_fonts.clear();
  }
  // A section is inline or names a resource of its own with "src".
  auto section = [&](const char* name, pugi::xml_document& holder) -> pugi::xml_node {
    pugi::xml_node node = root.child(name);
    // An absent section returns a null node, which the loops below treat as having no children.
    if (!node || !node.attribute("src")) return node;
    if (!LoadXmlDocment(holder, XmlW(node.attribute("src").value()))) return pugi::xml_node();
    return holder.document_element();
  };
  // Nodes are only handles into their document, so each section gets a holder that lives until the
  // end of the function, past the copying below.
  pugi::xml_document hs, hc, hk, hy, ho;
  LoadValues(section("string", hs), L"string");
  LoadValues(section("color", hc), L"color");
  if (pugi::xml_node skins = section("skin", hk)) m_skinPool.LoadSkins(skins);
  for (pugi::xml_node c : section("style", hy).children("class")) m_styles.document_element().append_copy(c);
  for (pugi::xml_node o : section("objattr", ho).children()) {
    // Only elements are copied; comments and stray text are left behind.
    if (o.type() == pugi::node_element) m_objAttrs.document_element().append_copy(o);
  }
  return TRUE;
}

}  // namespace SOUI
