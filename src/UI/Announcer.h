#pragma once

#include <QString>

class QLabel;

namespace palmora {

// Outcomes told to assistive technologies as they happen. The Qt in use has no announcement
// event: the label is exposed with the alert role once it holds an outcome, and an alert event
// is sent for it, which screen readers read out.
namespace Announcer {

// Makes the label's accessible interface the announcing one; call before it is first queried.
void markAnnouncing(QLabel* label);
// The label now holds an outcome: alert role, name changed, alert event.
void announce(QLabel* label);
// The label holds plain state text again (a new run began).
void quiet(QLabel* label);
// Whether the label is exposed as an alert now.
bool announcing(const QLabel* label);

}  // namespace Announcer

}  // namespace palmora
