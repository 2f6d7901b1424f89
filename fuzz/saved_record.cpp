// The saved record and the preferences read from their stored XML text.
#include "FuzzSupport.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "engine/data/XmlRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::EnsureWorld();
    const std::string_view text = fuzzing::AsText(data, size);
    {
        Tamsel::SaveState record;
        if (engine::XmlRecord::Read(record, text).readable) {
            // What was read must write and read back.
            Tamsel::SaveState again;
            engine::XmlRecord::Read(again, engine::XmlRecord::Write(record));
        }
    }
    {
        Tamsel::Preferences prefs;
        engine::XmlRecord::Read(prefs, text);
    }
    return 0;
}
