#pragma once
// What the game may tell about the device: the build's version text, an install id made at
// random once and kept in the preference store (never a copy of the machine's own id), and
// the machine's model name.

#include <optional>
#include <string>

namespace engine {

class DeviceInfo {
public:
    static const std::string& applicationVersion();
    // The install id ("TAMSEL_INSTALL_ID" in PreferenceStore::Get()); made and committed on
    // first use. A stored value that is not an id of this form is replaced.
    static std::string deviceUniqueIdentifier();
    // The machine's vendor and product name as the firmware reports them, else the system
    // and processor ("Linux x86_64"). Only printable characters.
    static std::string deviceModel();
    // Replaces what deviceModel() reports (tests and runs that must not vary by machine).
    static void SetModel(std::optional<std::string> model);

    static constexpr const char* InstallIdKey = "TAMSEL_INSTALL_ID";
    // A random version-4 UUID in lower-case hexadecimal.
    static std::string NewInstallId();
    static bool IsInstallId(const std::string& text);
};

}  // namespace engine
