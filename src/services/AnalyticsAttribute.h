#pragma once
// The mark on the progress keys whose first achievement is reported to analytics. The mark
// is part of each key's declaration (data/ProgressKey.cpp); the senders ask here.

#include "data/ProgressKey.h"

namespace Tamsel {

struct AnalyticsAttribute {
    // True for the 21 marked keys, false for every other value, NONE included.
    static bool IsAnalyticsKey(ProgressKey key) { return IsAnalyticsProgressKey(key); }
};

}  // namespace Tamsel
