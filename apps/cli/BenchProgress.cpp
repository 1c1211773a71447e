/*
 * Keeps one Line of state per unit and shows them all on a stream: on a terminal as a block
 * redrawn in place, elsewhere as one labelled line per step change or end. Callers change a Line
 * under the mutex and then reach drawLocked, which builds the whole block through lineText and
 * writes it in one go. Each draw leaves the cursor just below the block, and the next draw climbs
 * from there. After finish the block is frozen and a note goes out as a plain line.
 */
#include "BenchProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "Console.h"

namespace palmora::cli {

namespace {
// A redraw of every line at most this often; a step change draws at once.
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// Only ever widens: a text longer than the width comes back whole and pushes the rest of its line
// to the right. The width counts bytes.
std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}
}  // namespace

// The members are set in the order the class declares them, so _units is filled before _lines
// takes its size from it. The widths start at 4 and 6 and grow to the longest port and serial
// number.
BenchProgress::BenchProgress(bool terminal, std::vector<Unit> units, std::FILE* out)
    : _terminal(terminal), _out(out), _units(std::move(units)), _lines(_units.size()) {
    for (const auto& unit : _units) {
        _portWidth = std::max(_portWidth, unit.port.size());
        _serialWidth = std::max(_serialWidth, unit.serial.size());
    }
    // A line that wraps would take two rows and the redraw would climb too few of them.
    winsize size{};
    // _columns stays 0 when the width cannot be read, and drawLocked then cuts nothing. A terminal
    // of 80 columns gives 79.
    if (_terminal && ::ioctl(fileno(_out), TIOCGWINSZ, &size) == 0 && size.ws_col > 1) _columns = size.ws_col - 1;
}

std::string BenchProgress::timeLeft(double fraction, double elapsed) {
    // Too early to say: the first percent of a step tells little about its length.
    if (fraction < 0.02 || fraction >= 1 || elapsed <= 0) return {};
    // The pace so far carried on: 30 seconds at fraction 0.25 give 30 / 0.25 * 0.75 = 90 seconds
    // left, shown as "1:30".
    const auto seconds = static_cast<long>(std::lround(elapsed / fraction * (1 - fraction)));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

// Reads _lines, so the caller must hold _mutex.
std::string BenchProgress::lineText(size_t unit) const {
    const Line& line = _lines[unit];
    std::string text = padded(_units[unit].port, _portWidth) + "  " +
                       padded(_units[unit].serial.empty() ? "-" : _units[unit].serial, _serialWidth) + "  ";
    if (line.ended) return text + line.step;
    const int percent = static_cast<int>(std::lround(line.fraction * 100));
    char middle[16];
    std::snprintf(middle, sizeof middle, "%3d%%  ", percent);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - line.stepStarted).count();
    const std::string left = timeLeft(line.fraction, elapsed);
    text += middle;
    // Blanks stand in while no time is known, so the step's text does not jump sideways when the
    // first estimate appears.
    text += padded(left.empty() ? "" : said("PALMORA_%1 left", {left}), 11);
    return text + line.step;
}

// The caller holds _mutex; locking it here again would hang, as std::mutex is not recursive.
void BenchProgress::drawLocked(bool force) {
    if (_finished) return;
    const auto now = std::chrono::steady_clock::now();
    // A skipped draw loses nothing: the new values stay in _lines and the next draw shows them.
    if (!force && _drawn && now - _lastDraw < kRedrawInterval) return;
    _lastDraw = now;
    std::string frame;
    // Back to the first unit's line, then every line anew.
    if (_drawn && !_lines.empty()) frame += "\033[" + std::to_string(_lines.size()) + "F";
    for (size_t i = 0; i < _lines.size(); ++i) {
        std::string line = lineText(i);
        if (_columns > 0 && line.size() > _columns) {
            // Bytes, not characters, so it may cut early; never inside a character.
            size_t end = _columns;
            while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
            line.resize(end);
        }
        // The clearing removes what a longer earlier text left behind. The newline after every
        // line, the last included, puts the cursor where the climb at the next draw expects it.
        frame += "\r\033[K" + line + "\n";
    }
    std::fputs(frame.c_str(), _out);
    std::fflush(_out);
    _drawn = true;
}

void BenchProgress::state(size_t unit, const std::string& text) {
    std::lock_guard lock(_mutex);
    if (unit >= _lines.size()) return;
    Line& line = _lines[unit];
    line.step = text;
    // Fraction and start time are reset together because timeLeft divides one by the other.
    line.fraction = 0;
    line.stepStarted = std::chrono::steady_clock::now();
    if (!_terminal) {
        std::fprintf(_out, "%s: %s\n", _units[unit].label.c_str(), text.c_str());
        std::fflush(_out);
        return;
    }
    drawLocked(true);
}

void BenchProgress::progress(size_t unit, double fraction) {
    std::lock_guard lock(_mutex);
    if (unit >= _lines.size()) return;
    Line& line = _lines[unit];
    line.fraction = std::clamp(fraction, 0.0, 1.0);
    const int percent = static_cast<int>(std::lround(line.fraction * 100));
    // Draws only when the whole percent changes: 0.412 and 0.414 both round to 41. Before the
    // first step is named there is nothing to draw, but the fraction is kept.
    if (!_terminal || line.step.empty() || percent == line.drawnPercent) return;
    line.drawnPercent = percent;
    drawLocked(false);
}

void BenchProgress::ended(size_t unit, const std::string& text) {
    std::lock_guard lock(_mutex);
    if (unit >= _lines.size()) return;
    _lines[unit].ended = true;
    _lines[unit].step = text;
    if (!_terminal) {
        std::fprintf(_out, "%s: %s\n", _units[unit].label.c_str(), text.c_str());
        std::fflush(_out);
        return;
    }
    drawLocked(true);
}

void BenchProgress::note(const std::string& text) {
    std::lock_guard lock(_mutex);
    if (_terminal && _drawn && !_finished) {
        // The note takes the first unit's line; the units' lines follow below it.
        std::fprintf(_out, "\033[%zuF\r\033[K%s\n", _lines.size(), text.c_str());
        // Makes drawLocked write the block from the cursor down instead of climbing over the note
        // just printed.
        _drawn = false;
        drawLocked(true);
        return;
    }
    std::fprintf(_out, "%s\n", text.c_str());
    std::fflush(_out);
}

void BenchProgress::finish() {
    std::lock_guard lock(_mutex);
    // Forced, so that progress held back by the redraw interval still shows. The destructor calls
    // finish too; a second call draws nothing.
    if (_terminal && !_finished) drawLocked(true);
    _finished = true;
}

}  // namespace palmora::cli
