/*
 * Renders an error as its case name, followed by any detail in brackets, as in "DecodingError(not
 * a JSON object)"; without a detail the name stands alone.
 */
#include "Experimentel/ExperimentelOptionsError.h"

namespace palmora {

std::string ExperimentelOptionsError::caseDescription() const {
    std::string name;
    switch (_case) {
        case Case::DecodingError:
            name = "DecodingError";
            break;
        case Case::EncodingError:
            name = "EncodingError";
            break;
        case Case::StoreError:
            name = "StoreError";
            break;
    }
    return _detail.empty() ? name : name + "(" + _detail + ")";
}

}  // namespace palmora
