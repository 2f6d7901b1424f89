/*
 * Joins tag and text first, so a message reaches the engine log in one write.
 */
#include "foundation/CLog.h"

namespace Tamsel {

void CLog::Write(engine::LogLevel level, const std::string& text) {
    std::string line;
    line.reserve(Tag.size() + text.size());
    line.append(Tag);
    line.append(text);
    engine::Log::Write(level, line);
}

}  // namespace Tamsel
