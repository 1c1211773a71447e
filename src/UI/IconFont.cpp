/*
 * Gives buttons a glyph from an icon font or, when there is none, a text label. registerFont()
 * leaves the family name in one string shared by the whole process, and apply() reads it at each
 * call, so registration has to come first; a button set up earlier keeps its text until apply()
 * runs on it again. Glyph buttons carry a dynamic property by which recolour() finds them and
 * leaves text buttons alone.
 */
#include "UI/IconFont.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include "Support/AppLogger.h"

namespace palmora {

namespace {
// An empty family means that there is no icon font.
QString& registeredFamily() {
    static QString family;
    return family;
}
constexpr const char* kFontFile = "fontawesome-webfont.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
// Marks a button that shows a glyph, so a palette change can find it.
constexpr const char* kGlyphProperty = "iconFontGlyph";

// Through the palette, so the platform style still draws the button.
void paint(QAbstractButton* button, const QColor& color) {
    QPalette palette = button->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::ButtonText, color);
        palette.setColor(group, QPalette::WindowText, color);
    }
    // Disabled keeps the red, green and blue but takes alpha 80 of 255, about 31 % opaque; an
    // alpha given in the colour itself is dropped for this group.
    const QColor disabled(color.red(), color.green(), color.blue(), 80);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    button->setPalette(palette);
}
}  // namespace

QString IconFont::registerFont(const QString& resourceDirectory) {
    // For the resource directory /opt/app the first candidate is
    // /opt/app/fonts/fontawesome-webfont.ttf.
    const QStringList candidates{QDir(resourceDirectory).filePath(QStringLiteral("fonts/") + kFontFile),
                                 QString::fromLatin1(kSystemFont)};
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) continue;
        // A negative id means that Qt could not load the file. A file that exists but gives no
        // family is logged and the next candidate tried, while an absent one is skipped silently.
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (!families.isEmpty()) {
            registeredFamily() = families.front();
            return registeredFamily();
        }
        LOG_WARNING("Icon font can not be registered: " + path.toStdString());
    }
    // Installed elsewhere, fontconfig may still know it.
    for (const QString& name : {QStringLiteral("FontAwesome"), QStringLiteral("Font Awesome 4")}) {
        if (QFontDatabase::hasFamily(name)) {
            registeredFamily() = name;
            return name;
        }
    }
    LOG_WARNING("No icon font found; the buttons show text labels");
    // A family kept from an earlier call would make apply() go on choosing glyphs instead of the
    // fallback text.
    registeredFamily().clear();
    return {};
}

QString IconFont::family() { return registeredFamily(); }

void IconFont::setFamily(const QString& family) { registeredFamily() = family; }

// The codes lie in Unicode's private use area, so they show the intended picture only in the icon
// font.
QString IconFont::glyphText(Glyph glyph) {
    switch (glyph) {
        case Glyph::Backup:
            return QString(QChar(0xf0c7));  // floppy disk
        case Glyph::Restore:
            return QString(QChar(0xf1da));  // history
        case Glyph::FirmwareUpdate:
            return QString(QChar(0xf021));  // refresh
        case Glyph::ChooseFile:
            return QString(QChar(0xf07c));  // open folder
        case Glyph::Expanded:
            return QString(QChar(0xf013));  // cog
    }
    return {};
}

void IconFont::apply(QAbstractButton* button, Glyph glyph, int pixelSize, const QColor& color,
                     const QString& fallbackText, const QString& accessibleName) {
    if (!button) return;
    const QString family = IconFont::family();
    // The button may have shown a glyph before, so font, palette and mark are all reset; an
    // invalid QVariant removes the dynamic property.
    if (family.isEmpty()) {
        button->setFont(QFont());
        button->setText(fallbackText);
        button->setPalette(QPalette());
        button->setProperty(kGlyphProperty, QVariant());
    } else {
        QFont font(family);
        font.setPixelSize(pixelSize);
        button->setFont(font);
        button->setText(glyphText(glyph));
        button->setProperty(kGlyphProperty, true);
        paint(button, color);
    }
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
}

void IconFont::recolour(QWidget* root, const QColor& color) {
    if (!root) return;
    // findChildren() goes through all levels below the root but does not include the root itself.
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->property(kGlyphProperty).toBool()) paint(button, color);
}

}  // namespace palmora
