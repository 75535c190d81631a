// Start-up of the window kit: render factory, image decoder, application object, the kit's stock
// resources, the custom classes, the program's resources and UI defaults, the script module, the
// message-box template and the Chinese translation. One SOUIEngine per process, on the UI thread.
#pragma once

#include <windows.h>

#include "kit/kit.h"

class SOUIEngine {
 public:
  // `image_decoder_name`: the kit image decoder to create; the program uses "imgdecoder-gdip".
  explicit SOUIEngine(const wchar_t* image_decoder_name = L"imgdecoder-gdip");
  // Deletes the application object when there is one.
  ~SOUIEngine();
  SOUIEngine(const SOUIEngine&) = delete;
  SOUIEngine& operator=(const SOUIEngine&) = delete;

  // Creates the render factory, the image decoder and the application object for `instance`.
  // Nonzero when all three exist; 0 (logged) when the render factory or the decoder is missing.
  int Init(HINSTANCE instance);

  // The steps after Init, in the order the program runs them. Each logs its own failure (the
  // resource steps fail silently) and leaves the kit usable without what it could not add.
  int LoadSystemResources();     // the kit's stock skins and message-box template
  void RegisterCustomClasses();  // the custom control and skin classes of the layouts
  int LoadUserResources();       // named ids, the program's resources and "uidef:xml_init"
  int LoadLUAModule();           // the Lua script factory
  void SetMessageBoxTemplate();  // "LAYOUT:xml_messagebox" as the message-box template
  int LoadMultiLangsModule();    // translator manager with "translator:lang_cn"

  SOUI::SApplication* GetApplication() const { return application_; }

 private:
  SOUI::SStringW image_decoder_name_;
  SOUI::SApplication* application_ = nullptr;
  SOUI::SouiFactory factory_;
};

// Runs Init and, when it succeeds, every later step in order. Returns Init's result.
int SetUpWindowKit(SOUIEngine& engine, HINSTANCE instance);
