#pragma once
// The submitter of a PAF database, read from fields of the file header.
//
// PAF 3/4 header                               PAF 5 header
//   416 (61) name, first part                    734 (84) name, trimmed, decoded
//   477 (61) name, second part                   818 (84) address line 1
//   538 (61) address line 1                      902 (84) address line 2
//   599 (61) address line 2                      986 (84) address line 3
//   660 (61) address line 3                      1154 (84) country
//   782 (61) country                             1238 (52) phone, raw
//   843 (26) phone, raw                          1318 (84) e-mail, raw
//   1600 (61) e-mail, raw (PAF 4 only)
// The name of PAF 3/4 is the first part, a blank and the second part,
// trimmed, then decoded; every other text is decoded unless marked raw.
//
// Ownership: built by WPAFCollection::GetSubmitter and owned by whoever asked
// for it; it points at the header in the collection's mapping and must not
// outlive the collection. Texts are copies.
#include "model/ABSSubmitter.h"

#include <string>

namespace kinloom {

class WPAFCollection;

class WPAFSubmitter : public WABSSubmitter {
public:
    std::string GetRecordText() override { return {}; }

protected:
    explicit WPAFSubmitter(const unsigned char* header) : Header(header) {}
    std::string Text(int at, int width) const;
    std::string Raw(int at, int width) const;

    const unsigned char* Header;
};

class WPAF34Submitter : public WPAFSubmitter {
public:
    WPAF34Submitter(const WPAFCollection& owner, const unsigned char* header) : WPAFSubmitter(header) {}
    std::string GetSubmitterName() override;
    std::string GetAddressLine1() override { return Text(538, 61); }
    std::string GetAddressLine2() override { return Text(599, 61); }
    std::string GetAddressLine3() override { return Text(660, 61); }
    std::string GetCountry() override { return Text(782, 61); }
    std::string GetPhone() override { return Raw(843, 26); }
    // PAF 3 keeps no e-mail address.
    std::string GetEmail() override { return {}; }
};

class WPAF4Submitter : public WPAF34Submitter {
public:
    using WPAF34Submitter::WPAF34Submitter;
    std::string GetEmail() override { return Raw(1600, 61); }
};

class WPAF5Submitter : public WPAFSubmitter {
public:
    WPAF5Submitter(const WPAFCollection& owner, const unsigned char* header) : WPAFSubmitter(header) {}
    std::string GetSubmitterName() override;
    std::string GetAddressLine1() override { return Text(818, 84); }
    std::string GetAddressLine2() override { return Text(902, 84); }
    std::string GetAddressLine3() override { return Text(986, 84); }
    std::string GetCountry() override { return Text(1154, 84); }
    std::string GetPhone() override { return Raw(1238, 52); }
    std::string GetEmail() override { return Raw(1318, 84); }
};

} // namespace kinloom
