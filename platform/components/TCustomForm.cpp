/*
 * TCustomForm is the top-level window control. It reads its description from a program resource or
 * from text through TReader, holds the client size back until Loaded, builds its window style from
 * the border style, border icons and form style, and applies its position once, on the first show.
 * Closing goes through CloseQuery and the OnClose action. ShowModal disables the thread's other
 * windows and pumps Application messages until FModalResult leaves mrNone. FActiveControl and
 * FFocusedControl carry focus across activation, dialog keys and WndProc.
 */
#include "components/TCustomForm.h"

#include <algorithm>

#include "components/SysUtils.h"
#include "components/TApplication.h"
#include "components/TClassInfo.h"
#include "components/TCustomControl.h"
#include "components/TMainMenu.h"
#include "components/TReader.h"
#include "components/TScreen.h"
#include "components/TextCodec.h"

const TEnumType FormStyleType{"TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
const TEnumType PositionType{"TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                                           "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"}};
const TEnumType WindowStateType{"TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}};
const TEnumType BorderIconType{"TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};

const TClassInfo& TCustomForm::StaticClass() {
    // Built once, on the first call. ClientWidth and ClientHeight go through the form's own
    // setters, which hold the size back while a description is read.
    static const TClassInfo info = TClassBuilder<TCustomForm>("TCustomForm")
        .Str("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
        .Int("ClientWidth", &TCustomForm::FormClientWidth, &TCustomForm::SetFormClientWidth)
        .Int("ClientHeight", &TCustomForm::FormClientHeight, &TCustomForm::SetFormClientHeight)
        .Bool("AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll)
        .Set("BorderIcons", BorderIconType, &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .Enum("BorderStyle", FormBorderStyleType, &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable)
        .Enum("FormStyle", FormStyleType, &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal)
        .Str("HelpFile", &TCustomForm::HelpFile, &TCustomForm::SetHelpFile)
        .Bool("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(0)
        .Object("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
        .Object("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
        .Int("ModalResult", &TCustomForm::ModalResult, &TCustomForm::SetModalResult).Default(0)
        .Enum("Position", PositionType, &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned)
        .Enum("WindowState", WindowStateType, &TCustomForm::WindowState, &TCustomForm::SetWindowState).Default(wsNormal)
        .Event("OnCreate", &TCustomForm::OnCreate)
        .Event("OnDestroy", &TCustomForm::OnDestroy)
        .Event("OnShow", &TCustomForm::OnShow)
        .Event("OnHide", &TCustomForm::OnHide)
        .Event("OnClose", &TCustomForm::OnClose)
        .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
        .Event("OnActivate", &TCustomForm::OnActivate)
        .Event("OnDeactivate", &TCustomForm::OnDeactivate)
        .Event("OnPaint", &TCustomForm::OnPaint)
        .Build();
    return info;
}

// The form starts hidden, so only SetVisible or ReadDescription ever shows it. It joins Screen's
// form list at once.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    SetVisibleFlag(false);
    SetParentColor(false);
    SetParentFont(false);
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

// csDestroying is set before anything else. An exception from OnDestroy is handed to Application
// rather than leaving the destructor. Screen and Application drop their pointers before the window
// and the owned components go.
TCustomForm::~TCustomForm() {
    SetComponentState(csDestroying);
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (const std::exception& e) {
            Application->HandleException(e);
        }
    }
    Screen->RemoveForm(this);
    Application->FormDestroying(this);
    DestroyHandle();
    DestroyComponents();
}

// ---- reading the description --------------------------------------------------------------

void TCustomForm::ReadFormResource() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(instance, ClassName().c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    // The resource is looked up by the form's class name, so every form class needs its own
    // description resource.
    if (!resource) throw EReadError("The form description " + ClassName() + " is not among the program's resources");
    HGLOBAL loaded = LoadResource(instance, resource);
    const char* data = static_cast<const char*>(LockResource(loaded));
    const DWORD size = SizeofResource(instance, resource);
    if (!data) throw EReadError("The form description " + ClassName() + " cannot be loaded");
    // The size comes from the resource itself; the data need not end in a NUL.
    ReadDescription(std::string(data, size), ClassName());
}

void TCustomForm::ReadFormText(const std::string& text, const std::string& sourceName) { ReadDescription(text, sourceName); }

// The reader is given a UTF-8 to GBK converter for the description's text. OnCreate runs only
// after every property has been read.
void TCustomForm::ReadDescription(const std::string& text, const std::string& sourceName) {
    RegisterComponentClasses();
    TReader reader(Utf8ToGbk);
    reader.ReadRoot(this, text, sourceName);
    DoCreate();
    // While loading, SetVisible only set the flag. Clearing it here lets the form be shown for
    // real, after OnCreate.
    if (Visible()) {
        SetVisibleFlag(false);
        Show();
    }
}

// A value of -1 means no size was held back. Both are reset so a later load cannot apply stale
// sizes.
void TCustomForm::Loaded() {
    TWinControl::Loaded();
    if (FWantedClientWidth >= 0) SetClientWidth(FWantedClientWidth);
    if (FWantedClientHeight >= 0) SetClientHeight(FWantedClientHeight);
    FWantedClientWidth = FWantedClientHeight = -1;
}

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

// ---- properties --------------------------------------------------------------------------

void TCustomForm::SetFormClientWidth(int width) {
    // While reading, the border style may still change: the client size is applied at Loaded.
    if (InState(csLoading)) FWantedClientWidth = width;
    else SetClientWidth(width);
}

// Same rule as SetFormClientWidth, for the height.
void TCustomForm::SetFormClientHeight(int height) {
    if (InState(csLoading)) FWantedClientHeight = height;
    else SetClientHeight(height);
}

// Without a window, the frame is computed from the style the window would get, with the menu bar
// counted when FMenu is set. For example, a 320x240 form whose frame takes 16 across and 39 down
// gives a 304x201 client area. The result never goes below zero.
TRect TCustomForm::ClientRect() {
    if (HandleAllocated()) return TWinControl::ClientRect();
    TCreateParams params;
    CreateParams(params);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, params.Style, FMenu != nullptr, params.ExStyle);
    return TRect{0, 0, std::max(0, Width() - static_cast<int>(frame.right - frame.left)), std::max(0, Height() - static_cast<int>(frame.bottom - frame.top))};
}

// Border style is fixed at window creation, so any real change rebuilds the window; setting the
// same value does nothing.
void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == FBorderStyle) return;
    FBorderStyle = style;
    RecreateWnd();
}

// Same as SetBorderStyle: the icons decide WS_SYSMENU and the boxes in CreateParams, so the window
// is rebuilt.
void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == FBorderIcons) return;
    FBorderIcons = icons;
    RecreateWnd();
}

// Without a window, only the field changes, and CreateParams sets WS_EX_TOPMOST from it later.
void TCustomForm::SetFormStyle(TFormStyle style) {
    if (style == FFormStyle) return;
    FFormStyle = style;
    if (!HandleAllocated()) return;
    SetWindowPos(Handle(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Some systems keep an owned window topmost whatever its new z-order says; a window made
    // anew takes the style from its parameters.
    const bool topmost = (GetWindowLongA(Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    if (topmost != (style == fsStayOnTop)) RecreateWnd();
}

// A hidden form only stores the state; SetVisible turns it into the show command when the form is
// next shown.
void TCustomForm::SetWindowState(TWindowState state) {
    if (state == FWindowState) return;
    FWindowState = state;
    if (HandleAllocated() && Visible())
        ShowWindow(Handle(), state == wsMaximized ? SW_MAXIMIZE : state == wsMinimized ? SW_MINIMIZE : SW_RESTORE);
}

// Moving the free notification from the old menu to the new one lets Notification clear FMenu if
// the menu is destroyed first.
void TCustomForm::SetMenu(TMainMenu* menu) {
    if (menu == FMenu) return;
    if (FMenu) {
        FMenu->SetForm(nullptr);
        FMenu->RemoveFreeNotification(this);
    }
    FMenu = menu;
    if (menu) {
        menu->FreeNotification(this);
        menu->SetForm(this);
    }
    if (HandleAllocated()) {
        ::SetMenu(Handle(), menu ? menu->Handle() : nullptr);
        DrawMenuBar(Handle());
    }
}

// The control is always remembered. It is focused now only if the form is actually on screen;
// otherwise SetVisible or Activated focuses it later.
void TCustomForm::SetActiveControl(TWinControl* control) {
    FActiveControl = control;
    if (control && HandleAllocated() && Visible() && IsWindowVisible(Handle()) && control->CanFocus()) control->SetFocus();
}

// Clears every pointer the form keeps to a component being removed, so none dangles.
void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == FMenu) FMenu = nullptr;
    if (component == FActiveControl) FActiveControl = nullptr;
    if (component == FFocusedControl) FFocusedControl = nullptr;
}

// Does the same for controls that report their own destruction rather than sending a notification.
void TCustomForm::ControlDestroying(TControl* control) {
    if (control == FActiveControl) FActiveControl = nullptr;
    if (control == FFocusedControl) FFocusedControl = nullptr;
}

// ---- the window ---------------------------------------------------------------------------

HWND TCustomForm::OwnerWindow() {
    // Other forms are owned by the main form's window, and the main form by the hidden application
    // window. Calling main->Handle() may create the main form's window.
    TCustomForm* main = Application->MainForm();
    if (main && main != this) return main->Handle();
    return Application->Handle();
}

// The style is built from nothing here, not added to the base's style. For example, bsDialog with
// biSystemMenu and biMinimize gives WS_POPUP, WS_CAPTION, DS_MODALFRAME and WS_SYSMENU, but no
// minimize box, because boxes are only added for bsSingle and bsSizeable.
void TCustomForm::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.Style = WS_CLIPCHILDREN | (Enabled() ? 0 : WS_DISABLED);
    params.ExStyle = 0;
    switch (FBorderStyle) {
    case bsNone: params.Style |= WS_POPUP; break;
    case bsSingle: params.Style |= WS_CAPTION; break;
    case bsSizeable: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        params.Style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    case bsToolWindow:
        params.Style |= WS_CAPTION;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        params.Style |= WS_CAPTION | WS_THICKFRAME;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    if (FBorderStyle != bsNone && (FBorderIcons & biSystemMenu)) {
        params.Style |= WS_SYSMENU;
        if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
            if (FBorderIcons & biMinimize) params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons & biMaximize) params.Style |= WS_MAXIMIZEBOX;
        }
    }
    if (FFormStyle == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
    params.WndParent = OwnerWindow();
}

// Icon and menu are set again on each window creation, including the ones made by RecreateWnd.
void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
    if (HICON icon = Application->Icon()) {
        SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    if (FMenu) ::SetMenu(Handle(), FMenu->Handle());
}

// Detaching first keeps the main menu's handle alive for the next window.
void TCustomForm::DestroyWnd() {
    // The system destroys the menu of a window that goes; the form's main menu outlives it.
    if (FMenu && HandleAllocated()) ::SetMenu(Handle(), nullptr);
    TWinControl::DestroyWnd();
}

void TCustomForm::SetVisible(bool visible) {
    if (InState(csLoading)) {
        SetVisibleFlag(visible);  // shown once the description has been read
        return;
    }
    // The call returns early only when both the flag and the real window already match the
    // request.
    const bool showing = HandleAllocated() && IsWindowVisible(Handle());
    if (visible == Visible() && visible == showing) return;
    if (visible) {
        HandleNeeded();
        // Position is applied on the first show only, so later shows keep wherever the form was
        // moved.
        if (!FPositioned) {
            ApplyPosition();
            FPositioned = true;
        }
        SetVisibleFlag(true);
        // OnShow runs after the flag is set but before the window appears.
        if (OnShow) OnShow(this);
        const int command = FWindowState == wsMaximized ? SW_SHOWMAXIMIZED : FWindowState == wsMinimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
        ShowWindow(Handle(), command);
        BringWindowToTop(Handle());
        if (FActiveControl && FActiveControl->CanFocus()) ::SetFocus(FActiveControl->Handle());
    } else {
        if (OnHide) OnHide(this);
        SetVisibleFlag(false);
        if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
    }
    // Sent on both showing and hiding, after the window has changed.
    Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
}

// Keeps the size and centres on the screen; the result can be negative if the form is larger than
// the screen.
void TCustomForm::Centre() {
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
}

// Screen and desktop centring are treated alike. Centring on the main form or the owner falls back
// to the screen when that form is missing, is this form, or is hidden. Any other position leaves
// the bounds alone.
void TCustomForm::ApplyPosition() {
    TCustomForm* around = nullptr;
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        Centre();
        return;
    case poMainFormCenter:
        around = Application->MainForm();
        break;
    case poOwnerFormCenter:
        around = dynamic_cast<TCustomForm*>(Owner());
        break;
    default:
        return;
    }
    if (!around || around == this || !around->Visible()) return Centre();
    const TRect r = around->BoundsRect();
    SetBounds(r.Left + (r.Width() - Width()) / 2, r.Top + (r.Height() - Height()) / 2, Width(), Height());
}

bool TCustomForm::Active() { return HandleAllocated() && GetActiveWindow() == Handle(); }

// ---- closing and modal showing --------------------------------------------------------------

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

// A modal form only sets mrCancel here; the ShowModal loop then runs CloseModal. Closing the main
// form terminates the application for any action except caNone.
void TCustomForm::Close() {
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    if (Application->MainForm() == this) Application->Terminate();
    switch (action) {
    case caHide: Hide(); break;
    case caFree: Release(); break;
    case caMinimize: ShowWindow(Handle(), SW_MINIMIZE); break;
    default: break;
    }
}

// If the close is refused or OnClose answers caNone, the result goes back to mrNone and the modal
// loop keeps running.
void TCustomForm::CloseModal() {
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone) FModalResult = mrNone;
    else if (action == caFree) Release();
}

// With a window, deletion waits for the posted CM_RELEASE, so the message being handled can finish
// first.
void TCustomForm::Release() {
    if (HandleAllocated()) PostMessageA(Handle(), CM_RELEASE, 0, 0);
    else delete this;
}

namespace {
struct TDisabledWindows {
    // The modal form's own window, which must stay enabled.
    HWND Keep;
    std::vector<HWND> Windows;
};

// Only visible, enabled windows are disabled and recorded. A window that was already disabled is
// left out, so it stays disabled afterwards. Returning TRUE keeps the enumeration going.
BOOL CALLBACK DisableWindow(HWND window, LPARAM data) {
    auto* list = reinterpret_cast<TDisabledWindows*>(data);
    if (window != list->Keep && IsWindowVisible(window) && IsWindowEnabled(window)) {
        list->Windows.push_back(window);
        EnableWindow(window, FALSE);
    }
    return TRUE;
}
}  // namespace

int TCustomForm::ShowModal() {
    // Showing modally needs a hidden, enabled form that is not already modal.
    if (Visible() || !Enabled() || FModal) throw EInvalidOperation("Cannot make a visible window modal");
    if (GetCapture()) SendMessageA(GetCapture(), WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    HWND previous = GetActiveWindow();
    // Handle() creates the window here if needed, so it can be excluded from the disabling.
    TDisabledWindows disabled{Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    FModal = true;
    FModalResult = mrNone;
    // Runs on both normal and exceptional exit. It re-enables only the windows that still exist
    // and gives activation back to the window that had it.
    auto finish = [&] {
        for (HWND window : disabled.Windows)
            if (IsWindow(window)) EnableWindow(window, TRUE);
        FModal = false;
        Hide();
        if (previous && IsWindow(previous)) SetActiveWindow(previous);
    };
    try {
        Show();
        // Each pass handles one message or waits for one. Termination ends the loop with mrCancel
        // and skips CloseModal.
        while (FModalResult == mrNone) {
            Application->HandleMessage();
            if (Application->Terminated()) FModalResult = mrCancel;
            else if (FModalResult != mrNone) CloseModal();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return FModalResult;
}

// ---- keys and focus -------------------------------------------------------------------------

void TCustomForm::PreviewKeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TCustomForm::PreviewKeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift) { return FMenu && FMenu->IsShortCut(key, shift); }

// Tab without Ctrl or Alt walks the tab order, backwards with Shift. Arrow keys move within the
// active control's parent, forward for Right and Down. Result 1 marks the key as taken, so it is
// not dispatched. Any other key is broadcast to the controls.
void TCustomForm::DialogKey(TMessage& m) {
    const WORD key = static_cast<WORD>(m.WParam);
    const TShiftState shift = KeyboardShiftState();
    if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
        SelectNext(FActiveControl, !(shift & ssShift), true);
        m.Result = 1;
        return;
    }
    if (key >= VK_LEFT && key <= VK_DOWN) {
        TWinControl* group = FActiveControl && FActiveControl->Parent() ? FActiveControl->Parent() : this;
        group->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN, false);
        m.Result = 1;
        return;
    }
    Broadcast(m);
}

// Re-entry for the same control is ignored. If CM_EXIT moved focus elsewhere, FFocusedControl no
// longer matches and the old control's OnExit is skipped.
void TCustomForm::FocusMoved(TWinControl* control) {
    if (control == this || control == FFocusedControl) return;
    TWinControl* old = FFocusedControl;
    FFocusedControl = control;
    FActiveControl = control;
    if (old) {
        old->Perform(CM_EXIT);
        if (old->OnExit && FFocusedControl == control) old->OnExit(old);
    }
    control->Perform(CM_ENTER);
    if (control->OnEnter) control->OnEnter(control);
    TMessage notice{CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control), 0};
    Broadcast(notice);
}

// Activation sets Screen's active form and restores focus to the remembered control. With no
// remembered control, it selects the first one. A remembered control that cannot take focus gets
// nothing.
void TCustomForm::Activated(bool active) {
    if (!active) {
        if (OnDeactivate) OnDeactivate(this);
        return;
    }
    Screen->SetActiveForm(this);
    if (FActiveControl && FActiveControl->CanFocus() && FActiveControl->HandleAllocated()) ::SetFocus(FActiveControl->Handle());
    else if (!FActiveControl) SelectFirst();
    if (OnActivate) OnActivate(this);
}

void TCustomForm::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_CLOSE:
        Close();
        return;
    case WM_ACTIVATE:
        // The default handling runs first, so the system's activation is done before Activated
        // sets focus.
        DefaultHandler(m);
        Activated(LOWORD(m.WParam) != WA_INACTIVE);
        return;
    case WM_COMMAND:
        // An LParam of zero means the command came from a menu or accelerator, not a child
        // control's notification.
        if (m.LParam == 0 && FMenu && FMenu->DispatchCommand(LOWORD(m.WParam))) return;
        break;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        if (TMenu::HandleOwnerDraw(m)) return;
        break;
    case WM_MENUCHAR:
        if (TMenu::HandleMenuChar(m)) return;
        break;
    case WM_ERASEBKGND:
        if (EraseControlBackground(*this, m)) return;
        break;
    case WM_PAINT:
        if (OnPaint) return PaintControl(*this, FCanvas, m, [this] { OnPaint(this); });
        break;
    case CM_MENUCHANGED:
        if (FMenu && HandleAllocated()) {
            if (GetMenu(Handle()) != FMenu->Handle()) ::SetMenu(Handle(), FMenu->Handle());
            DrawMenuBar(Handle());
        }
        return;
    case CM_DIALOGKEY:
        DialogKey(m);
        return;
    case CM_RELEASE:
        // Nothing may touch the form after this delete, hence the immediate return.
        delete this;
        return;
    case CM_RECREATEWND: {
        // A form is shown by SetVisible, not by its window style: a shown form is shown again.
        const bool showing = HandleAllocated() && IsWindowVisible(Handle());
        // The base rebuilds the window hidden; one that was showing is shown again without taking
        // activation.
        TWinControl::WndProc(m);
        if (showing) ShowWindow(Handle(), SW_SHOWNA);
        return;
    }
    default:
        break;
    }
    TWinControl::WndProc(m);
}
