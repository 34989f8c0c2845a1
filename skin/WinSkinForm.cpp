// A skinned window: attaching, laying out the frame for the skin, and giving the window back.
#include "WinSkinForm.h"

#include <algorithm>

#include "SkinControl.h"
#include "SkinDraw.h"
#include "SkinMessages.h"
#include "SkinText.h"
#include "WindowFrameGeometry.h"
#include "WinSkinData.h"
#include "WinSkinDlg.h"
#include "WinSysButton.h"
#include "components/PropertyAccess.h"
#include "components/TClassInfo.h"
#include "components/TControl.h"
#include "components/TCustomForm.h"
#include "components/TMainMenu.h"
#include "components/TPopupMenu.h"
#include "components/TTimer.h"
#include "components/TToolBar.h"

namespace {

// The interval of the window's own timer made in AttachWindow; the timer starts disabled and, once
// enabled, calls TimerTick every 250 ms.
constexpr int HoverIntervalMs = 250;
// The size of the non-client metrics as every version of Windows since 95 fills them.
constexpr UINT ClassicNonClientMetricsSize = offsetof(NONCLIENTMETRICSA, lfMessageFont) + sizeof(LOGFONTA);

// The platform is asked once per process: the lambda runs on the first call, and its result is
// cached in the static. A failed GetVersionExA counts as not NT.
bool RunsOnWindowsNT() {
    static const bool nt = [] {
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    }();
    return nt;
}

// A null skin data component has no controls, so callers may pass SkinData before one is set.
bool HasControls(TSkinData* skinData, TSkinControlType type) {
    return skinData && (skinData->SkinControls() & SkinControlBit(type)) != 0;
}

bool HasOption(TSkinData* skinData, TSkinOption option) {
    return skinData && (skinData->Options() & SkinOptionBit(option)) != 0;
}

// Each item of the menu and all their sub-items, depth first, with their depth (1 for the
// items of the root).
void ForEachItem(TMenuItem* parent, int level, const std::function<void(TMenuItem*, int)>& visit) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        visit(item, level);
        ForEachItem(item, level + 1, visit);
    }
}

}  // namespace

// The class info is built on the first call and the same object is returned for the rest of the
// program.
const TClassInfo& TWinSkinForm::StaticClass() {
    static const TClassInfo info = TClassBuilder<TWinSkinForm>("TWinSkinForm").Build();
    return info;
}

TWinSkinForm::TWinSkinForm(TComponent* owner)
    : TComponent(owner),
      CaptionFont(std::make_unique<TFont>()),
      IconBitmap(std::make_unique<TBitmap>()),
      CaptionBuffer(std::make_unique<TBitmap>()),
      Canvas(std::make_unique<TCanvas>()) {
    // Both cbSize and the size argument carry the classic size, so only the fields up to the
    // message font are filled; when the call fails, the caption font keeps the defaults TFont gave
    // it.
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = ClassicNonClientMetricsSize;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ClassicNonClientMetricsSize, &metrics, 0))
        CaptionFont->AssignLogFont(metrics.lfCaptionFont);
    IconBitmap->SetPixelFormat(pf24bit);
    CaptionBuffer->SetPixelFormat(pf24bit);
    // Read once per window, so a later change to the system's double-click time is not seen by
    // this object.
    DoubleClickTime = GetDoubleClickTime();
}

TWinSkinForm::~TWinSkinForm() {
    FLife.reset();
    FreeControls();
    FreeSysButtons();
    FreeMenuBar(false);
    SysMenuPopup.reset();
    ReleaseFormHook();
    FreeIconCopy();
    // Last step, so the manager's list never holds this object once it is freed; RemoveForm only
    // takes it off the list.
    if (SkinManager) SkinManager->RemoveForm(this);
}

// ---- attaching ----------------------------------------------------------------------------------

void TWinSkinForm::AttachForm(TSkinData* skinData, TControl* control) {
    Control = control;
    if (IsPublishedProp(control, "AutoScroll")) SetPropValue(control, "AutoScroll", "False");
    AttachWindow(skinData);
    // A non-null OldWindowProc doubles as the "already hooked" mark, so a second attach does not
    // chain the procedure twice; ReleaseFormHook puts it back and clears the mark.
    if (SkinFrame && !OldWindowProc) {
        OldWindowProc = control->WindowProc;
        control->WindowProc = [this](TMessage& message) { FormWindowProc(message); };
    }
    // The form's own colour is kept here so GiveMenusBack(true) can put it back when the window is
    // unskinned.
    SavedColor = control->Color();
    control->SetColor(skinData->Colours().ButtonFace);
    // GiveMenusBack turns owner drawing off under the same test, so both ends stay paired for one
    // skin data component.
    if (HasControls(skinData, xcMenuItem)) SetMainMenuOwnerDraw(control, true);
}

void TWinSkinForm::AttachWindow(TSkinData* skinData) {
    // A window is subclassed at most once: while the procedure instance is installed, every later
    // call returns here with no state changed.
    if (WndProcInstance.Installed()) return;
    if (SkinManager) SkinManager->RunState = rsRunning;
    SkinData = skinData;
    // The timer is made once per object and is owned through the component tree by this object.
    if (!Timer) {
        Timer = new TTimer(this);
        Timer->SetEnabled(false);
        Timer->SetInterval(HoverIntervalMs);
        Timer->OnTimer = [this](TObject*) { TimerTick(); };
    }

    Style = static_cast<DWORD>(GetWindowLongPtrA(Handle, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(Handle, GWL_EXSTYLE));
    RightToLeft = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
    IsChild = (Style & WS_CHILD) != 0;
    WindowClass = GetWindowClassName(Handle);
    OwnerWindow = GetWindow(Handle, GW_OWNER);

    // Rebuilt from the style bits on each attach; for example, WS_SYSMENU | WS_MINIMIZEBOX gives
    // bsSystemMenu | bsMinimizeBox, and bsCaptionRemoved may be added below.
    ButtonSet = 0;
    if (Style & WS_SYSMENU) ButtonSet |= bsSystemMenu;
    if (Style & WS_MINIMIZEBOX) ButtonSet |= bsMinimizeBox;
    if (Style & WS_MAXIMIZEBOX) ButtonSet |= bsMaximizeBox;

    ReadPlacement();
    Sizable = (Style & WS_THICKFRAME) != 0;
    FindMDIClient();
    if (exStyle & WS_EX_MDICHILD) WindowKind = wkMDIChild;
    // Decided only after WindowKind is known, because SkinsFrameWith reads it for MDI children.
    SkinFrame = SkinsFrameWith(skinData);

    BorderKind = bkSingle;
    // WS_CAPTION is two style bits, so both must be set for a caption; WS_EX_DLGMODALFRAME below
    // then overrides any result, even bkNoCaption.
    if ((Style & WS_CAPTION) != WS_CAPTION) BorderKind = bkNoCaption;
    else if (Style & WS_THICKFRAME) BorderKind = bkSizable;
    else if (Style & DS_MODALFRAME) BorderKind = bkDialog;
    if (exStyle & WS_EX_DLGMODALFRAME) BorderKind = bkDialog;

    // Windows 2000 draws the caption of top-level windows itself: the caption style is taken
    // off there while the window is skinned.
    const DWORD version = GetVersion();
    // The low word of GetVersion holds the major version in its low byte and the minor in its high
    // byte; version 5.0 gives major 5 and minor 0 and passes, 5.1 fails on its minor, and 6.0
    // passes as well.
    const int major = LOBYTE(LOWORD(version)), minor = HIBYTE(LOWORD(version));
    if (major > 4 && minor == 0 &&
        (((exStyle & WS_EX_APPWINDOW) && RunsOnWindowsNT()) || (!OwnerWindow && WindowKind != wkMDIChild)))
        ButtonSet |= bsCaptionRemoved;

    IsUnicode = IsWindowUnicode(Handle) != FALSE;
    // The system dialog class and message forms are treated as dialogs, so ResizeForFrame later
    // widens them to fit their title.
    if (WindowClass == "#32770" || WindowClass == "TMessageForm") {
        BorderKind = bkDialog;
        IsDialog = true;
    }
    // On a 9x system the system-menu bit is cleared on the component itself, so it stays off for
    // every window skinned with that component afterwards.
    if (WindowsVersion & 0x80000000u) skinData->SetSkinControls(skinData->SkinControls() & ~SkinControlBit(xcSystemMenu));

    if (WindowKind == wkMDIForm) {
        SavedMenuUpdate = skinData->MenuUpdate();
        MDIClientInstance.Install(MDIClient, false, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
            return MDIClientWndProc(msg, wParam, lParam);
        });
    }
    // The procedure is installed with the window's own character set, so the messages it passes on
    // keep their ANSI or Unicode form.
    WndProcInstance.Install(Handle, IsUnicode,
                            [this](UINT msg, WPARAM wParam, LPARAM lParam) { return SkinWndProc(msg, wParam, lParam); });

    if (SkinFrame) {
        MenuHandle = GetMenu(Handle);
        // MenuBarHeight is set only when the window has a menu, is not an MDI child and
        // MakeMenuBar succeeds; otherwise it keeps its value.
        if (MenuHandle && WindowKind != wkMDIChild && MakeMenuBar()) MenuBarHeight = GetSystemMetrics(SM_CYMENU);
        const bool mdiMaximized = SkinManager && SkinManager->MDIMaximized;
        // The caption style stays on for a minimized window and for an MDI child inside a
        // maximized MDI frame.
        if (!(WindowKind == wkMDIChild && mdiMaximized) && ShowState != ssMinimized) SetCaptionStyle(false);
        UpdateMetrics();
    } else {
        // A window whose frame stays the system's is marked skinned at once; a framed window keeps
        // its state until the later steps advance it.
        State = wsSkinned;
    }

    if (WindowKind == wkMDIChild) {
        // MDI children get at least a system caption plus frame of top space, framed or not; for
        // example, caption 19 + frame 4 = 23, and with BorderTop 18 the menu bar height becomes 5.
        const int least = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CXFRAME);
        if (BorderTop < least) MenuBarHeight = least - BorderTop;
        // The first maximized child seen tells the manager, so later MDI children attach with the
        // caption style kept.
        if (ShowState == ssMaximized && SkinManager && !SkinManager->MDIMaximized) SkinManager->SetMDIMaximized(true);
    }
}

// A skin without a title bar would leave the window nothing to be moved or closed by: the window
// keeps the system's frame, and only its controls are skinned.
bool TWinSkinForm::SkinsFrameWith(TSkinData* skinData) const {
    // A frame needs main-menu controls and a title bar; MDI children also keep the system frame
    // when the skin sets xoMDIChildBorder.
    return HasControls(skinData, xcMainMenu) && skinData->HasTitleBar() &&
           !(WindowKind == wkMDIChild && HasOption(skinData, xoMDIChildBorder));
}

// ---- the frame's metrics ------------------------------------------------------------------------

void TWinSkinForm::UpdateMetrics() {
    // With no skin data or an empty skin nothing changes, and the previous borders and buttons
    // stay.
    if (!SkinData || SkinData->SkinEmpty()) return;
    if (BorderKind == bkNoCaption) {
        BorderLeft = BorderTop = BorderRight = BorderBottom = MenuBarHeight = 0;
    } else {
        // A missing border part yields an empty strip, and its side is measured from that empty
        // strip.
        const auto strip = [this](int part) {
            const TDataSkinBorder* b = Border(part);
            return b ? TBorderStrip{TPictureSize{b->Image.Width(), b->Image.Height()}, b->Frame} : TBorderStrip{};
        };
        const TFrameBorders borders = SkinFrameBorders(strip(1), strip(2), strip(3), strip(4));
        BorderLeft = borders.Left;
        BorderRight = borders.Right;
        BorderTop = borders.Top;
        BorderBottom = borders.Bottom;
    }
    // Cached border pictures are cleared so the next paint rebuilds them from the new borders.
    for (TBorderPicture& picture : FBorderPictures) picture = TBorderPicture();
    FreeSysButtons();
    for (const auto& description : SkinData->Objects.TitleButtons) {
        SysButtons.push_back(std::make_unique<TWinSysButton>(this, description.get()));
        // A button is made for each description above; only descriptions with these two actions go
        // on to the icon steps.
        if (description->Action != 3 && description->Action != 11) continue;
        // The window-icon button shows the window's icon; a skin without a picture of its own
        // for it, or for the program's icon, takes this window's.
        PrepareIcon(*IconBitmap);
        if (description->Image.Empty()) description->Image.Assign(IconBitmap.get());
        if (TBitmap* appIcon = SkinData->AppIconBitmap(); appIcon && appIcon->Empty()) appIcon->Assign(IconBitmap.get());
        description->Frame = 1;
    }
}

// The hover pointer is cleared before the buttons are freed, so it never names a freed button.
void TWinSkinForm::FreeSysButtons() {
    for (const auto& button : SysButtons)
        if (HotObject == button.get()) HotObject = nullptr;
    SysButtons.clear();
}

void TWinSkinForm::ReadMetrics() {
    RECT client{}, window{};
    GetClientRect(Handle, &client);
    GetWindowRect(Handle, &window);
    ClientRect = TRect::From(client);
    // SystemFrame holds only the width and height the system's frame adds: a 416×339 window with a
    // 400×300 client gives 16 and 39, which RestoreSize adds back.
    SystemFrame = TRect{0, 0, static_cast<int>((window.right - window.left) - client.right),
                        static_cast<int>((window.bottom - window.top) - client.bottom)};
}

void TWinSkinForm::SetCaptionStyle(bool on) {
    if (!(ButtonSet & bsCaptionRemoved)) return;
    // The style is read again so bits changed since attaching are kept; only WS_CAPTION is
    // toggled.
    Style = static_cast<DWORD>(GetWindowLongPtrA(Handle, GWL_STYLE));
    if (on) Style |= WS_CAPTION;
    else Style &= ~static_cast<DWORD>(WS_CAPTION);
    SetWindowLongPtrA(Handle, GWL_STYLE, static_cast<LONG_PTR>(Style));
}

void TWinSkinForm::FrameChanged() {
    SetWindowPos(Handle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The new size is client size plus skin borders: client 400×300 with borders 4/24/4/4 and a
// 19-pixel menu bar gives 408×347.
void TWinSkinForm::ResizeForFrame(bool fromClient) {
    UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED;
    if (State == wsReapplying) flags |= SWP_NOACTIVATE;
    // A maximized window keeps its size; it only has its frame recalculated.
    if (ShowState == ssMaximized) {
        SetWindowPos(Handle, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE);
        return;
    }
    RECT client{};
    if (IsDialog || State == wsReapplying) {
        GetClientRect(Handle, &client);
        ClientRect = TRect::From(client);
    }
    int width = ClientRect.Right + BorderLeft + BorderRight;
    if (fromClient) {
        GetClientRect(Handle, &client);
        ClientRect = TRect::From(client);
    } else if (Control) {
        width = Control->ClientWidth() + BorderLeft + BorderRight;
        // The menu bar is taken off here and added back in the height below; an MDI child has
        // nothing subtracted: ClientHeight 319 with a 19-pixel bar gives Bottom 300.
        ClientRect.Bottom = Control->ClientHeight() - (WindowKind == wkMDIChild ? 0 : MenuBarHeight);
    }
    const int height = ClientRect.Bottom + BorderTop + BorderBottom + MenuBarHeight;
    if (IsDialog && !fromClient) WidenForCaption(width);
    RECT window{};
    GetWindowRect(Handle, &window);
    // The window keeps its current position; only the size changes.
    SetWindowPos(Handle, nullptr, window.left, window.top, width, height, flags);
}

// A dialog is made wide enough for its title; its controls move to stay in the middle.
void TWinSkinForm::WidenForCaption(int& width) {
    CaptionText = GetWindowTextWide(Handle);
    HDC dc = GetWindowDC(Handle);
    // The old font is selected back before the DC is released, so the window DC is returned as it
    // was got.
    HGDIOBJ old = SelectObject(dc, CaptionFont->Handle());
    SIZE extent{};
    GetTextExtentPoint32W(dc, CaptionText.c_str(), static_cast<int>(CaptionText.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(Handle, dc);
    CaptionTextWidth = extent.cx;
    const TDataSkinTitle* title = SkinData->Objects.Title.get();
    const int needed = (title ? title->LeftWidth : 0) + CaptionTextWidth + (title ? title->RightWidth : 0);
    if (width >= needed) return;
    // Worked case: title parts 30 + 60 and text 200 need 290; a width of 250 moves each child 20
    // right and makes the width 290.
    const int shift = (needed - width) / 2;
    // GetTopWindow and GW_HWNDNEXT walk only the direct children, in z-order; each rectangle is
    // mapped from screen to this window's client coordinates before moving.
    for (HWND child = GetTopWindow(Handle); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(child, nullptr, r.left + shift, r.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING | SWP_NOOWNERZORDER);
    }
    width = needed;
}

// ---- the window's icon ----------------------------------------------------------------------------

void TWinSkinForm::PrepareIcon(TBitmap& bitmap) {
    const int width = GetSystemMetrics(SM_CXSMICON), height = GetSystemMetrics(SM_CYSMICON);
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    // Where the icon does not draw, the title bar shows through.
    bitmap.Canvas()->Brush()->SetColor(SkinKeyColour);
    bitmap.Canvas()->FillRect(TRect{0, 0, width, height});
    bitmap.SetTransparent(true);
    bitmap.SetTransparentColor(SkinKeyColour);
    IconSize = width;
    IconHandle = reinterpret_cast<HICON>(SendMessageA(Handle, WM_GETICON, ICON_SMALL, 0));
    // The small icon is preferred; the big one is the fallback and is scaled down by the copy
    // below.
    if (!IconHandle) IconHandle = reinterpret_cast<HICON>(SendMessageA(Handle, WM_GETICON, ICON_BIG, 0));
    if (!IconHandle) return;
    auto copy = static_cast<HICON>(CopyImage(IconHandle, IMAGE_ICON, width, height, LR_COPYFROMRESOURCE));
    // When the sized copy cannot be made, the original icon is drawn stretched to the same size.
    DrawIconEx(bitmap.Canvas()->Handle(), 0, 0, copy ? copy : IconHandle, width, height, 0, nullptr, DI_NORMAL);
    if (copy) DestroyIcon(copy);
}

// The icon at the title bar's size, copied once for every paint that follows.
HICON TWinSkinForm::SizedIcon() {
    // The copy is keyed on the source handle, so a window whose icon changes gets a fresh copy
    // while an unchanged one reuses it.
    if (FIconCopySource != IconHandle) {
        FreeIconCopy();
        FIconCopy = static_cast<HICON>(CopyImage(IconHandle, IMAGE_ICON, IconSize, IconSize, LR_COPYFROMRESOURCE));
        FIconCopySource = IconHandle;
    }
    return FIconCopy ? FIconCopy : IconHandle;
}

void TWinSkinForm::FreeIconCopy() {
    if (FIconCopy) DestroyIcon(FIconCopy);
    FIconCopy = nullptr;
    // Clearing the source as well makes the next SizedIcon call copy again instead of returning a
    // freed handle.
    FIconCopySource = nullptr;
}

void TWinSkinForm::DrawIcon(HDC dc, const TRect& r) {
    if (IconHandle) {
        DrawIconEx(dc, r.Left, r.Top, SizedIcon(), IconSize, IconSize, 0, nullptr, DI_NORMAL);
        return;
    }
    // Without an icon handle, the prepared bitmap is drawn with its key colour left out.
    TransparentBlit(dc, TRect{r.Left, r.Top, r.Left + IconBitmap->Width(), r.Top + IconBitmap->Height()}, IconBitmap.get(),
                    SkinKeyColour);
}

// ---- colours ----------------------------------------------------------------------------------

void TWinSkinForm::SetControlColor(TColor colour) {
    if (!Control) return;
    Control->SetColor(colour);
    // Only forms directly owned by the control are recoloured; their own owned forms are not
    // reached.
    for (int i = 0; i < Control->ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TCustomForm*>(Control->Components(i))) form->SetColor(colour);
}

void TWinSkinForm::ApplyColors() {
    if (!SkinData) return;
    SetControlColor(SkinData->Colours().ButtonFace);
    // The loop runs over a copy, so a Reskin that adds or removes entries in Controls cannot
    // disturb the iteration.
    for (TSkinControl* skin : std::vector<TSkinControl*>(Controls)) skin->Reskin();
    // While reapplying, ResizeForFrame reads the client size from the window and does not activate
    // it.
    State = wsReapplying;
    if (SkinFrame && Control) {
        SkinMenus(Control, true);
        ResizeForFrame(true);
        // The form's controls realign to the frame.
        const int height = Control->Height();
        // Growing by one pixel and back forces the form to realign its controls to the new frame.
        Control->SetHeight(height + 1);
        Control->SetHeight(height);
    }
    // Sent before the state returns to skinned, so a handler still sees wsReapplying.
    SendMessageA(Handle, WM_SKINREADY, 0, SkinAnswerKey);
    State = wsSkinned;
}

// ---- giving the window back -------------------------------------------------------------------

void TWinSkinForm::ReleaseFormHook() {
    if (!OldWindowProc) return;
    if (Control) Control->WindowProc = OldWindowProc;
    OldWindowProc = nullptr;
}

void TWinSkinForm::GiveMenusBack(bool restoreColour) {
    if (!Control) return;
    SkinMenus(Control, false);
    if (HasControls(SkinData, xcMenuItem)) SetMainMenuOwnerDraw(Control, false);
    if (restoreColour) Control->SetColor(SavedColor);
}

// The steps both ways of unskinning begin with: the window gets its procedure back and the control
// skins go. False when nothing more is to be done (a plain window detached, or nothing hooked).
bool TWinSkinForm::TakeProcedureBack() {
    if (!SkinFrame) {
        DetachPlain();
        return false;
    }
    SysMenuPopup.reset();
    if (Timer) Timer->SetEnabled(false);
    // The system menu popup and timer are dropped even when the procedure was never installed.
    if (!WndProcInstance.Installed()) return false;
    ReleaseFormHook();
    WndProcInstance.Remove();
    FreeControls();
    return true;
}

void TWinSkinForm::Unskin() {
    if (!TakeProcedureBack()) return;
    // The form's colour is restored unless the window is being destroyed.
    GiveMenusBack(State != wsDestroying);
    SetSysMenuStyle(false);
    SetCaptionStyle(true);
    if (MenuBar) FreeMenuBar(true);
    MDIClientInstance.Remove();
    // A window whose frame was never laid out for the skin still has the system's size.
    const bool laidOut = State != wsAttached && State != wsDestroying;
    // Plain child windows keep their size; only top-level windows and MDI children are resized
    // back.
    if (laidOut && (WindowKind == wkMDIChild || !(Style & WS_CHILD))) RestoreSize();
    // The system owns the region it was given and frees it itself.
    SetWindowRgn(Handle, nullptr, TRUE);
    Region = nullptr;
    RegionSet = false;
}

// The window is sized for the system's frame again; the client area keeps its size.
void TWinSkinForm::RestoreSize() {
    RECT r{};
    GetWindowRect(Handle, &r);
    // An MDI child is positioned in its MDI client's coordinates, so its screen rectangle is
    // mapped there first.
    if (WindowKind == wkMDIChild && SkinManager && SkinManager->MDIClient)
        MapWindowPoints(nullptr, SkinManager->MDIClient, reinterpret_cast<POINT*>(&r), 2);
    // The skin borders are swapped for the system frame: width 408 with borders 4+4 and
    // SystemFrame.Right 16 gives 416.
    const int width = (r.right - r.left) + SystemFrame.Right - BorderLeft - BorderRight;
    const int height = (r.bottom - r.top) + SystemFrame.Bottom - BorderTop - BorderBottom;
    SetWindowPos(Handle, nullptr, r.left, r.top, width, height, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
}

void TWinSkinForm::UnskinDestroyed() {
    // Only what would otherwise point at this object is undone; caption style, size and region are
    // left, since the window is going.
    if (!TakeProcedureBack()) return;
    // The form and its menus outlive this object: their draw handlers must not point at it.
    GiveMenusBack(false);
    FreeMenuBar(false);
    MDIClientInstance.Remove();
}

void TWinSkinForm::DetachPlain() {
    if (Timer) Timer->SetEnabled(false);
    FreeControls();
    GiveMenusBack(State != wsDestroying);
    ReleaseFormHook();
    WndProcInstance.Remove();
    MDIClientInstance.Remove();
    // A living control's children are repainted so they draw again without the skin.
    if (!Control || State == wsDestroying) return;
    if (auto* container = dynamic_cast<TWinControl*>(Control))
        for (int i = 0; i < container->ControlCount(); ++i) container->Controls(i)->Repaint();
}

// ---- the control skins --------------------------------------------------------------------------

bool TWinSkinForm::AddControl(TSkinControl* skin) {
    // True means the skin was already listed and nothing was added; false means it was just added.
    if (std::find(Controls.begin(), Controls.end(), skin) != Controls.end()) return true;
    Controls.push_back(skin);
    return false;
}

void TWinSkinForm::RemoveControl(TSkinControl* skin) {
    const auto last = std::find(Controls.rbegin(), Controls.rend(), skin);
    // Only the last occurrence is erased; the base of the next reverse iterator is the forward
    // iterator to that element.
    if (last != Controls.rend()) Controls.erase(std::next(last).base());
}

void TWinSkinForm::PurgeDeadControls() {
    // The walk runs backwards so erasing does not shift the entries still to visit; the size check
    // covers a list that shrank while a skin was deleted.
    for (std::size_t i = Controls.size(); i-- > 0;) {
        if (i >= Controls.size() || Controls[i]->State != 6) continue;
        TSkinControl* skin = Controls[i];
        Controls.erase(Controls.begin() + static_cast<std::ptrdiff_t>(i));
        // The skin's back pointer is cleared before it is deleted, so the skin no longer refers to
        // this form.
        skin->Form = nullptr;
        delete skin;
    }
}

void TWinSkinForm::FreeControls() {
    while (!Controls.empty()) {
        // The front is read again on each pass, so entries removed while one skin is deleted are
        // not visited.
        TSkinControl* skin = Controls.front();
        if (auto* toolBar = dynamic_cast<TToolBar*>(skin->Control)) {
            toolBar->OnCustomDraw = nullptr;
            toolBar->OnCustomDrawButton = nullptr;
        }
        // Skins in state 6 are freed without having their colours restored.
        if (skin->State != 6) skin->RestoreColors();
        Controls.erase(Controls.begin());
        skin->Form = nullptr;
        delete skin;
    }
    HoverControl = nullptr;
}

TSkinControl* TWinSkinForm::FindControlByHandle(HWND window) const {
    for (TSkinControl* skin : Controls)
        if (skin->Handle == window) return skin;
    return nullptr;
}

bool TWinSkinForm::IsSkinned(TControl* control) const {
    if (!control) return false;
    // A control that answers 1 to WM_SKINQUERY counts as skinned even when no skin for it is in
    // the list.
    if (control->Perform(WM_SKINQUERY) == 1) return true;
    return std::any_of(Controls.begin(), Controls.end(), [control](TSkinControl* s) { return s->Control == control; });
}

// ---- menus ----------------------------------------------------------------------------------------

void TWinSkinForm::SkinMenus(TComponent* component, bool ownerDraw) {
    // The class is matched by name; such a component and everything it owns are left alone.
    if (!component || component->ClassName() == "TwwRichEditForm") return;
    for (int i = 0; i < component->ComponentCount(); ++i) {
        TComponent* owned = component->Components(i);
        if (auto* form = dynamic_cast<TCustomForm*>(owned)) {
            SkinMenus(form, ownerDraw);
            continue;
        }
        auto* popup = dynamic_cast<TPopupMenu*>(owned);
        // Popup menus whose Tag equals the component's DisableTag keep the system's look.
        if (!popup || !HasControls(SkinData, xcPopupMenu) || popup->Tag() == SkinData->DisableTag()) continue;
        popup->SetOwnerDraw(ownerDraw);
        ForEachItem(popup->Items(), 1, [this, ownerDraw](TMenuItem* item, int) {
            if (!ownerDraw) {
                item->OnDrawItem = nullptr;
                item->OnMeasureItem = nullptr;
                return;
            }
            item->OnDrawItem = [this](TObject* s, TCanvas* c, TRect r, bool selected) { DrawMenuItem(s, c, r, selected); };
            // A measure handler already set is kept when turning on; turning off clears both
            // handlers regardless.
            if (!item->OnMeasureItem)
                item->OnMeasureItem = [this](TObject* s, TCanvas* c, int& w, int& h) { MeasureMenuItemSafe(s, c, w, h); };
        });
    }
}

void TWinSkinForm::SkinMenuItems(TMenuItem* item, bool ownerDraw) {
    const auto skin = [this, ownerDraw](TMenuItem* each) {
        // Turning off clears only the draw handler; the measure handler stays.
        if (!ownerDraw) {
            each->OnDrawItem = nullptr;
            return;
        }
        each->OnDrawItem = [this](TObject* s, TCanvas* c, TRect r, bool selected) { DrawMenuItem(s, c, r, selected); };
        each->OnMeasureItem = [this](TObject* s, TCanvas* c, int& w, int& h) { MeasureMenuItem(s, c, w, h); };
    };
    // The item itself is handled as well as all its sub-items.
    skin(item);
    ForEachItem(item, 1, [&](TMenuItem* each, int) { skin(each); });
}

void TWinSkinForm::SetMainMenuOwnerDraw(TComponent* component, bool ownerDraw) {
    if (!component) return;
    for (int i = 0; i < component->ComponentCount(); ++i) {
        auto* menu = dynamic_cast<TMainMenu*>(component->Components(i));
        if (!menu) continue;
        menu->SetOwnerDraw(ownerDraw);
        ForEachItem(menu->Items(), 1, [this, ownerDraw](TMenuItem* item, int level) {
            if (!ownerDraw) {
                item->OnDrawItem = nullptr;
                item->OnMeasureItem = nullptr;
            } else if (level >= 2 && !item->OnDrawItem) {
                // The bar's own items keep the system's look; the drop-downs are drawn from the skin.
                item->OnDrawItem = [this](TObject* s, TCanvas* c, TRect r, bool selected) { DrawMenuItem(s, c, r, selected); };
                item->OnMeasureItem = [this](TObject* s, TCanvas* c, int& w, int& h) { MeasureMenuItem(s, c, w, h); };
            }
        });
    }
}

// ---- window helpers -------------------------------------------------------------------------------

void RedrawWindowNow(HWND window) {
    // The background is erased and the paint happens at once, not when the message queue next
    // runs.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

std::wstring GetWindowTextWide(HWND window) {
    if (RunsOnWindowsNT()) {
        // One extra character leaves room for the terminator; the string is then cut to the length
        // actually copied, with a failed call giving an empty string.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
        text.resize(static_cast<std::size_t>(std::max(0, length)));
        return text;
    }
    return AnsiToWide(GetWindowTextAnsi(window));
}

std::string GetWindowTextAnsi(HWND window) {
    // At most 1000 characters plus the terminator are read; longer titles are cut.
    char text[1001] = {0};
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string GetWindowClassName(HWND window) {
    // Class names longer than 100 characters are cut.
    char name[101] = {0};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool RunsOnOldWindowsNT() {
    const DWORD version = GetVersion();
    // True only for NT-family systems (top bit clear) older than version 5; NT 4.0 gives true, and
    // any 9x system gives false.
    return !(version & 0x80000000u) && LOBYTE(LOWORD(version)) < 5;
}
