#pragma once

#include <QCryptographicHash>
#include <string>

namespace palmora::test {

// The body of a backup file (header to the empty line's CR LF) followed by its correct hash.
inline std::string withHash(const std::string& body) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(body), QCryptographicHash::Sha1).toHex().toUpper();
    return body + digest.toStdString();
}

}  // namespace palmora::test
