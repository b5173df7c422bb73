/*
 * Cuts the submitter's texts out of the file header at fixed offsets, decoded or as raw bytes.
 */
#include "paf/PAFSubmitter.h"
#include "text/Trim.h"

#include "text/Encoding.h"
#include "paf/PAFMMF.h"

namespace kinloom {

using namespace paf;

std::string WPAFSubmitter::Text(int at, int width) const
{
    return DecodeUtf8(FieldText(Header, at, width));
}

std::string WPAFSubmitter::Raw(int at, int width) const
{
    return std::string(FieldText(Header, at, width));
}

std::string WPAF34Submitter::GetSubmitterName()
{
    // The blank is always added; trimming removes it again when either part is empty.
    const std::string name = Raw(416, 61) + " " + Raw(477, 61);
    return DecodeUtf8(TrimSpaces(name));
}

std::string WPAF5Submitter::GetSubmitterName()
{
    return DecodeUtf8(TrimSpaces(FieldText(Header, 734, 84)));
}

} // namespace kinloom
