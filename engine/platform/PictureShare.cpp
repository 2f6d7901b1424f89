/*
 * Saves an encoded picture twice: under a given name in the application's data folder, then under
 * a time-stamped name in the user's Pictures folder. The data copy is overwritten on each share
 * with the same name, while the Pictures copy never replaces an existing file. Share reports both
 * paths and success or an error in its result, and a failure at the second step leaves the first
 * copy in place.
 */
#include "engine/platform/PictureShare.h"

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Writes the whole buffer; with `exclusive` an existing file is not touched (EEXIST).
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, bool exclusive, std::string* error,
               bool* exists) {
    if (exists) *exists = false;
    // The "x" makes creation and the check for an existing file one step, so no other program can
    // slip a file in between.
    std::FILE* f = std::fopen(path.c_str(), exclusive ? "wbx" : "wb");
    if (!f) {
        if (exists) *exists = errno == EEXIST;
        *error = std::strerror(errno);
        return false;
    }
    const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Kept because fclose may change errno before the message is made.
    const int writeErrno = errno;
    // Buffered data may reach the disk only here, so a full disk can show up as a failed close
    // after a complete fwrite.
    const bool closed = std::fclose(f) == 0;
    if (written != bytes.size() || !closed) {
        *error = std::strerror(written != bytes.size() ? writeErrno : errno);
        // Removes the incomplete file, so no half-written picture is left behind.
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string PictureShare::PicturesFolder() {
    // The folders are read again: they may have changed since the last share.
    g_reload_user_special_dirs_cache();
    const gchar* dir = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    // GLib owns the returned text, so it is copied. Without a configured folder the result is
    // empty, which Share accepts.
    return dir ? std::string(dir) : std::string();
}

std::string PictureShare::PictureName(int64_t unixSeconds, int number) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    std::string name = std::string("Tamsel-") + stamp;
    // The first name has no number; the second picture of the same second ends in "-2.png".
    if (number > 1) name += "-" + std::to_string(number);
    return name + ".png";
}

PictureShareResult PictureShare::Share(const std::vector<uint8_t>& png, const std::string& dataFileName) {
    PictureShareResult r;
    if (png.empty()) {
        r.error = "the picture could not be encoded";
        return r;
    }
    r.dataFile = (std::filesystem::path(Application::dataPath()) / dataFileName).string();
    if (!WriteFile(r.dataFile, png, false, &r.error, nullptr)) {
        r.error = "cannot write " + r.dataFile + ": " + r.error;
        return r;
    }
    const std::string folder = PicturesFolder();
    if (folder.empty()) {
        // Without a Pictures folder the data copy is enough: the share succeeds and picturesFile
        // stays empty.
        r.ok = true;
        return r;
    }
    std::error_code ec;
    // The error code is not examined, because a folder that could not be made shows up when the
    // file is written.
    std::filesystem::create_directories(folder, ec);
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // The time is taken once, so only the suffix changes between tries, up to 999.
    for (int number = 1; number < 1000; ++number) {
        const std::string path = (std::filesystem::path(folder) / PictureName(now, number)).string();
        bool exists = false;
        std::string error;
        if (WriteFile(path, png, true, &error, &exists)) {
            r.picturesFile = path;
            r.ok = true;
            return r;
        }
        // Only a taken name is worth another try; any other error ends the share with its reason.
        if (!exists) {
            r.error = "cannot write " + path + ": " + error;
            return r;
        }
    }
    r.error = "no free file name in " + folder;
    return r;
}

}  // namespace engine
