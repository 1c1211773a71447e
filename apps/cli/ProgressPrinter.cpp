#include "ProgressPrinter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace palmora::cli {

namespace {
constexpr int kBarWidth = 30;
}

ProgressPrinter::ProgressPrinter(bool terminal) : _terminal(terminal) {}

void ProgressPrinter::state(const std::string& text) {
    std::lock_guard lock(_mutex);
    _state = text;
    _hasState = true;
    _fraction = 0;
    if (!_terminal) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        return;
    }
    // No percent equals -1, so the new text is drawn even if the last bar already stood at 0 %.
    _lastDrawn = -1;
    drawBar();
}

void ProgressPrinter::progress(double fraction) {
    std::lock_guard lock(_mutex);
    _fraction = std::clamp(fraction, 0.0, 1.0);
    // A bar without a phase says nothing: the boot loader's confirmation may come before the first text.
    if (_terminal && _hasState) drawBar();
}

void ProgressPrinter::drawBar() {
    const int percent = static_cast<int>(std::lround(_fraction * 100));
    if (percent == _lastDrawn) return;
    _lastDrawn = percent;
    const int filled = static_cast<int>(std::lround(_fraction * kBarWidth));
    std::string bar(filled, '#');
    bar.resize(kBarWidth, '.');
    std::fprintf(stderr, "\r\033[K[%s] %3d%% %s", bar.c_str(), percent, _state.c_str());
    std::fflush(stderr);
    _drawn = true;
}

void ProgressPrinter::note(const std::string& text) {
    std::lock_guard lock(_mutex);
    if (_terminal && _drawn) std::fprintf(stderr, "\r\033[K");
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    if (_terminal && _drawn) {
        _lastDrawn = -1;
        drawBar();
    }
}

void ProgressPrinter::finish() {
    std::lock_guard lock(_mutex);
    if (_terminal && _drawn) {
        std::fprintf(stderr, "\n");
        std::fflush(stderr);
    }
    _drawn = false;
}

}  // namespace palmora::cli
