/*
 * Translates file names between the bytes the system uses and QString without losing bytes that
 * are not UTF-8. pathFromNative walks the bytes, asks validSequence for the length of the
 * character at its position, and escapes a single byte where there is none. nativePath walks the
 * UTF-16 units back, with appendUtf8 writing ordinary characters and escapes turning into single
 * bytes. argumentsFromNative and displayPath are thin uses of the two directions, and nothing here
 * keeps state between calls.
 */
#include "Support/NativePath.h"

namespace palmora {

namespace {

// Only bytes from 0x80 up are escaped, since ASCII always decodes, so escapes lie in U+DC80 to
// U+DCFF. validSequence refuses encoded surrogates, so real text never yields one of these on its
// own.
constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at `p` (1 to 4), or 0 when the byte there does not start one.
int validSequence(const unsigned char* p, qsizetype left, char32_t& code) {
    const unsigned char b = p[0];
    int length;
    char32_t minimum;
    if (b < 0x80) {
        code = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        // minimum is the smallest code point that needs this length; C0 AF gives 0x2F, below 0x80,
        // and is refused as overlong.
        length = 2, code = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, code = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, code = b & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (left < length) return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past U+10FFFF are not valid UTF-8.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void appendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out.append(static_cast<char>(code));
    } else if (code < 0x800) {
        out.append(static_cast<char>(0xC0 | (code >> 6)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(static_cast<char>(0xE0 | (code >> 12)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (code >> 18)));
        out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

QString pathFromNative(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        char32_t code = 0;
        const int length = validSequence(p + i, size - i, code);
        if (length == 0) {
            text.append(QChar(static_cast<char16_t>(kEscapeBase + p[i])));
            // Advances by one byte only, so a cut-off E2 82 before A becomes U+DCE2, U+DC82 and
            // then a plain A.
            ++i;
            continue;
        }
        const char32_t units[1] = {code};
        text.append(QString::fromUcs4(units, 1));
        i += length;
    }
    return text;
}

QByteArray nativePath(const QString& path) {
    QByteArray out;
    out.reserve(path.size());
    const qsizetype size = path.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = path[i].unicode();
        // Pairs must be tested before escapes: U+1F480 is D83D DC80, and its second half alone
        // would pass for an escaped byte 0x80.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(path[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, path[i + 1].unicode()));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            out.append(static_cast<char>(unit - kEscapeBase));
        } else if (QChar::isSurrogate(unit)) {
            // A lone surrogate that no native name produced: keep the name unusable rather than
            // quietly naming another file.
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

QStringList argumentsFromNative(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << pathFromNative(QByteArray(argv[i]));
    return arguments;
}

std::string displayPath(const QString& path) { return nativePath(path).toStdString(); }

}  // namespace palmora
