#pragma once
// The XML form of stored records (the saved progress, the preferences), written and read
// through the reflection registry:
//  - a declaration, then a root element named after the record's class that declares the
//    "xsi" (XML Schema instance) and "xsd" (XML Schema) namespaces; two spaces per level;
//  - a record's children are its fields in declaration order, then its stored properties,
//    each named after the member; absent values (empty optionals) are left out;
//  - numbers in decimal, floats in the shortest text that reads back to the same bits with
//    "INF", "-INF" and "NaN"; bools "true"/"false"; date-times in XML Schema form;
//  - vectors and colours as one child per component; custom value types by their form;
//  - array items are named after their type; an absent item is an empty element with
//    xsi:nil="true".
// Reading takes children in any order, skips unknown elements and leaves missing ones at the
// value the record's constructor gave them. A value that cannot be read is reported and
// leaves that member alone, so one damaged element never costs the rest of the record.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/Registry.h"

namespace engine {

// How a custom value type appears in the XML form: as the text of its element, or as the
// text of one child element.
struct XmlForm {
    std::string itemName;  // its name as an array item; empty: the value type's name
    std::string child;     // empty: the element's own text holds the value
    std::function<std::string(const ValueType& type, const void* value)> toText;
    // Returns false (with a reason) when the text does not hold a value of the type.
    std::function<bool(const ValueType& type, void* value, std::string_view text, std::string& problem)>
        fromText;

    static XmlForm Text(std::function<std::string(const void*)> toText,
                        std::function<bool(void*, std::string_view)> fromText);
    // One child element holding the value as an integer in [min, max] (getInt / setInt).
    static XmlForm IntegerChild(std::string child, int64_t min, int64_t max);
};

class XmlRecord {
public:
    struct ReadResult {
        bool readable = false;  // a well-formed document whose root is the record
        int problems = 0;       // elements that could not be read and were left alone
        std::string error;      // why the document was not readable
        explicit operator bool() const { return readable; }
    };

    static std::string Write(const TypeInfo& type, const void* record);
    // Reads into `record`, which should hold its constructor values; an unreadable document
    // leaves it untouched.
    static ReadResult Read(const TypeInfo& type, void* record, std::string_view text);

    template <class T>
    static std::string Write(const T& record) {
        return Write(RequireType<T>(), &record);
    }
    template <class T>
    static ReadResult Read(T& record, std::string_view text) {
        return Read(RequireType<T>(), &record, text);
    }

    // The form of a custom value type (ValueKind::Custom), by its C++ type.
    static void SetForm(std::type_index type, XmlForm form);
    static const XmlForm* FindForm(std::type_index type);

    // The element name of a record or value as an array item.
    static std::string ItemName(const ValueType& type);

    // Text that XML 1.0 can hold: invalid UTF-8 and characters outside the XML character
    // range (control characters, U+FFFE, U+FFFF) are dropped.
    static std::string CleanText(std::string_view text);
    static std::string FloatText(float v);
    static std::string DoubleText(double v);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    static constexpr const char* SchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
    static constexpr const char* SchemaNamespace = "http://www.w3.org/2001/XMLSchema";

private:
    template <class T>
    static const TypeInfo& RequireType() {
        const TypeInfo* t = Registry::Of<T>();
        if (!t) throw InvalidOperationException("the record class is not registered");
        return *t;
    }
};

}  // namespace engine
