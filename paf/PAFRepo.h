#pragma once
// PAF repository records (type 8) and the address read from the same record.
// PAF 3/4 keep the phone number raw, PAF 5 decodes it; city, state, postal
// code and country are not stored. Field offsets are in PAFLayout.h.
//
// Ownership: built by WPAFCollection::GetRepo (the address by its repository)
// and owned by whoever asked for it; both point into the collection's mapping
// and must not outlive the collection. Texts are copies.
#include "model/ABSAddress.h"
#include "model/ABSNote.h"
#include "model/ABSRepo.h"

#include <memory>
#include <string>

namespace kinloom {

class WPAFCollection;

class WPAFAddress : public WABSAddress {
public:
    std::string GetAddress() override;
    std::string GetAddressLine1() override;
    std::string GetAddressLine2() override;
    std::string GetCity() override { return {}; }
    std::string GetState() override { return {}; }
    std::string GetPostalCode() override { return {}; }
    std::string GetCountry() override { return {}; }

protected:
    WPAFAddress(const WPAFCollection& owner, const unsigned char* record) : Owner(owner), Record(record) {}
    std::string Text(int at, int width) const;

    const WPAFCollection& Owner;
    const unsigned char* Record;
};

class WPAF34Address : public WPAFAddress {
public:
    WPAF34Address(const WPAFCollection& owner, const unsigned char* record) : WPAFAddress(owner, record) {}
    // Raw.
    std::string GetPhone() override;
};

class WPAF5Address : public WPAFAddress {
public:
    WPAF5Address(const WPAFCollection& owner, const unsigned char* record) : WPAFAddress(owner, record) {}
    // Decoded.
    std::string GetPhone() override;
};

class WPAFRepo : public WABSRepo {
public:
    std::string GetRepoName() override;
    // PAF repositories have no note.
    std::unique_ptr<WABSNote> GetNote() override { return nullptr; }

protected:
    WPAFRepo(const WPAFCollection& owner, const unsigned char* record) : Owner(owner), Record(record) {}

    const WPAFCollection& Owner;
    const unsigned char* Record;
};

class WPAF34Repo : public WPAFRepo {
public:
    WPAF34Repo(const WPAFCollection& owner, const unsigned char* record) : WPAFRepo(owner, record) {}
    std::unique_ptr<WABSAddress> GetAddress() override;
};

class WPAF5Repo : public WPAFRepo {
public:
    WPAF5Repo(const WPAFCollection& owner, const unsigned char* record) : WPAFRepo(owner, record) {}
    std::unique_ptr<WABSAddress> GetAddress() override;
};

} // namespace kinloom
