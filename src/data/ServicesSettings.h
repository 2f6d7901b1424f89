#pragma once
// Where the platform services are reached: the analytics collector, the remote settings and
// the network time server (host[:port], port 123 by default). Empty means off; the shipped
// asset leaves all three empty, and the command-line options override each.

#include <string>

#include "engine/core/Asset.h"

namespace Tamsel {

class ServicesSettings : public engine::Asset {
public:
    std::string analyticsUrl;
    std::string remoteSettingsUrl;
    std::string timeServer;
};

}  // namespace Tamsel
