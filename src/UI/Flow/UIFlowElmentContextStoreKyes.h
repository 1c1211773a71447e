#pragma once

#include <QString>

namespace palmora {

// The keys of the values the screens hand on to each other.
enum class UIFlowElmentContextStoreKyes { FilePath, Device, Process };

inline QString textValue(UIFlowElmentContextStoreKyes key) {
    switch (key) {
        case UIFlowElmentContextStoreKyes::FilePath:
            return QStringLiteral("FilePath");
        case UIFlowElmentContextStoreKyes::Device:
            return QStringLiteral("Device");
        case UIFlowElmentContextStoreKyes::Process:
            return QStringLiteral("Process");
    }
    return {};
}

}  // namespace palmora
