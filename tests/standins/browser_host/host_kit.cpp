/*
 * Extends the installer's window kit for this program; the browser control and skins go in through
 * the engine's application object, so SetUpWindowKit must succeed first, while a skin document
 * that does not load is passed over.
 */
#include "host_kit.h"

#include "engine/browser_control.h"

using namespace SOUI;

int SetUpHostKit(SOUIEngine& engine, HINSTANCE instance) {
  if (!SetUpWindowKit(engine, instance)) return 0;
  SApplication* app = engine.GetApplication();
  RegisterBrowserControl(app->GetObjectFactoryMgr());
  pugi::xml_document skins;
  if (app->LoadXmlDocment(skins, L"values:browser_host_skin")) app->GetSkinPool().LoadSkins(skins.document_element());
  return 1;
}
