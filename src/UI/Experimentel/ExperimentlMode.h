#pragma once

namespace palmora {

// Marks the experimental mode of the options sheet; it has no state of its own.
class ExperimentlMode {};

}  // namespace palmora
