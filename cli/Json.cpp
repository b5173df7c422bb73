/*
 * Writes JSON straight to a stream as the calls arrive, without building a document in memory. A
 * stack with one flag per open container decides where commas go, and a second flag lets a value
 * follow its key without one. Begin and End calls must pair up, and each object value needs its
 * Key first.
 */
#include "cli/Json.h"

#include "text/Encoding.h"

#include <cmath>
#include <cstdio>

namespace kinloom::cli {

std::string JsonQuote(std::string_view utf8)
{
    // Record texts are UTF-8 already; identifiers and paths are the file's
    // own bytes, and JSON must stay valid whatever they hold.
    const std::string valid = DecodeUtf8(utf8);
    std::string out = "\"";
    for (unsigned char c : valid) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

// In {"a":1,"b":2} the value 1 only clears afterKey_, and the key "b" then writes the comma.
void JsonWriter::Separate()
{
    if (afterKey_) { afterKey_ = false; return; }
    if (!first_.empty()) {
        if (!first_.back()) out_ << ',';
        first_.back() = false;
    }
}

void JsonWriter::BeginObject() { Separate(); out_ << '{'; first_.push_back(true); }
void JsonWriter::EndObject() { first_.pop_back(); out_ << '}'; if (first_.empty()) out_ << '\n'; }
void JsonWriter::BeginArray() { Separate(); out_ << '['; first_.push_back(true); }
void JsonWriter::EndArray() { first_.pop_back(); out_ << ']'; if (first_.empty()) out_ << '\n'; }
void JsonWriter::Key(std::string_view name) { Separate(); out_ << JsonQuote(name) << ':'; afterKey_ = true; }
void JsonWriter::String(std::string_view utf8) { Separate(); out_ << JsonQuote(utf8); }
void JsonWriter::Number(long long value) { Separate(); out_ << value; }
void JsonWriter::Number(double value)
{
    Separate();
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value)) { out_ << "null"; return; }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    out_ << buf;
}
void JsonWriter::Bool(bool value) { Separate(); out_ << (value ? "true" : "false"); }
void JsonWriter::Null() { Separate(); out_ << "null"; }

} // namespace kinloom::cli
