/*
 * Turns the raw settings into the values the program draws and times with, and bounds what the
 * user typed. The line width is half a grid cell and is set before the joint size, which divides
 * it by the window height. The evolution timer compares elapsed time with an interval that shrinks
 * as the speed rises.
 */
#include "app/AppSettings.h"

void AppSettings::updateDerivedMetrics() {
    lineWidth = static_cast<float>(gridSize) * 0.5f;
    jointSize = lineWidth / static_cast<float>(windowHeight);
    markerSize = static_cast<float>(gridSize) * 0.25f / static_cast<float>(windowHeight);
    panelWidth = windowWidth - windowHeight;
}

int AppSettings::gridDimension() const { return sideOf(windowHeight, gridSize); }

std::shared_ptr<Graph> AppSettings::currentMazeGraph() const {
    if (mazeType == Static) return mazeGraph;
    if (mazeType == Dynamic && automaton) return automaton->getGraph();
    return nullptr;
}

int clampInitialSquareSize(int value, int gridDimension) {
    if (value < -1) value = -1;
    if (value > gridDimension) value = gridDimension;
    return value;
}

float clampFontSize(float value) { return value < 1.0f ? 1.0f : (value > 2.0f ? 2.0f : value); }

ColorRGBA clampColor(ColorRGBA color) {
    // Written so that NaN, which fails every comparison, ends at 0.
    auto channel = [](float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; };
    color.r = channel(color.r);
    color.g = channel(color.g);
    color.b = channel(color.b);
    return color;
}

int evolutionIntervalMs(float speed) {
    const float ms = (1.0f - speed) * 1000.0f;
    // A speed typed far outside 0..1 (or NaN) must not overflow the conversion.
    if (!(ms > -2.0e9f)) return ms != ms ? 0 : -2000000000;
    if (ms > 2.0e9f) return 2000000000;
    return static_cast<int>(ms);
}

// At speed 0.5 the interval is 500 ms: 500.9 ms elapsed truncates to 500 and is not yet due, 501
// ms is.
bool evolutionStepDue(int64_t elapsedNanoseconds, float speed) {
    return elapsedNanoseconds / 1000000 > evolutionIntervalMs(speed);
}
