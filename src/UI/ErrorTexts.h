#pragma once

#include <QString>

#include "Support/Error.h"

namespace palmora {

// The wizard's one table from an error (its type, case and payload) to the sentence a person
// reads and what to do about it, in the current language. The core gives the cause only.
namespace ErrorTexts {

struct Text {
    QString cause;   // empty: the error has no words of its own; the generic error line says enough
    QString advice;  // may be empty
    // The cause and the advice, each a sentence of its own.
    QString joined() const;
};

Text forError(const ErrorPtr& error);

}  // namespace ErrorTexts

}  // namespace palmora
