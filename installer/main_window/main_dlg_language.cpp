// MainDlg: switching the language of the window's texts.
#include "main_window/main_dlg.h"

using namespace SOUI;

void MainDlg::SwitchLanguage(int language) {
  SApplication* app = SApplication::getSingletonPtr();
  STranslatorMgr* manager = app ? app->GetTranslator() : nullptr;
  if (!manager) return;
  pugi::xml_document doc;
  if (!app->LoadXmlDocment(doc, language == 1 ? L"translator:lang_cn" : L"translator:lang_jp")) return;
  SAutoRefPtr<ITranslator> translator;
  if (!manager->CreateTranslator(&translator)) return;
  translator->Load(doc.child("language"));
  wchar_t name[64] = {};
  translator->GetName(name);
  manager->SetLanguage(name);
  manager->InstallTranslator(translator);
  GetRoot()->SDispatchMessage(WM_LANGUAGE_CHANGED);  // every window translates its texts again
}
