// The Intel HEX reader on arbitrary text: it must never crash or read out of bounds, and
// what it accepts must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "USB/Device/Api/Update/Firmware/HexFileInterpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const palmora::HexFileInterpreter interpreter;
    auto whole = interpreter.interpret(text, false);
    auto cleaned = interpreter.interpret(text, true);

    // Cleaning only drops records; it never changes whether an image is accepted.
    if (whole.ok() != cleaned.ok()) std::abort();
    if (!whole.ok()) {
        if (whole.error()->describe().empty()) std::abort();
        return 0;
    }
    if (cleaned.value().records().size() > whole.value().records().size()) std::abort();
    for (const auto& record : whole.value().records())
        if (record.data.size() > 255) std::abort();

    palmora::HexFile& iterator = whole.value().makeIterator();
    size_t count = 0;
    while (iterator.next()) ++count;
    if (count != whole.value().records().size()) std::abort();
    return 0;
}
