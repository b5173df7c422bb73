/*
 * Holds only the shared destructor; reader subclasses do the decoding.
 */
#include "model/ABSSubmitter.h"

namespace kinloom {

WABSSubmitter::~WABSSubmitter() = default;

} // namespace kinloom
