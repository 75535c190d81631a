/*
 * Brings the window kit up in steps that work on application_, which Init creates and the
 * destructor deletes. SetUpWindowKit fixes the order: Init must succeed first, and the results of
 * the later steps are ignored, so a missing resource does not stop the start. Without an
 * application object those later steps do nothing, and the ones with a result return 0.
 */
#include "app/soui_engine.h"

#include "app/named_ids.h"
#include "controls/custom_classes.h"

using namespace SOUI;

// A start-up failure in the kit's log stream, under the step's own name.
#define ENGINE_LOG(step, fmt, ...) SLogWrite(SOUI_LOG_TAG, SLOG_WARN, __FILE__, __LINE__, step, fmt, ##__VA_ARGS__)

SOUIEngine::SOUIEngine(const wchar_t* image_decoder_name)
    : image_decoder_name_(image_decoder_name ? image_decoder_name : L"") {}

// The body runs before the members are destroyed, so factory_ still exists while the application
// object is deleted.
SOUIEngine::~SOUIEngine() {
  delete application_;
  application_ = nullptr;
}

int SOUIEngine::Init(HINSTANCE instance) {
  SAutoRefPtr<IRenderFactory> render;
  if (!CreateRenderFactory(&render)) {
    ENGINE_LOG("SOUIEngine::Init", L"load interface [render] failed!");
    return 0;
  }
  SAutoRefPtr<IImgDecoderFactory> decoder;
  if (!CreateImgDecoderFactory(image_decoder_name_.c_str(), &decoder)) {
    ENGINE_LOG("SOUIEngine::Init", L"load interface [%s] failed!", L"imgdecoder");
    return 0;
  }
  render->SetImgDecoderFactory(decoder);
  application_ = new SApplication(render, instance, L"SOUIHOST", SObjectDefaultRegister());
  application_->EnableNotifyCenter(TRUE, 20);
  return 1;
}

int SOUIEngine::LoadSystemResources() {
  SAutoRefPtr<IResProvider> provider;
  if (!application_ || !factory_.CreateResProvider(RES_PE, &provider)) return 0;
  provider->Init(reinterpret_cast<WPARAM>(application_->GetModule()), 0);
  return application_->LoadSystemNamedResource(provider);
}

// SetUpWindowKit calls this before LoadUserResources, so registration is finished when the
// program's own resources are added.
void SOUIEngine::RegisterCustomClasses() {
  if (application_) RegisterCustomControls(application_->GetObjectFactoryMgr());
}

int SOUIEngine::LoadUserResources() {
  SAutoRefPtr<IResProvider> provider;
  if (!application_ || !factory_.CreateResProvider(RES_PE, &provider)) return 0;
  if (!provider->Init(reinterpret_cast<WPARAM>(application_->GetModule()), 0)) return 0;
  // TRUE declares the table already sorted by name, so kNamedIds has to keep that order for names
  // to be found.
  application_->InitXmlNamedID(kNamedIds, kNamedIdCount, TRUE);
  return application_->AddResProvider(provider, L"uidef:xml_init");
}

int SOUIEngine::LoadLUAModule() {
  if (!application_) return 0;
  SAutoRefPtr<IScriptFactory> script;
  // A failure is only logged; the application is then given a null factory and the step returns 0.
  if (!CreateScriptFactoryLua(&script)) ENGINE_LOG("SOUIEngine::LoadLUAModule", L"load interface [%s] failed!", L"scirpt_lua");
  application_->SetScriptFactory(script);
  return script != nullptr;
}

void SOUIEngine::SetMessageBoxTemplate() {
  if (!application_) return;
  pugi::xml_document doc;
  application_->LoadXmlDocment(doc, L"LAYOUT:xml_messagebox");
  SMessageBoxImpl::SetMsgTemplate(doc.child("SOUI"));  // empty when it did not load
}

int SOUIEngine::LoadMultiLangsModule() {
  if (!application_) return 0;
  SAutoRefPtr<STranslatorMgr> manager;
  // Attach takes over the reference the new object starts with, where a plain assignment would add
  // a second one.
  manager.Attach(new STranslatorMgr);
  if (!manager) {
    ENGINE_LOG("SOUIEngine::LoadMultiLangsModule", L"load interface [%s] failed!", L"translator");
    return 0;
  }
  application_->SetTranslator(manager);
  pugi::xml_document doc;
  // The manager is already installed here, so a language that does not load leaves it without this
  // translation and the step still returns 1.
  if (application_->LoadXmlDocment(doc, L"translator:lang_cn")) {
    SAutoRefPtr<ITranslator> translator;
    if (manager->CreateTranslator(&translator)) {
      translator->Load(doc.child("language"));
      manager->InstallTranslator(translator);
    }
  }
  return 1;
}

int SetUpWindowKit(SOUIEngine& engine, HINSTANCE instance) {
  if (!engine.Init(instance)) return 0;
  engine.LoadSystemResources();
  engine.RegisterCustomClasses();
  engine.LoadUserResources();
  engine.LoadLUAModule();
  engine.SetMessageBoxTemplate();
  engine.LoadMultiLangsModule();
  return 1;
}
