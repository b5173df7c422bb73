/*
 * Reads a repository's name and address from fixed-width fields of one record, at offsets taken
 * from the collection's layout. Nothing is cached; each getter cuts its field out again.
 */
#include "paf/PAFRepo.h"

#include "text/Encoding.h"
#include "paf/PAFCollection.h"

namespace kinloom {

using namespace paf;

std::string WPAFAddress::Text(int at, int width) const
{
    return DecodeUtf8(FieldText(Record, at, width));
}

std::string WPAFAddress::GetAddress() { return Text(Owner.Layout().RepoAddress, Owner.Layout().RepoAddressWidth); }
// Both lines use the width of the address field; only their offsets differ.
std::string WPAFAddress::GetAddressLine1() { return Text(Owner.Layout().RepoLine1, Owner.Layout().RepoAddressWidth); }
std::string WPAFAddress::GetAddressLine2() { return Text(Owner.Layout().RepoLine2, Owner.Layout().RepoAddressWidth); }

std::string WPAF34Address::GetPhone()
{
    return std::string(FieldText(Record, Owner.Layout().RepoPhone, Owner.Layout().RepoPhoneWidth));
}

std::string WPAF5Address::GetPhone()
{
    return Text(Owner.Layout().RepoPhone, Owner.Layout().RepoPhoneWidth);
}

std::string WPAFRepo::GetRepoName()
{
    return DecodeUtf8(FieldText(Record, Owner.Layout().RepoName, Owner.Layout().RepoNameWidth));
}

// The address gets the collection and the record, not this repository, so it stays usable after
// the repository object is gone.
std::unique_ptr<WABSAddress> WPAF34Repo::GetAddress() { return std::make_unique<WPAF34Address>(Owner, Record); }
std::unique_ptr<WABSAddress> WPAF5Repo::GetAddress() { return std::make_unique<WPAF5Address>(Owner, Record); }

} // namespace kinloom
