#pragma once
// The modification time of a file on disk as the General tab shows it.
#include <string>

namespace kinloom {

// "dd Mmm yyyy, h:mm AM/PM" in local time; empty when the file cannot be read.
std::string FileDateText(const std::string& path);

} // namespace kinloom
