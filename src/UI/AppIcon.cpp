/*
 * Collects the bundled PNGs from 16 to 256 pixels as the fallback for the icon theme lookup.
 */
#include "UI/AppIcon.h"

namespace palmora::AppIcon {

QIcon icon() {
    QIcon bundled;
    for (int size : {16, 32, 48, 64, 128, 256})
        bundled.addFile(QStringLiteral(":/palmora/icons/palmora-config-%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QLatin1String(kThemeName), bundled);
}

}  // namespace palmora::AppIcon
