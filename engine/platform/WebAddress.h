#pragma once
// Opening a web address with the desktop's handler (the phone's store page, for example).
// Only https addresses are opened, by SDL's URL handler and never through a shell; a headless
// run logs the address instead of opening it.

#include <string>

namespace engine {

class WebAddress {
public:
    // False, with a log line, when the address is not https or no handler could open it.
    static bool Open(const std::string& url);
};

}  // namespace engine
