#pragma once

#include <QColor>
#include <QString>

class QAbstractButton;
class QWidget;

namespace palmora {

// The icon font of the task buttons: Font Awesome 4 from the system's fonts (Debian's
// fonts-font-awesome, SIL Open Font License). Without it the buttons show plain text labels.
class IconFont {
public:
    // The glyphs the screens use.
    enum class Glyph { Backup, Restore, FirmwareUpdate, ChooseFile, Expanded };

    // Registers the font with the application: a copy in the resource directory's "fonts" folder
    // first, then the system's copy; a font the system already lists is used as it is. Returns
    // the family, or an empty text when no icon font can be had. Safe to call more than once.
    static QString registerFont(const QString& resourceDirectory);
    // The family registered last; empty when there is none.
    static QString family();
    // Forgets the font, so that tests can see the text fallback.
    static void setFamily(const QString& family);

    // Shows the glyph at `pixelSize` in `color`, or `fallbackText` in the usual font when there is
    // no icon font. The button's accessible name is set to `accessibleName` either way.
    static void apply(QAbstractButton* button, Glyph glyph, int pixelSize, const QColor& color,
                      const QString& fallbackText, const QString& accessibleName);

    // Gives every glyph button under `root` the colour again, e.g. after the palette changed.
    static void recolour(QWidget* root, const QColor& color);

    static QString glyphText(Glyph glyph);
};

}  // namespace palmora
