#pragma once
// A small JSON writer for --format json. Strings given to it are UTF-8.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom::cli {

std::string JsonQuote(std::string_view utf8);

class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    void String(std::string_view utf8);
    void Number(long long value);
    void Number(double value);
    void Bool(bool value);
    void Null();
    // Shorthands for a member of the current object.
    void Field(std::string_view name, std::string_view utf8) { Key(name); String(utf8); }
    void Field(std::string_view name, const char* utf8) { Key(name); String(utf8); }
    void Field(std::string_view name, long long value) { Key(name); Number(value); }
    void Field(std::string_view name, int value) { Key(name); Number(static_cast<long long>(value)); }
    void Field(std::string_view name, bool value) { Key(name); Bool(value); }
    void Field(std::string_view name, double value) { Key(name); Number(value); }
    // A member holding an array: write(item) writes the value of each item.
    template <class Items, class Write>
    void ArrayField(std::string_view name, const Items& items, Write&& write)
    {
        Key(name);
        BeginArray();
        for (const auto& item : items) write(item);
        EndArray();
    }
    // An object whose members fill writes.
    template <class Fill>
    void Object(Fill&& fill)
    {
        BeginObject();
        fill();
        EndObject();
    }

private:
    void Separate();
    std::ostream& out_;
    std::vector<bool> first_;   // per open container: no member written yet
    bool afterKey_ = false;
};

} // namespace kinloom::cli
