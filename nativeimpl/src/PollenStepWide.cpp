// The pollen step eight lanes at a time. This file alone is built for AVX2 (see CMakeLists.txt) and
// runs only where the processor has it.
#include "PollenStepTypes.h"

#if defined(__AVX2__)
#define POLLEN_LANES 8
#include "PollenStepLanes.h"
#endif

namespace nativeimpl {

bool PollenWideAvailable() {
#if defined(__AVX2__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

void PollenStepWide(const PollenFields& f, int32_t count, const PollenStepValues& k,
                    const PollenSeedView& seeds, PollenBlockResult* results) {
#if defined(__AVX2__)
    StepAllLanes(f, count, k, seeds, results);
#else
    (void)f, (void)count, (void)k, (void)seeds, (void)results;
#endif
}

void PollenWriteWide(const PollenFields& f, int32_t first, int32_t count, float* records) {
#if defined(__AVX2__)
    WriteAllRecords(f, first, count, records);
#else
    (void)f, (void)first, (void)count, (void)records;
#endif
}

}  // namespace nativeimpl
