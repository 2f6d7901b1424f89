/*
 * Turns a file on disk into a JSON tree in two separate steps, reading the bytes under a size
 * limit and then parsing them under a nesting limit. Each refusal logs one error line and returns
 * an empty result, so callers test the result and need no try block for bad syntax. The nesting
 * scan runs before the parser, so text that is too deep never becomes a tree.
 */
#include "engine/core/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The deepest nesting outside strings, stopping at the first level past the limit. The
// parser would build any depth, and everything that walks the tree afterwards recurses.
bool DepthWithin(std::string_view text, int limit, size_t& where) {
    int depth = 0;
    bool inString = false, escaped = false;
    // Brackets inside strings are text, so the scan tracks quotes and skips the character after a
    // backslash: in "a\"[" the bracket is not counted. With limit 256, a text of 257 opening
    // brackets fails with where = 256.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Surplus closers may take this below zero; the parser rejects such text afterwards.
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadContentFile(const std::string& path, const std::string& name,
                                           size_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        Log::Error("{}: file not found", name);
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Log::Error("{}: not a file", name);
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // If the size query fails, the limit is still enforced while reading.
    if (!ec && size > maxBytes) {
        Log::Error("{}: {} bytes is more than the {} a content file may have", name, size, maxBytes);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("{}: cannot be read: {}", name, std::strerror(errno));
        return std::nullopt;
    }
    // Read no more than the limit even if the file grows meanwhile.
    std::string text;
    char chunk[1 << 16];
    // The last, short read sets the fail state yet delivers bytes, hence the gcount test. A file
    // of 70000 bytes arrives as 65536, then 4464, then nothing. An empty file gives an empty
    // string, not nullopt.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            Log::Error("{}: more than the {} bytes a content file may have", name, maxBytes);
            return std::nullopt;
        }
    }
    return text;
}

std::shared_ptr<const nlohmann::json> ParseJson(std::string_view text, const std::string& file) {
    size_t where = 0;
    if (!DepthWithin(text, MaxJsonDepth, where)) {
        Log::Error("{}: not valid JSON: nested deeper than {} levels at byte {}", file, MaxJsonDepth, where);
        return nullptr;
    }
    try {
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers too large for a double alike.
        Log::Error("{}: not valid JSON: {}", file, e.what());
    } catch (const std::exception& e) {
        // Reached by errors that are not the parser's own, such as running out of memory.
        Log::Error("{}: cannot be read: {}", file, e.what());
    }
    return nullptr;
}

}  // namespace engine
