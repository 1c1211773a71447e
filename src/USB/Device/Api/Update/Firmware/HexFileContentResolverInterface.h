#pragma once

#include <string>

namespace palmora {

// Where a firmware image's text comes from.
class HexFileContentResolverInterface {
public:
    virtual ~HexFileContentResolverInterface() = default;
    // The image as text; an empty text when a source has none to give.
    virtual std::string loadHexFileContent() = 0;
};

}  // namespace palmora
