// The stored options record on arbitrary bytes, as a damaged or hand-edited settings store holds
// it. What loads must store and load again unchanged.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Experimentel/ExperimentelOptions.h"
#include "Settings/MemorySettingsStore.h"

using namespace palmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    MemorySettingsStore store;
    store.setBytes(ExperimentelOptions::kSettingsKey, bytes);
    auto loaded = ExperimentelOptions::load(store);
    auto decoded = ExperimentelOptions::fromJson(bytes);
    if (loaded.ok() != decoded.ok()) std::abort();
    if (!loaded.ok()) return 0;
    if (!(loaded.value() == decoded.value())) std::abort();

    if (!loaded.value().save(store).ok()) std::abort();
    auto again = ExperimentelOptions::load(store);
    if (!again.ok() || !(again.value() == loaded.value())) std::abort();
    return 0;
}
