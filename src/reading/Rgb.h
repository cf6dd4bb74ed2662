#pragma once

// A colour as its red, green and blue values, 0 to 255 each.
struct Rgb {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};
