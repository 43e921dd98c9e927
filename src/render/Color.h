// An RGBA colour in 0..1. Editors change r, g, b; meshes use r, g, b only.
#pragma once

struct ColorRGBA {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    friend bool operator==(const ColorRGBA&, const ColorRGBA&) = default;
};
