/*
 * Answers questions about the build and the machine without keeping state of its own beyond an
 * optional model override. The install id comes from the preference store and is made there when
 * it is missing or malformed. The model name is pieced together from the firmware's files, with
 * uname as the fallback, and passes through a filter for printable text.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <random>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

namespace {

std::optional<std::string>& ModelOverride() {
    static std::optional<std::string> model;
    return model;
}

// Printable ASCII and UTF-8 sequences stay; control characters become nothing; runs of
// blanks become one.
std::string Printable(std::string s) {
    std::string out;
    for (char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Compared as unsigned, because bytes of UTF-8 sequences are 0x80 and above and would be
        // negative in a signed char.
        if (u < 0x20 || u == 0x7F) continue;
        // Leading blanks are dropped too: two blanks, "A", two blanks and "B" become "A B".
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A file that cannot be opened gives an empty string, which IsPlaceholder then counts as no name.
std::string ReadLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Printable(line);
}

bool IsPlaceholder(const std::string& s) {
    return s.empty() || s == "System Product Name" || s == "To be filled by O.E.M." ||
           s == "Default string" || s == "Not Specified";
}

}  // namespace

const std::string& DeviceInfo::applicationVersion() {
    return Application::version();
}

std::string DeviceInfo::NewInstallId() {
    std::random_device rd;
    std::uniform_int_distribution<int> digit(0, 15);
    static const char* hex = "0123456789abcdef";
    std::string id(36, '-');
    for (size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        id[i] = hex[digit(rd)];
    }
    id[14] = '4';                       // version 4: random
    // The low two bits added to 8 allow only 8, 9, a or b here.
    id[19] = hex[8 + (digit(rd) & 3)];  // the RFC 4122 variant
    return id;
}

// Checks the form alone: 36 characters, dashes at the four fixed places, lower-case hexadecimal
// elsewhere. The version and variant digits are not looked at, and upper-case letters are refused.
bool DeviceInfo::IsInstallId(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = s[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DeviceInfo::deviceUniqueIdentifier() {
    PreferenceStore& store = PreferenceStore::Get();
    std::string id = store.GetString(InstallIdKey);
    if (IsInstallId(id)) return id;
    // An empty value is simply a first run and needs no warning.
    if (!id.empty()) Log::Warning("The stored install id is not one; a new one is made");
    id = NewInstallId();
    store.SetString(InstallIdKey, id);
    if (!store.Flush()) Log::Error("The new install id could not be stored; it will differ next run");
    return id;
}

std::string DeviceInfo::deviceModel() {
    // An override that is set but empty is still used; only nullopt brings back the machine's own
    // name.
    if (ModelOverride()) return Printable(*ModelOverride());
    const std::string product = ReadLine("/sys/devices/virtual/dmi/id/product_name");
    const std::string vendor = ReadLine("/sys/devices/virtual/dmi/id/sys_vendor");
    if (!IsPlaceholder(product)) {
        // Avoids naming the vendor twice: "Acme" with "Acme Book" stays "Acme Book", while "Acme"
        // with "Book" becomes "Acme Book".
        if (IsPlaceholder(vendor) || product.find(vendor) != std::string::npos) return product;
        return vendor + " " + product;
    }
    utsname u{};
    if (uname(&u) == 0) return Printable(std::string(u.sysname) + " " + u.machine);
    return "Unknown";
}

void DeviceInfo::SetModel(std::optional<std::string> model) {
    ModelOverride() = std::move(model);
}

}  // namespace engine
