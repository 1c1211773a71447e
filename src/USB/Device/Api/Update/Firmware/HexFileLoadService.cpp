/*
 * Fetches the image text anew on each call and interprets it, keeping empty-flash records when no
 * options were given.
 */
#include "USB/Device/Api/Update/Firmware/HexFileLoadService.h"

namespace palmora {

Result<HexFile> HexFileLoadService::loadHexFile() {
    const std::string text = _hexFileContentResolver->loadHexFileContent();
    const bool clean = _experimentelOptions ? _experimentelOptions->cleanHexFile : false;
    return _hexFileInterpreter.interpret(text, clean);
}

}  // namespace palmora
