#pragma once

#include <algorithm>

// The application frame's layout, in twips. The three bars span the frame's
// full width; the controls whose left edge depends on the frame's width are
// placed again whenever that width changes, so that they stay inside the
// frame when it is resized, tiled or moved to a screen of another scale.
namespace FrameLayout {

inline constexpr int kBannerBarHeight = 615; // Picture1, docked at the top
inline constexpr int kProductBarHeight = 360; // Picture3, under Picture1
inline constexpr int kCommandBarHeight = 855; // Picture2, docked at the bottom

inline constexpr int kBannerWidth = 9480; // lblQuellmarkBanner
inline constexpr int kBannerHeight = 465;
inline constexpr int kProductNameWidth = 4545; // lblSoftwareName
inline constexpr int kProductNameHeight = 345;

inline constexpr int kHomeBusinessLeft = 120; // Label8 of Picture2
inline constexpr int kHomeBusinessTop = 120;
inline constexpr int kHomeBusinessWidth = 5775;
inline constexpr int kHomeBusinessHeight = 615;

inline constexpr int kButtonTop = 240; // all three buttons of Picture2
inline constexpr int kPrintWidth = 1260; // cmdPrint
inline constexpr int kPrintHeight = 465;
inline constexpr int kBackWidth = 1260; // cmdBack
inline constexpr int kBackHeight = 465;
inline constexpr int kExitWidth = 1335; // cmdMdiExit
inline constexpr int kExitHeight = 495;

// How far each button's right-hand reference lies from the frame's right
// edge: a button's left edge is the frame width less its own width and this.
inline constexpr int kExitOffset = 20;
inline constexpr int kBackOffset = 1400;
inline constexpr int kPrintOffset = 2700;

// In a frame too narrow for the home-business link at its full width, the
// link narrows (its text wraps onto more lines) to keep this much room before
// Print, down to its narrowest width; the frame is never made narrower than
// that allows.
inline constexpr int kHomeBusinessGap = 120;
inline constexpr int kNarrowestHomeBusinessWidth = 2400;
inline constexpr int kNarrowestFrameWidth
    = kHomeBusinessLeft + kNarrowestHomeBusinessWidth + kHomeBusinessGap + kPrintWidth + kPrintOffset;

// Left edges and the widths that depend on the frame's width, in twips.
struct Placement {
    int bannerLeft;
    int bannerWidth;
    int productNameLeft;
    int exitLeft;
    int backLeft;
    int printLeft;
    int homeBusinessWidth;

    friend constexpr bool operator==(const Placement&, const Placement&) = default;
};

// The bars' contents for a frame `frameWidth` twips wide. The banner is
// centred and narrows with a frame narrower than itself; the product name is
// centred; the buttons keep their distances from the right edge.
constexpr Placement placeForWidth(int frameWidth)
{
    const int bannerWidth = std::min(kBannerWidth, frameWidth);
    const int printLeft = frameWidth - (kPrintWidth + kPrintOffset);
    return Placement {
        (frameWidth - bannerWidth) / 2,
        bannerWidth,
        std::max(0, (frameWidth - kProductNameWidth) / 2),
        frameWidth - (kExitWidth + kExitOffset),
        frameWidth - (kBackWidth + kBackOffset),
        printLeft,
        std::clamp(printLeft - kHomeBusinessGap - kHomeBusinessLeft, kNarrowestHomeBusinessWidth, kHomeBusinessWidth),
    };
}

// The reading window's left edge in a workspace `workspaceWidth` wide:
// centred, or at the left edge of a workspace narrower than itself, which
// then scrolls to show the rest.
constexpr int readingWindowLeft(int workspaceWidth, int readingWindowWidth)
{
    return std::max(0, (workspaceWidth - readingWindowWidth) / 2);
}

} // namespace FrameLayout
