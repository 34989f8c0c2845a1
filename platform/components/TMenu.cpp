/*
 * Ties a menu component to its tree of TMenuItem objects and to the Win32 menu messages. The menu
 * owns a root item whose children are the top-level entries. Commands and shortcut keys are looked
 * up in that tree and end in the found item's Click. The static handlers answer WM_MEASUREITEM,
 * WM_DRAWITEM and WM_MENUCHAR only for menus whose item data maps back to a TMenuItem.
 */
#include "components/TMenu.h"

#include <algorithm>
#include <vector>

#include "components/Graphics.h"
#include "components/TCanvas.h"
#include "components/TClassInfo.h"
#include "components/TImageList.h"
#include "components/TScreen.h"

const TClassInfo& TMenu::StaticClass() {
    static const TClassInfo info = TClassBuilder<TMenu>("TMenu")
        .Object("Images", &TMenu::Images, &TMenu::SetImages)
        .Bool("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw).Default(0)
        .Enum("BiDiMode", BiDiModeType, &TMenu::BiDiMode, &TMenu::SetBiDiMode).Default(bdLeftToRight)
        .Build();
    return info;
}

// The root item is told its menu so the items below it can reach the menu; the destructor deletes
// it.
TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(this)) { FItems->FMenu = this; }

TMenu::~TMenu() { delete FItems; }

void TMenu::SetOwnerDraw(bool ownerDraw) {
    if (ownerDraw == FOwnerDraw) return;
    FOwnerDraw = ownerDraw;
    // Every item from the root down rebuilds its handle, so each submenu picks up the new setting.
    RebuildAll(FItems);
    MenuChanged();
}

void TMenu::RebuildAll(TMenuItem* item) {
    item->RebuildHandle();
    for (int i = 0; i < item->Count(); ++i) RebuildAll(item->Items(i));
}

void TMenu::SetImages(TImageList* images) {
    // The old list stops notifying and the new one is registered, so Notification can clear
    // FImages when the list is destroyed.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = images;
    if (images) images->FreeNotification(this);
    MenuChanged();
}

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == FImages) FImages = nullptr;
}

void TMenu::MenuChanged() {}

bool TMenu::DispatchCommand(WORD command) {
    TMenuItem* item = FindItemByCommand(command);
    if (!item) return false;
    item->Click();
    return true;
}

// Depth-first: a hidden or disabled item is skipped together with its whole subtree, and the first
// match in tree order wins.
static TMenuItem* FindShortCut(TMenuItem* item, int shortCut) {
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* child = item->Items(i);
        if (!child->Visible() || !child->Enabled()) continue;
        if (child->ShortCut() == shortCut) return child;
        if (TMenuItem* found = FindShortCut(child, shortCut)) return found;
    }
    return nullptr;
}

bool TMenu::IsShortCut(WORD key, TShiftState shift) {
    // Builds the same encoding that ShortCut returns: for example, Ctrl+S becomes 'S' | scCtrl.
    const int shortCut = key | ((shift & ssShift) ? scShift : 0) | ((shift & ssCtrl) ? scCtrl : 0) | ((shift & ssAlt) ? scAlt : 0);
    TMenuItem* item = FindShortCut(FItems, shortCut);
    if (!item) return false;
    item->Click();
    return true;
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) {
    for (int i = 0; i < FItems->Count(); ++i) proc(FItems->Items(i));
}

// ---- owner drawing --------------------------------------------------------------------------

void TMenu::MeasureItem(TMenuItem* item, TCanvas& canvas, int& width, int& height) {
    if (item->IsLine()) {
        width = 10;
        height = 8;
        return;
    }
    std::string text = item->Caption();
    if (item->ShortCut()) text += "    " + ShortCutToText(item->ShortCut());
    TRect r{0, 0, 0, 0};
    canvas.DrawText(text, r, DT_SINGLELINE | DT_CALCRECT);
    const bool onBar = item->Parent() && !item->Parent()->Parent() && item->GetParentMenu() && item->GetParentMenu()->IsMenuBar();
    // Items on the bar get only padding, while popup items add room for the check column. Text 50
    // wide gives 58 on a bar and 86 in a popup.
    width = r.Width() + (onBar ? 8 : 36);
    // Height never drops below one less than the system menu-bar height, however short the text.
    height = std::max(r.Height() + 6, GetSystemMetrics(SM_CYMENU) - 1);
}

static void DrawPlainItem(TMenuItem* item, TCanvas& canvas, TRect r, bool selected) {
    canvas.Brush()->SetColor(selected ? clHighlight : clMenu);
    canvas.FillRect(r);
    if (item->IsLine()) {
        // A 2-pixel band at the vertical middle, inset 2 on each side, holds the etched separator.
        RECT line{r.Left + 2, r.Top + r.Height() / 2 - 1, r.Right - 2, r.Top + r.Height() / 2 + 1};
        DrawEdge(canvas.Handle(), &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    canvas.Font()->SetColor(!item->Enabled() ? clGrayText : selected ? clHighlightText : clMenuText);
    canvas.Brush()->SetStyle(bsClear);
    if (item->Checked()) {
        // A 14-pixel square is centred vertically: in a row 20 high it spans Top+3 to Top+17.
        // Popup text starts at 20, past it.
        RECT box{r.Left + 2, r.Top + (r.Height() - 14) / 2, r.Left + 16, r.Top + (r.Height() + 14) / 2};
        DrawFrameControl(canvas.Handle(), &box, DFC_MENU, item->RadioItem() ? DFCS_MENUBULLET : DFCS_MENUCHECK);
    }
    const bool onBar = item->Parent() && !item->Parent()->Parent() && item->GetParentMenu() && item->GetParentMenu()->IsMenuBar();
    TRect text{r.Left + (onBar ? 4 : 20), r.Top, r.Right - 8, r.Bottom};
    canvas.DrawText(item->Caption(), text, DT_SINGLELINE | DT_VCENTER);
    if (item->ShortCut()) canvas.DrawText(ShortCutToText(item->ShortCut()), text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
}

bool TMenu::HandleOwnerDraw(TMessage& m) {
    if (m.Msg == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
        if (measure->CtlType != ODT_MENU) return false;
        TMenuItem* item = TMenuItem::FromItemData(measure->itemData);
        if (!item) return false;
        // WM_MEASUREITEM carries no device context, so the screen's is borrowed for measuring
        // text.
        HDC dc = GetDC(nullptr);
        TCanvas canvas;
        canvas.SetHandle(dc);
        canvas.Font()->Assign(Screen->MenuFont());
        int width = 0, height = 0;
        MeasureItem(item, canvas, width, height);
        if (item->OnMeasureItem) item->OnMeasureItem(item, &canvas, width, height);
        // The canvas is detached before ReleaseDC, so it no longer holds the released DC.
        canvas.SetHandle(nullptr);
        ReleaseDC(nullptr, dc);
        // Negative sizes from a handler are clamped to zero before the unsigned conversion.
        measure->itemWidth = static_cast<UINT>(std::max(0, width));
        measure->itemHeight = static_cast<UINT>(std::max(0, height));
        m.Result = 1;
        return true;
    }
    if (m.Msg == WM_DRAWITEM) {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
        if (draw->CtlType != ODT_MENU) return false;
        TMenuItem* item = TMenuItem::FromItemData(draw->itemData);
        if (!item) return false;
        // Fonts, brushes and modes set through the canvas are undone on the system's DC
        // afterwards.
        const int saved = SaveDC(draw->hDC);
        TCanvas canvas;
        canvas.SetHandle(draw->hDC);
        canvas.Font()->Assign(Screen->MenuFont());
        const TRect r = TRect::From(draw->rcItem);
        const bool selected = (draw->itemState & ODS_SELECTED) != 0;
        if (item->OnDrawItem) item->OnDrawItem(item, &canvas, r, selected);
        else DrawPlainItem(item, canvas, r, selected);
        canvas.SetHandle(nullptr);
        RestoreDC(draw->hDC, saved);
        m.Result = 1;
        return true;
    }
    return false;
}

bool TMenu::HandleMenuChar(TMessage& m) {
    auto* menu = reinterpret_cast<HMENU>(m.LParam);
    const int count = menu ? GetMenuItemCount(menu) : 0;
    const char key = static_cast<char>(LOWORD(m.WParam));
    bool ours = false;
    int selected = -1;
    std::vector<int> matches;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA | MIIM_STATE;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) continue;
        const TMenuItem* item = TMenuItem::FromItemData(info.dwItemData);
        if (!item) continue;
        // A menu counts as ours when any item maps back to a TMenuItem; otherwise false leaves the
        // message to default handling.
        ours = true;
        if (info.fState & MFS_HILITE) selected = i;
        if (!item->IsLine() && IsAccel(key, item->Caption())) matches.push_back(i);
    }
    if (!ours) return false;
    if (matches.empty()) {
        m.Result = MAKELRESULT(0, MNC_IGNORE);
    } else if (matches.size() == 1) {
        m.Result = MAKELRESULT(matches.front(), MNC_EXECUTE);
    } else {
        // With matches at 1, 4 and 6 and item 4 highlighted, 6 is selected. With 6 highlighted it
        // wraps to 1, and with nothing highlighted (-1) it starts at 1.
        const auto next = std::find_if(matches.begin(), matches.end(), [selected](int i) { return i > selected; });
        m.Result = MAKELRESULT(next == matches.end() ? matches.front() : *next, MNC_SELECT);
    }
    return true;
}
