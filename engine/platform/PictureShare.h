#pragma once
// The desktop's share step for a picture: a desktop has no share sheet, so "sharing" keeps
// the picture where a person looks for pictures they kept. The PNG bytes are written to the
// data folder under the given name (each share overwrites it), then copied into the user's
// pictures folder (the XDG pictures directory) as "Tamsel-<date>-<time>.png", with a number
// added rather than overwriting an earlier one. Without a pictures folder the data-folder
// file is the kept one.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PictureShareResult {
    bool ok = false;
    // The file in the data folder, and the copy in the pictures folder (empty without one).
    std::string dataFile;
    std::string picturesFile;
    // What went wrong, for the player and the log.
    std::string error;

    // Where the player finds the picture.
    const std::string& keptFile() const { return picturesFile.empty() ? dataFile : picturesFile; }
};

class PictureShare {
public:
    static PictureShareResult Share(const std::vector<uint8_t>& png, const std::string& dataFileName);
    // The user's pictures folder; empty when none is configured.
    static std::string PicturesFolder();
    // "Tamsel-2026-12-29-224501.png", then "...-2.png", "...-3.png" while the name is taken.
    static std::string PictureName(int64_t unixSeconds, int number);
};

}  // namespace engine
