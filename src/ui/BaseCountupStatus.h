#pragma once
// The level bookkeeping of a count-up: the running total, the level it is in and the totals
// at which that level began and the next one begins. VariableXPCountupStatus walks a level
// table (the last step repeating), ConstantXPCountupStatus a fixed step.
//
// A level that would need no experience (a step of 0 or less, or an empty table) ends the
// level-ups there, as a level limit does, with one warning: the count would otherwise level
// up for ever.

#include <cstdint>
#include <vector>

namespace Tamsel {

class BaseCountupStatus {
public:
    virtual ~BaseCountupStatus() = default;

    int level = 0;
    int oldLevel = 0;
    int levelLimit = 0;  // 0: none
    int xp = 0;
    int xpBase = 0;
    int xpRequired = 0;

    float xpNormalized() const;
    int xpRelativeRequired() const { return xpRequired - xpBase; }
    bool levelUpFinished() const { return stalled_ || (levelLimit != 0 && level >= levelLimit); }
    bool canLevelUp() const { return !levelUpFinished() && xp >= xpRequired; }

    virtual void InitXP(int x) = 0;
    virtual void IncrementLevel() = 0;

protected:
    // Stops the level-ups when the current level needs no experience.
    void CheckStep();

private:
    bool stalled_ = false;
};

class VariableXPCountupStatus : public BaseCountupStatus {
public:
    std::vector<int32_t> xpSettings;

    explicit VariableXPCountupStatus(std::vector<int32_t> table = {}) : xpSettings(std::move(table)) {}

    void InitXP(int x) override;
    void IncrementLevel() override;
};

class ConstantXPCountupStatus : public BaseCountupStatus {
public:
    int xpConstantRequirement = 1;

    explicit ConstantXPCountupStatus(int requirement = 1) : xpConstantRequirement(requirement) {}

    void InitXP(int x) override;
    void IncrementLevel() override;
};

}  // namespace Tamsel
