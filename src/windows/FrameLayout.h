#pragma once

// The application frame's layout, in twips. The three bars span the frame's
// full width; the controls whose left edge depends on the screen are placed
// once, when the frame loads, from the screen's width and never again.
namespace FrameLayout {

inline constexpr int kBannerBarHeight = 615; // Picture1, docked at the top
inline constexpr int kProductBarHeight = 360; // Picture3, under Picture1
inline constexpr int kCommandBarHeight = 855; // Picture2, docked at the bottom

inline constexpr int kBannerWidth = 9480; // lblQuellmarkBanner
inline constexpr int kBannerHeight = 465;
inline constexpr int kProductNameWidth = 4545; // lblSoftwareName
inline constexpr int kProductNameHeight = 345;

inline constexpr int kButtonTop = 240; // all three buttons of Picture2
inline constexpr int kPrintWidth = 1260; // cmdPrint
inline constexpr int kPrintHeight = 465;
inline constexpr int kBackWidth = 1260; // cmdBack
inline constexpr int kBackHeight = 465;
inline constexpr int kExitWidth = 1335; // cmdMdiExit
inline constexpr int kExitHeight = 495;

// How far each button's right-hand reference lies from the screen's right
// edge: a button's left edge is the screen width less its own width and this.
inline constexpr int kExitOffset = 20;
inline constexpr int kBackOffset = 1400;
inline constexpr int kPrintOffset = 2700;

// Left edges, in twips, of the controls placed from the screen width.
struct Placement {
    int bannerLeft;
    int productNameLeft;
    int exitLeft;
    int backLeft;
    int readingWindowLeft;
    int printLeft;

    friend constexpr bool operator==(const Placement&, const Placement&) = default;
};

// The frame's load-time placement for a screen `screenWidth` twips wide and a
// reading window `readingWindowWidth` twips wide. Centred controls may get a
// negative left edge on a screen narrower than they are.
constexpr Placement placeForScreen(int screenWidth, int readingWindowWidth)
{
    return Placement {
        (screenWidth - kBannerWidth) / 2,
        (screenWidth - kProductNameWidth) / 2,
        screenWidth - (kExitWidth + kExitOffset),
        screenWidth - (kBackWidth + kBackOffset),
        (screenWidth - readingWindowWidth) / 2,
        screenWidth - (kPrintWidth + kPrintOffset),
    };
}

} // namespace FrameLayout
