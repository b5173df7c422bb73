/*
 * Formats a file's last modification time as local 12-hour text such as "05 Mar 2021, 1:07 PM";
 * empty when stat or the conversion fails.
 */
#include "model/FileDate.h"

#include "model/Date.h"
#include "text/Error.h"

#include <sys/stat.h>

#include <ctime>

namespace kinloom {

std::string FileDateText(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    std::tm local {};
    if (!localtime_r(&info.st_mtime, &local)) return {};
    // Hours 0 and 12 both leave 0, shown as 12.
    int hour = local.tm_hour % 12;
    if (hour == 0) hour = 12;
    return FormatMessage("%02d %s %04d, %d:%02d %s", local.tm_mday,
                         WDate::DisplayMonthName(local.tm_mon % 12 + 1).c_str(), local.tm_year + 1900, hour,
                         local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
}

} // namespace kinloom
