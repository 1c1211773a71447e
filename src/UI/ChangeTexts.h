#pragma once

#include <QString>

#include "Tasks/ChangePreview.h"
#include "Tasks/GradeRule.h"

namespace palmora {

// What a restore or an update would change, as the confirmations show it: the settings by the
// layouts' names with their values now and after, those set to their defaults and those the new
// layout drops; the surrounding words in the current language.
namespace ChangeTexts {

QString describe(const ChangePreview& preview, TaskKind task);

// How many settings are listed at most; the rest is counted.
constexpr int kListed = 40;

}  // namespace ChangeTexts

}  // namespace palmora
