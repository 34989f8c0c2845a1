#pragma once
#include "components/TMenu.h"

class TComponent;

// A context menu, shown at a point; the chosen item's OnClick runs before Popup returns.
// The window it belongs to gets its messages (item drawing, the menu loop) and is the active
// window while it is open: the window set with SetOwnerWindow, else the form of the popup
// component, else the application window.
class TPopupMenu : public TMenu {
    DECLARE_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool autoPopup) { FAutoPopup = autoPopup; }
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* component) { FPopupComponent = component; }
    HWND OwnerWindow() const { return FOwnerWindow; }
    // A menu of one window's own (its system menu) belongs to that window whatever was clicked.
    void SetOwnerWindow(HWND window) { FOwnerWindow = window; }
    virtual void Popup(int x, int y);

    TNotifyEvent OnPopup;

private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    HWND FOwnerWindow = nullptr;

    HWND MenuOwner() const;
};
