#include "FrameGeometry.h"

#include <algorithm>
#include <climits>

namespace {

// The arithmetic is done in 64 bits: sizes and margins may be any 32-bit values, and their sums
// and differences are not. A piece is kept only when it fits in 32 bits.
using Wide = long long;

struct TWideRect {
    Wide Left, Top, Right, Bottom;
    Wide Width() const { return Right - Left; }
    Wide Height() const { return Bottom - Top; }
    bool HasArea() const { return Width() > 0 && Height() > 0; }
};

bool Fits(Wide value) { return value >= INT_MIN && value <= INT_MAX; }
// Its edges, and its width and height too, so that whoever takes its size cannot overflow.
bool Fits(const TWideRect& r) {
    return Fits(r.Left) && Fits(r.Top) && Fits(r.Right) && Fits(r.Bottom) && Fits(r.Width()) && Fits(r.Height());
}

TPixelRect Narrow(const TWideRect& r) {
    return TPixelRect{static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Right), static_cast<int>(r.Bottom)};
}

TWideRect Widen(const TPixelRect& r) { return TWideRect{r.Left, r.Top, r.Right, r.Bottom}; }

int Saturate(Wide value) { return static_cast<int>(std::clamp<Wide>(value, INT_MIN, INT_MAX)); }

// A piece is kept only when there is something to copy and somewhere to put it: a skin whose
// borders are wider than its frame would otherwise give pieces of negative size, which copy
// mirrored pixels from outside the frame, or, repeated, never reach the end of their row.
void AddPiece(std::vector<TFramePiece>& pieces, const TWideRect& dest, const TWideRect& source) {
    if (dest.HasArea() && source.HasArea() && Fits(dest) && Fits(source))
        pieces.push_back(TFramePiece{Narrow(dest), Narrow(source)});
}

void AddRepeatedPiece(std::vector<TFramePiece>& pieces, const TWideRect& area, const TWideRect& source, Wide copyWidth,
                      Wide copyHeight) {
    if (area.HasArea() && source.HasArea() && Fits(area) && Fits(source) && copyWidth > 0 && copyHeight > 0 &&
        Fits(copyWidth) && Fits(copyHeight))
        pieces.push_back(TFramePiece{Narrow(area), Narrow(source), static_cast<int>(copyWidth), static_cast<int>(copyHeight)});
}

// A margin of the frame: from none to the frame's whole width or height.
Wide Margin(int value, Wide extent) { return std::clamp<Wide>(value, 0, std::max<Wide>(extent, 0)); }

}  // namespace

int UsableFrameCount(int frameCount) { return frameCount < 1 ? 1 : frameCount; }

TPixelRect FrameRect(int stripWidth, int stripHeight, bool vertical, int frameCount, int frameIndex) {
    const int count = UsableFrameCount(frameCount);
    const int index = std::clamp(frameIndex, 1, count) - 1;
    const int width = std::max(stripWidth, 0);
    const int height = std::max(stripHeight, 0);
    if (vertical) {
        const int frameHeight = height / count;
        return TPixelRect{0, index * frameHeight, width, (index + 1) * frameHeight};
    }
    const int frameWidth = width / count;
    return TPixelRect{index * frameWidth, 0, (index + 1) * frameWidth, height};
}

std::vector<TFramePiece> NineGridPieces(const TPixelRect& frame, int width, int height, TFrameMargins margins, bool tile) {
    const TWideRect f = Widen(frame);
    const Wide sx = f.Left, sy = f.Top, fw = f.Width(), fh = f.Height();
    const Wide W = std::max(width, 0), H = std::max(height, 0);
    Wide L = Margin(margins.Left, fw), R = Margin(margins.Right, fw);
    Wide T = Margin(margins.Top, fh), B = Margin(margins.Bottom, fh);
    if (W < L + R) L = R = 0;
    if (H < T + B) T = B = 0;

    std::vector<TFramePiece> pieces;
    AddPiece(pieces, {0, 0, L, T}, {sx, sy, sx + L, sy + T});
    AddPiece(pieces, {0, H - B, L, H}, {sx, sy + fh - B, sx + L, sy + fh});
    AddPiece(pieces, {W - R, 0, W, T}, {sx + fw - R, sy, sx + fw, sy + T});
    AddPiece(pieces, {0, T, L, H - B}, {sx, sy + T, sx + L, sy + fh - B});
    AddPiece(pieces, {L, 0, W - R, T}, {sx + L, sy, sx + fw - R, sy + T});
    const TWideRect centre{L, T, W - R, H - B};
    const TWideRect centreSource{sx + L, sy + T, sx + fw - R, sy + fh - B};
    if (tile) AddRepeatedPiece(pieces, centre, centreSource, centreSource.Width(), centreSource.Height());
    else AddPiece(pieces, centre, centreSource);
    // The right and bottom pieces come after the centre, so that repeated copies running past
    // it are covered.
    AddPiece(pieces, {W - R, H - B, W, H}, {sx + fw - R, sy + fh - B, sx + fw, sy + fh});
    AddPiece(pieces, {W - R, T, W, H - B}, {sx + fw - R, sy + T, sx + fw, sy + fh - B});
    AddPiece(pieces, {L, H - B, W - R, H}, {sx + L, sy + fh - B, sx + fw - R, sy + fh});
    return pieces;
}

std::vector<TFramePiece> RepeatedMiddlePieces(const TPixelRect& frame, int width, int height, int left, int right) {
    const TWideRect f = Widen(frame);
    const Wide sx = f.Left, sy = f.Top, fw = f.Width(), fh = f.Height();
    const Wide W = std::max(width, 0), H = std::max(height, 0);
    const Wide L = Margin(left, fw), R = Margin(right, fw);
    const Wide step = fw - L - R;
    std::vector<TFramePiece> pieces;
    AddPiece(pieces, {0, 0, L, H}, {sx, sy, sx + L, sy + fh});
    AddRepeatedPiece(pieces, {L, 0, W - R, H}, {sx + L, sy, sx + L + step, sy + fh}, step, H);
    AddPiece(pieces, {W - R, 0, W, H}, {sx + fw - R, sy, sx + fw, sy + fh});
    return pieces;
}

std::vector<TFramePiece> SlicedPieces(const TPixelRect& frame, const TPixelRect& target, int left, int right) {
    const TWideRect f = Widen(frame), t = Widen(target);
    const Wide sx = f.Left, sy = f.Top, fw = f.Width(), fh = f.Height();
    const Wide L = Margin(left, fw), R = Margin(right, fw);
    std::vector<TFramePiece> pieces;
    if (target.Inverted()) return pieces;
    if (t.Width() < fw) {
        AddPiece(pieces, t, f);
        return pieces;
    }
    AddPiece(pieces, {t.Left, t.Top, t.Left + L, t.Bottom}, {sx, sy, sx + L, sy + fh});
    AddPiece(pieces, {t.Left + L, t.Top, t.Right - R, t.Bottom}, {sx + L, sy, sx + fw - R, sy + fh});
    AddPiece(pieces, {t.Right - R, t.Top, t.Right, t.Bottom}, {sx + fw - R, sy, sx + fw, sy + fh});
    return pieces;
}

TPixelRect CenteredRect(const TPixelRect& target, int width, int height) {
    const TWideRect t = Widen(target);
    const Wide x = t.Left + (t.Width() - width) / 2;
    const Wide y = t.Top + (t.Height() - height) / 2;
    return TPixelRect{Saturate(x), Saturate(y), Saturate(x + width), Saturate(y + height)};
}
