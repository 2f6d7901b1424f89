#pragma once
// Achieved progress flags as bits of 64-bit words (key k is bit k % 64 of word k / 64), and
// the process-wide registry of listeners and key names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ProgressKey.h"
#include "engine/core/Object.h"

namespace Tamsel {

// Held by value in the saved record (SaveState::ProgressState).
class ProgressState {
public:
    // Absent until the first key is set; grows only to hold a set key's word.
    std::optional<std::vector<uint64_t>> unlockedProgress;
    // Written with the number of key names at every achievement; nothing reads it.
    int32_t progressKeyCount = 0;

    bool IsAchieved(ProgressKey key) const;
    void SetAchieved(ProgressKey key, bool value);
    // Sets the key once, then tells its listeners and the analytics sinks. Does not save.
    void Achieve(ProgressKey key);
    // Clears the key; nobody is told.
    void UndoProgress(ProgressKey key);
    // Every word to 0, keeping the array's length; nobody is told.
    void Clear();
    void DEBUG_AchieveAll();
};

// SaveState::Progress: key names and listeners, for the whole process.
class Progress {
public:
    // "NONE", then the 64 key names in value order: key k's name is at k + 1.
    static const std::vector<std::string>& keyNames();

    // The live listeners of the key, in registration order; empty for NONE.
    static std::vector<engine::Ref<IProgressListener>> GetListeners(ProgressKey key);
    // A listener must be an engine object (a component); it is held weakly and skipped once
    // destroyed. Registering twice means being called twice.
    static void AddListener(ProgressKey key, IProgressListener* listener);
    // Removes the first registration.
    static void RemoveListener(ProgressKey key, IProgressListener* listener);

    // Exact, case-sensitive match of a key name; NONE for "NONE" and any other text.
    static ProgressKey StringToKey(std::string_view text);
    static void AddListenersWithStringKey(const std::vector<std::string>& texts, IProgressListener* listener);
    static void RemoveListenersWithStringKey(const std::vector<std::string>& texts,
                                             IProgressListener* listener);

    // Drops every registration (tests).
    static void ClearListeners();
};

}  // namespace Tamsel
