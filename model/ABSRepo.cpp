/*
 * Gives repositories their shared destructor and an empty default record text.
 */
#include "model/ABSRepo.h"

#include "model/ABSAddress.h"
#include "model/ABSNote.h"

namespace kinloom {

WABSRepo::~WABSRepo() = default;

std::string WABSRepo::GetRecordText()
{
    return {};
}

} // namespace kinloom
