#pragma once

#include <QIcon>

namespace palmora::AppIcon {

// The name the desktop entry and the installed icon theme use.
inline constexpr const char* kThemeName = "palmora-config";

// The application's icon: the installed theme's one, else the copy built into the program, so a
// run from the build tree shows it as well.
QIcon icon();

}  // namespace palmora::AppIcon
