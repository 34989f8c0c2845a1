/*
 * Paints a status bar from the skin. BeforeMessage takes over WM_PAINT and WM_ERASEBKGND, and
 * PaintSkin draws the whole bar into the skin back buffer, then copies it to the window in one
 * step. The buffer gets either one sunken frame with the simple text, or a frame and text for each
 * panel at the rectangle the control reports, and then the size grip. Frames come from the skin's
 * status-bar edge strip, or from system-coloured lines when the skin has none. A control's
 * OnDrawPanel handler runs last, once the buffer is already on screen.
 */
#include "SkinStatusBar.h"

#include <algorithm>

#include "DataSkinObject.h"
#include "SkinControlDraw.h"
#include "SkinDraw.h"
#include "SkinPanelDraw.h"
#include "SkinPropByName.h"
#include "WinSkinData.h"
#include "components/TBitmap.h"
#include "components/TCanvas.h"
#include "components/TClassInfo.h"
#include "components/TCustomStatusBar.h"

const TClassInfo& TSkinStatusBar::StaticClass() {
    static const TClassInfo info = TClassBuilder<TSkinStatusBar>("TSkinStatusBar").Build();
    return info;
}

namespace {

// The edge strip holds three frames, picked by index 1 to 3: 1 is lowered, 2 is raised and 3 is a
// panel without a bevel (see FrameOfBevel).
constexpr int EdgeFrames = 3;
// Index of the grip's frame within the ExtraImages strip.
constexpr int SizeGripFrame = 5;

// Null when there is no skin data, no StatusBarEdges object, or an object with an empty picture.
// Callers then fall back to plain lines and keep their font colour.
TDataSkinObject* EdgeImage(TSkinData* skinData) {
    if (!skinData || !skinData->Objects.StatusBarEdges || !skinData->Objects.StatusBarEdges->HasImage()) return nullptr;
    return skinData->Objects.StatusBarEdges.get();
}

int FrameOfBevel(TStatusPanelBevel bevel) {
    switch (bevel) {
    case pbRaised: return 2;
    case pbLowered: return 1;
    default: return 3;
    }
}

UINT AlignmentFlag(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
    }
}

TRect TextBox(const TRect& r) { return TRect{r.Left + 2, r.Top, r.Right - 2, r.Bottom}; }

}  // namespace

// WM_ERASEBKGND answers 1 so the background counts as erased; PaintSkin fills the whole rectangle
// itself anyway.
bool TSkinStatusBar::BeforeMessage(TMessage& message) {
    switch (message.Msg) {
    case WM_PAINT:
        PaintFromWmPaint(message);
        return false;
    case WM_ERASEBKGND:
        message.Result = 1;
        return false;
    default:
        return TSkinControl::BeforeMessage(message);
    }
}

void TSkinStatusBar::PaintFrame(HDC dc, const TRect& r, int frameIndex) {
    if (TDataSkinObject* edges = EdgeImage(SkinData)) {
        DrawSkinFrame(dc, r, &edges->Image, false, edges->Tile != 0, false, EdgeFrames, frameIndex, edges->Margins());
        return;
    }
    // Without a strip, frame 3 (no bevel) draws nothing, frame 1 draws shadow top-left and
    // highlight bottom-right, and any other index draws the reverse.
    if (frameIndex == 3) return;
    const TColor topLeft = frameIndex == 1 ? clBtnShadow : clBtnHighlight;
    const TColor bottomRight = frameIndex == 1 ? clBtnHighlight : clBtnShadow;
    FillColour(dc, TRect{r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
    FillColour(dc, TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
    FillColour(dc, TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
    FillColour(dc, TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
}

void TSkinStatusBar::PaintSimpleText(TCanvas* canvas, const TRect& r) {
    std::wstring text;
    GetWideStrPropByName(Control, "simpletext", text);
    // Without a control the window's own text stands in for the simple text.
    if (!Control) text = Text;
    PaintFrame(canvas->Handle(), r, 1);
    // A single space stands in for empty text, so DrawSkinText always gets something to draw.
    if (text.empty()) text = L" ";
    const bool rightToLeft = Control && Control->IsRightToLeft();
    DrawSkinText(this, canvas, TextBox(r), text, WindowEnabled, rightToLeft ? DT_RIGHT : DT_LEFT);
}

void TSkinStatusBar::PaintPanels(TCanvas* canvas, const TRect& r) {
    auto* bar = dynamic_cast<TCustomStatusBar*>(Control);
    TStatusPanels* panels = bar->Panels();
    const int count = panels->Count();
    const TColor textColour = canvas->Font()->Color();
    for (int i = 0; i < count; ++i) {
        TStatusPanel* panel = (*panels)[i];
        TAlignment alignment = panel->Alignment();
        // Right-to-left swaps left and right alignment; centred text stays centred.
        if (bar->IsRightToLeft() && alignment != taCenter)
            alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
        RECT box{};
        if (!SendMessageW(Handle, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&box))) continue;
        // The reported box is widened by 2 pixels to the right, so a box spanning 0 to 100 is
        // framed from 0 to 102. The last panel is stretched to the bar's right edge.
        TRect panelRect{box.left, box.top, box.right + 2, box.bottom};
        if (i == count - 1) panelRect.Right = r.Right;
        PaintFrame(canvas->Handle(), panelRect, FrameOfBevel(panel->Bevel()));
        // Only text panels get text; owner-drawn ones keep just their frame.
        if (panel->Style() != psText) continue;
        std::wstring text;
        GetWideStrPropByName(panel, "Text", text);
        if (text.empty()) text = L" ";
        // The colour taken before the loop is set again for each panel, so no panel's text colour
        // carries over to the next.
        canvas->Font()->SetColor(textColour);
        DrawSkinText(this, canvas, TextBox(panelRect), text, WindowEnabled, static_cast<int>(AlignmentFlag(alignment)));
    }
}

// The grip of a window that cannot be sized: a maximised one has none to show.
void TSkinStatusBar::PaintSizeGrip(HDC dc, const TRect& r) {
    TSkinObjects& objects = SkinData->Objects;
    if (!(GetWindowLong(Handle, GWL_STYLE) & SBARS_SIZEGRIP) || !objects.ExtraImages || !objects.ExtraImages->HasImage()) return;
    if (IsZoomed(GetAncestor(Handle, GA_ROOT))) return;
    TBitmap* strip = &objects.ExtraImages->Image;
    // Frames are kept at 1 or more so the division never divides by zero. For example, a strip 96
    // wide with Frame 6 gives a 16-pixel grip; in a 300 x 20 bar with a strip 16 high, the grip
    // lands at {283, 3, 299, 19}, one pixel in from the corner.
    const int frames = std::max(objects.ExtraImages->Frame, 1);
    const int width = strip->Width() / frames;
    const TRect grip{r.Right - 1 - width, r.Bottom - 1 - strip->Height(), r.Right - 1, r.Bottom - 1};
    DrawGlyphFrame(dc, grip, strip, SizeGripFrame, frames);
}

// Runs after the blit, so the handler paints straight over the skinned panels, each inset by 2
// pixels on every side.
void TSkinStatusBar::CallDrawPanelHandler(HDC) {
    auto* bar = dynamic_cast<TCustomStatusBar*>(Control);
    if (!bar || !bar->OnDrawPanel) return;
    for (int i = 0; i < bar->Panels()->Count(); ++i) {
        RECT box{};
        if (!SendMessageW(Handle, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&box))) continue;
        bar->OnDrawPanel(bar, (*bar->Panels())[i], TRect{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2});
    }
}

void TSkinStatusBar::PaintSkin(HDC dc, const TRect& r) {
    if (!SkinData) return;
    TBitmap* buffer = SkinBackBuffer();
    buffer->SetSize(r.Width(), r.Height());
    TCanvas* canvas = buffer->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(SkinData->Colours().ButtonFace);
    canvas->FillRect(r);
    // The font is reset to plain style, and the edge object's NormalColour2 becomes the text
    // colour when that object exists.
    if (Control) canvas->Font()->Assign(Control->Font());
    else SelectWindowFont(canvas, Handle);
    canvas->Font()->SetStyle(0);
    if (TDataSkinObject* edges = EdgeImage(SkinData)) canvas->Font()->SetColor(edges->NormalColour2);

    auto* bar = dynamic_cast<TCustomStatusBar*>(Control);
    // The single-text layout is used when there is no status-bar control, when SimplePanel is on,
    // or when there are no panels.
    if (!bar || bar->SimplePanel() || bar->Panels()->Count() == 0) PaintSimpleText(canvas, r);
    else PaintPanels(canvas, r);
    PaintSizeGrip(canvas->Handle(), r);

    BlitBackBuffer(dc, r);
    CallDrawPanelHandler(dc);
}
