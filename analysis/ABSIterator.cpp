/*
 * Stepping past either end clears the position, so Next restarts at 1.
 */
#include "analysis/ABSIterator.h"

namespace kinloom {

const char* WABSIterator::GetRecord(int position)
{
    const char* record = ItemPtr(position);
    CurrentPosition = record ? position : 0;
    return record;
}

} // namespace kinloom
