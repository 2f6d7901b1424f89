#pragma once
// Text chunks of a PNG file: "Title", "Description" and the other standard keywords. Plain
// ASCII texts go into tEXt chunks, others into iTXt (UTF-8).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using PngTexts = std::vector<std::pair<std::string, std::string>>;

// The PNG with the texts put right after its header chunk; unchanged when it is no PNG.
std::vector<uint8_t> AddPngTexts(std::vector<uint8_t> png, const PngTexts& texts);
// The keyword and text of every tEXt and iTXt chunk, in file order.
PngTexts ReadPngTexts(const std::vector<uint8_t>& png);

}  // namespace engine
