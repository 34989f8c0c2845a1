/*
 * Decides which windows of the GUI thread are skinned and keeps the skin objects attached to them.
 * A thread CBT hook, installed by InstallHook, reports each window made, activated and destroyed.
 * SkinWindow runs a chain of filters and wraps each accepted window in a TWinSkinForm held in
 * FForms, while popup menus are tracked separately in FPopupMenus. Skin data components register
 * themselves, and ChooseSkinData picks one per window. Actions such as skinning, unskinning,
 * reapplying or freeing are stored by PostAction and run later by a one-shot timer against
 * ActionSkinData. One manager is made on demand by CreateSkinManager and freed at program end by
 * the file-scope Unit.
 */
#include "WinSkinDlg.h"

#include <algorithm>
#include <cstdio>

#include "ImgUtil.h"
#include "SkinMessages.h"
#include "SkinText.h"
#include "WinSkinData.h"
#include "WinSkinForm.h"
#include "WinSkinPopMenu.h"
#include "components/SysUtils.h"
#include "components/TCustomForm.h"
#include "components/TScreen.h"
#include "components/TTimer.h"

// The hook procedure reads the manager through this global, so it is set as soon as the manager
// exists and cleared when it goes.
TSkinManage* SkinManager = nullptr;
DWORD WindowsVersion = 0;
HINSTANCE ModuleInstance = nullptr;
// The atom's name is built from the module handle and the thread id, so each module and thread
// pair gets its own name.
ATOM ControlAtom = 0;

namespace {

constexpr int DisabledFormTag = 99;  // a form with this Tag is never skinned, whatever DisableTag says
constexpr int ClassNameLength = 100;

// What the unit does when the program starts and ends: the module and the control atom are
// noted; the manager, when there is one, ends with the program.
struct TUnitLifetime {
    TUnitLifetime() {
        ModuleInstance = GetModuleHandleA(nullptr);
        char name[64];
        // Ten letters plus two 8-digit hex numbers make 26 characters, well within the buffer.
        std::snprintf(name, sizeof name, "ControlOfs%.8lX%.8lX",
                      static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(ModuleInstance)),
                      static_cast<unsigned long>(GetCurrentThreadId()));
        ControlAtom = GlobalAddAtomA(name);
    }
    // The manager is freed here, and its destructor removes the hook. The global is cleared only
    // afterwards.
    ~TUnitLifetime() {
        Manager.reset();
        SkinManager = nullptr;
    }
    TUnitLifetime(const TUnitLifetime&) = delete;
    TUnitLifetime& operator=(const TUnitLifetime&) = delete;

    std::unique_ptr<TSkinManage> Manager;
};
TUnitLifetime Unit;

std::string ClassNameOf(HWND window) {
    // The zeroed buffer and its one spare byte keep the name terminated, and longer class names
    // are cut to 100 characters.
    char name[ClassNameLength + 1] = {0};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void OnHookCreateWindow(TSkinManage& manager, HWND window, const CREATESTRUCTA& create) {
    const std::string className = ClassNameOf(window);
    // A size grip made inside a skinned window gets its skin from that window.
    if (className == "ScrollBar" && (create.style & SBS_SIZEGRIP)) {
        if (TWinSkinForm* parent = manager.FindForm(create.hwndParent)) parent->SkinChildWindow(window);
    }
    // "#32768" is the system's menu window class; only top-level ones are skinned as popup menus.
    if (!(create.style & WS_CHILD) && className == "#32768") manager.SkinPopupMenu(window);
    // MDI children are skinned as they are made, rather than waiting for activation.
    if (create.dwExStyle & WS_EX_MDICHILD) manager.SkinWindow(window);
}

// The hook sees every window of the GUI thread made, activated and destroyed.
LRESULT CALLBACK SkinCbtProc(int code, WPARAM wParam, LPARAM lParam) {
    TSkinManage* manager = SkinManager;
    // The handle is read before any work, so the call is still passed on if the manager ends
    // during it.
    const HHOOK hook = manager ? manager->HookHandle : nullptr;
    // Negative codes go straight to the next hook without any work.
    if (code >= 0 && manager) {
        // Nothing may unwind through the system's frames.
        try {
            HWND window = reinterpret_cast<HWND>(wParam);
            switch (code) {
            case HCBT_CREATEWND: {
                const auto* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
                if (create && create->lpcs) OnHookCreateWindow(*manager, window, *create->lpcs);
                break;
            }
            case HCBT_DESTROYWND:
                manager->UnskinPopupMenu(window);
                manager->ForgetWindow(window);
                break;
            case HCBT_ACTIVATE:
                // The first activation ends the loading state, and from then on PostAction starts
                // its timer.
                if (manager->RunState == rsLoading) manager->RunState = rsRunning;
                manager->SkinWindow(window);
                break;
            default:
                break;
            }
        } catch (const std::exception& e) {
            SkinLog(std::string("hook: ") + e.what());
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

bool HasControls(TSkinData* skinData, TSkinControlType type) {
    return (skinData->SkinControls() & SkinControlBit(type)) != 0;
}

}  // namespace

TSkinManage* CreateSkinManager() {
    // Later calls return the same manager. Ownership stays with Unit, so callers never delete it.
    if (!SkinManager) {
        Unit.Manager = std::make_unique<TSkinManage>();
        SkinManager = Unit.Manager.get();
    }
    return SkinManager;
}

TSkinManage::TSkinManage() : Timer(std::make_unique<TTimer>(nullptr)) {
    // The timer stays idle until PostAction enables it, and TimerProc turns it off again on each
    // tick.
    Timer->SetEnabled(false);
    Timer->SetInterval(250);
    Timer->OnTimer = [this](TObject*) { TimerProc(); };
}

TSkinManage::~TSkinManage() {
    // Marking the manager as destroying first makes RemoveForm and PurgeDeadForms do nothing while
    // UnskinAll frees the forms, and the timer is dropped before that so no action runs.
    RunState = rsDestroying;
    Active = false;
    Timer.reset();
    if (!FForms.empty()) UnskinAll();
    FPopupMenus.clear();
    if (HookHandle) UnhookWindowsHookEx(HookHandle);
    HookHandle = nullptr;
}

// ---- the skin data components -----------------------------------------------------------------

void TSkinManage::RegisterSkinData(TSkinData* skinData) {
    FSkinDatas.push_back(skinData);
    // The first registered main-form component becomes the default.
    if (!DefaultSkinData && skinData->SkinFormtype() == sfMainform) DefaultSkinData = skinData;
}

void TSkinManage::UnregisterSkinData(TSkinData* skinData) {
    FSkinDatas.erase(std::remove(FSkinDatas.begin(), FSkinDatas.end(), skinData), FSkinDatas.end());
    if (ActionSkinData == skinData) ActionSkinData = nullptr;
    // When the default goes, the earliest remaining main-form component takes its place, or none
    // at all.
    if (DefaultSkinData != skinData) return;
    DefaultSkinData = nullptr;
    for (TSkinData* other : FSkinDatas)
        if (other->SkinFormtype() == sfMainform) {
            DefaultSkinData = other;
            break;
        }
}

// ---- finding and skinning windows -------------------------------------------------------------

void TSkinManage::InstallHook() {
    // The version is recorded on every call, even when the hook is already installed.
    WindowsVersion = GetVersion();
    // A second main-form component finds the hook in place: one hook sees every window once.
    if (HookHandle) return;
    // The hook is local to the calling thread and needs no module handle.
    HookHandle = SetWindowsHookExA(WH_CBT, SkinCbtProc, nullptr, GetCurrentThreadId());
    char line[64];
    std::snprintf(line, sizeof line, "Windows Version %lx", static_cast<unsigned long>(WindowsVersion));
    SkinLog(line);
    std::snprintf(line, sizeof line, "Windows Version %d %d", static_cast<int>(LOBYTE(LOWORD(WindowsVersion))),
                  static_cast<int>(HIBYTE(LOWORD(WindowsVersion))));
    SkinLog(line);
    std::snprintf(line, sizeof line, "ThreadId %lx", static_cast<unsigned long>(GetCurrentThreadId()));
    SkinLog(line);
    std::snprintf(line, sizeof line, "HookCallback %lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(HookHandle)));
    SkinLog(line);
}

bool TSkinManage::SkinWindow(HWND window) {
    if (!Active) return false;
    PurgeDeadForms();
    // A window that answers WM_SKINQUERY with 1, or is already in FForms, is left as it is.
    if (SendMessageA(window, WM_SKINQUERY, 0, 0) == 1 || FindForm(window)) return false;
    // Windows whose skin failed before are not retried until their handle is destroyed and
    // forgotten.
    if (std::find(FFailedWindows.begin(), FFailedWindows.end(), window) != FFailedWindows.end()) return false;
    TControl* control = ControlOfWindow(window);
    // Plain child windows are only let through during a SkinAllForms pass.
    if (!SkinAllPass && IsPlainChild(window)) return false;
    const std::string className = ClassNameOf(window);
    // A window counts as this program's when it has a control, belongs to this module, or is a
    // system dialog.
    const bool ours = control || reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)) == ModuleInstance ||
                      className == "#32770";  // the system's dialogs are skinned, whoever made them
    if (!ours) return false;
    RECT r{};
    GetWindowRect(window, &r);
    const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    // Windows with zero area are skipped unless they are MDI children, which the hook offers as
    // they are made.
    if ((r.right - r.left) * (r.bottom - r.top) == 0 && !(exStyle & WS_EX_MDICHILD)) return false;
    if (control && control->Tag() == DisabledFormTag) return false;
    if (Contains(className, "TcxPopupEditPopupWindow") || className == "TApplication") return false;
    if (!AskFormSkin(window, className)) return false;
    TSkinData* skinData = ChooseSkinData(window);
    if (!skinData || skinData->SkinEmpty()) return false;

    // FForms holds the form by raw pointer, and FreeForm or UnskinAll deletes it.
    auto* form = new TWinSkinForm(control);
    form->Handle = window;
    if (control) form->AttachForm(skinData, control);
    else form->AttachWindow(skinData);
    FForms.push_back(form);
    // Skinning is completed later, when the window handles this posted message.
    PostMessageA(window, WM_SKINSTART, 0, SkinStartTag);
    return true;
}

void TSkinManage::SkinForm(TCustomForm* form) {
    if (!form || !form->Visible()) return;
    // Child forms are not skinned through this path.
    if (GetWindowLongPtrA(form->Handle(), GWL_STYLE) & WS_CHILD) return;
    SkinWindow(form->Handle());
}

bool TSkinManage::IsPlainChild(HWND window) {
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    // A window that is not a child, or is an MDI child, is never plain. For example, a button on a
    // form is plain, but a child of the MDI client is not.
    if (!(style & WS_CHILD) || (exStyle & WS_EX_MDICHILD)) return false;
    return LowerCase(ClassNameOf(GetParent(window))) != "mdiclient";
}

TControl* TSkinManage::ControlOfWindow(HWND window) {
    // Forms are matched first; any other window is looked up through ControlFromHandle.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->HandleAllocated() && form->Handle() == window) return form;
    }
    return ControlFromHandle(window);
}

bool TSkinManage::AskFormSkin(HWND window, const std::string& className) {
    // Without a default component every window is allowed and no event is raised.
    if (!DefaultSkinData) return true;
    bool doSkin = true;
    // Class names containing "preview" are refused unless xoPreview is set, and DoFormSkin can
    // still change the answer either way.
    if (!(DefaultSkinData->Options() & SkinOptionBit(xoPreview)) && Contains(LowerCase(className), "preview")) doSkin = false;
    DefaultSkinData->DoFormSkin(window, className, doSkin);
    return doSkin;
}

TSkinData* TSkinManage::ChooseSkinData(HWND window) {
    // Returns the last matching component in registration order, or null.
    const auto last = [this](const std::function<bool(TSkinData*)>& matches) -> TSkinData* {
        TSkinData* found = nullptr;
        for (TSkinData* skinData : FSkinDatas)
            if (matches(skinData)) found = skinData;
        return found;
    };
    // The order of preference is a form-only component owned by this window, then a dialog
    // component for message forms and system dialogs, then a main-form component, and finally the
    // first registered one.
    if (TSkinData* own = last([window](TSkinData* s) {
            auto* owner = dynamic_cast<TControl*>(s->Owner());
            return s->SkinFormtype() == sfOnlyThisForm && owner && owner->HandleAllocated() && owner->Handle() == window;
        }))
        return own;
    const std::string className = LowerCase(ClassNameOf(window));
    if (className == "tmessageform" || className == "#32770")
        if (TSkinData* dialog = last([](TSkinData* s) { return s->SkinFormtype() == sfDialog; })) return dialog;
    if (TSkinData* main = last([](TSkinData* s) { return s->SkinFormtype() == sfMainform; })) return main;
    return FSkinDatas.empty() ? nullptr : FSkinDatas.front();
}

TWinSkinForm* TSkinManage::FindForm(HWND window) const {
    for (TWinSkinForm* form : FForms)
        if (form->Handle == window) return form;
    return nullptr;
}

void TSkinManage::RemoveForm(TWinSkinForm* form) {
    // While the manager is destroying, UnskinAll takes care of the list itself.
    if (RunState == rsDestroying) return;
    const auto at = std::find(FForms.begin(), FForms.end(), form);
    if (at != FForms.end()) FForms.erase(at);
}

void TSkinManage::FreeForm(TWinSkinForm* form) {
    RemoveForm(form);
    delete form;
}

void TSkinManage::PurgeDeadForms() {
    if (RunState == rsDestroying) return;
    FreeDestroyedForms();
}

void TSkinManage::FreeDestroyedForms() {
    // The list is walked from the end because FreeForm erases entries as it goes.
    for (std::size_t i = FForms.size(); i-- > 0;) {
        if (i >= FForms.size()) continue;  // a destructor took others off meanwhile
        TWinSkinForm* form = FForms[i];
        if (form->State == wsGone) FreeForm(form);
    }
}

void TSkinManage::DropFailedForm(TWinSkinForm* form) {
    // The handle is recorded before the form is freed, so SkinWindow then skips this window.
    FFailedWindows.push_back(form->Handle);
    FreeForm(form);
}

void TSkinManage::ForgetWindow(HWND window) {
    // Called when a window is destroyed, so a new window that reuses the handle can be skinned.
    FFailedWindows.erase(std::remove(FFailedWindows.begin(), FFailedWindows.end(), window), FFailedWindows.end());
}

void TSkinManage::UnskinAll() {
    Active = false;
    while (!FForms.empty()) {
        // Each form is taken off the list before it is deleted, so FForms never holds a deleted
        // pointer.
        TWinSkinForm* form = FForms.back();
        FForms.pop_back();
        form->UnskinDestroyed();
        delete form;
    }
}

// ---- actions ----------------------------------------------------------------------------------

void TSkinManage::PostAction(int action, int intervalMs) {
    // Only the latest action is kept. The interval is at least 1 ms, so 0 becomes 1.
    PendingAction = action;
    Timer->SetInterval(static_cast<unsigned>(std::max(1, intervalMs)));
    if (RunState != rsLoading) {
        Timer->SetEnabled(true);
        return;
    }
    // While the program loads, the first window is skinned by the hook when it is activated.
    if (action == saSkinAll) Active = true;
    else if (action == saUnskinAll) Active = false;
}

// Runs once per PostAction. Without ActionSkinData nothing happens, and no change event is raised.
void TSkinManage::TimerProc() {
    Timer->SetEnabled(false);
    TSkinData* skinData = ActionSkinData;
    if (!skinData) return;
    switch (PendingAction) {
    case saSkinAll: SkinAllForms(skinData); break;
    case saUnskinAll: UnskinForms(skinData); break;
    case saReapply: ReapplySkin(skinData); break;
    case saFreeDestroyed: FreeDestroyedForms(); break;
    default: break;
    }
    skinData->DoSkinChanged();
    ActionSkinData = nullptr;
}

void TSkinManage::SkinAllForms(TSkinData* skinData) {
    Active = true;
    // SkinAllPass lets plain child windows past IsPlainChild for the length of this pass.
    SkinAllPass = true;
    if (skinData->SkinFormtype() == sfOnlyThisForm) {
        for (int i = Screen->FormCount(); i-- > 0;)
            if (Screen->Forms(i) == skinData->Owner()) {
                SkinForm(Screen->Forms(i));
                break;
            }
    } else {
        PurgeDeadForms();
        for (int i = Screen->FormCount(); i-- > 0;)
            if (i < Screen->FormCount()) SkinForm(Screen->Forms(i));
    }
    SkinAllPass = false;
}

void TSkinManage::UnskinForms(TSkinData* skinData) {
    Active = false;
    PurgeDeadForms();
    const auto release = [this](TWinSkinForm* form) {
        form->Unskin();
        RedrawWindowNow(form->Handle);
        FreeForm(form);
    };
    // A component for its own form lets go of that form alone; any other of every window.
    if (skinData->SkinFormtype() == sfOnlyThisForm) {
        for (std::size_t i = FForms.size(); i-- > 0;)
            if (FForms[i]->SkinData == skinData) return release(FForms[i]);
        return;
    }
    while (!FForms.empty()) release(FForms.front());
}

void TSkinManage::ReapplySkin(TSkinData* skinData) {
    PurgeDeadForms();
    ReskinWhereFrameChanges(skinData);
    // A window not started yet lays its frame out from the new skin when it starts.
    const auto takesIt = [skinData](TWinSkinForm* form) { return form->SkinData == skinData && form->Started; };
    // The list is copied because frame changes above and below can free forms while it is walked.
    const std::vector<TWinSkinForm*> forms = FForms;
    if (skinData->SkinFormtype() == sfOnlyThisForm) {
        // For a form-only component, just the first started form that uses it is updated.
        for (TWinSkinForm* form : forms)
            if (takesIt(form)) {
                form->FreeSysButtons();
                form->UpdateMetrics();
                form->ApplyColors();
                return;
            }
        return;
    }
    // Every frame measures itself first, then each window is laid out again.
    for (TWinSkinForm* form : forms)
        if (takesIt(form)) {
            form->FreeSysButtons();
            form->UpdateMetrics();
        }
    for (TWinSkinForm* form : forms)
        if (std::find(FForms.begin(), FForms.end(), form) != FForms.end() && takesIt(form)) form->ApplyColors();
}

// A window whose frame the new skin draws where the old one did not, or draws no more, is given
// back and skinned anew: its frame is laid out (or left to the system) from the start.
void TSkinManage::ReskinWhereFrameChanges(TSkinData* skinData) {
    for (TWinSkinForm* form : std::vector<TWinSkinForm*>(FForms)) {
        // Skinning a window purges the skins of windows that are gone: each is looked for first.
        if (std::find(FForms.begin(), FForms.end(), form) == FForms.end()) continue;
        // A form is only redone when the new skin changes whether its frame is skinned.
        if (form->SkinData != skinData || form->SkinFrame == form->SkinsFrameWith(skinData)) continue;
        HWND window = form->Handle;
        form->Unskin();
        FreeForm(form);
        // The handle is saved before FreeForm deletes the form, so the window can be redrawn and
        // skinned again.
        RedrawWindowNow(window);
        SkinWindow(window);
    }
}

void TSkinManage::FreeSysButtons() {
    // Forms are matched against ActionSkinData, not against a component passed in.
    for (TWinSkinForm* form : FForms)
        if (form->SkinData == ActionSkinData) form->FreeSysButtons();
}

// ---- popup menus ------------------------------------------------------------------------------

void TSkinManage::SkinPopupMenu(HWND window) {
    // Menus are skipped while skinning is off, when they report themselves already skinned, or
    // when they are already tracked.
    if (!Active || SendMessageA(window, WM_SKINQUERY, 0, 0) == 1 || HasPopupMenu(window)) return;
    TSkinData* skinData = ChooseSkinData(window);
    if (!skinData || skinData->SkinEmpty()) return;
    bool allowed = true;
    // The context decides which control bit allows the menu; any other context lets it through.
    switch (MenuContext) {
    case mcNone: allowed = HasControls(skinData, xcPopupMenu); break;
    case mcMenu: allowed = HasControls(skinData, xcMainMenu) || HasControls(skinData, xcMenuItem); break;
    case mcSystemMenu: allowed = HasControls(skinData, xcSystemMenu); break;
    default: break;
    }
    if (!allowed) return;
    auto popup = std::make_unique<TWinSkinPopMenu>();
    popup->Attach(window, skinData, 0);
    // Popups made while MarkNewPopups is set are repainted when they are marked.
    if (MarkNewPopups) popup->RepaintMark = true;
    FPopupMenus.push_back(std::move(popup));
}

bool TSkinManage::UnskinPopupMenu(HWND window) {
    const auto at = std::find_if(FPopupMenus.begin(), FPopupMenus.end(), [window](const auto& p) { return p->Handle == window; });
    const bool found = at != FPopupMenus.end();
    if (found) {
        (*at)->Detach();
        FPopupMenus.erase(at);
    }
    // When no popups remain, the marking flag and the menu context are reset, even if this window
    // was not found.
    if (FPopupMenus.empty()) {
        MarkNewPopups = false;
        MenuContext = mcNone;
    }
    return found;
}

bool TSkinManage::HasPopupMenu(HWND window) const {
    return std::any_of(FPopupMenus.begin(), FPopupMenus.end(), [window](const auto& p) { return p->Handle == window; });
}

void TSkinManage::MarkPopupMenus() {
    for (const auto& popup : FPopupMenus) popup->RepaintMark = true;
}

void TSkinManage::AssignPopupWindow(HMENU menu) {
    // The menu goes to the most recent popup that has none yet.
    for (std::size_t i = FPopupMenus.size(); i-- > 0;)
        if (!FPopupMenus[i]->Menu) {
            FPopupMenus[i]->Menu = menu;
            return;
        }
}

TBitmap* TSkinManage::PopupBitmap(HMENU menu) const {
    for (const auto& popup : FPopupMenus)
        if (popup->Menu == menu) return popup->Background.get();
    return nullptr;
}

// ---- MDI --------------------------------------------------------------------------------------

void TSkinManage::SetMDIMaximized(bool maximized) {
    // The forms are only touched when the state actually changes, and not at all when
    // xoMDIChildBorder is set.
    if (maximized == MDIMaximized) return;
    MDIMaximized = maximized;
    if (DefaultSkinData && (DefaultSkinData->Options() & SkinOptionBit(xoMDIChildBorder))) return;
    for (TWinSkinForm* form : FForms) {
        if (form->WindowKind != wkMDIChild) continue;
        if (maximized) {
            // A maximized child loses its region and takes the caption style.
            if (form->RegionSet) form->ClearRegion();
            form->SetCaptionStyle(true);
        } else if (form->ShowState == ssMinimized) {
            form->SetCaptionStyle(true);
        } else {
            // A restored child gets its region back; if no region results, its frame is told it
            // has changed.
            form->ShowState = ssNormal;
            form->UpdateRegion();
            form->SetCaptionStyle(false);
            if (!form->RegionSet) form->FrameChanged();
        }
    }
}
