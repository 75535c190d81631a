// IZentariUIComponent: a UI component that an outside library hands to the framework host. The
// host asks it for interfaces, lays it out in the main window, shows and closes it and passes
// notifications to it. No component is implemented in this program.
#pragma once

#include <windows.h>

class IZentariUIComponent {
 public:
  virtual void* GetInterface(const wchar_t* name) = 0;  // null when it does not know the name
  virtual void Release() = 0;
  virtual int GetKind() = 0;
  virtual HRESULT Layout(const RECT* rect) = 0;  // null: no room for it
  virtual HRESULT Show(LPARAM argument) = 0;
  virtual HRESULT Close(LPARAM argument) = 0;
  virtual int Notify(UINT id, LPARAM parameter) = 0;

 protected:
  ~IZentariUIComponent() = default;  // Release ends its life
};
