#include "debug/DebugClient.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <string>

namespace Tamsel {

void DebugClient::Initialize() {}

int DebugClient::Update() {
    return 0;
}

void DebugClient::Execute(const std::string&) {}

void DebugClient::SendLog(const std::string&, int) {}

bool DebugClient::redirectLog() {
    return false;
}

std::string DebugClient::localAddress() {
    // The interfaces, not a host name lookup: that can hold a frame for seconds and asks
    // name servers off the machine.
    std::string found = "0.0.0.0";
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return found;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
            found = text;
            break;
        }
    }
    freeifaddrs(list);
    return found;
}

}  // namespace Tamsel
