/*
 * Gives the abstract address class its out-of-line virtual destructor.
 */
#include "model/ABSAddress.h"

namespace kinloom {

WABSAddress::~WABSAddress() = default;

} // namespace kinloom
