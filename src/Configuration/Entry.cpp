/*
 * Turns an address and its byte into decimal text.
 */
#include "Configuration/Entry.h"

namespace palmora {

std::string Entry::toString() const {
    return "address:" + std::to_string(address) + " data:" + std::to_string(static_cast<unsigned>(data));
}

}  // namespace palmora
