/*
 * Sets and tests progress bits in a record and tells interested objects when a key is first
 * achieved. Achieve is the path that notifies: it sets the bit, calls the key's listeners, then
 * the analytics hook. SetAchieved, UndoProgress and Clear change bits silently. The listener
 * lists, one per key, belong to the process and not to a record, so they are shared by all
 * records.
 */
#include "data/ProgressState.h"

#include <algorithm>
#include <array>

#include "data/SaveLinks.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

namespace {

using ListenerList = std::vector<engine::Ref<IProgressListener>>;

// Built on the first call, so it can be used during static initialisation in any order.
std::array<ListenerList, kProgressKeyCount>& Listeners() {
    static std::array<ListenerList, kProgressKeyCount> lists;
    return lists;
}

// Keys outside the enumeration (a damaged number in stage data) count as none, so they can
// neither index outside the lists nor grow the word array without bound.
bool Usable(ProgressKey key) {
    if (IsProgressKey(key)) return true;
    // NONE is refused without a warning, since it is the normal result for text that names no key.
    if (key != ProgressKey::NONE)
        engine::Log::Warning("Progress key {} does not exist and is ignored", static_cast<int32_t>(key));
    return false;
}

}  // namespace

bool ProgressState::IsAchieved(ProgressKey key) const {
    if (!IsProgressKey(key) || !unlockedProgress) return false;
    // Key 37 is bit 37 of word 0; with 64 keys, word 0 holds them all.
    const size_t word = static_cast<size_t>(key) / 64;
    // A stored array too short for the key reads as not achieved.
    if (word >= unlockedProgress->size()) return false;
    return ((*unlockedProgress)[word] >> (static_cast<uint32_t>(key) % 64)) & 1u;
}

void ProgressState::SetAchieved(ProgressKey key, bool value) {
    if (!Usable(key)) return;
    const size_t word = static_cast<size_t>(key) / 64;
    // The one must be 64 bits wide, as shifting a plain int by 32 or more is undefined.
    const uint64_t bit = uint64_t{1} << (static_cast<uint32_t>(key) % 64);
    if (value) {
        if (!unlockedProgress) unlockedProgress.emplace();
        if (unlockedProgress->size() <= word) unlockedProgress->resize(word + 1, 0);
        (*unlockedProgress)[word] |= bit;
    } else if (unlockedProgress && word < unlockedProgress->size()) {
        (*unlockedProgress)[word] &= ~bit;
    }
}

void ProgressState::Achieve(ProgressKey key) {
    if (!Usable(key) || IsAchieved(key)) return;
    // Set before anyone is told, so a listener that achieves the same key again returns at once
    // instead of recursing.
    SetAchieved(key, true);
    // A copy: listeners may register or unregister while they are told.
    const ListenerList listeners = Progress::GetListeners(key);
    // Each reference is checked at its turn, because an earlier listener may have destroyed a
    // later one.
    for (const auto& l : listeners)
        if (IProgressListener* listener = l.get()) listener->OnProgressTrigger(key);
    if (const auto& report = SaveLinks::main().onTutorialFlag) report(key);
    progressKeyCount = static_cast<int32_t>(Progress::keyNames().size());
}

void ProgressState::UndoProgress(ProgressKey key) {
    if (IsAchieved(key)) SetAchieved(key, false);
}

void ProgressState::Clear() {
    if (unlockedProgress) std::fill(unlockedProgress->begin(), unlockedProgress->end(), 0);
}

// Goes through Achieve, so listeners and the analytics hook hear of each key that was not yet set.
void ProgressState::DEBUG_AchieveAll() {
    for (int k = 0; k < kProgressKeyCount; ++k) Achieve(static_cast<ProgressKey>(k));
}

const std::vector<std::string>& Progress::keyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"NONE"};
        for (int k = 0; k < kProgressKeyCount; ++k)
            n.emplace_back(ProgressKeyName(static_cast<ProgressKey>(k)));
        return n;
    }();
    return names;
}

std::vector<engine::Ref<IProgressListener>> Progress::GetListeners(ProgressKey key) {
    if (!IsProgressKey(key)) return {};
    ListenerList out;
    for (const auto& l : Listeners()[static_cast<size_t>(key)])
        if (l) out.push_back(l);
    return out;
}

void Progress::AddListener(ProgressKey key, IProgressListener* listener) {
    if (!listener || !Usable(key)) return;
    engine::Ref<IProgressListener> ref(listener);
    // The reference comes out empty when the pointer is not an engine object, and such a listener
    // could not be tracked.
    if (!ref) {
        engine::Log::Error("A progress listener must be an engine object; it is not registered");
        return;
    }
    ListenerList& list = Listeners()[static_cast<size_t>(key)];
    // Entries of destroyed listeners are dropped here, so they do not pile up as new ones
    // register.
    std::erase_if(list, [](const auto& l) { return !l; });
    list.push_back(std::move(ref));
}

void Progress::RemoveListener(ProgressKey key, IProgressListener* listener) {
    if (!listener || !Usable(key)) return;
    const engine::Ref<IProgressListener> ref(listener);
    ListenerList& list = Listeners()[static_cast<size_t>(key)];
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l == ref; });
    if (it != list.end()) list.erase(it);
}

ProgressKey Progress::StringToKey(std::string_view text) {
    const auto& names = keyNames();
    // Starts after "NONE", and the key is the position less one: FIRST_POLLEN_TOUCH stands at 3
    // and is key 2.
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == text) return static_cast<ProgressKey>(static_cast<int32_t>(i) - 1);
    return ProgressKey::NONE;
}

void Progress::AddListenersWithStringKey(const std::vector<std::string>& texts, IProgressListener* listener) {
    // Text that names no key becomes NONE, which AddListener ignores silently. A name listed twice
    // registers twice, and the matching removal with the same list takes both away.
    for (const std::string& t : texts) AddListener(StringToKey(t), listener);
}

void Progress::RemoveListenersWithStringKey(const std::vector<std::string>& texts,
                                            IProgressListener* listener) {
    for (const std::string& t : texts) RemoveListener(StringToKey(t), listener);
}

void Progress::ClearListeners() {
    for (auto& list : Listeners()) list.clear();
}

}  // namespace Tamsel

using Tamsel::ProgressState;

ENGINE_REGISTER(ProgressState, void) {
    type.Field("unlockedProgress", &ProgressState::unlockedProgress);
    type.Field("progressKeyCount", &ProgressState::progressKeyCount);
}
